// The import command: caption, the four forms on multi-solid files, cancel,
// unreadable files, the polyface limit, an import option outside the list,
// and the clean-up on every way out.
#include <stdexcept>

#include <standin/acdb.h>
#include <standin/resources.h>

#include "shell/module_entry.h"
#include "shell/options_dialog.h"
#include "shell/tessimo_commands.h"
#include "shell_test.h"

namespace tessimo_test {
namespace {

const wchar_t kCancelled[] = L"Failure [Command cancelled]\n";

// What a message box shows on the host's console: its caption, then its text.
std::wstring Echo(const standin::MessageBoxCall& box) {
    return box.caption + L"\n" + box.text + L"\n";
}

class ImportCommandTest : public ShellTest {
protected:
    // Scripts the file dialog to answer path and the options dialog to
    // choose option and warning, then OK.
    void ScriptImport(const std::string& path, int option, bool warning) {
        Dialogs().AnswerFile(Wide(path));
        Dialogs().Select(IDC_IMPORT_AS, option).Check(IDC_WARNING, warning).PressOk();
    }
};

TEST_F(ImportCommandTest, CaptionNamesTheRunningRelease) {
    struct Case {
        const wchar_t* vernum;
        const wchar_t* caption;
    };
    const Case kCases[] = {
        {L"D.0.0 (UNICODE)", L"Tessimo for AutoCAD 2010 version 1.0"},
        {L"T.0", L"Tessimo for AutoCAD 2000 version 1.0"},
        {L"B.1", L"Tessimo for AutoCAD 2008 version 1.0"},
        {L"F.0", L"Tessimo for AutoCAD 2012 version 1.0"},
        {L"d.0", L"Tessimo for AutoCAD ???? version 1.0"},
        {L"X.9", L"Tessimo for AutoCAD ???? version 1.0"},
        {L"", L"Tessimo for AutoCAD ???? version 1.0"},
    };
    for (const Case& c : kCases) {
        SetVernum(c.vernum);
        BuildCaption();
        EXPECT_STREQ(g_szCaption, c.caption) << "_VERNUM \"" << testing::PrintToString(c.vernum);
    }
}

struct FormCase {
    int option;
    const wchar_t* output;
    const wchar_t* className;
    int entities;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << "option " << c.option; }

std::string FormName(const testing::TestParamInfo<FormCase>& info) {
    static const char* const kNames[] = {"Mesh", "Faces3d", "Lines", "Points"};
    return kNames[info.param.option];
}

class ImportFormTest : public ImportCommandTest, public testing::WithParamInterface<FormCase> {};

TEST_P(ImportFormTest, WritesEveryMeshInListOrderAndReportsItsCounts) {
    const FormCase& c = GetParam();
    std::string path = Temp().File("three.stl");
    WriteAsciiStl(path, ThreeSolids());
    ScriptImport(path, c.option, true);

    EXPECT_EQ(ImportMeshFile(), 1);
    EXPECT_EQ(Output(), c.output);
    EXPECT_EQ(CountModelSpace(c.className), c.entities);
    EXPECT_EQ(CountModelSpace(), c.entities);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(StoredImportAs(), c.option);
    EXPECT_TRUE(Dialogs().Errors().empty());
    EXPECT_EQ(Dialogs().PendingActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ImportFormTest,
    testing::Values(FormCase{kImportAsMesh,
                             L"Created polyface mesh consisting of 4 vertices and 4 faces\n"
                             L"Created polyface mesh consisting of 4 vertices and 2 faces\n"
                             L"Created polyface mesh consisting of 6 vertices and 2 faces\n",
                             L"AcDbPolyFaceMesh", 3},
                    FormCase{kImportAs3dFaces,
                             L"Created 4 3d faces\nCreated 2 3d faces\nCreated 2 3d faces\n",
                             L"AcDbFace", 8},
                    FormCase{kImportAsLines, L"Created 6 lines\nCreated 5 lines\nCreated 6 lines\n",
                             L"AcDbLine", 17},
                    FormCase{kImportAsPoints,
                             L"Created 4 points\nCreated 4 points\nCreated 6 points\n",
                             L"AcDbPoint", 14}),
    FormName);

// A mesh the polyface writer fails on (the host refuses its first vertex)
// gets no line; the loop goes on with the next mesh.
TEST_F(ImportCommandTest, LoopGoesOnAfterAMeshTheWriterFailsOn) {
    std::string path = Temp().File("three.stl");
    WriteAsciiStl(path, ThreeSolids());
    ScriptImport(path, kImportAsMesh, true);
    // The first mesh has 4 vertices: the 5th append is the second mesh's first.
    standin::FailNthCall(standin::AcDbCall::kAppendMeshVertex, 5, Acad::eOutOfMemory);
    EXPECT_EQ(ImportMeshFile(), 1);
    standin::ClearCallFailures();
    EXPECT_EQ(Output(),
              L"Created polyface mesh consisting of 4 vertices and 4 faces\n"
              L"Created polyface mesh consisting of 6 vertices and 2 faces\n");
    EXPECT_EQ(CountModelSpace(L"AcDbPolyFaceMesh"), 2);
    EXPECT_EQ(CountModelSpace(), 2);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ImportCommandTest, BinaryFileGivesOneMesh) {
    std::string path = Temp().File("tetra.stl");
    WriteBinaryStl(path, Tetrahedron(0));
    ScriptImport(path, kImportAsLines, true);
    EXPECT_EQ(ImportMeshFile(), 1);
    EXPECT_EQ(Output(), L"Created 6 lines\n");
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 6);
}

TEST_F(ImportCommandTest, FileDialogAsksForAnStlFile) {
    Dialogs().CancelFile();
    ImportMeshFile();
    ASSERT_EQ(Dialogs().FileRuns().size(), 1u);
    const standin::FileDialogRequest& request = Dialogs().FileRuns()[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, L"stl");
    EXPECT_EQ(request.fileName, L"");
    EXPECT_EQ(request.filter, L"Stereolithography STL Files (*.stl)|*.stl||");
    EXPECT_EQ(request.flags & 6u, 6u);
}

TEST_F(ImportCommandTest, CancelInTheFileDialogReadsNothing) {
    Dialogs().CancelFile();
    EXPECT_EQ(ImportMeshFile(), 0);
    EXPECT_EQ(Output(), kCancelled);
    EXPECT_TRUE(Dialogs().DialogRuns().empty());
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(ImportCommandTest, CancelInTheOptionsDialogCreatesAndStoresNothing) {
    std::string path = Temp().File("three.stl");
    WriteAsciiStl(path, ThreeSolids());
    StoreImportAs(2);
    Dialogs().AnswerFile(Wide(path));
    Dialogs().Select(IDC_IMPORT_AS, 1).PressCancel();
    EXPECT_EQ(ImportMeshFile(), 0);
    EXPECT_EQ(Output(), kCancelled);
    EXPECT_EQ(Dialogs().DialogRuns().size(), 1u);
    EXPECT_EQ(CountModelSpace(), 0);
    EXPECT_EQ(StoredImportAs(), 2);
}

// The reader's own text in a warning box under the caption; nothing printed,
// the options dialog not shown, nothing created.
TEST_F(ImportCommandTest, UnreadableFileShowsTheReadersText) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;  // not written when empty
    };
    std::string truncated(84, '\0');
    truncated[80] = 3;  // three facets announced, none there
    const Case kCases[] = {
        {"missing", "missing.stl", ""},
        {"truncated binary", "truncated.stl", truncated},
        {"syntax error", "syntax.stl",
         "solid a\n facet normal 0 0 0\n outer loop\n vertex 0 0\n endloop\nendfacet\nendsolid "
         "a\n"},
        {"not a number", "nan.stl",
         "solid a\nfacet normal 0 0 0\nouter loop\nvertex nan 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
         "endloop\nendfacet\nendsolid a\n"},
        // Nothing to import: the reader says so, the options are not asked.
        {"no facets", "empty.stl", "solid nothing\nendsolid nothing\n"},
    };
    SetVernum(L"B.0");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearOutput();
        ClearRecords();
        std::string path = Temp().File(c.file);
        if (!c.content.empty()) WriteTextFile(path, c.content);
        Dialogs().AnswerFile(Wide(path));
        BuildCaption();
        size_t runsBefore = Dialogs().DialogRuns().size();

