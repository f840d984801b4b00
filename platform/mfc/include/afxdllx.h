// MFC stand-in: the header an extension DLL's entry source includes.
#ifndef TESSIMO_STANDIN_AFXDLLX_H_
#define TESSIMO_STANDIN_AFXDLLX_H_

#include <afxwin.h>

#endif  // TESSIMO_STANDIN_AFXDLLX_H_
