// MFC stand-in: extensions header; here it brings the window and dialog classes.
#ifndef TESSIMO_STANDIN_AFXEXT_H_
#define TESSIMO_STANDIN_AFXEXT_H_

#include <afxwin.h>
#include <afxdlgs.h>

#endif  // TESSIMO_STANDIN_AFXEXT_H_
