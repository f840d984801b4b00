// The options dialog: its resources, the values it opens with, what OK and
// Cancel store.
#include <cstring>

#include <standin/dialog_template.h>

#include "shell/module_entry.h"
#include "shell/options_dialog.h"
#include "shell_test.h"

namespace tessimo_test {
namespace {

class OptionsDialogTest : public ShellTest {
protected:
    // Runs the dialog as the import does and returns DoModal's result.
    INT_PTR RunDialog(CTessimoOptionsDlg& dialog) {
        acDocManagerPtr()->pushResourceHandle(TessimoDLL.ModuleResourceInstance());
        INT_PTR result = dialog.DoModal();
        acDocManagerPtr()->popResourceHandle();
        return result;
    }
    const standin::ScriptedDialogDriver::DialogRun& LastRun() {
        EXPECT_FALSE(Dialogs().DialogRuns().empty());
        return Dialogs().DialogRuns().back();
    }
};

TEST_F(OptionsDialogTest, ConstructedWithNoSelectionAndNoWarning) {
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(dialog.m_nImportAs, -1);
    EXPECT_EQ(dialog.m_bWarning, FALSE);
}

TEST_F(OptionsDialogTest, TemplateIsDialog200AsDesigned) {
    HRSRC hRes = FindResourceW(TestInstance(), MAKEINTRESOURCEW(200), RT_DIALOG);
    ASSERT_NE(hRes, nullptr);
    const void* data = LockResource(LoadResource(TestInstance(), hRes));
    standin::DialogTemplate dlg;
    std::wstring error;
    ASSERT_TRUE(
        standin::ParseDialogTemplate(data, SizeofResource(TestInstance(), hRes), dlg, error))
        << error;
    EXPECT_TRUE(dlg.extended);
    EXPECT_EQ(dlg.style, 0x80C800C0u);
    EXPECT_EQ(dlg.exStyle, 0u);
    EXPECT_EQ(dlg.x, 0);
    EXPECT_EQ(dlg.y, 0);
    EXPECT_EQ(dlg.cx, 179);
    EXPECT_EQ(dlg.cy, 73);
    EXPECT_EQ(dlg.title, L"Tessimo for AutoCAD Options");
    EXPECT_TRUE(dlg.hasFont);
    EXPECT_EQ(dlg.pointSize, 8);
    EXPECT_EQ(dlg.weight, 0);
    EXPECT_EQ(dlg.italic, 0);
    EXPECT_EQ(dlg.charset, 0);
    EXPECT_EQ(dlg.typeface, L"MS Sans Serif");
    EXPECT_FALSE(dlg.menu.isOrdinal);
    EXPECT_TRUE(dlg.menu.text.empty());
    EXPECT_FALSE(dlg.windowClass.isOrdinal);
    EXPECT_TRUE(dlg.windowClass.text.empty());

    struct Control {
        DWORD id;
        WORD windowClass;
        DWORD style;
        const wchar_t* text;
        short x, y, cx, cy;
    };
    const Control kControls[] = {
        {200, 0x85, 0x50210003, L"", 50, 7, 122, 93},
        {201, 0x80, 0x50010003, L"Display polyface mesh limit warning", 7, 27, 126, 10},
        {1, 0x80, 0x50010001, L"&OK", 35, 53, 50, 14},
        {2, 0x80, 0x50010000, L"&Cancel", 93, 53, 50, 14},
        {0xFFFFFFFF, 0x82, 0x50020000, L"Import as", 7, 9, 30, 8},
        {0xFFFFFFFF, 0x82, 0x50000010, L"", 7, 44, 165, 1},
    };
    ASSERT_EQ(dlg.items.size(), std::size(kControls));
    for (size_t i = 0; i < dlg.items.size(); ++i) {
        const standin::DialogItemTemplate& item = dlg.items[i];
        const Control& c = kControls[i];
        SCOPED_TRACE(testing::Message() << "control " << i + 1);
        EXPECT_EQ(item.id, c.id);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, c.windowClass);
        EXPECT_EQ(item.style, c.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.title.text, c.text);
        EXPECT_EQ(item.x, c.x);
        EXPECT_EQ(item.y, c.y);
        EXPECT_EQ(item.cx, c.cx);
        EXPECT_EQ(item.cy, c.cy);
    }
}

TEST_F(OptionsDialogTest, InitialisationDataIsTheFourEntriesIn61Bytes) {
    const unsigned char kExpected[] = {
        200,  0,    0x03, 0x04, 5,   0,   0,   0,   'M', 'e', 's', 'h', 0,   200, 0,    0x03,
        0x04, 9,    0,    0,    0,   '3', 'D', ' ', 'F', 'a', 'c', 'e', 's', 0,   200,  0,
        0x03, 0x04, 6,    0,    0,   0,   'L', 'i', 'n', 'e', 's', 0,   200, 0,   0x03, 0x04,
        7,    0,    0,    0,    'P', 'o', 'i', 'n', 't', 's', 0,   0,   0};
    static_assert(sizeof(kExpected) == 61, "four records and the end mark");
    HRSRC hRes = FindResourceExW(TestInstance(), RT_DLGINIT, MAKEINTRESOURCEW(200),
                                 MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    ASSERT_NE(hRes, nullptr);
    ASSERT_EQ(SizeofResource(TestInstance(), hRes), sizeof(kExpected));
    const void* data = LockResource(LoadResource(TestInstance(), hRes));
    EXPECT_EQ(std::memcmp(data, kExpected, sizeof(kExpected)), 0);

    // The dialog and string table are in US English too.
    EXPECT_NE(FindResourceExW(TestInstance(), RT_DIALOG, MAKEINTRESOURCEW(200),
                              MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              nullptr);
    wchar_t name[32] = L"";
    EXPECT_EQ(LoadStringW(TestInstance(), 100, name, 32), 7);
    EXPECT_STREQ(name, L"Tessimo");
}

// The list and the check box show what the registry holds; the list keeps
// the entries in their order, so an entry's index is its import option.
TEST_F(OptionsDialogTest, OpensWithTheStoredValues) {
    struct Case {
        const char* name;
        bool storeImportAs;
        int importAs;
        bool storeWarning;
        bool warning;
        int expectedSelection;
        int expectedCheck;
    };
    const Case kCases[] = {
        {"nothing stored", false, 0, false, false, 0, BST_CHECKED},
        {"Lines, no warning", true, 2, true, false, 2, BST_UNCHECKED},
        {"Points, warning", true, 3, true, true, 3, BST_CHECKED},
        {"out of range 7", true, 7, false, false, -1, BST_CHECKED},
        {"no selection -1", true, -1, true, false, -1, BST_UNCHECKED},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetRegistry();
        if (c.storeImportAs) StoreImportAs(c.importAs);
        if (c.storeWarning) StoreWarning(c.warning);
        Dialogs().PressCancel();
        CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
        EXPECT_EQ(RunDialog(dialog), IDCANCEL);
        const auto& run = LastRun();
        EXPECT_EQ(run.templateId, 200);
        EXPECT_EQ(run.caption, L"Tessimo for AutoCAD Options");
        EXPECT_EQ(run.initial.entries.at(IDC_IMPORT_AS),
                  (std::vector<std::wstring>{L"Mesh", L"3D Faces", L"Lines", L"Points"}));
        EXPECT_EQ(run.initial.selection.at(IDC_IMPORT_AS), c.expectedSelection);
        EXPECT_EQ(run.initial.check.at(IDC_WARNING), c.expectedCheck);
        EXPECT_TRUE(Dialogs().Errors().empty());
    }
}

TEST_F(OptionsDialogTest, CancelStoresNothing) {
    StoreImportAs(2);
    StoreWarning(false);
    Dialogs().Select(IDC_IMPORT_AS, 3).Check(IDC_WARNING, true).PressCancel();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDCANCEL);
    EXPECT_EQ(StoredImportAs(), 2);
    EXPECT_EQ(StoredWarning(), 0);

    // The next run shows the previous values.
    Dialogs().PressCancel();
    CTessimoOptionsDlg again(CWnd::FromHandle(adsw_acadMainWnd()));
    RunDialog(again);
    EXPECT_EQ(LastRun().initial.selection.at(IDC_IMPORT_AS), 2);
    EXPECT_EQ(LastRun().initial.check.at(IDC_WARNING), BST_UNCHECKED);
}

TEST_F(OptionsDialogTest, CancelWithNothingStoredLeavesTheValuesAbsent) {
    Dialogs().Select(IDC_IMPORT_AS, 1).PressCancel();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    RunDialog(dialog);
    EXPECT_EQ(StoredImportAs(), -1000);
    EXPECT_EQ(StoredWarning(), -1000);
}

TEST_F(OptionsDialogTest, OkStoresBothValuesAndKeepsThemInTheMembers) {
    Dialogs().Select(IDC_IMPORT_AS, 1).Check(IDC_WARNING, false).PressOk();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(dialog.m_nImportAs, 1);
    EXPECT_EQ(dialog.m_bWarning, FALSE);
    EXPECT_EQ(StoredImportAs(), 1);
    EXPECT_EQ(StoredWarning(), 0);
}

TEST_F(OptionsDialogTest, OkWithoutChangesWritesBothDefaults) {
    Dialogs().PressOk();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(StoredImportAs(), 0);
    EXPECT_EQ(StoredWarning(), 1);
}

TEST_F(OptionsDialogTest, OkWithoutSelectionStoresMinusOne) {
    StoreImportAs(7);
    Dialogs().PressOk();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(dialog.m_nImportAs, -1);
    EXPECT_EQ(dialog.m_bWarning, TRUE);
    EXPECT_EQ(StoredImportAs(), -1);
    EXPECT_EQ(StoredWarning(), 1);
}

// No handler ties the list to the check box: it stays enabled for Lines and
// Points, and its state is stored all the same.
TEST_F(OptionsDialogTest, CheckBoxStaysEnabledWhateverIsChosen) {
    class Driver : public standin::DialogDriver {
    public:
        std::vector<bool> enabled;
        void RunDialog(standin::DialogSession& dialog) override {
            for (int entry : {2, 3, 0}) {
                dialog.Select(IDC_IMPORT_AS, entry);
                enabled.push_back(dialog.Enabled(dialog.IndexOf(IDC_WARNING)));
            }
            dialog.Select(IDC_IMPORT_AS, 3);
            dialog.SetCheck(IDC_WARNING, BST_UNCHECKED);
            dialog.Press(IDOK);
        }
        bool RunFileDialog(const standin::FileDialogRequest&, std::wstring&) override {
            return false;
        }
    } driver;
    standin::ScopedDialogDriver scoped(&driver);
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(driver.enabled, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(StoredImportAs(), 3);
    EXPECT_EQ(StoredWarning(), 0);
}

}  // namespace
}  // namespace tessimo_test
