// CDialog over the fixture's template, driven through the dialog seam;
// message maps, data exchange and CFileDialog.
#include <afxwin.h>
#include <afxdlgs.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <standin/console.h>
#include <standin/dialogs.h>
#include <standin/resources.h>
#include <standin/utf8.h>

#include "testdata/fixture_resource.h"

namespace {

// A dialog in the manner of the module's options dialog: the members go
// to the controls after the framework's initialisation, and back on OK.
class CFixtureDlg : public CDialog {
 public:
  // Defaults to the fixture's template; other ids let tests reach templates registered at run
  // time.
  explicit CFixtureDlg(CWnd* parent = nullptr, UINT templateId = IDD_FIXTURE)
      : CDialog(templateId, parent) {}

  // storedShape and storedOutline are values OnInitDialog copies into the members; the counters
  // count how often each handler ran.
  int m_nShape = -1;
  BOOL m_bOutline = FALSE;
  int storedShape = 0;
  BOOL storedOutline = TRUE;
  bool disableApply = false;
  int selChanges = 0;
  int applies = 0;
  int oks = 0;

  DECLARE_MESSAGE_MAP()

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_SHAPE, m_nShape);
    DDX_Check(pDX, IDC_OUTLINE, m_bOutline);
  }
  BOOL OnInitDialog() override {
    // The base class plays the initialisation data and pushes the members first, so the combo box
    // has its entries before the second UpdateData pushes the stored index. If the base ends the
    // dialog with -1, the flag stays set and DoModal still skips the driver.
    CDialog::OnInitDialog();
    m_nShape = storedShape;
    m_bOutline = storedOutline;
    UpdateData(FALSE);
    // Disabled only after the controls exist; the session then refuses presses on Apply.
    if (disableApply) GetDlgItem(IDC_APPLY)->EnableWindow(FALSE);
    return TRUE;
  }
  void OnOK() override {
    ++oks;
    CDialog::OnOK();
  }
  void OnShapeChanged() { ++selChanges; }
  void OnApply() { ++applies; }
};

// These two entries are the only ones in this map; IDOK and IDCANCEL come from CDialog's map
// through the base link.
BEGIN_MESSAGE_MAP(CFixtureDlg, CDialog)
ON_CBN_SELCHANGE(IDC_SHAPE, &CFixtureDlg::OnShapeChanged)
ON_BN_CLICKED(IDC_APPLY, &CFixtureDlg::OnApply)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so driver and console exist before the scoped objects
  // install them and outlive their removal.
  DialogTest() : scopedDriver_(&driver), scopedConsole_(&console) {}
  standin::ScriptedDialogDriver driver;
  standin::TestConsole console;

 private:
  standin::ScopedDialogDriver scopedDriver_;
  standin::ScopedConsole scopedConsole_;
};

// storedShape 1 is pushed as the initial selection, the script selects 3 with one CBN_SELCHANGE,
// and OK reads 3 back into m_nShape through UpdateData(TRUE).
TEST_F(DialogTest, OkStoresTheControlsInTheMembers) {
  CFixtureDlg dlg;
  dlg.storedShape = 1;
  dlg.storedOutline = TRUE;
  driver.Select(IDC_SHAPE, 3).Check(IDC_OUTLINE, false).PressOk();
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(3, dlg.m_nShape);
  EXPECT_FALSE(dlg.m_bOutline);
  EXPECT_EQ(1, dlg.selChanges);
  EXPECT_EQ(1, dlg.oks);
  EXPECT_EQ(nullptr, dlg.m_hWnd);  // the window is gone, the object lives on

  ASSERT_EQ(1u, driver.DialogRuns().size());
  const auto& run = driver.DialogRuns()[0];
  EXPECT_EQ(IDD_FIXTURE, run.templateId);
  EXPECT_EQ(L"Fixture \"Options\"", run.caption);
  EXPECT_EQ((std::vector<std::wstring>{L"Sphere", L"Cube", L"Cones", L"Torus"}),
            run.initial.entries.at(IDC_SHAPE));
  EXPECT_EQ(1, run.initial.selection.at(IDC_SHAPE));
  EXPECT_EQ(BST_CHECKED, run.initial.check.at(IDC_OUTLINE));
  EXPECT_EQ(3, run.final.selection.at(IDC_SHAPE));
  EXPECT_EQ(BST_UNCHECKED, run.final.check.at(IDC_OUTLINE));
  EXPECT_EQ(IDOK, run.result);
  EXPECT_TRUE(driver.Errors().empty());
}

