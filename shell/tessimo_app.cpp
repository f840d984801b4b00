// The application object, its command table and the menu loading.
#include "shell/tessimo_app.h"

#include "shell/module_entry.h"
#include "shell/tessimo_commands.h"

AcRx::AppRetCode CTessimoApp::On_kInitAppMsg(void* pkt) {
    // Registers the commands before the menu that calls them is loaded.
    AcRx::AppRetCode retCode = AcRxArxApp::On_kInitAppMsg(pkt);
    LoadTessimoMenu();
    return retCode;
}

AcRx::AppRetCode CTessimoApp::On_kUnloadAppMsg(void* pkt) {
    return AcRxArxApp::On_kUnloadAppMsg(pkt);
}

void CTessimoApp::RegisterServerComponents() {}

void CTessimoApp::OnTessimo() { TessimoCommand(); }

void CTessimoApp::OnTessimoHelp() { TessimoHelpCommand(); }

void CTessimoApp::OnTessimoAbout() { TessimoAboutCommand(); }

void LoadTessimoMenu() {
    // Starts empty so that a failed lookup gives a plain file name.
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(g_hDllInstance, path, MAX_PATH);
    wchar_t drive[_MAX_DRIVE];
    wchar_t dir[_MAX_DIR];
    wchar_t fname[_MAX_FNAME];
    wchar_t ext[_MAX_EXT];
    _wsplitpath(path, drive, dir, fname, ext);

    // The menu file beside the module, whatever the module's file is called.
    CString strMenuFile;
    strMenuFile.Format(L"%s%sTessimo.mnu", drive, dir);
    acedCommand(RTSTR, L"_menuload", RTSTR, static_cast<LPCWSTR>(strMenuFile), RTNONE);
    acedMenuCmd(L"P10=+Tessimo.pop1");
}

// The command table, in registration order: the SDK's records, each found
// by the framework through its pointer in the ARXCOMMAND section. The
// functions are the module's own names, which ACED_ARXCOMMAND_ENTRY_AUTO
// cannot take. Flags 1: transparent commands; no UI context; local names
// given as text.
#define TESSIMO_COMMAND_ENTRY(globCmd, locCmd, function)                                         \
    _ARXCOMMAND_ENTRY g_TessimoCommand##globCmd = {L"QLX_Tessimo",                               \
                                                   ACRX_T(#globCmd),                             \
                                                   ACRX_T(#locCmd),                              \
                                                   ACRX_CMD_TRANSPARENT,                         \
                                                   function,                                     \
                                                   NULL,                                         \
                                                   -1};                                          \
    extern "C" __declspec(allocate("ARXCOMMAND$__m"))                                            \
        _ARXCOMMAND_ENTRY* const __pArxCmdMap_QLX_Tessimo##globCmd = &g_TessimoCommand##globCmd; \
    ACED_ARXCOMMAND_ENTRY_PRAGMA(QLX_Tessimo, globCmd)

TESSIMO_COMMAND_ENTRY(_Tessimo, Tessimo, CTessimoApp::OnTessimo)
TESSIMO_COMMAND_ENTRY(_TessimoHelp, TessimoHelp, CTessimoApp::OnTessimoHelp)
TESSIMO_COMMAND_ENTRY(_TessimoAbout, TessimoAbout, CTessimoApp::OnTessimoAbout)
