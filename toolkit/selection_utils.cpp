// Object selection: picks, selection sets and keyword prompts on the
// host's command line.
#include "toolkit/selection_utils.h"

#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"

namespace {

// The host hands prompts over in buffers of 255 characters and keywords in
// buffers of 20, each with its terminator.
const int kMaxPrompt = 254;
const int kMaxKeyword = 19;

// The second prompt of the pair acedSSGet shows while objects are being removed; it is short
// enough that copying it into a buffer of kMaxPrompt + 1 always fits.
const wchar_t kRemovePrompt[] = L"Remove objects";

// Counts the characters between blanks in one pass. "Yes No" gives 3 and 2 and passes; a word of
// 20 characters fails. Two blanks in a row make a keyword of length 0, which passes.
bool LongestKeywordFits(const CString& strKeywords) {
    int nLength = 0;
    // The loop runs up to GetLength inclusive so the last keyword, which has no blank after it, is
    // still checked; the first test short-circuits, so strKeywords[i] is never read at that index.
    for (int i = 0; i <= strKeywords.GetLength(); ++i) {
        if (i == strKeywords.GetLength() || strKeywords[i] == L' ') {
            if (nLength > kMaxKeyword) return false;
            nLength = 0;
        } else {
            ++nLength;
        }
    }
    return true;
}

// The attempt loop of every pick. pClassNames: the list to pass, or NULL
// for no class test.
int Pick(const CString& strPrompt, int nHighlight, const CStringArray* pClassNames,
         AcDbObjectId& id, AcGePoint3d& point) {
    const CString strShown = strPrompt.IsEmpty() ? CString(L"Select an object:") : strPrompt;
    for (;;) {
        ads_name name;
        ads_point pick;
        const int nResult = acedEntSel(strShown, name, pick);
        // Cancel is the only way out of the loop without a pick that passes.
        if (nResult == RTCAN) {
            AcadUtils::s_strError = L"Object selection cancelled";
            return 0;
        }
        if (nResult == RTERROR) {
            acutPrintf(L"\nObject not selected\n");
            continue;
        }
        // id and point are written before the class test, which is why a refused pick still leaves
        // its values with the caller.
        acdbGetObjectId(id, name);
        point.set(pick[0], pick[1], pick[2]);
        // The test compares exact run-time class names through IndexOfString. With an empty list
        // every pick is refused, so the loop ends only when the user cancels.
        if (pClassNames != NULL &&
            SelectionUtils::IndexOfString(*pClassNames, DatabaseUtils::EntityClassName(id)) < 0) {
            acutPrintf(L"\nObject was filtered out\n");
            continue;
        }
        // The pick highlights only when nHighlight is exactly 1, whereas the selection-set visits
        // highlight on any non-zero value.
        if (nHighlight == 1) DatabaseUtils::HighlightEntity(id);
        return 1;
    }
}

// Runs acedSSGet with the caller's prompt pair (or the host's own prompts
// when the prompt is empty) and calls visit with the id of each member
// that has one, then frees the set. False when no set was made.
template <class Visit>
bool WalkSelection(const wchar_t* mode, const CString& strPrompt, const resbuf* pFilter,
                   Visit visit) {
    ads_name ss;
    int nResult;
    if (strPrompt.IsEmpty()) {
        nResult = acedSSGet(mode, NULL, NULL, pFilter, ss);
    } else {
        // Each buffer holds kMaxPrompt characters plus the terminator. Callers keep the prompt
        // within that length: SelectWithPrompt checks it, and SelectPoints passes a short literal.
        wchar_t szSelect[kMaxPrompt + 1];
        wchar_t szRemove[kMaxPrompt + 1];
        wcscpy_s(szSelect, strPrompt);
        wcscpy_s(szRemove, kRemovePrompt);
        const wchar_t* prompts[2] = {szSelect, szRemove};
        nResult = acedSSGet(mode, prompts, NULL, pFilter, ss);
    }
    // When no set was made there is nothing to free, so the function returns before acedSSFree.
    if (nResult != RTNORM) return false;
    Adesk::Int32 nLength = 0;
    // If acedSSLength fails, nLength stays 0 and no member is visited.
    acedSSLength(ss, &nLength);
    for (Adesk::Int32 i = 0; i < nLength; ++i) {
        ads_name member;
        AcDbObjectId id;
        // A member whose name or id cannot be fetched is skipped silently and is not counted
        // anywhere.
        if (acedSSName(ss, i, member) != RTNORM) continue;
        if (acdbGetObjectId(id, member) != Acad::eOk) continue;
        visit(id);
    }
    acedSSFree(ss);
    return true;
}

// The user's selection for SelectFiltered and SelectObjects: the caller's
// prompt (the host's own when empty), visit run for each member. False,
// with the error text, when the prompt is too long or no set was made.
template <class Visit>
bool SelectWithPrompt(const CString& strPrompt, Visit visit) {
    if (strPrompt.GetLength() > kMaxPrompt) {
        AcadUtils::s_strError = L"Prompt too long";
        return false;
    }
    // The ":$" mode makes acedSSGet use the prompts array. An empty prompt sends NULL, so
    // WalkSelection passes no prompts and the host asks in its own words.
    const wchar_t* mode = strPrompt.IsEmpty() ? NULL : L":$";
    // Both ways WalkSelection can fail produce the same error text.
    if (!WalkSelection(mode, strPrompt, NULL, visit)) {
        AcadUtils::s_strError = L"No entities selected";
        return false;
    }
    return true;
}

// The visits of a selection's members, each into the caller's variables.

// Every member's id.
struct CollectId {
    // The visit objects are passed by value into the templates. They hold references so that every
    // copy writes into the caller's variables.
    explicit CollectId(AcDbObjectIdArray& ids) : m_ids(ids) {}
    void operator()(const AcDbObjectId& id) const { m_ids.append(id); }
    AcDbObjectIdArray& m_ids;
};

// The position of every member that is a point.
struct CollectPoint {
    explicit CollectPoint(AcGePoint3dArray& points) : m_points(points) {}
    void operator()(const AcDbObjectId& id) const {
        AcDbEntity* pEntity = NULL;
        if (acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead) != Acad::eOk) return;
        // The name must match exactly, so a class derived from AcDbPoint is skipped. A member that
        // cannot be opened is skipped as well.
        if (CString(pEntity->isA()->name()) == L"AcDbPoint")
            m_points.append(static_cast<AcDbPoint*>(pEntity)->position());
        pEntity->close();
    }
    AcGePoint3dArray& m_points;
};

