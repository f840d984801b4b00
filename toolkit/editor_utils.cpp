// Product identification from "_VERNUM".
#include "toolkit/editor_utils.h"

#include <iterator>

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"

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
    for (const ReleaseLetter& row : kReleaseLetters) {
        if (row.cLetter == cLow) return row.nIndex;
    }
    return 0;
}

int EditorUtils::CheckProductVersion(int nExpected) {
    if (GetProductIndex() == nExpected) return 1;

    // The table has no rows beyond 0 to 12: an index outside names no
    // release, and is shown as the unknown one instead of being read
    // outside the table.
    const int nCount = static_cast<int>(std::size(ProductNames));
    const CString& strExpected =
        (nExpected >= 0 && nExpected < nCount) ? ProductNames[nExpected] : ProductNames[0];
    CString strMessage;
    strMessage.Format(L"This plug-in is designed to work with %s based products only",
                      static_cast<LPCWSTR>(strExpected));
    MessageBoxW(adsw_acadMainWnd(), strMessage, L"Incompatible AutoCAD Version",
                MB_OK | MB_ICONWARNING);
    return 0;
}