        EXPECT_EQ(ImportMeshFile(), 0);
        ASSERT_EQ(MessageBoxes().size(), 1u);
        const standin::MessageBoxCall& box = MessageBoxes()[0];
        EXPECT_EQ(Output(), Echo(box));  // nothing but the box
        EXPECT_EQ(box.owner, adsw_acadMainWnd());
        EXPECT_EQ(box.caption, L"Tessimo for AutoCAD 2008 version 1.0");
        EXPECT_EQ(box.text, std::wstring(VexaSTL::GetError()));
        EXPECT_FALSE(box.text.empty());
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(Dialogs().DialogRuns().size(), runsBefore);
        EXPECT_EQ(CountModelSpace(), 0);
    }
}

// A stored option outside the list selects nothing; OK then hands -1 to the
// import, which writes nothing for any mesh.
TEST_F(ImportCommandTest, OptionOutsideTheListCreatesNothing) {
    std::string path = Temp().File("three.stl");
    WriteAsciiStl(path, ThreeSolids());
    StoreImportAs(7);
    Dialogs().AnswerFile(Wide(path));
    Dialogs().PressOk();
    EXPECT_EQ(ImportMeshFile(), 1);
    EXPECT_EQ(Output(), L"");
    EXPECT_EQ(CountModelSpace(), 0);
    EXPECT_EQ(StoredImportAs(), -1);
}

