// The module's exported entry points: DllMain, which the host calls when it
// maps and unmaps the module, and acrxEntryPoint, which hands the host's
// application messages to the application object.
#include "shell/module_entry.h"
#include "shell/tessimo_app.h"

extern "C" __declspec(dllexport) BOOL WINAPI
    DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    (void)lpReserved;
    if (dwReason == DLL_PROCESS_ATTACH) {
        // The module's own record and the framework's instance slot, which
        // it registers the commands with (it never sets the slot itself).
        g_hDllInstance = hInstance;
        _hdllInstance = hInstance;
        // Joins MFC's resource chain once, so that the module's dialog and
        // string resources are found.
        if (!TessimoDLL.m_bAttached) {
            TessimoDLL.m_bAttached = AfxInitExtensionModule(TessimoDLL.m_module, hInstance);
            if (TessimoDLL.m_bAttached) {
                TessimoDLL.m_hModuleResource = hInstance;
                new CDynLinkLibrary(TessimoDLL.m_module, FALSE);  // MFC owns it
            }
        }
        InitAcUiDLL();
    } else if (dwReason == DLL_PROCESS_DETACH) {
        if (TessimoDLL.m_bAttached) {
            AfxTermExtensionModule(TessimoDLL.m_module, FALSE);
            TessimoDLL.m_bAttached = FALSE;
        }
    }
    return TRUE;
}

IMPLEMENT_ARX_ENTRYPOINT(CTessimoApp)
