// DllMain and the application object, in process: the test executable
// plays the module.
#include <filesystem>
#include <vector>

#include <standin/editor.h>
#include <standin/menus.h>

#include "shell/module_entry.h"
#include "shell/tessimo_app.h"
#include "shell_test.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

namespace tessimo_test {
namespace {

// The chain's links that belong to module h.
int LinksOf(HINSTANCE h) {
    int n = 0;
    for (CDynLinkLibrary* p = AfxGetFirstDynLinkLibrary(); p != nullptr; p = p->m_pNextDLL)
        if (p->m_hModule == h) ++n;
    return n;
}

// The fixture attaches the test executable; these tests start detached.
class ModuleEntryTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }
};

TEST_F(ModuleEntryTest, AttachRecordsTheInstanceAndJoinsTheResourceChainOnce) {
    HINSTANCE h = TestInstance();
    ASSERT_EQ(LinksOf(h), 0);
    int uiInits = standin::AcUiInitCount();
    EXPECT_TRUE(DllMain(h, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(standin::AcUiInitCount(), uiInits + 1);
    EXPECT_EQ(g_hDllInstance, h);
    // The framework's instance slot, which it registers the commands with
    // and never fills itself.
    EXPECT_EQ(_hdllInstance, h);
    EXPECT_EQ(acrxGetApp()->GetModuleInstance(), h);
    EXPECT_EQ(TessimoDLL.ModuleResourceInstance(), h);
    EXPECT_TRUE(TessimoDLL.m_bAttached);
    EXPECT_EQ(LinksOf(h), 1);

    // A second attach records the handle again but joins the chain once.
    EXPECT_TRUE(DllMain(h, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(LinksOf(h), 1);

    // Thread attach and detach change nothing.
    EXPECT_TRUE(DllMain(h, DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(h, DLL_THREAD_DETACH, nullptr));
    EXPECT_TRUE(TessimoDLL.m_bAttached);
    EXPECT_EQ(LinksOf(h), 1);

    // The dialog resource is found through the chain.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(200), RT_DIALOG), h);

    EXPECT_TRUE(DllMain(h, DLL_PROCESS_DETACH, nullptr));
    EXPECT_FALSE(TessimoDLL.m_bAttached);
    EXPECT_EQ(LinksOf(h), 0);
}

// AfxInitExtensionModule refuses a null instance: the module stays
// unattached, and the detach that follows calls no MFC routine.
TEST_F(ModuleEntryTest, FailedAttachLeavesTheModuleUnattached) {
    TessimoDLL.m_hModuleResource = nullptr;  // as at load
    CDynLinkLibrary* first = AfxGetFirstDynLinkLibrary();
    int uiInits = standin::AcUiInitCount();
    EXPECT_TRUE(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(standin::AcUiInitCount(), uiInits + 1);  // the UI library starts all the same
    EXPECT_EQ(g_hDllInstance, nullptr);
    EXPECT_FALSE(TessimoDLL.m_bAttached);
    EXPECT_EQ(TessimoDLL.ModuleResourceInstance(), nullptr);
    EXPECT_EQ(AfxGetFirstDynLinkLibrary(), first);
    EXPECT_TRUE(DllMain(nullptr, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(AfxGetFirstDynLinkLibrary(), first);
    g_hDllInstance = TestInstance();
    _hdllInstance = TestInstance();
}

class ApplicationTest : public ShellTest {
protected:
    void TearDown() override {
        standin::ResetMenus();
        ShellTest::TearDown();
    }
    // Global names of the group's commands, in registration order.
    static std::vector<std::wstring> Commands(const wchar_t* group) {
        std::vector<std::wstring> names;
        AcEdCommandIterator* it = acedRegCmds->iterator();
        for (; !it->done(); it->next())
            if (_wcsicmp(it->commandGroup(), group) == 0)
                names.push_back(it->command()->globalName());
        delete it;
        return names;
    }
};

TEST_F(ApplicationTest, InitialiseRegistersTheThreeCommandsAndUnloadRemovesThem) {
    ASSERT_TRUE(Commands(L"QLX_Tessimo").empty());
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(Commands(L"QLX_Tessimo"),
              (std::vector<std::wstring>{L"_Tessimo", L"_TessimoHelp", L"_TessimoAbout"}));
    struct Expected {
        const wchar_t* global;
        const wchar_t* local;
        AcRxFunctionPtr function;
    };
    const Expected kCommands[] = {
        {L"_Tessimo", L"Tessimo", &CTessimoApp::OnTessimo},
        {L"_TessimoHelp", L"TessimoHelp", &CTessimoApp::OnTessimoHelp},
        {L"_TessimoAbout", L"TessimoAbout", &CTessimoApp::OnTessimoAbout},
    };
    for (const Expected& e : kCommands) {
        SCOPED_TRACE(testing::PrintToString(e.global));
        AcEdCommand* byGlobal = acedRegCmds->lookupGlobalCmd(e.global);
        ASSERT_NE(byGlobal, nullptr);
        EXPECT_EQ(acedRegCmds->lookupLocalCmd(e.local), byGlobal);
        EXPECT_STREQ(byGlobal->localName(), e.local);
        EXPECT_EQ(byGlobal->commandFlags(), 1);
        EXPECT_EQ(byGlobal->UIContext(), nullptr);
        EXPECT_EQ(byGlobal->functionAddr(), e.function);
        EXPECT_EQ(byGlobal->resourceHandle(), TestInstance());
    }

    // Every other message is answered with success and changes nothing; a
    // number above 15 is answered with 0.
    for (int msg : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99})
        EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(msg), nullptr), 0) << msg;
    EXPECT_EQ(Commands(L"QLX_Tessimo").size(), 3u);

    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_TRUE(Commands(L"QLX_Tessimo").empty());
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"Tessimo"), nullptr);
}

// The menu file beside the module is loaded after the commands are
// registered, and its pull-down menu goes on the menu bar; unloading leaves
// it there.
TEST_F(ApplicationTest, InitialiseLoadsTheMenuBesideTheModule) {
    standin::ResetMenus();
    wchar_t exe[MAX_PATH] = L"";
    GetModuleFileNameW(TestInstance(), exe, MAX_PATH);
    std::filesystem::path menu = std::filesystem::path(exe).parent_path() / "Tessimo.mnu";

    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    const standin::MenuGroup* group = standin::FindMenuGroup(L"Tessimo");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->file, menu.wstring());
    ASSERT_FALSE(group->menus.empty());
    EXPECT_EQ(group->menus[0].section, L"POP1");
    std::vector<std::wstring> macros;
    for (const standin::MenuItem& item : group->menus[0].items)
        if (!item.macro.empty()) macros.push_back(item.macro);
    EXPECT_EQ(macros, (std::vector<std::wstring>{L"^C^C_Tessimo", L"^C^C_TessimoHelp",
                                                 L"^C^C_TessimoAbout"}));
    // Where the menu stands on the bar: position 10 (index 9), once.
    auto positions = [] {
        std::vector<size_t> at;
        const std::vector<standin::MenuBarEntry> bar = standin::MenuBar();
        for (size_t i = 0; i < bar.size(); ++i)
            if (bar[i].group == L"Tessimo" && bar[i].section == L"POP1") at.push_back(i);
        return at;
    };
    EXPECT_EQ(positions(), std::vector<size_t>{9});

    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_NE(standin::FindMenuGroup(L"Tessimo"), nullptr);
    EXPECT_EQ(positions(), std::vector<size_t>{9});

    // Loaded again: the group is there already, the menu stays where it is.
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    EXPECT_EQ(positions(), std::vector<size_t>{9});
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);

    // Loaded again after the user took the menu off the bar: back at 10.
    ASSERT_EQ(acedMenuCmd(L"P10=-"), RTNORM);
    EXPECT_TRUE(positions().empty());
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    EXPECT_EQ(positions(), std::vector<size_t>{9});
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
}

}  // namespace
}  // namespace tessimo_test