// Past the polyface limit the meshes become 3D faces, with the limit box
// only when the warning is on; the line reports the 3D faces made.
struct LimitCase {
    const char* name;  // which count is past the limit
    int vertices;
    int faces;
    bool warning;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.vertices << " vertices, " << c.faces << " faces, warning " << c.warning;
}

class PolyfaceLimitTest : public ImportCommandTest,
                          public testing::WithParamInterface<LimitCase> {};

TEST_P(PolyfaceLimitTest, FallsBackToFaces) {
    const LimitCase& c = GetParam();
    // Separate triangles: 3 corners each; a closed torus: twice as many
    // triangles as corners.
    Solid solid =
        c.vertices == 3 * c.faces ? SeparateTriangles(c.faces) : Torus(128, c.vertices / 128);
    ASSERT_EQ(static_cast<int>(solid.size()), c.faces);
    std::string path = Temp().File("big.stl");
    WriteBinaryStl(path, solid);
    ScriptImport(path, kImportAsMesh, c.warning);

    EXPECT_EQ(ImportMeshFile(), 1);
    std::wstring line = L"Created " + std::to_wstring(c.faces) + L" 3d faces\n";
    EXPECT_EQ(Output(), (MessageBoxes().empty() ? L"" : Echo(MessageBoxes()[0])) + line);
    EXPECT_EQ(CountModelSpace(L"AcDbPolyFaceMesh"), 0);
    EXPECT_EQ(CountModelSpace(L"AcDbFace"), c.faces);
    if (c.warning) {
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].caption, L"AutoCAD limitation");
        EXPECT_EQ(MessageBoxes()[0].text.rfind(L"The mesh contains " + std::to_wstring(c.vertices) +
                                                   L" vertices and " + std::to_wstring(c.faces) +
                                                   L" faces.\n\n",
                                               0),
                  0u);
    } else {
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Limit, PolyfaceLimitTest,
                         testing::Values(LimitCase{"Vertices", 32769, 10923, true},
                                         LimitCase{"Vertices", 32769, 10923, false},
                                         LimitCase{"Faces", 16384, 32768, true},
                                         LimitCase{"Faces", 16384, 32768, false}),
                         [](const testing::TestParamInfo<LimitCase>& param_info) {
                             return std::string(param_info.param.name) +
                                    (param_info.param.warning ? "WarningOn" : "WarningOff");
                         });

// A mesh just inside the limit is still one polyface mesh.
TEST_F(ImportCommandTest, MeshAtTheLimitStaysOnePolyface) {
    std::string path = Temp().File("edge.stl");
    WriteBinaryStl(path, SeparateTriangles(10922));  // 32,766 corners
    ScriptImport(path, kImportAsMesh, true);
    EXPECT_EQ(ImportMeshFile(), 1);
    EXPECT_EQ(Output(), L"Created polyface mesh consisting of 32766 vertices and 10922 faces\n");
    EXPECT_EQ(CountModelSpace(L"AcDbPolyFaceMesh"), 1);
    EXPECT_TRUE(MessageBoxes().empty());
}

