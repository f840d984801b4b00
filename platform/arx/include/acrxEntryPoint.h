// The application framework of a module: AcRxDbxApp and AcRxArxApp, whose
// handlers answer the host's application messages, the command table and
// the macros that define the module's exported acrxEntryPoint.
//
// Use, in one source file of the module:
//
//   class CMyApp : public AcRxArxApp {
//    public:
//     AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
//       AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
//       ...                                   // the module's own start-up
//       return result;
//     }
//     void RegisterServerComponents() override {}
//     static void OnHello();                  // a command's function
//     static void MYGROUP_Bye();              // named as the SDK macro wants
//   };
//   IMPLEMENT_ARX_ENTRYPOINT_INSTANCE(CMyApp, g_hDllInstance)
//   ACED_ARXCOMMAND_ENTRY_FUNC(CMyApp, MYGROUP, _Hello, Hello, ACRX_CMD_TRANSPARENT, NULL,
//                              CMyApp::OnHello)
//   ACED_ARXCOMMAND_ENTRY_AUTO(CMyApp, MYGROUP, _Bye, Bye, ACRX_CMD_TRANSPARENT, NULL)
//
// The framework's initialise handler records the module's instance handle:
// IMPLEMENT_ARX_ENTRYPOINT(classname) reads the SDK's `_hdllInstance`,
// which the module defines and sets in DllMain; a module whose variable has
// another name hands it over with IMPLEMENT_ARX_ENTRYPOINT_INSTANCE. The
// variable is read when the initialise message arrives, so DllMain (which
// runs first) must have stored it.
//
// The command table keeps the records in the order of the entry macros
// (within a source file; across files in the order the files' static
// objects are built). The table is private to the module: it lives in
// hidden-visibility storage, so modules loaded together never see each
// other's records.
#ifndef ARX_ACRXENTRYPOINT_H_
#define ARX_ACRXENTRYPOINT_H_

#include <windows.h>

#include <vector>

#include "aced.h"
#include "adesk.h"
#include "rxdefs.h"
#include "rxdlinkr.h"
#include "rxregsvc.h"

#define ARX_MODULE_PRIVATE_ __attribute__((visibility("hidden")))

// One record of the command table.
struct _ARXCOMMAND_ENTRY {
  const ACHAR* pszCmdGroupName;
  const ACHAR* pszCmdGlobalName;
  const ACHAR* pszCmdLocalName;
  Adesk::Int32 commandFlags;
  AcRxFunctionPtr pCommandFunc;
  AcEdUIContext* pUIContext;
  int localNameID;  // string-table id of the local name, -1: given as text
};

namespace arx_module_ {

// The module's command table, in registration order.
inline ARX_MODULE_PRIVATE_ std::vector<const _ARXCOMMAND_ENTRY*>& CommandTable() {
  static std::vector<const _ARXCOMMAND_ENTRY*> table;
  return table;
}

struct ARX_MODULE_PRIVATE_ CommandRecord {
  explicit CommandRecord(const _ARXCOMMAND_ENTRY* entry) { CommandTable().push_back(entry); }
};

// Defined by IMPLEMENT_ARX_ENTRYPOINT*: the module's instance handle.
ARX_MODULE_PRIVATE_ HINSTANCE ModuleInstance();

}  // namespace arx_module_

// The handlers of every application message; the initialise handler makes
// the application unloadable and MDI-aware through the DynamicLinker, as
// its flags say, and calls RegisterServerComponents.
class AcRxDbxApp {
 public:
  AcRxDbxApp() = default;
  virtual ~AcRxDbxApp() = default;
  AcRxDbxApp(const AcRxDbxApp&) = delete;
  AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

  virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) {
    m_hdllInstance = arx_module_::ModuleInstance();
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

  HINSTANCE GetModuleInstance() const { return m_hdllInstance; }

 protected:
  HINSTANCE m_hdllInstance = nullptr;
  bool m_bUnlocked = true;  // the application may be unloaded while the host runs
  bool m_bMDIAware = true;  // it works with several open drawings
};

// Adds the command table: on initialise every record goes onto the command
// stack in table order (function code -1, the module's instance as the
// resource handle); on unload each is removed by group and global name.
class AcRxArxApp : public AcRxDbxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
    AcEdCommandStack* stack = acedRegCmds;
    if (stack != nullptr) {
      for (const _ARXCOMMAND_ENTRY* e : arx_module_::CommandTable()) {
        stack->addCommand(e->pszCmdGroupName, e->pszCmdGlobalName, e->pszCmdLocalName,
                          e->commandFlags, e->pCommandFunc, e->pUIContext, -1, m_hdllInstance);
      }
    }
    return result;
  }

  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(pkt);
    AcEdCommandStack* stack = acedRegCmds;
    if (stack != nullptr) {
      for (const _ARXCOMMAND_ENTRY* e : arx_module_::CommandTable()) {
        stack->removeCmd(e->pszCmdGroupName, e->pszCmdGlobalName);
      }
    }
    return result;
  }
};

// Defines the application object and the exported acrxEntryPoint (and
// acrxGetApiVersion). The module's instance handle is read from
// instanceVariable (a HINSTANCE the module sets in DllMain).
#define IMPLEMENT_ARX_ENTRYPOINT_INSTANCE(classname, instanceVariable)               \
  HINSTANCE arx_module_::ModuleInstance() { return (instanceVariable); }             \
  ARX_MODULE_PRIVATE_ classname theArxApplication;                                   \
  extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint( \
      AcRx::AppMsgCode msg, void* pkt) {                                             \
    return theArxApplication.acrxEntryPoint(msg, pkt);                               \
  }                                                                                  \
  extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 17; }

// As the SDK has it: the instance handle comes from the module's
// `HINSTANCE _hdllInstance`.
extern HINSTANCE _hdllInstance;
#define IMPLEMENT_ARX_ENTRYPOINT(classname) \
  IMPLEMENT_ARX_ENTRYPOINT_INSTANCE(classname, _hdllInstance)

#define ARX_ENTRY_CAT2_(a, b) a##b
#define ARX_ENTRY_CAT_(a, b) ARX_ENTRY_CAT2_(a, b)

// A command-table record with an explicit function (a static member of the
// application class without arguments or result). group, globCmd and
// locCmd are written as names and become texts: _Hello -> L"_Hello".
#define ACED_ARXCOMMAND_ENTRY_FUNC(classname, group, globCmd, locCmd, cmdFlags, UIContext,         \
                                   function)                                                       \
  static const _ARXCOMMAND_ENTRY __ARXCOMMAND_ENTRY_##classname##_##group##_##globCmd = {          \
      ACRX_T(#group), ACRX_T(#globCmd), ACRX_T(#locCmd), (cmdFlags), (function), (UIContext), -1}; \
  static const arx_module_::CommandRecord __ARXCOMMAND_RECORD_##classname##_##group##_##globCmd(   \
      &__ARXCOMMAND_ENTRY_##classname##_##group##_##globCmd);

// The SDK's form: the function is classname::group##globCmd
// (CMyApp::MYGROUP_Bye for group MYGROUP and global name _Bye).
#define ACED_ARXCOMMAND_ENTRY_AUTO(classname, group, globCmd, locCmd, cmdFlags, UIContext) \
  ACED_ARXCOMMAND_ENTRY_FUNC(classname, group, globCmd, locCmd, cmdFlags, UIContext,       \
                             classname::group##globCmd)

#endif  // ARX_ACRXENTRYPOINT_H_
