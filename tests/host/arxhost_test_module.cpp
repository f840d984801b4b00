// A tiny module for arxhost's end-to-end tests: two commands that print,
// one that asks, and traces of DllMain and the application messages.
// Built twice: as module A, and with ARXHOST_TEST_MODULE_B as module B
// (other group and names, locked against unloading), to show that modules
// loaded together keep their own command tables.
#include <windows.h>

#include "arxEntryPoint.h"
#include "acui.h"
#include "aced.h"
#include "standin/console.h"

HINSTANCE g_hDllInstance = nullptr;

extern "C" __declspec(dllexport) BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDllInstance = hInstance;
        _hdllInstance = hInstance;
        InitAcUiDLL();
        acutPrintf(L"DllMain attach\n");
    } else if (reason == DLL_PROCESS_DETACH) {
        acutPrintf(L"DllMain detach\n");
    }
    return TRUE;
}

#ifndef ARXHOST_TEST_MODULE_B
#define MODULE_TAG L"A"
#else
#define MODULE_TAG L"B"
#endif

class CArxhostTestApp : public AcRxArxApp {
public:
    CArxhostTestApp() {
#ifdef ARXHOST_TEST_MODULE_B
        m_bUnlocked = false;  // B stays loaded until the host ends
#endif
    }

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
        wchar_t path[MAX_PATH] = L"";
        GetModuleFileNameW(m_hdllInstance, path, MAX_PATH);
        acutPrintf(L"init %s: instance %s, file %s\n", MODULE_TAG,
                   m_hdllInstance != nullptr && m_hdllInstance == g_hDllInstance ? L"ok" : L"wrong",
                   path);
        return result;
    }

    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        acutPrintf(L"unload %s\n", MODULE_TAG);
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }

    void RegisterServerComponents() override {}

    static void ARXHOST_TEST_Greet() { acutPrintf(L"Greetings from %s\n", MODULE_TAG); }
    static void ARXHOST_TEST_B_Wave() { acutPrintf(L"%s waves\n", MODULE_TAG); }

    // Asks for a word; end of input cancels.
    static void ARXHOST_TEST_Ask() {
        std::wstring answer;
        if (!standin::GetConsole().ReadLine(L"Say something: ", answer)) {
            acutPrintf(L"Ask cancelled\n");
            return;
        }
        acutPrintf(L"You said \"%s\"\n", answer.c_str());
    }
};

IMPLEMENT_ARX_ENTRYPOINT(CArxhostTestApp)
#ifndef ARXHOST_TEST_MODULE_B
ACED_ARXCOMMAND_ENTRY_AUTO(CArxhostTestApp, ARXHOST_TEST, _Greet, Greet, ACRX_CMD_TRANSPARENT, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CArxhostTestApp, ARXHOST_TEST, _Ask, Frage, ACRX_CMD_TRANSPARENT, NULL)
#else
ACED_ARXCOMMAND_ENTRY_AUTO(CArxhostTestApp, ARXHOST_TEST_B, _Wave, Wave, ACRX_CMD_MODAL, NULL)
#endif
