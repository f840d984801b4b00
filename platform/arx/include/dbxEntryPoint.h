// The application framework of a module, release 17 (dbxEntryPoint.h):
// AcRxDbxApp, whose handlers answer the host's application messages, the
// application's instance slot _hdllInstance, and IMPLEMENT_ARX_ENTRYPOINT,
// which defines the application object and the exported acrxEntryPoint.
//
// The framework never sets the instance slot itself: the module's DllMain
// stores its instance handle there (`_hdllInstance = hInstance;`), before
// the host sends the initialise message. arxEntryPoint.h adds the command
// table.
#ifndef ARX_DBXENTRYPOINT_H_
#define ARX_DBXENTRYPOINT_H_

#include <windows.h>

#include "adesk.h"
#include "rxdefs.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"

// What the framework defines in a module stays the module's own: modules
// loaded together never bind to each other's application object.
#define ARX_MODULE_PRIVATE_ __attribute__((visibility("hidden")))

// The handlers of every application message; the initialise handler makes
// the application unloadable and MDI-aware through the DynamicLinker, as
// its flags say, and calls RegisterServerComponents.
class AcRxDbxApp {
 public:
  AcRxDbxApp() : m_hdllInstance(NULL), m_bUnlocked(true), m_bMDIAware(true) {}
  virtual ~AcRxDbxApp() {}

  virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) {
    if (m_bUnlocked) acrxDynamicLinker->unlockApplication(pkt);
    if (m_bMDIAware) acrxDynamicLinker->registerAppMDIAware(pkt);
    RegisterServerComponents();
    return AcRx::kRetOK;
  }
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }

  virtual void RegisterServerComponents() = 0;

  // Hands message msg to its handler; a number outside 0..15 gives 0.
  AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
      case AcRx::kNullMsg:
        return On_kNullMsg(pkt);
      case AcRx::kInitAppMsg:
        return On_kInitAppMsg(pkt);
      case AcRx::kUnloadAppMsg:
        return On_kUnloadAppMsg(pkt);
      case AcRx::kLoadDwgMsg:
        return On_kLoadDwgMsg(pkt);
      case AcRx::kUnloadDwgMsg:
        return On_kUnloadDwgMsg(pkt);
      case AcRx::kInvkSubrMsg:
        return On_kInvkSubrMsg(pkt);
      case AcRx::kCfgMsg:
        return On_kCfgMsg(pkt);
      case AcRx::kEndMsg:
        return On_kEndMsg(pkt);
      case AcRx::kQuitMsg:
        return On_kQuitMsg(pkt);
      case AcRx::kSaveMsg:
        return On_kSaveMsg(pkt);
      case AcRx::kDependencyMsg:
        return On_kDependencyMsg(pkt);
      case AcRx::kNoDependencyMsg:
        return On_kNoDependencyMsg(pkt);
      case AcRx::kOleUnloadAppMsg:
        return On_kOleUnloadAppMsg(pkt);
      case AcRx::kPreQuitMsg:
        return On_kPreQuitMsg(pkt);
      case AcRx::kInitDialogMsg:
        return On_kInitDialogMsg(pkt);
      case AcRx::kEndDialogMsg:
        return On_kEndDialogMsg(pkt);
    }
    return static_cast<AcRx::AppRetCode>(0);
  }

  // The application's instance slot (_hdllInstance): the framework never
  // sets it; the module's DllMain stores its instance handle here.
  HINSTANCE& GetModuleInstance() { return m_hdllInstance; }

 protected:
  HINSTANCE m_hdllInstance;
  bool m_bUnlocked;  // the application may be unloaded while the host runs
  bool m_bMDIAware;  // it works with several open drawings

 private:
  AcRxDbxApp(const AcRxDbxApp&);
  AcRxDbxApp& operator=(const AcRxDbxApp&);
};

// The module's application object (IMPLEMENT_ARX_ENTRYPOINT defines it).
ARX_MODULE_PRIVATE_ AcRxDbxApp* acrxGetApp();

// The application's instance slot.
#define _hdllInstance (acrxGetApp()->GetModuleInstance())

// Defines the application object of class classname, acrxGetApp and the
// exported acrxEntryPoint (and acrxGetApiVersion).
#define IMPLEMENT_ARX_ENTRYPOINT(classname)                                          \
  ARX_MODULE_PRIVATE_ classname theArxApplication;                                   \
  AcRxDbxApp* acrxGetApp() { return &theArxApplication; }                            \
  extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint( \
      AcRx::AppMsgCode msg, void* pkt) {                                             \
    return theArxApplication.acrxEntryPoint(msg, pkt);                               \
  }                                                                                  \
  extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 17; }

#endif  // ARX_DBXENTRYPOINT_H_
