// Last-error text of the geometry exchange module (GeometryConverter,
// EntityReader, MeshWriter, CurveWriter).
//
// A failing routine of the module writes the text of its failure here before
// it returns 0; nothing ever clears it, so a later success leaves the last
// failure's text in place. Read it right after the call that returned 0.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_GEOMETRY_EXCHANGE_H_
#define TESSIMO_TOOLKIT_GEOMETRY_EXCHANGE_H_

#include "toolkit/sdk_mfc.h"

class GeometryExchange {
private:
    GeometryExchange();  // static members only: never instantiated

public:
    // Copy of the text at the time of the call; empty until a routine of the
    // module has failed.
    static CString GetError();
    // Replaces the text with a copy of strError.
    static void SetError(const CString& strError);

    // The text itself; the module's routines assign it directly.
    static CString s_strError;
};

#endif  // TESSIMO_TOOLKIT_GEOMETRY_EXCHANGE_H_
