// Editor utilities: product identification from "_VERNUM", message boxes,
// system variables, the Yes/No prompt and DXF import.
#include "toolkit/editor_utils.h"

#include <cstdarg>
#include <cwchar>

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"
#include "toolkit/count_of.h"

// The AutoCAD utilities module's private copy of the product names, read by
// CheckProductVersion.
#include "toolkit/product_names.h"

namespace {

// First character of "_VERNUM" (its low 8 bits) -> index into ProductNames.
// The letters are upper case only; the rows are not in index order.
struct ReleaseLetter {
    unsigned char cLetter;
    int nIndex;
};
const ReleaseLetter kReleaseLetters[] = {
    {'T', 1}, {'U', 2}, {'K', 3}, {'V', 4},  {'N', 5},  {'Z', 6},
    {'A', 7}, {'B', 8}, {'C', 9}, {'D', 10}, {'E', 11}, {'F', 12},
};

}  // namespace

int EditorUtils::GetProductIndex() {
    CString strValue;
    struct resbuf* pBuffer = acutNewRb(RTSTR);
    if (pBuffer != NULL) {
        if (acedGetVar(L"_VERNUM", pBuffer) == RTNORM && pBuffer->restype == RTSTR &&
            pBuffer->resval.rstring != NULL) {
            strValue = pBuffer->resval.rstring;
        }
        acutRelRb(pBuffer);
    }

    // An empty value gives its terminating 0, which matches no letter.
    const wchar_t cFirst = strValue.IsEmpty() ? L'\0' : strValue.GetAt(0);
    const unsigned char cLow = static_cast<unsigned char>(static_cast<unsigned>(cFirst) & 0xFF);
    for (std::size_t i = 0; i < CountOf(kReleaseLetters); ++i) {
        if (kReleaseLetters[i].cLetter == cLow) return kReleaseLetters[i].nIndex;
    }
    return 0;
}

int EditorUtils::CheckProductVersion(int nExpected) {
    if (GetProductIndex() == nExpected) return 1;

    // The table has no rows beyond 0 to 12: an index outside names no
    // release, and is shown as the unknown one instead of being read
    // outside the table.
    const int nCount = static_cast<int>(CountOf(ProductNames));
    const CString& strExpected =
        (nExpected >= 0 && nExpected < nCount) ? ProductNames[nExpected] : ProductNames[0];
    CString strMessage;
    strMessage.Format(L"This plug-in is designed to work with %s based products only",
                      static_cast<LPCWSTR>(strExpected));
    MessageBoxW(adsw_acadMainWnd(), strMessage, L"Incompatible AutoCAD Version",
                MB_OK | MB_ICONWARNING);
    return 0;
}

void EditorUtils::ShowMessageBox(CString strCaption, unsigned int nType, const wchar_t* szFormat,
                                 ...) {
    CString strText;
    va_list args;
    va_start(args, szFormat);
    strText.FormatV(szFormat, args);
    va_end(args);
    MessageBoxW(adsw_acadMainWnd(), strText, strCaption, nType);
}

// ------------------------------------------------------------ system variables

namespace {

// Reads a variable into a new buffer of nType. The host reports the
// variable's own type in the buffer: a variable of another type is refused
// here, since its value lies in another member of the buffer (a short read
// as a string pointer would be followed into nowhere). fCopy runs only for
// a value of the asked type; the buffer is released on every path.
template <class Copy>
int ReadSysVar(const CString& strName, short nType, Copy fCopy) {
    struct resbuf* pBuffer = acutNewRb(nType);
    if (pBuffer == NULL) return 0;
    int nResult = 0;
    if (acedGetVar(strName, pBuffer) == RTNORM && pBuffer->restype == nType) {
        nResult = fCopy(*pBuffer);
    }
    acutRelRb(pBuffer);
    return nResult;
}

// The copies of a read value into the caller's variable, one per type.
struct CopyReal {
    explicit CopyReal(double& dValue) : m_dValue(dValue) {}
    int operator()(const struct resbuf& buffer) const {
        m_dValue = buffer.resval.rreal;
        return 1;
    }
    double& m_dValue;
};

struct CopyShort {
    explicit CopyShort(int& nValue) : m_nValue(nValue) {}
    int operator()(const struct resbuf& buffer) const {
        m_nValue = buffer.resval.rint;  // widened with its sign
        return 1;
    }
    int& m_nValue;
};

struct CopyString {
    explicit CopyString(CString& strValue) : m_strValue(strValue) {}
    int operator()(const struct resbuf& buffer) const {
        if (buffer.resval.rstring == NULL) return 0;
        m_strValue = buffer.resval.rstring;
        return 1;
    }
    CString& m_strValue;
};

// Hands a filled buffer to the host and releases it, with any text it
// carries, whatever the result.
int WriteSysVar(const CString& strName, struct resbuf* pBuffer) {
    if (pBuffer == NULL) return 0;
    const int nStatus = acedSetVar(strName, pBuffer);
    acutRelRb(pBuffer);
    return nStatus == RTNORM ? 1 : 0;
}

}  // namespace

int EditorUtils::GetSysVarReal(const CString& strName, double& dValue) {
    return ReadSysVar(strName, RTREAL, CopyReal(dValue));
}

int EditorUtils::GetSysVarShort(const CString& strName, int& nValue) {
    return ReadSysVar(strName, RTSHORT, CopyShort(nValue));
}

