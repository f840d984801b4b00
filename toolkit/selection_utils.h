// Object selection of the AutoCAD utilities module: single picks with an
// optional class filter, highlight and pick point; selection sets (the
// whole drawing, point entities, entities of listed classes, any
// entities); a keyword prompt with an optional default; and the lookup of
// a text in a string list.
//
// Class names are exact run-time class names ("AcDbFace"), compared
// case-sensitively in list order: a derived class does not pass under its
// base's name, and an empty list lets nothing pass. A failing pick or
// selection writes its text into AcadUtils::s_strError and returns 0;
// GetKeyword writes no text. Routines return 1 for success.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_SELECTION_UTILS_H_
#define TESSIMO_TOOLKIT_SELECTION_UTILS_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"

class SelectionUtils {
private:
    SelectionUtils();  // static members only: never instantiated

public:
    // Index of the first element equal to strText, or -1.
    static int IndexOfString(const CStringArray& strArray, CString strText);

    // Asks for one of the blank-separated keywords, shown as
    // "<prompt> [A/B] <default>: ". Enter gives the default (0 without one).
    // A keyword of more than 19 characters is refused (0): the host hands
    // the answer back in 20 characters.
    static int GetKeyword(const CString& strPrompt, const CString& strKeywords, CString& strKeyword,
                          const CString& strDefault);

    // Single picks: asked again after an empty pick ("Object not selected")
    // or one the class list refuses ("Object was filtered out") until a
    // pick passes or the user cancels ("Object selection cancelled", 0).
    // id and point receive each pick at once, a refused one included. The
    // accepted entity is highlighted when nHighlight is 1. An empty prompt
    // shows "Select an object:".
    static int PickObjectWithPoint(const CString& strPrompt, int nHighlight, AcDbObjectId& id,
                                   AcGePoint3d& point);
    static int PickObject(const CString& strPrompt, int nHighlight, AcDbObjectId& id);
    static int PickFilteredObjectWithPoint(const CString& strPrompt, int nHighlight,
                                           const CStringArray& strClassNames, AcDbObjectId& id,
                                           AcGePoint3d& point);
    static int PickFilteredObject(const CString& strPrompt, int nHighlight,
                                  const CStringArray& strClassNames, AcDbObjectId& id);
    static int PickObjectOfClassWithPoint(const CString& strPrompt, int nHighlight,
                                          const CString& strClassName, AcDbObjectId& id,
                                          AcGePoint3d& point);
    static int PickObjectOfClass(const CString& strPrompt, int nHighlight,
                                 const CString& strClassName, AcDbObjectId& id);

    // Every entity of the drawing; ids is replaced only on success
    // ("Drawing empty" otherwise).
    static int SelectAll(AcDbObjectIdArray& ids);
    // The positions of the point entities the user selects, appended.
    static int SelectPoints(AcGePoint3dArray& points);
    // Entities of the listed classes the user selects, appended (and
    // highlighted when nHighlight is not 0); the others are counted as
    // filtered out. An empty prompt uses the host's own prompts; a prompt of
    // more than 254 characters is refused (0), as the host takes no more.
    // 0 with "No valid objects selected" when ids ends up empty.
    static int SelectFiltered(const CString& strPrompt, int nHighlight,
                              const CStringArray& strClassNames, AcDbObjectIdArray& ids);
    // Any entities the user selects, appended; as SelectFiltered otherwise
    // ("No objects selected").
    static int SelectObjects(const CString& strPrompt, int nHighlight, AcDbObjectIdArray& ids);
};

#endif  // TESSIMO_TOOLKIT_SELECTION_UTILS_H_
