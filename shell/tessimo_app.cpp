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

// The command table, in registration order. Flags 1: transparent commands;
// no UI context.
ACED_ARXCOMMAND_ENTRY_FUNC(CTessimoApp, QLX_Tessimo, _Tessimo, Tessimo, ACRX_CMD_TRANSPARENT, NULL,
                           CTessimoApp::OnTessimo)
ACED_ARXCOMMAND_ENTRY_FUNC(CTessimoApp, QLX_Tessimo, _TessimoHelp, TessimoHelp,
                           ACRX_CMD_TRANSPARENT, NULL, CTessimoApp::OnTessimoHelp)
ACED_ARXCOMMAND_ENTRY_FUNC(CTessimoApp, QLX_Tessimo, _TessimoAbout, TessimoAbout,
                           ACRX_CMD_TRANSPARENT, NULL, CTessimoApp::OnTessimoAbout)
