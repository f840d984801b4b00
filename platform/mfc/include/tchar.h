// Stand-in for <tchar.h>: the Unicode mapping only (TCHAR is wchar_t).
#ifndef TESSIMO_STANDIN_TCHAR_H_
#define TESSIMO_STANDIN_TCHAR_H_

#include <windows.h>

#define _T(x) L##x
#define _TEXT(x) L##x
#define _tcslen wcslen
#define _tcscpy wcscpy
#define _tcscmp wcscmp
#define _tcsicmp _wcsicmp
#define _tsplitpath _wsplitpath
#define _tsplitpath_s _wsplitpath_s
#define _stprintf_s swprintf_s
#define _tunlink _wunlink
#define _ttoi _wtoi
#define _tstof _wtof

#endif  // TESSIMO_STANDIN_TCHAR_H_
