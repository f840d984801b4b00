// The application framework of a module with commands, release 17
// (arxEntryPoint.h): AcRxArxApp and its command table.
//
// The command table is made of _ARXCOMMAND_ENTRY records, each found
// through a pointer that the module places in the image section the
// framework walks (ARXCOMMAND): ACED_ARXCOMMAND_ENTRY_AUTO does so for a
// function named classname::group##globCmd; a module whose functions have
// other names defines its records itself with
// `__declspec(allocate("ARXCOMMAND$__m"))` on the pointer, as on the target.
// The records register in the order of the pointers in the section: the
// order of their definitions within a source file (the stand-in builds
// with top-level reordering off, see platform/arx/acad/CMakeLists.txt) and
// of the files in the link. The section is private to each module.
//
// Use, in one source file of the module:
//
//   class CMyApp : public AcRxArxApp {
//    public:
//     void RegisterServerComponents() {}
//     static void MYGROUP_Bye();              // named as the SDK macro wants
//   };
//   IMPLEMENT_ARX_ENTRYPOINT(CMyApp)
//   ACED_ARXCOMMAND_ENTRY_AUTO(CMyApp, MYGROUP, _Bye, Bye, ACRX_CMD_TRANSPARENT, NULL)
//
// and in DllMain: `_hdllInstance = hInstance;` (dbxEntryPoint.h).
#ifndef ARX_ARXENTRYPOINT_H_
#define ARX_ARXENTRYPOINT_H_

#include "aced.h"
#include "dbxEntryPoint.h"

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

// The section on this platform: one ELF section named ARXCOMMAND, whose
// bounds the linker gives as __start_ARXCOMMAND and __stop_ARXCOMMAND
// (weak: a module without commands has no such section).
#define __declspec_allocate(name) __attribute__((section("ARXCOMMAND"), used))
extern "C" {
extern ARX_MODULE_PRIVATE_ __attribute__((weak)) _ARXCOMMAND_ENTRY* const __start_ARXCOMMAND[];
extern ARX_MODULE_PRIVATE_ __attribute__((weak)) _ARXCOMMAND_ENTRY* const __stop_ARXCOMMAND[];
}
// Keeps a record's pointer in the image (on the target a linker /include).
#define ACED_ARXCOMMAND_ENTRY_PRAGMA(group, globCmd)

// Adds the command table: on initialise every record goes onto the command
// stack in table order (function code -1, the application's instance slot
// as the resource handle); on unload each is removed by group and global
// name. A slot that DllMain left empty fails the initialise message: the
// commands would have no resources.
class AcRxArxApp : public AcRxDbxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) {
    AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
    if (m_hdllInstance == NULL) {
      acutPrintf(ACRX_T(
          "\nThe application's instance handle is not set: its commands are not registered.\n"));
      return AcRx::kRetError;
    }
    AcEdCommandStack* stack = acedRegCmds;
    if (stack != NULL) {
      for (_ARXCOMMAND_ENTRY* const* p = __start_ARXCOMMAND; p != __stop_ARXCOMMAND; ++p) {
        const _ARXCOMMAND_ENTRY* e = *p;
        stack->addCommand(e->pszCmdGroupName, e->pszCmdGlobalName, e->pszCmdLocalName,
                          e->commandFlags, e->pCommandFunc, e->pUIContext, -1, m_hdllInstance);
      }
    }
    return result;
  }

  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) {
    AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(pkt);
    AcEdCommandStack* stack = acedRegCmds;
    if (stack != NULL) {
      for (_ARXCOMMAND_ENTRY* const* p = __start_ARXCOMMAND; p != __stop_ARXCOMMAND; ++p) {
        stack->removeCmd((*p)->pszCmdGroupName, (*p)->pszCmdGlobalName);
      }
    }
    return result;
  }
};

// A command-table record for the function classname::group##globCmd (a
// static member without arguments or result): CMyApp::MYGROUP_Bye for group
// MYGROUP and global name _Bye. group, globCmd and locCmd are written as
// names and become texts: _Bye -> L"_Bye".
#define ACED_ARXCOMMAND_ENTRY_AUTO(classname, group, globCmd, locCmd, cmdFlags, UIContext)      \
  __declspec(selectany) _ARXCOMMAND_ENTRY __ARXCOMMAND_ENTRY_##classname##_##group##globCmd = { \
      ACRX_T(#group),                                                                           \
      ACRX_T(#globCmd),                                                                         \
      ACRX_T(#locCmd),                                                                          \
      (cmdFlags),                                                                               \
      classname::group##globCmd,                                                                \
      (UIContext),                                                                              \
      -1};                                                                                      \
  extern "C" __declspec(allocate("ARXCOMMAND$__m")) __declspec(selectany)                       \
      _ARXCOMMAND_ENTRY* const __pArxCmdMap_##classname##_##group##globCmd =                    \
          &__ARXCOMMAND_ENTRY_##classname##_##group##globCmd;                                   \
  ACED_ARXCOMMAND_ENTRY_PRAGMA(group, globCmd)

#endif  // ARX_ARXENTRYPOINT_H_
