// The AutoCAD utilities module's last-error text, built empty at load.
// (The module's copy of the product names sits in editor_utils.cpp beside
// its one reader, EditorUtils::CheckProductVersion.)
#include "toolkit/acad_utils.h"

CString AcadUtils::s_strError;

CString AcadUtils::GetError() { return s_strError; }

void AcadUtils::SetError(const CString& strError) { s_strError = strError; }