// Cancel does not call UpdateData(TRUE), so the script's changes never reach the members.
TEST_F(DialogTest, CancelLeavesTheMembersAsOnInitDialogSetThem) {
  CFixtureDlg dlg;
  dlg.storedShape = 2;
  dlg.storedOutline = FALSE;
  driver.Select(IDC_SHAPE, 0).Check(IDC_OUTLINE, true).PressCancel();
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(2, dlg.m_nShape);
  EXPECT_FALSE(dlg.m_bOutline);
  EXPECT_EQ(0, dlg.oks);
}

TEST_F(DialogTest, AValueOutsideTheListSelectsNothingAndOkGivesMinusOne) {
  // Both 7 and -1 lie outside the four entries, so nothing is selected and DDX_CBIndex reads -1
  // back on OK.
  for (int stored : {7, -1}) {
    CFixtureDlg dlg;
    dlg.storedShape = stored;
    driver.PressOk();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(-1, driver.DialogRuns().back().initial.selection.at(IDC_SHAPE)) << stored;
    EXPECT_EQ(-1, dlg.m_nShape) << stored;
  }
}

TEST_F(DialogTest, EndOfScriptCancelsAndBadStepsAreReported) {
  CFixtureDlg dlg;
  // With an empty script the driver returns without ending the dialog and DoModal cancels it.
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(IDCANCEL, driver.DialogRuns().back().result);

  // Entry 9 is out of range, so Select fails, the driver records an error and stops, and the
  // dialog is cancelled with the OK still queued.
  driver.Select(IDC_SHAPE, 9).PressOk();
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  ASSERT_EQ(1u, driver.Errors().size());
  EXPECT_EQ(1u, driver.PendingActions());  // the OK after the bad step was not played
}

TEST_F(DialogTest, ButtonsReachTheirHandlersUnlessDisabled) {
  CFixtureDlg dlg;
  // Each press reaches OnApply through the message map; the OK then ends the dialog.
  driver.Press(IDC_APPLY).Press(IDC_APPLY).PressOk();
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(2, dlg.applies);

  CFixtureDlg disabled;
  disabled.disableApply = true;
  // The disabled button is not usable, so the press fails and is reported, and the dialog is
  // cancelled.
  driver.Press(IDC_APPLY);
  EXPECT_EQ(IDCANCEL, disabled.DoModal());
  EXPECT_EQ(0, disabled.applies);
  EXPECT_EQ(1u, driver.Errors().size());
}

TEST_F(DialogTest, MessageMapsChainToTheBaseClass) {
  // Each map links to its base through pfnGetBaseMap, up to CCmdTarget, whose link is null.
  const AFX_MSGMAP* map = CFixtureDlg::GetThisMessageMap();
  ASSERT_NE(nullptr, map->pfnGetBaseMap);
  EXPECT_EQ(CDialog::GetThisMessageMap(), map->pfnGetBaseMap());
  EXPECT_EQ(CWnd::GetThisMessageMap(), CDialog::GetThisMessageMap()->pfnGetBaseMap());
  EXPECT_EQ(CCmdTarget::GetThisMessageMap(), CWnd::GetThisMessageMap()->pfnGetBaseMap());
  EXPECT_EQ(nullptr, CCmdTarget::GetThisMessageMap()->pfnGetBaseMap);
  CFixtureDlg dlg;
  EXPECT_EQ(map, dlg.GetMessageMap());
  int entries = 0;
  // Counts entries up to the AfxSig_end terminator.
  for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) ++entries;
  EXPECT_EQ(2, entries);
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  // No resource has id 999, so DoModal fails before the driver is ever called.
  CFixtureDlg dlg(nullptr, 999);
  EXPECT_EQ(-1, dlg.DoModal());
  EXPECT_TRUE(driver.DialogRuns().empty());
}

TEST_F(DialogTest, MalformedInitialisationDataEndsTheDialogWithMinusOne) {
  // The fixture's template under another id, with a DLGINIT record cut short.
  HMODULE exe = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(exe, MAKEINTRESOURCEW(IDD_FIXTURE), RT_DIALOG);
  // The template is registered again under 901 so it can be paired with bad initialisation data.
  standin::RegisterResource(exe, RT_DIALOG, MAKEINTRESOURCEW(901), 1033,
                            LockResource(LoadResource(exe, res)), SizeofResource(exe, res));
  // The record's length field asks for 50 bytes while only two follow its 8-byte header, so
  // ExecuteDlgInit fails and OnInitDialog ends the dialog with -1.
  const unsigned char cut[] = {0x2d, 0x01, 0x03, 0x04, 50, 0, 0, 0, 'S', 'p'};
  standin::RegisterResource(exe, RT_DLGINIT, MAKEINTRESOURCEW(901), 1033, cut, sizeof cut);
  CFixtureDlg dlg(nullptr, 901);
  EXPECT_EQ(-1, dlg.DoModal());
  // Removed so later tests do not find id 901.
  standin::UnregisterResource(exe, RT_DIALOG, MAKEINTRESOURCEW(901), 1033);
  standin::UnregisterResource(exe, RT_DLGINIT, MAKEINTRESOURCEW(901), 1033);
}

