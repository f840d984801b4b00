// The application object: answers the host's application messages. On the
// initialise message the framework registers the module's three commands
// (group "QLX_Tessimo") and then the menu is loaded; on the unload message
// the commands are removed (the menu stays). Host command thread only.
#ifndef TESSIMO_SHELL_TESSIMO_APP_H_
#define TESSIMO_SHELL_TESSIMO_APP_H_

#include "shell/shell_sdk.h"

class CTessimoApp : public AcRxArxApp {
public:
    CTessimoApp() : AcRxArxApp() {}

    // The framework's handler (commands registered), then LoadTessimoMenu.
    virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // The framework's handler alone: the commands are removed.
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
    virtual void RegisterServerComponents();

    // The command-table functions; each only calls its command's body.
    static void OnTessimo();
    static void OnTessimoHelp();
    static void OnTessimoAbout();
};

// Loads Tessimo.mnu from the module's folder with "_menuload" and inserts
// its pull-down menu "pop1" at position 10 of the menu bar.
void LoadTessimoMenu();

#endif  // TESSIMO_SHELL_TESSIMO_APP_H_
