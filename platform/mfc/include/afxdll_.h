// MFC stand-in: extension modules and the resource chain.
//
// A module attaches itself with AfxInitExtensionModule and a
// CDynLinkLibrary; AfxFindResourceHandle then looks for a resource in the
// current resource handle first, then in each attached module (the one
// attached last first), as MFC does.
#ifndef TESSIMO_STANDIN_AFXDLL__H_
#define TESSIMO_STANDIN_AFXDLL__H_

#include <afxwin.h>

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;
  void* pFirstSharedFactory;
};

// Records hModule in state (module and resource handle). TRUE, also when
// already initialised; FALSE for a null module.
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the CDynLinkLibrary objects of state's module (every one when
// bAll) and marks state uninitialised.
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One attached module in the resource chain. Created with new; the chain
// owns it, AfxTermExtensionModule deletes it.
class CDynLinkLibrary : public CCmdTarget {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary();

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
  CDynLinkLibrary* m_pNextDLL;  // next in the chain (read-only for callers)
};

// The executable's instance handle.
HINSTANCE AFXAPI AfxGetInstanceHandle();
// The module whose resources are searched first (default: the executable).
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds resource lpszName of type lpszType: the current
// resource handle, then the chain; the current resource handle when none.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);
// The first CDynLinkLibrary of the chain (tests walk it), NULL when empty.
CDynLinkLibrary* AFXAPI AfxGetFirstDynLinkLibrary();

#endif  // TESSIMO_STANDIN_AFXDLL__H_
