// The options dialog: its resources, the values it opens with, what OK and
// Cancel store.
#include <algorithm>
#include <cstring>

#include <standin/dialog_template.h>

#include "shell/module_entry.h"
#include "shell/options_dialog.h"
#include "shell_test.h"

namespace tessimo_test {
namespace {

// Fixture that drives CTessimoOptionsDlg directly, without the import command around it. The
// scripted dialog driver from ShellTest answers each DoModal and records what the dialog opened
// with.
class OptionsDialogTest : public ShellTest {
protected:
    // Runs the dialog as the import does and returns DoModal's result.
    INT_PTR RunDialog(CTessimoOptionsDlg& dialog) {
        // The module's resource instance is pushed before DoModal and popped after it, as the
        // import command arranges, so the dialog's template and list data are looked up in the
        // module's resources.
        acDocManagerPtr()->pushResourceHandle(TessimoDLL.ModuleResourceInstance());
        INT_PTR result = dialog.DoModal();
        acDocManagerPtr()->popResourceHandle();
        return result;
    }
    // Callers run a dialog before asking for the last run; the EXPECT reports the case where none
    // ran.
    const standin::ScriptedDialogDriver::DialogRun& LastRun() {
        EXPECT_FALSE(Dialogs().DialogRuns().empty());
        return Dialogs().DialogRuns().back();
    }
};

// Before DoModal the members hold no list selection (-1) and an unchecked warning; stored values
// only reach the controls when the dialog runs.
TEST_F(OptionsDialogTest, ConstructedWithNoSelectionAndNoWarning) {
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(dialog.m_nImportAs, -1);
    EXPECT_EQ(dialog.m_bWarning, FALSE);
}

// What the dialog code relies on: a modal extended template with the caption,
// and each control it exchanges data with or presses, of the right kind.
// The layout is the designer's and is not restated here.
TEST_F(OptionsDialogTest, TemplateHoldsTheControlsTheDialogUses) {
    // In process the test executable carries the module's resources, so the raw template is loaded
    // from it and parsed into items.
    HRSRC hRes = FindResourceW(TestInstance(), MAKEINTRESOURCEW(200), RT_DIALOG);
    ASSERT_NE(hRes, nullptr);
    const void* data = LockResource(LoadResource(TestInstance(), hRes));
    standin::DialogTemplate dlg;
    std::wstring error;
    ASSERT_TRUE(
        standin::ParseDialogTemplate(data, SizeofResource(TestInstance(), hRes), dlg, error))
        << error;
    EXPECT_TRUE(dlg.extended);
    // Only these four style bits are required; any other bits in the template's style pass the
    // mask unchecked.
    const DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(dlg.style & kModal, kModal);
    EXPECT_EQ(dlg.title, L"Tessimo for AutoCAD Options");

    struct Control {
        DWORD id;
        WORD windowClass;  // 0x80 button, 0x85 combo box
        DWORD typeMask;    // the bits of the style that give the control's kind
        DWORD type;
        const wchar_t* text;
    };
    // Each control is matched only on its class ordinal and the style bits that give its kind. The
    // OK and Cancel masks leave WS_TABSTOP out, so their tab stops are not checked.
    const Control kControls[] = {
        {IDC_IMPORT_AS, 0x85, 0xF | WS_TABSTOP, CBS_DROPDOWNLIST | WS_TABSTOP, L""},
        {IDC_WARNING, 0x80, 0xF | WS_TABSTOP, BS_AUTOCHECKBOX | WS_TABSTOP,
         L"Display polyface mesh limit warning"},
        {IDOK, 0x80, 0xF, BS_DEFPUSHBUTTON, L"&OK"},
        {IDCANCEL, 0x80, 0xF, BS_PUSHBUTTON, L"&Cancel"},
    };
    for (const Control& c : kControls) {
        SCOPED_TRACE(testing::Message() << "control " << c.id);
        auto item =
            std::find_if(dlg.items.begin(), dlg.items.end(),
                         [&](const standin::DialogItemTemplate& i) { return i.id == c.id; });
        ASSERT_NE(item, dlg.items.end());
        EXPECT_TRUE(item->windowClass.isOrdinal);
        EXPECT_EQ(item->windowClass.ordinal, c.windowClass);
        // Every listed control must be a visible child that is not disabled; its other style bits
        // are free.
        EXPECT_EQ(item->style & (WS_CHILD | WS_VISIBLE | WS_DISABLED), WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(item->style & c.typeMask, c.type);
        EXPECT_EQ(item->title.text, c.text);
    }
    // The "Import as" label is not looked up by id, so it is found by its text.
    auto label = std::find_if(
        dlg.items.begin(), dlg.items.end(),
        [](const standin::DialogItemTemplate& i) { return i.title.text == L"Import as"; });
    EXPECT_NE(label, dlg.items.end());
}

// The list's entries come from this initialisation resource. The size is asserted before the
// memcmp, so a resource of another length stops the test before any comparison; any change to an
// entry's text or order has to change this table too.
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
    // LoadStringW returns the length without the terminator, so 7 means exactly "Tessimo" was
    // loaded.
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
    // Worked cases: with nothing stored the dialog opens at Mesh (0) with the check on; a stored 7
    // lies past the four entries, so the list opens with no selection, just as a stored -1 does.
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
        // Cancel is scripted before DoModal, so each run ends at once and only the state it opened
        // with is examined.
        Dialogs().PressCancel();
        CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
        EXPECT_EQ(RunDialog(dialog), IDCANCEL);
        const auto& run = LastRun();
        EXPECT_EQ(run.templateId, 200);
        EXPECT_EQ(run.caption, L"Tessimo for AutoCAD Options");
        // The entries must stay in this order, since the selected index is what gets stored as the
        // import option.
        EXPECT_EQ(run.initial.entries.at(IDC_IMPORT_AS),
                  (std::vector<std::wstring>{L"Mesh", L"3D Faces", L"Lines", L"Points"}));
        EXPECT_EQ(run.initial.selection.at(IDC_IMPORT_AS), c.expectedSelection);
        EXPECT_EQ(run.initial.check.at(IDC_WARNING), c.expectedCheck);
        EXPECT_TRUE(Dialogs().Errors().empty());
    }
}

// Changing both controls and then pressing Cancel must leave the registry as it was: option 2 and
// the warning off, not 3 and on.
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
    // A second dialog object reads the registry again, so it must open at 2, unchecked, and not
    // with the 3 chosen in the cancelled run.
    CTessimoOptionsDlg again(CWnd::FromHandle(adsw_acadMainWnd()));
    RunDialog(again);
    EXPECT_EQ(LastRun().initial.selection.at(IDC_IMPORT_AS), 2);
    EXPECT_EQ(LastRun().initial.check.at(IDC_WARNING), BST_UNCHECKED);
}