TEST_F(DialogTest, TemplateIsFoundThroughAnExtensionModule) {
  // The template and its entries belong to another module that joined the chain.
  HMODULE exe = GetModuleHandleW(nullptr);
  HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7e580000));
  // Both the template and its initialisation data are copied to the other module under 902, which
  // the executable does not hold.
  for (LPCWSTR type : {RT_DIALOG, RT_DLGINIT}) {
    HRSRC res = FindResourceW(exe, MAKEINTRESOURCEW(IDD_FIXTURE), type);
    standin::RegisterResource(other, type, MAKEINTRESOURCEW(902), 1033,
                              LockResource(LoadResource(exe, res)), SizeofResource(exe, res));
  }
  AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr, nullptr, nullptr};
  ASSERT_TRUE(AfxInitExtensionModule(state, other));
  // Joining the library to the chain lets AfxFindResourceHandle find resources in the other
  // module.
  new CDynLinkLibrary(state, FALSE);
  CFixtureDlg dlg(nullptr, 902);
  driver.Select(IDC_SHAPE, 2).PressOk();
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(2, dlg.m_nShape);
  // Four entries show that the initialisation data came from the other module too.
  EXPECT_EQ(4u, driver.DialogRuns().back().initial.entries.at(IDC_SHAPE).size());
  AfxTermExtensionModule(state);
  // Once the module has left the chain, id 902 can no longer be found.
  EXPECT_EQ(-1, CFixtureDlg(nullptr, 902).DoModal());
  standin::UnregisterResources(other);
}

TEST_F(DialogTest, ForeignParentHandleIsWrapped) {
  HWND mainWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xABC0));
  // FromHandle gives the same wrapper for the same handle each time, and null for a null handle.
  CWnd* parent = CWnd::FromHandle(mainWnd);
  ASSERT_NE(nullptr, parent);
  EXPECT_EQ(mainWnd, parent->GetSafeHwnd());
  EXPECT_EQ(parent, CWnd::FromHandle(mainWnd));
  EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
  // A parent handle this framework did not create must not stop the dialog from running.
  CFixtureDlg dlg(parent);
  driver.PressOk();
  EXPECT_EQ(IDOK, dlg.DoModal());
}

class CPlainDlg : public CDialog {
 public:
  CPlainDlg() : CDialog(IDD_PLAIN) {}
  CString m_strName = L"initial";

 protected:
  // Only the edit control takes part in data exchange.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
};

TEST_F(DialogTest, EditBoxTextRoundTrip) {
  CPlainDlg dlg;
  driver.SetText(IDC_NAME, L"typed").PressOk();
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(L"typed", dlg.m_strName);
  // The driver saw the member's value, pushed by the base OnInitDialog before the run.
  EXPECT_EQ(L"initial", driver.DialogRuns().back().initial.text.at(IDC_NAME));
}

// ---------------------------------------------------------------- console driver

class ConsoleDialogTest : public ::testing::Test {
 protected:
  // The console is built before scopedDriver_, so with a null driver the default console driver
  // works against the test console.
  ConsoleDialogTest() : scopedConsole_(&console), scopedDriver_(nullptr) {}
  standin::TestConsole console;

 private:
  standin::ScopedConsole scopedConsole_;
  standin::ScopedDialogDriver scopedDriver_;  // the default (console) driver
};

// Each control is asked in turn with its current value in angle brackets: "cones" matches Cones in
// any case (index 2), "n" answers No, and an empty answer takes the default OK.
TEST_F(ConsoleDialogTest, AsksEachControlThenOkOrCancel) {
  CFixtureDlg dlg;
  dlg.storedShape = 1;
  dlg.storedOutline = TRUE;
  console.AddInput(L"cones");
  console.AddInput(L"n");
  console.AddInput(L"");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(2, dlg.m_nShape);
  EXPECT_FALSE(dlg.m_bOutline);
  EXPECT_EQ(
      L"Fixture \"Options\"\n"
      L"Shape [Sphere/Cube/Cones/Torus] <Cube>: cones\n"
      L"Draw outline [Yes/No] <Yes>: n\n"
      L"[OK/Cancel] <OK>: \n",
      console.Output());
}