// The id of every member of one of the classes, highlighted when asked;
// the others are counted.
struct CollectOfClasses {
    CollectOfClasses(const CStringArray& strClassNames, int nHighlight, AcDbObjectIdArray& ids,
                     int& nFiltered)
        : m_strClassNames(strClassNames),
          m_nHighlight(nHighlight),
          m_ids(ids),
          m_nFiltered(nFiltered) {}
    void operator()(const AcDbObjectId& id) const {
        AcDbEntity* pEntity = NULL;
        // A member that cannot be opened returns here without being counted as filtered.
        if (acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead) != Acad::eOk) return;
        if (SelectionUtils::IndexOfString(m_strClassNames, pEntity->isA()->name()) >= 0) {
            m_ids.append(id);
            // This visit highlights through the entity it already has open; CollectAndHighlight
            // highlights by id through DatabaseUtils instead.
            if (m_nHighlight != 0) pEntity->highlight(kNullSubent, false);
        } else {
            ++m_nFiltered;
        }
        pEntity->close();
    }
    const CStringArray& m_strClassNames;
    int m_nHighlight;
    AcDbObjectIdArray& m_ids;
    int& m_nFiltered;
};

// Every member's id, highlighted when asked.
struct CollectAndHighlight {
    CollectAndHighlight(int nHighlight, AcDbObjectIdArray& ids)
        : m_nHighlight(nHighlight), m_ids(ids) {}
    void operator()(const AcDbObjectId& id) const {
        m_ids.append(id);
        if (m_nHighlight != 0) DatabaseUtils::HighlightEntity(id);
    }
    int m_nHighlight;
    AcDbObjectIdArray& m_ids;
};

}  // namespace

// The comparison is case-sensitive, and with duplicates the first match wins.
int SelectionUtils::IndexOfString(const CStringArray& strArray, CString strText) {
    for (INT_PTR i = 0; i < strArray.GetSize(); ++i) {
        if (strArray[i].Compare(strText) == 0) return static_cast<int>(i);
    }
    return -1;
}

int SelectionUtils::GetKeyword(const CString& strPrompt, const CString& strKeywords,
                               CString& strKeyword, const CString& strDefault) {
    // A keyword that is too long is refused before acedInitGet, so no keywords are registered for
    // this prompt.
    if (!LongestKeywordFits(strKeywords)) return 0;
    if (acedInitGet(0, strKeywords) != RTNORM) return 0;
    CString strShown(strKeywords);
    // For prompt "Continue", keywords "Yes No" and default "Yes", the text becomes "Continue
    // [Yes/No] <Yes>: ".
    strShown.Replace(L" ", L"/");
    CString strText;
    strText.Format(L"%s [%s] ", static_cast<LPCWSTR>(strPrompt), static_cast<LPCWSTR>(strShown));
    if (!strDefault.IsEmpty()) {
        CString strWithDefault;
        strWithDefault.Format(L"%s<%s>", static_cast<LPCWSTR>(strText),
                              static_cast<LPCWSTR>(strDefault));
        strText = strWithDefault;
    }
    strText += L": ";
    // The buffer starts empty so that testing szKeyword[0] gives a defined answer when the host
    // writes nothing into it.
    wchar_t szKeyword[kMaxKeyword + 1] = L"";
    const int nResult = acedGetKword(strText, szKeyword);
    // Enter comes back as RTNONE, or as RTNORM with no text.
    if (nResult == RTNONE || (nResult == RTNORM && szKeyword[0] == 0)) {
        // Enter with no default returns 0 and leaves strKeyword unchanged.
        if (strDefault.IsEmpty()) return 0;
        strKeyword = strDefault;
        return 1;
    }
    // Cancel and every other result return 0 without touching strKeyword.
    if (nResult != RTNORM) return 0;
    strKeyword = szKeyword;
    return 1;
}