int EditorUtils::GetSysVarString(const CString& strName, CString& strValue) {
    return ReadSysVar(strName, RTSTR, CopyString(strValue));
}

int EditorUtils::SetSysVarReal(const CString& strName, double dValue) {
    struct resbuf* pBuffer = acutNewRb(RTREAL);
    if (pBuffer != NULL) pBuffer->resval.rreal = dValue;
    return WriteSysVar(strName, pBuffer);
}

int EditorUtils::SetSysVarShort(const CString& strName, int nValue) {
    struct resbuf* pBuffer = acutNewRb(RTSHORT);
    // Only the low 16 bits travel: 65537 becomes 1, 32768 becomes -32768.
    if (pBuffer != NULL) pBuffer->resval.rint = static_cast<short>(nValue & 0xFFFF);
    return WriteSysVar(strName, pBuffer);
}

int EditorUtils::SetSysVarString(const CString& strName, const CString& strValue) {
    struct resbuf* pBuffer = acutNewRb(RTSTR);
    // The copy comes from the host's allocator, so that acutRelRb frees it
    // with the buffer.
    if (pBuffer != NULL && acutNewString(strValue, pBuffer->resval.rstring) != Acad::eOk) {
        acutRelRb(pBuffer);
        return 0;
    }
    return WriteSysVar(strName, pBuffer);
}

// ------------------------------------------------------------ prompts

int EditorUtils::AskYesNo(const CString& strPrompt, int& nValue) {
    if (acedInitGet(0, L"Yes No") != RTNORM) return 0;
    CString strText;
    strText.Format(L"%s [Yes/No] <%s>: ", static_cast<LPCWSTR>(strPrompt),
                   nValue != 0 ? L"Yes" : L"No");
    // The keywords limit the reply to "Yes" or "No", so 20 characters hold it.
    wchar_t szReply[20] = L"";
    const int nStatus = acedGetKword(strText, szReply);
    // Enter (RTNONE, or RTNORM with no text) keeps the default as it was.
    if (nStatus == RTNONE || (nStatus == RTNORM && szReply[0] == 0)) return 1;
    if (nStatus != RTNORM) return 0;
    const CString strReply(szReply);
    if (strReply == L"Yes" || strReply == L"YES" || strReply == L"Y") {
        nValue = 1;
        return 1;
    }
    if (strReply == L"No" || strReply == L"NO" || strReply == L"N") {
        nValue = 0;
        return 1;
    }
    return 0;
}

// ------------------------------------------------------------ DXF import

namespace {

// Runs "_dxfin" on one file; the host's result code.
int RunDxfIn(const wchar_t* szPath) { return acedCommand(RTSTR, L"_dxfin", RTSTR, szPath, RTNONE); }

void ZoomExtents() { acedCommand(RTSTR, L"_zoom", RTSTR, L"_extents", RTNONE); }

// True when the found name really ends in ".dxf" (any case). Windows also
// matches "*.dxf" against short 8.3 names, so "part.dxf_old" would be found
// through "PART~1.DXF", imported and then deleted.
bool HasDxfExtension(const wchar_t* szName) {
    const size_t nLength = std::wcslen(szName);
    return nLength >= 4 && _wcsicmp(szName + nLength - 4, L".dxf") == 0;
}

}  // namespace

int EditorUtils::ImportDxfFile(const CString& strPath, int nZoom) {
    if (RunDxfIn(strPath) != RTNORM) return 0;
    if (nZoom != 0) ZoomExtents();
    return 1;
}

int EditorUtils::ImportDxfFiles(const CString& strPath, int& nCount) {
    nCount = 0;
    int nResult = 1;

    // A path whose parts do not fit the C runtime's buffers is refused as a
    // whole: cut short, it would name another stem, whose files this
    // routine deletes.
    wchar_t szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szName[_MAX_FNAME], szExt[_MAX_EXT];
    if (_wsplitpath_s(strPath, szDrive, _MAX_DRIVE, szDir, _MAX_DIR, szName, _MAX_FNAME, szExt,
                      _MAX_EXT) != 0) {
        acutPrintf(L"Unable to read 2D data\n");
        return 0;
    }
    CString strFolder, strStem, strPattern;
    strFolder.Format(L"%s%s", szDrive, szDir);
    strStem.Format(L"%s%s%s", szDrive, szDir, szName);
    strPattern.Format(L"%s*.dxf", static_cast<LPCWSTR>(strStem));

    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE) {
        acutPrintf(L"Unable to read 2D data\n");
        return 0;
    }
    bool bMatched = false;
    do {
        if (!HasDxfExtension(data.cFileName)) continue;
        bMatched = true;
        CString strFile;
        strFile.Format(L"%s%s", static_cast<LPCWSTR>(strFolder), data.cFileName);
        if (RunDxfIn(strFile) == RTNORM) {
            ZoomExtents();
            ++nCount;
            // Its content is in the drawing now: the file has served.
            _wunlink(strFile);
        } else {
            // Kept: the drawing did not get its content, and deleting it
            // would lose the data.
            acutPrintf(L"Unable to read 2D data from %s", data.cFileName);
            nResult = 0;
        }
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    if (!bMatched) {
        acutPrintf(L"Unable to read 2D data\n");
        return 0;
    }
    return nResult;
}
