// Last-error text of the AutoCAD utilities module (EditorUtils,
// DatabaseUtils, SelectionUtils).
//
// Independent of GeometryExchange's text. A failing routine of the module
// writes its text here; nothing ever clears it. Not locked: every caller
// runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_ACAD_UTILS_H_
#define TESSIMO_TOOLKIT_ACAD_UTILS_H_

#include "toolkit/sdk_mfc.h"

class AcadUtils {
private:
    AcadUtils();  // static members only: never instantiated

public:
    // Copy of the text at the time of the call; empty until a routine of the
    // module has failed.
    static CString GetError();
    // Replaces the text with a copy of strError.
    static void SetError(const CString& strError);

    // The text itself; the module's routines assign it directly.
    static CString s_strError;
};

#endif  // TESSIMO_TOOLKIT_ACAD_UTILS_H_
