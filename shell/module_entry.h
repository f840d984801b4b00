// What the module records about itself when the host loads it: its instance
// handle and its extension-module record (attached as an MFC extension DLL,
// so that its dialog and string resources join MFC's resource chain).
// Written by DllMain at process attach and detach, read by the commands and
// the application object on the host's command thread.
#ifndef TESSIMO_SHELL_MODULE_ENTRY_H_
#define TESSIMO_SHELL_MODULE_ENTRY_H_

#include "shell/shell_sdk.h"

// The module's instance handle, stored at every process attach.
extern HINSTANCE g_hDllInstance;

// The module's extension-module record.
struct CTessimoExtensionModule {
    BOOL m_bAttached;               // attached to MFC's resource chain
    HINSTANCE m_hModuleResource;    // recorded at a successful attach
    AFX_EXTENSION_MODULE m_module;  // MFC's record of the module

    // The instance whose resources the module makes current around its
    // dialogs; NULL while the module is not attached.
    HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }
};

extern CTessimoExtensionModule TessimoDLL;

#endif  // TESSIMO_SHELL_MODULE_ENTRY_H_