// A stored 7 selects nothing, so no default is shown; "4" picks the fourth entry, Torus, since
// numbers count from one; "YES" is accepted in any case; "c" chooses Cancel.
TEST_F(ConsoleDialogTest, WrongAnswersAreAskedAgainAndNumbersCountFromOne) {
  CFixtureDlg dlg;
  dlg.storedShape = 7;  // nothing selected: no default shown
  console.AddInput(L"pyramid");
  console.AddInput(L"4");
  console.AddInput(L"maybe");
  console.AddInput(L"YES");
  console.AddInput(L"later");
  console.AddInput(L"c");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(
      L"Fixture \"Options\"\n"
      L"Shape [Sphere/Cube/Cones/Torus]: pyramid\n"
      L"Invalid option keyword.\n"
      L"Shape [Sphere/Cube/Cones/Torus]: 4\n"
      L"Draw outline [Yes/No] <Yes>: maybe\n"
      L"Invalid option keyword.\n"
      L"Draw outline [Yes/No] <Yes>: YES\n"
      L"[OK/Cancel] <OK>: later\n"
      L"Invalid option keyword.\n"
      L"[OK/Cancel] <OK>: c\n",
      console.Output());
  EXPECT_EQ(7, dlg.m_nShape);  // cancelled: the members keep what OnInitDialog set
}

// Input runs out after the shape, so the dialog is cancelled and OnOK never runs.
TEST_F(ConsoleDialogTest, EndOfInputIsCancel) {
  CFixtureDlg dlg;
  console.AddInput(L"Torus");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(0, dlg.oks);
}

// ---------------------------------------------------------------- file dialog

std::wstring WorkingFolder() {
  // Gives an empty name when getcwd fails, such as on a path longer than the buffer.
  char buf[4096];
  return getcwd(buf, sizeof buf) != nullptr ? standin::FromUtf8(buf) : std::wstring();
}

TEST_F(DialogTest, FileDialogAddsTheDefaultExtensionAndMakesThePathFull) {
  CFileDialog dlg(TRUE, L"stl", nullptr, 6, L"Stereolithography STL Files (*.stl)|*.stl||", nullptr,
                  0);
  // Three answers for three runs: a name without extension gets ".stl", a relative name is joined
  // to the working folder, and a dot in a folder name does not count as an extension.
  driver.AnswerFile(L"/data/model").AnswerFile(L"part.STL").AnswerFile(L"/data/v1.0/mesh");
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(L"/data/model.stl", dlg.GetPathName());
  EXPECT_EQ(L"model.stl", dlg.GetFileName());
  EXPECT_EQ(L"stl", dlg.GetFileExt());
  EXPECT_EQ(L"model", dlg.GetFileTitle());
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(WorkingFolder() + L"/part.STL", dlg.GetPathName().GetString());
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(L"/data/v1.0/mesh.stl", dlg.GetPathName());

  const standin::FileDialogRequest& request = driver.FileRuns()[0];
  EXPECT_TRUE(request.open);
  EXPECT_EQ(L"stl", request.defaultExtension);
  EXPECT_EQ(L"Stereolithography STL Files (*.stl)|*.stl||", request.filter);
  // Checks only that the flag bits passed to the constructor reach the request.
  EXPECT_EQ(6u, request.flags & 6u);
  EXPECT_EQ(L"", request.fileName);
}

