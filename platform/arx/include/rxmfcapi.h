// The host's MFC-side services. They need the Windows headers before them;
// the host's main window itself is declared in acedads.h.
#ifndef ARX_RXMFCAPI_H_
#define ARX_RXMFCAPI_H_

#ifndef _WINDOWS_
#error rxmfcapi.h needs the Windows headers (windows.h) before it
#endif

#include "acedads.h"

#endif  // ARX_RXMFCAPI_H_
