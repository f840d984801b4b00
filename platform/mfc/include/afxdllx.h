// MFC stand-in: the header an extension DLL's entry source includes, once,
// after Windows and MFC.
#ifndef TESSIMO_STANDIN_AFXDLLX_H_
#define TESSIMO_STANDIN_AFXDLLX_H_

#ifndef __AFXWIN_H__
#error afxdllx.h needs Windows and MFC (afxwin.h) before it
#endif

#endif  // TESSIMO_STANDIN_AFXDLLX_H_