int SelectionUtils::PickObjectWithPoint(const CString& strPrompt, int nHighlight, AcDbObjectId& id,
                                        AcGePoint3d& point) {
    return Pick(strPrompt, nHighlight, NULL, id, point);
}

int SelectionUtils::PickObject(const CString& strPrompt, int nHighlight, AcDbObjectId& id) {
    AcGePoint3d point;
    // The pick point is needed by Pick but is discarded here.
    return Pick(strPrompt, nHighlight, NULL, id, point);
}

int SelectionUtils::PickFilteredObjectWithPoint(const CString& strPrompt, int nHighlight,
                                                const CStringArray& strClassNames, AcDbObjectId& id,
                                                AcGePoint3d& point) {
    return Pick(strPrompt, nHighlight, &strClassNames, id, point);
}

int SelectionUtils::PickFilteredObject(const CString& strPrompt, int nHighlight,
                                       const CStringArray& strClassNames, AcDbObjectId& id) {
    AcGePoint3d point;
    return Pick(strPrompt, nHighlight, &strClassNames, id, point);
}

int SelectionUtils::PickObjectOfClassWithPoint(const CString& strPrompt, int nHighlight,
                                               const CString& strClassName, AcDbObjectId& id,
                                               AcGePoint3d& point) {
    // A list of one name gives the same exact-name test as the filtered picks.
    CStringArray strClassNames;
    strClassNames.Add(strClassName);
    return Pick(strPrompt, nHighlight, &strClassNames, id, point);
}

int SelectionUtils::PickObjectOfClass(const CString& strPrompt, int nHighlight,
                                      const CString& strClassName, AcDbObjectId& id) {
    AcGePoint3d point;
    return PickObjectOfClassWithPoint(strPrompt, nHighlight, strClassName, id, point);
}

int SelectionUtils::SelectAll(AcDbObjectIdArray& ids) {
    AcDbObjectIdArray all;
    // Mode "A" takes every entity without prompting. The ids are collected into a local array so
    // that the caller's ids stay unchanged on failure.
    if (!WalkSelection(L"A", CString(), NULL, CollectId(all))) {
        AcadUtils::s_strError = L"Drawing empty";
        return 0;
    }
    ids = all;
    return 1;
}

int SelectionUtils::SelectPoints(AcGePoint3dArray& points) {
    // The DXF type filter limits the set to POINT entities. The filter list is released after the
    // walk whether or not a set was made.
    resbuf* pFilter = acutBuildList(RTDXF0, L"POINT", RTNONE);
    const bool bMade =
        WalkSelection(L":$", CString(L"Select points: "), pFilter, CollectPoint(points));
    acutRelRb(pFilter);
    if (!bMade) {
        AcadUtils::s_strError = L"No entities selected";
        return 0;
    }
    return 1;
}

int SelectionUtils::SelectFiltered(const CString& strPrompt, int nHighlight,
                                   const CStringArray& strClassNames, AcDbObjectIdArray& ids) {
    int nFiltered = 0;
    const bool bMade =
        SelectWithPrompt(strPrompt, CollectOfClasses(strClassNames, nHighlight, ids, nFiltered));
    if (!bMade) return 0;
    // The count is printed before the emptiness test, so it appears even when the call then fails.
    if (nFiltered > 0) acutPrintf(L"%d object(s) were filtered out\n", nFiltered);
    // The test looks at the whole array, so ids the caller had already put in count toward
    // success.
    if (ids.isEmpty()) {
        AcadUtils::s_strError = L"No valid objects selected";
        return 0;
    }
    return 1;
}

int SelectionUtils::SelectObjects(const CString& strPrompt, int nHighlight,
                                  AcDbObjectIdArray& ids) {
    const bool bMade = SelectWithPrompt(strPrompt, CollectAndHighlight(nHighlight, ids));
    if (!bMade) return 0;
    if (ids.isEmpty()) {
        AcadUtils::s_strError = L"No objects selected";
        return 0;
    }
    return 1;
}