TEST_F(DialogTest, FileDialogCancelAndMissingFiles) {
  CFileDialog dlg(TRUE, L"stl", nullptr, 6, L"STL (*.stl)|*.stl||");
  // One cancel answer; the second run finds no answer left and cancels as well.
  driver.CancelFile();
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(IDCANCEL, dlg.DoModal());  // no answer left: cancel

  // Without OFN_FILEMUSTEXIST a missing file is returned as named.
  driver.AnswerFile(L"/no/such/file.stl");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(L"/no/such/file.stl", dlg.GetPathName());

  // With it, the dialog asks again until an existing file is named.
  char tmpl[] = "/tmp/mfc_fd_XXXXXX.stl";
  // The suffix length 4 keeps ".stl" at the end of the random name.
  int fd = mkstemps(tmpl, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  CFileDialog must(TRUE, L"stl", nullptr, OFN_FILEMUSTEXIST, nullptr);
  driver.AnswerFile(L"/no/such/file.stl").AnswerFile(standin::FromUtf8(tmpl));
  EXPECT_EQ(IDOK, must.DoModal());
  EXPECT_EQ(standin::FromUtf8(tmpl), must.GetPathName().GetString());
  // The missing name was refused first, so the driver marks the request as a retry.
  EXPECT_TRUE(driver.FileRuns().back().retry);
  std::remove(tmpl);
}

// An open dialog finds the file a name gives on the target's file system,
// which ignores case: the default extension added, each name of the path
// matched in any case; a name that two files share but for case (Linux
// holds both) is neither of them.
TEST_F(DialogTest, FileDialogMatchesNamesInAnyCase) {
  char folder[] = "/tmp/mfc_fd_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  mkdir((dir + "/Models").c_str(), 0755);
  for (const char* name : {"/Models/PART.STL", "/Models/plain", "/twin.stl", "/TWIN.STL"})
    std::fclose(std::fopen((dir + name).c_str(), "w"));
  const std::wstring wdir = standin::FromUtf8(dir);
  const struct {
    const wchar_t* typed;
    const wchar_t* path;  // under the folder
  } kCases[] = {
      {L"/models/part", L"/Models/PART.STL"},
      {L"/MODELS/Part.stl", L"/Models/PART.STL"},
      {L"\\Models\\part.Stl", L"/Models/PART.STL"},
      {L"/models/PLAIN", L"/Models/plain"},          // no file PLAIN.stl: the name as typed
      {L"/Twin", L"/Twin.stl"},                      // two files: neither
      {L"/models/missing", L"/models/missing.stl"},  // none: as typed
  };
  CFileDialog dlg(TRUE, L"stl", nullptr, 6, L"STL (*.stl)|*.stl||");
  // Each case gets its own run of the same dialog object.
  for (const auto& c : kCases) {
    driver.AnswerFile(wdir + c.typed);
    ASSERT_EQ(IDOK, dlg.DoModal());
    std::wstring expected = wdir + c.path;
    EXPECT_EQ(expected, dlg.GetPathName().GetString()) << standin::ToUtf8(c.typed);
  }
  // The console's prompt takes such a name at once.
  CFileDialog asked(TRUE, L"stl", nullptr, 6, L"STL (*.stl)|*.stl||");
  standin::ConsoleDialogDriver consoleDriver;
  // Replaces the test driver with the console one until the end of the test.
  standin::ScopedDialogDriver scoped(&consoleDriver);
  console.AddInput(wdir + L"/MODELS/part");
  ASSERT_EQ(IDOK, asked.DoModal());
  EXPECT_EQ(wdir + L"/Models/PART.STL", asked.GetPathName().GetString());
  EXPECT_EQ(L"Enter file name: " + wdir + L"/MODELS/part\n", console.Output());
  for (const char* name : {"/Models/PART.STL", "/Models/plain", "/twin.stl", "/TWIN.STL"})
    std::remove((dir + name).c_str());
  rmdir((dir + "/Models").c_str());
  rmdir(folder);
}

// A file to open is asked for until one is named: a folder or a missing
// file is said and asked again; an empty answer or the end of input cancels.
TEST_F(ConsoleDialogTest, FileDialogAsksForAName) {
  char folder[] = "/tmp/mfc_fd_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::wstring dir = standin::FromUtf8(folder);
  const std::wstring model = dir + L"/some model";
  std::fclose(std::fopen((standin::ToUtf8(model) + ".stl").c_str(), "w"));

  CFileDialog dlg(TRUE, L"stl", nullptr, 6, L"STL (*.stl)|*.stl||");
  // First a folder, then a missing file, then a quoted name whose quotes are dropped and whose
  // extension is added.
  console.AddInput(dir);
  console.AddInput(dir + L"/missing.stl");
  console.AddInput(L"\"" + model + L"\"");
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(model + L".stl", dlg.GetPathName().GetString());
  // An empty answer cancels; the run after it finds no input and cancels too.
  console.AddInput(L"");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(IDCANCEL, dlg.DoModal());  // end of input
  EXPECT_EQ(L"Enter file name: " + dir + L"\n\"" + dir + L"\" is a folder, not a file.\n" +
                L"Enter file name: " + dir + L"/missing.stl\nCannot find the file \"" + dir +
                L"/missing.stl\".\nEnter file name: \"" + model + L"\"\n" +
                L"Enter file name: \nEnter file name: ",
            console.Output());
  std::remove((standin::ToUtf8(model) + ".stl").c_str());
  rmdir(folder);

  CFileDialog save(FALSE, L"dxf", L"drawing.dxf");
  // For the save dialog an empty answer takes the default name, made full against the working
  // folder.
  console.AddInput(L"");
  ASSERT_EQ(IDOK, save.DoModal());
  EXPECT_EQ(WorkingFolder() + L"/drawing.dxf", save.GetPathName().GetString());
}

}  // namespace