// The options dialog runs with the module's resources current, and what was
// current before is back afterwards, also when the command ends early.
TEST_F(ImportCommandTest, ResourcesArePushedAroundTheOptionsDialogOnly) {
    class Driver : public standin::DialogDriver {
    public:
        std::wstring path;
        bool cancel = false;
        std::vector<HINSTANCE> during;
        void RunDialog(standin::DialogSession& dialog) override {
            during.push_back(AfxGetResourceHandle());
            dialog.Press(cancel ? IDCANCEL : IDOK);
        }
        bool RunFileDialog(const standin::FileDialogRequest&, std::wstring& answer) override {
            during.push_back(AfxGetResourceHandle());
            answer = path;
            return true;
        }
    } driver;
    std::string file = Temp().File("tetra.stl");
    WriteBinaryStl(file, Tetrahedron(0));
    driver.path = Wide(file);
    standin::ScopedDialogDriver scoped(&driver);

    // In process the executable is both the program and the module: make
    // another object's resources current first (MFC's own library).
    HINSTANCE original = AfxGetResourceHandle();
    HINSTANCE before =
        standin::ModuleHandleOf(reinterpret_cast<const void*>(&AfxGetResourceHandle));
    ASSERT_NE(before, TessimoDLL.ModuleResourceInstance());
    AfxSetResourceHandle(before);
    for (bool cancel : {false, true}) {
        driver.cancel = cancel;
        driver.during.clear();
        ImportMeshFile();
        ASSERT_EQ(driver.during.size(), 2u);
        EXPECT_EQ(driver.during[0], before);
        EXPECT_EQ(driver.during[1], TessimoDLL.ModuleResourceInstance());
        EXPECT_EQ(AfxGetResourceHandle(), before);
    }
    AfxSetResourceHandle(original);
}

// An exception that leaves the command (here from the dialogs) still pops
// the resources; nothing stays pushed.
TEST_F(ImportCommandTest, ExceptionLeavesNoResourcesPushed) {
    class Throwing : public standin::DialogDriver {
    public:
        std::wstring path;
        bool throwInFileDialog = false;
        void RunDialog(standin::DialogSession&) override { throw std::runtime_error("dialog"); }
        bool RunFileDialog(const standin::FileDialogRequest&, std::wstring& answer) override {
            if (throwInFileDialog) throw std::runtime_error("file dialog");
            answer = path;
            return true;
        }
    } driver;
    std::string file = Temp().File("tetra.stl");
    WriteBinaryStl(file, Tetrahedron(0));
    driver.path = Wide(file);
    standin::ScopedDialogDriver scoped(&driver);

    HINSTANCE before = AfxGetResourceHandle();
    for (bool inFileDialog : {true, false}) {
        driver.throwInFileDialog = inFileDialog;
        EXPECT_THROW(ImportMeshFile(), std::runtime_error);
        EXPECT_EQ(AfxGetResourceHandle(), before);
        EXPECT_EQ(CountModelSpace(), 0);
    }
}

// An options dialog that cannot be shown (its template is missing) is taken
// as a cancel, not as an import that silently writes nothing.
TEST_F(ImportCommandTest, OptionsDialogThatCannotOpenIsACancel) {
    const WORD kLang = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    HRSRC hRes = FindResourceExW(TestInstance(), RT_DIALOG, MAKEINTRESOURCEW(IDD_OPTIONS), kLang);
    ASSERT_NE(hRes, nullptr);
    const unsigned char* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(TestInstance(), hRes)));
    std::vector<unsigned char> saved(bytes, bytes + SizeofResource(TestInstance(), hRes));
    standin::UnregisterResource(TestInstance(), RT_DIALOG, MAKEINTRESOURCEW(IDD_OPTIONS), kLang);

    std::string path = Temp().File("tetra.stl");
    WriteBinaryStl(path, Tetrahedron(0));
    Dialogs().AnswerFile(Wide(path));
    int result = ImportMeshFile();
    standin::RegisterResource(TestInstance(), RT_DIALOG, MAKEINTRESOURCEW(IDD_OPTIONS), kLang,
                              saved.data(), saved.size());

    EXPECT_EQ(result, 0);
    EXPECT_EQ(Output(), kCancelled);
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(ImportCommandTest, CommandBuildsTheCaptionFirst) {
    SetVernum(L"D.0");
    g_szCaption[0] = L'\0';
    std::string path = Temp().File("missing.stl");
    Dialogs().AnswerFile(Wide(path));
    TessimoCommand();
    EXPECT_STREQ(g_szCaption, L"Tessimo for AutoCAD 2010 version 1.0");
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].caption, L"Tessimo for AutoCAD 2010 version 1.0");
}

}  // namespace
}  // namespace tessimo_test
