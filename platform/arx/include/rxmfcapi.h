// The host's MFC-side services: its main window.
#ifndef ARX_RXMFCAPI_H_
#define ARX_RXMFCAPI_H_

#include <windows.h>

// The host's main window, owner of every message box and parent of the
// modules' dialogs. A fixed non-null handle for the life of the process;
// CWnd::FromHandle accepts it.
HWND adsw_acadMainWnd();

#endif  // ARX_RXMFCAPI_H_
