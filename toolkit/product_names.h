// The product-name table: the release names that "_VERNUM" can select.
//
// Deliberately a definition, not a declaration: every module that includes
// this header gets its own private copy, built during that module's static
// initialisation (entry 0 first) and destroyed at unload. The toolkit's
// geometry-exchange module and AutoCAD-utilities module include it, and the
// shell's commands module includes it as well for its caption. Include it in
// one source file per module only. Nothing writes to a copy.
#ifndef TESSIMO_TOOLKIT_PRODUCT_NAMES_H_
#define TESSIMO_TOOLKIT_PRODUCT_NAMES_H_

#include "toolkit/sdk_mfc.h"

// Index 0 stands for a release that the lookup does not recognise; see
// EditorUtils::GetProductIndex for the mapping from "_VERNUM".
static const CString ProductNames[13] = {
    CString(L"AutoCAD ????"), CString(L"AutoCAD 2000"), CString(L"AutoCAD 2000i"),
    CString(L"AutoCAD 2002"), CString(L"AutoCAD 2004"), CString(L"AutoCAD 2005"),
    CString(L"AutoCAD 2006"), CString(L"AutoCAD 2007"), CString(L"AutoCAD 2008"),
    CString(L"AutoCAD 2009"), CString(L"AutoCAD 2010"), CString(L"AutoCAD 2011"),
    CString(L"AutoCAD 2012"),
};

#endif  // TESSIMO_TOOLKIT_PRODUCT_NAMES_H_
