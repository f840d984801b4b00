// Extension modules and the resource chain (afxdll_.h).
#include <afxwin.h>

#include <mutex>

#include "mfc_internal.h"

namespace {

// The head of a list of extension modules, newest first, linked through m_pNextDLL. The mutex is
// recursive because AfxTermExtensionModule deletes modules while holding it, and each destructor's
// Unlink locks it again.
struct Chain {
  std::recursive_mutex mutex;
  CDynLinkLibrary* first = nullptr;
  HINSTANCE resource = nullptr;  // null: the executable
};

Chain& GetChain() {
  // Never deleted, so a CDynLinkLibrary destroyed during exit still finds a live chain.
  static Chain* chain = new Chain();  // outlives every module's static destructors
  return *chain;
}

void Link(CDynLinkLibrary* lib) {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  // Pushes at the head, so the most recently constructed module is searched first.
  lib->m_pNextDLL = c.first;
  c.first = lib;
}

void Unlink(CDynLinkLibrary* lib) {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  // Walking a pointer to each link lets the head and inner nodes be removed the same way; a module
  // not in the list is ignored.
  for (CDynLinkLibrary** p = &c.first; *p != nullptr; p = &(*p)->m_pNextDLL) {
    if (*p == lib) {
      *p = lib->m_pNextDLL;
      break;
    }
  }
}

bool Has(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  return module != nullptr && FindResourceW(module, name, type) != nullptr;
}

}  // namespace

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  // A second call on an initialized state is a no-op returning TRUE; a null module fails and
  // leaves the state untouched.
  if (state.bInitialized) return TRUE;
  if (hModule == nullptr) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = nullptr;
  state.pFirstSharedFactory = nullptr;
  state.bInitialized = TRUE;
  return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  for (CDynLinkLibrary* lib = c.first; lib != nullptr;) {
    // next is read first because delete both unlinks lib and frees it.
    CDynLinkLibrary* next = lib->m_pNextDLL;
    if (bAll || lib->m_hModule == state.hModule) delete lib;  // unlinks itself
    lib = next;
  }
  // The resource override is cleared only when it is this module's resource.
  if (c.resource != nullptr && c.resource == state.hResource) c.resource = nullptr;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_bSystem(bSystem),
      m_pNextDLL(nullptr) {
  Link(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE), m_pNextDLL(nullptr) {
  Link(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { Unlink(this); }

HINSTANCE AFXAPI AfxGetInstanceHandle() { return GetModuleHandleW(nullptr); }

HINSTANCE AFXAPI AfxGetResourceHandle() {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  return c.resource != nullptr ? c.resource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  c.resource = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType) {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  // The current resource module wins when it has the resource; null and the lack of a match fall
  // through to the chain.
  HINSTANCE current = AfxGetResourceHandle();
  if (Has(current, lpszName, lpszType)) return current;
  // Non-system modules first, then system ones, as MFC searches.
  for (int pass = 0; pass < 2; ++pass) {
    for (CDynLinkLibrary* lib = c.first; lib != nullptr; lib = lib->m_pNextDLL) {
      // Pass 0 takes modules whose m_bSystem is FALSE, and pass 1 takes the rest.
      if ((lib->m_bSystem != FALSE) != (pass == 1)) continue;
      if (Has(lib->m_hResource, lpszName, lpszType)) return lib->m_hResource;
    }
  }
  return current;
}

CDynLinkLibrary* AFXAPI AfxGetFirstDynLinkLibrary() {
  Chain& c = GetChain();
  std::lock_guard<std::recursive_mutex> lock(c.mutex);
  return c.first;
}

namespace mfc_internal {

bool LoadStringFromChain(UINT id, std::wstring& text) {
  // String resources are stored in blocks of 16, with block id = id / 16 + 1, so string 35 is
  // looked up in block 3.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
  return LoadStringText(module, id, text);
}

}  // namespace mfc_internal