TEST_F(OptionsDialogTest, CancelWithNothingStoredLeavesTheValuesAbsent) {
    Dialogs().Select(IDC_IMPORT_AS, 1).PressCancel();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    RunDialog(dialog);
    // Both helpers answer -1000, the reading this test takes as no value written by the cancelled
    // run.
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

// With nothing stored the dialog opens at Mesh with the warning on, so OK writes 0 and 1.
TEST_F(OptionsDialogTest, OkWithoutChangesWritesBothDefaults) {
    Dialogs().PressOk();
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(StoredImportAs(), 0);
    EXPECT_EQ(StoredWarning(), 1);
}

// A stored 7 opens with no selection. OK then reads the list back as -1 and overwrites the 7 with
// it, while the warning, on by default, is stored as 1.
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
    // The driver selects Lines, Points and Mesh in turn and records after each whether the check
    // box is enabled. It then chooses Points, unchecks the warning and presses OK.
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
        // Only the options dialog runs in this test; the file-dialog answer is required by the
        // interface.
        bool RunFileDialog(const standin::FileDialogRequest&, std::wstring&) override {
            return false;
        }
    } driver;
    // This driver answers the dialog for as long as the scoped object lives, in place of the
    // scripted one.
    standin::ScopedDialogDriver scoped(&driver);
    CTessimoOptionsDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(RunDialog(dialog), IDOK);
    EXPECT_EQ(driver.enabled, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(StoredImportAs(), 3);
    EXPECT_EQ(StoredWarning(), 0);
}

}  // namespace
}  // namespace tessimo_test
