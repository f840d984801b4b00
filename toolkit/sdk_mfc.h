// The one place where the toolkit includes MFC and the Win32 calls it makes
// (CString, CStringArray, MessageBoxW). On the target these are MFC 8's own
// headers; here the stand-in of the same names takes their place.
#ifndef TESSIMO_TOOLKIT_SDK_MFC_H_
#define TESSIMO_TOOLKIT_SDK_MFC_H_

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

#endif  // TESSIMO_TOOLKIT_SDK_MFC_H_
