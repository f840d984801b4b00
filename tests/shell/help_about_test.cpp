// The help and about commands.
#include <dlfcn.h>

#include <filesystem>

#include <standin/about_box.h>

#include "shell/module_entry.h"
#include "shell/tessimo_commands.h"
#include "shell_test.h"

namespace tessimo_test {
namespace {

class HelpAboutTest : public ShellTest {
protected:
    // Restore the handle before the base teardown, since one test points g_hDllInstance at another
    // module and later tests would otherwise look for Tessimo.chm beside it.
    void TearDown() override {
        g_hDllInstance = TestInstance();
        ShellTest::TearDown();
    }
};

// The test executable stands for the module: Tessimo.chm is built beside it.
TEST_F(HelpAboutTest, HelpOpensTheHelpFileBesideTheModule) {
    wchar_t exe[MAX_PATH] = L"";
    // Whatever module the handle names sets the folder searched; here it is the test executable.
    GetModuleFileNameW(g_hDllInstance, exe, MAX_PATH);
    std::filesystem::path chm = std::filesystem::path(exe).parent_path() / "Tessimo.chm";
    ASSERT_TRUE(std::filesystem::exists(chm)) << chm;

    TessimoHelpCommand();
    ASSERT_EQ(ShellExecutes().size(), 1u);
    const standin::ShellExecuteCall& call = ShellExecutes()[0];
    EXPECT_EQ(call.owner, nullptr);
    EXPECT_EQ(call.verb, L"open");
    EXPECT_EQ(call.file, chm.wstring());
    EXPECT_EQ(call.parameters, L"");
    EXPECT_EQ(call.directory, L"");
    EXPECT_EQ(call.show, SW_SHOW);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Output(), L"");
}

// A module whose folder has no Tessimo.chm: the C library's stands in.
TEST_F(HelpAboutTest, HelpWithoutTheHelpFileShowsOnlyTheBox) {
    Dl_info info;
    // dladdr on its own address gives the base of the object that defines it, which serves as the
    // module handle.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&dladdr), &info), 0);
    g_hDllInstance = reinterpret_cast<HINSTANCE>(info.dli_fbase);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(g_hDllInstance, path, MAX_PATH);
    ASSERT_FALSE(
        std::filesystem::exists(std::filesystem::path(path).parent_path() / "Tessimo.chm"));
    // The release number picks the caption's year: C.0 gives 2009, as the box below expects.
    SetVernum(L"C.0");

    TessimoHelpCommand();
    EXPECT_TRUE(ShellExecutes().empty());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const standin::MessageBoxCall& box = MessageBoxes()[0];
    // Unlike the ShellExecute call, which has no owner, the warning box is owned by the main
    // window.
    EXPECT_EQ(box.owner, adsw_acadMainWnd());
    EXPECT_EQ(box.text, L"Error displaying Tessimo for AutoCAD help file.");
    EXPECT_EQ(box.caption, L"Tessimo for AutoCAD 2009 version 1.0");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(Output().find(L"Command:"), std::wstring::npos);
}

TEST_F(HelpAboutTest, AboutShowsTheCaptionOfTheRunningRelease) {
    for (auto [vernum, caption] : {std::pair{L"B.0", L"Tessimo for AutoCAD 2008 version 1.0"},
                                   std::pair{L"q", L"Tessimo for AutoCAD ???? version 1.0"}}) {
        SetVernum(vernum);
        // Output and records are cleared on each pass so that the single-call checks below see
        // only this pass.
        ClearOutput();
        ClearRecords();
        standin::ClearAboutBoxCalls();
        TessimoAboutCommand();
        // The command leaves its caption in g_szCaption as well as passing it to the about box.
        EXPECT_STREQ(g_szCaption, caption);
        std::vector<standin::AboutBoxCall> calls = standin::AboutBoxCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].caption, caption);
        EXPECT_EQ(calls[0].parent, nullptr);
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

}  // namespace
}  // namespace tessimo_test
