// Editor utilities: product identification from "_VERNUM" and the version
// check, message boxes, system variables, the Yes/No prompt, and DXF import
// through the host's own _dxfin and _zoom on real files in a temporary
// folder.
#include "toolkit/editor_utils.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include <acedads.h>
#include <dbents.h>
#include <dbsymtb.h>
#include <standin/editor.h>

#include "dxf/dxf_file.h"
#include "host_commands.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/drawing_test.h"

namespace {

using tessimo_test::DrawingTest;

class ProductTest : public DrawingTest {};

TEST_F(ProductTest, DefaultHostIsAutoCad2009) {
    EXPECT_EQ(EditorUtils::GetProductIndex(), 9);  // "C.56.0 (UNICODE)"
}

TEST_F(ProductTest, FirstCharacterOfVernumSelectsTheIndex) {
    const struct {
        std::wstring vernum;
        int index;
    } kCases[] = {
        {L"T.0.0", 1},
        {L"U", 2},
        {L"K.1", 3},
        {L"V", 4},
        {L"N", 5},
        {L"Z.0", 6},
        {L"A.108.0", 7},
        {L"B.55.0", 8},
        {L"C.56.0", 9},
        {L"D.215.0", 10},
        {L"E.0", 11},
        {L"F.51.0", 12},
        {L"d.215.0", 0},  // case-sensitive
        {L"X.1", 0},
        {L"1", 0},
        {L"", 0},
        {std::wstring(1, L'\u0154') + L".0", 1},  // low 8 bits 0x54 = 'T'
        {std::wstring(1, L'\u0141'), 7},          // low 8 bits 0x41 = 'A'
        {std::wstring(1, L'\u0100'), 0},          // low 8 bits 0
    };
    for (const auto& c : kCases) {
        SetVernum(c.vernum);
        EXPECT_EQ(EditorUtils::GetProductIndex(), c.index)
            << "first character U+" << std::hex << (c.vernum.empty() ? 0 : int(c.vernum[0]));
    }
}

TEST_F(ProductTest, CheckProductVersionMatchesWithoutABox) {
    SetVernum(L"X.0");  // not recognised: index 0
    EXPECT_EQ(EditorUtils::CheckProductVersion(0), 1);
    SetVernum(L"D.215.0");
    EXPECT_EQ(EditorUtils::CheckProductVersion(10), 1);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ProductTest, CheckProductVersionNamesTheExpectedRelease) {
    SetVernum(L"B.55.0");
    EXPECT_EQ(EditorUtils::CheckProductVersion(10), 0);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const standin::MessageBoxCall& box = MessageBoxes()[0];
    EXPECT_EQ(box.text, L"This plug-in is designed to work with AutoCAD 2010 based products only");
    EXPECT_EQ(box.caption, L"Incompatible AutoCAD Version");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(box.type, 0x30u);
    EXPECT_EQ(box.owner, adsw_acadMainWnd());
}

// An expected index outside the table names no release: the box shows the
// unknown name instead of reading past the table.
TEST_F(ProductTest, CheckProductVersionWithIndexOutsideTheTable) {
    for (int expected : {13, -1, 1000}) {
        ClearRecords();
        EXPECT_EQ(EditorUtils::CheckProductVersion(expected), 0);
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].text,
                  L"This plug-in is designed to work with AutoCAD ???? based products only");
    }
}

// ------------------------------------------------------------ message box

using EditorTest = DrawingTest;

TEST_F(EditorTest, MessageBoxFormatsItsTextAndIsOwnedByTheMainWindow) {
    EditorUtils::ShowMessageBox(CString(L"Tessimo"), MB_OK | MB_ICONINFORMATION,
                                L"%d meshes read from %s", 3, L"C:\\data\\part.stl");
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const standin::MessageBoxCall& box = MessageBoxes()[0];
    EXPECT_EQ(box.text, L"3 meshes read from C:\\data\\part.stl");
    EXPECT_EQ(box.caption, L"Tessimo");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(box.owner, adsw_acadMainWnd());
}

// ------------------------------------------------------------ system variables

TEST_F(EditorTest, SystemVariablesOfTheThreeTypesRoundTrip) {
    double dValue = 0.0;
    ASSERT_EQ(EditorUtils::SetSysVarReal(L"PDSIZE", 2.5), 1);
    ASSERT_EQ(EditorUtils::GetSysVarReal(L"PDSIZE", dValue), 1);
    EXPECT_EQ(dValue, 2.5);

    CString strValue;
    ASSERT_EQ(EditorUtils::GetSysVarString(L"_VERNUM", strValue), 1);
    EXPECT_EQ(std::wstring(strValue), L"C.56.0 (UNICODE)");
    ASSERT_EQ(EditorUtils::SetSysVarString(L"USERS1", L"a text of the user's"), 1);
    ASSERT_EQ(EditorUtils::GetSysVarString(L"users1", strValue), 1);
    EXPECT_EQ(std::wstring(strValue), L"a text of the user's");

    // Only the low 16 bits are written; a short is read back with its sign.
    const struct {
        int written;
        int read;
    } kShorts[] = {{-1, -1}, {65537, 1}, {32768, -32768}, {65535, -1}, {-65536, 0}, {1234, 1234}};
    for (const auto& c : kShorts) {
        int nValue = 99;
        ASSERT_EQ(EditorUtils::SetSysVarShort(L"USERI1", c.written), 1) << c.written;
        ASSERT_EQ(EditorUtils::GetSysVarShort(L"USERI1", nValue), 1);
        EXPECT_EQ(nValue, c.read) << c.written;
    }

    // The drawing's own variables reach the drawing.
    ASSERT_EQ(EditorUtils::SetSysVarShort(L"PDMODE", 35), 1);
    EXPECT_EQ(WorkingDb()->pdmode(), 35);
    EXPECT_TRUE(Output().empty());
}

TEST_F(EditorTest, RefusedSystemVariablesLeaveTheValueAndPrintNothing) {
    // Each reader on a name it cannot read: unknown, or of another type (a
    // short read as a string would follow its value as a pointer).
    double dValue = -7.5;
    int nValue = -7;
    CString strValue(L"untouched");
    for (const wchar_t* name : {L"NOSUCHVAR", L"CMDECHO", L"_VERNUM", L"EXTMIN", L""}) {
        EXPECT_EQ(EditorUtils::GetSysVarReal(name, dValue), 0) << name;
    }
    for (const wchar_t* name : {L"NOSUCHVAR", L"PDSIZE", L"CLAYER", L"EXTMAX"}) {
        EXPECT_EQ(EditorUtils::GetSysVarShort(name, nValue), 0) << name;
    }
    for (const wchar_t* name : {L"NOSUCHVAR", L"PDMODE", L"PDSIZE", L"EXTMIN"}) {
        EXPECT_EQ(EditorUtils::GetSysVarString(name, strValue), 0) << name;
    }
    EXPECT_EQ(dValue, -7.5);
    EXPECT_EQ(nValue, -7);
    EXPECT_EQ(std::wstring(strValue), L"untouched");

    // Writers: unknown, read-only, wrong type, out of range, no such layer.
    EXPECT_EQ(EditorUtils::SetSysVarReal(L"NOSUCHVAR", 1.0), 0);
    EXPECT_EQ(EditorUtils::SetSysVarReal(L"CMDECHO", 1.0), 0);
    EXPECT_EQ(EditorUtils::SetSysVarShort(L"PDMODE", 101), 0);
    EXPECT_EQ(EditorUtils::SetSysVarShort(L"PDMODE", 5), 0);
    EXPECT_EQ(EditorUtils::SetSysVarShort(L"PICKBOX", 51), 0);
    EXPECT_EQ(EditorUtils::SetSysVarShort(L"FILEDIA", 2), 0);
    EXPECT_EQ(EditorUtils::SetSysVarShort(L"FILEDIA", 65536), 1);  // low 16 bits: 0
    EXPECT_EQ(EditorUtils::SetSysVarString(L"_VERNUM", L"D.215.0"), 0);
    EXPECT_EQ(EditorUtils::SetSysVarString(L"CLAYER", L"No such layer"), 0);
    EXPECT_EQ(EditorUtils::SetSysVarString(L"PDMODE", L"3"), 0);
    EXPECT_EQ(EditorUtils::GetProductIndex(), 9);
    EXPECT_EQ(WorkingDb()->pdmode(), 0);
    ASSERT_EQ(EditorUtils::GetSysVarString(L"CLAYER", strValue), 1);
    EXPECT_EQ(std::wstring(strValue), L"0");
    EXPECT_TRUE(Output().empty());
}

// ------------------------------------------------------------ Yes/No prompt

TEST_F(EditorTest, AskYesNoSettlesTheValue) {
    const struct {
        int value;
        std::vector<std::wstring> answers;  // then end of input: a cancel
        int result;
        int after;
    } kCases[] = {
        {0, {L""}, 1, 0},  // Enter keeps the default
        {7, {L""}, 1, 7},  // and does not normalise it
        {7, {L"N"}, 1, 0},  {0, {L"y"}, 1, 1},           {5, {L"yes"}, 1, 1},
        {1, {L"nO"}, 1, 0}, {0, {L"maybe", L"Y"}, 1, 1},  // asked again
        {3, {}, 0, 3},                                    // cancelled
    };
    // Enter may come back as RTNONE or as RTNORM with an empty string.
    for (bool bEmptyString : {false, true}) {
        standin::SetKeywordEnterAsEmptyString(bEmptyString);
        for (const auto& c : kCases) {
            ClearOutput();
            for (const std::wstring& answer : c.answers) AddInput(answer);
            int nValue = c.value;
            EXPECT_EQ(EditorUtils::AskYesNo(L"Delete the source", nValue), c.result)
                << c.value << " empty string " << bEmptyString;
            EXPECT_EQ(nValue, c.after) << c.value << " empty string " << bEmptyString;
        }
    }
    standin::SetKeywordEnterAsEmptyString(false);
}

TEST_F(EditorTest, AskYesNoShowsTheDefault) {
    int nValue = 0;
    AddInput(L"maybe");
    AddInput(L"");
    ASSERT_EQ(EditorUtils::AskYesNo(L"Keep going", nValue), 1);
    EXPECT_EQ(Output(),
              L"Keep going [Yes/No] <No>: maybe\nInvalid option keyword.\n"
              L"Keep going [Yes/No] <No>: \n");
    ClearOutput();
    nValue = -2;
    AddInput(L"");
    ASSERT_EQ(EditorUtils::AskYesNo(L"Keep going", nValue), 1);
    EXPECT_EQ(Output(), L"Keep going [Yes/No] <Yes>: \n");
    EXPECT_EQ(nValue, -2);
}

// ------------------------------------------------------------ DXF import

// Real DXF files in a temporary folder, imported with arxhost's commands.
class DxfImportTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        arxhost::RegisterHostCommands(&host_);
    }
    void TearDown() override {
        arxhost::UnregisterHostCommands();
        DrawingTest::TearDown();
    }

    std::wstring Path(const std::string& name) const {
        const std::string path = (dir_ / name).string();
        return std::wstring(path.begin(), path.end());
    }

    // A drawing of `lines` lines from (x, 0, 0) up to (x + 1, lines, 0).
    void WriteDxf(const std::string& name, int lines, double x = 0.0) {
        AcDbDatabase db;
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        for (int i = 0; i < lines; ++i) {
            auto* line = new AcDbLine(AcGePoint3d(x, i, 0), AcGePoint3d(x + 1, i + 1, 0));
            ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
            line->close();
        }
        space->close();
        ASSERT_EQ(dxf::WriteDxf(&db, Path(name)), Acad::eOk);
    }
    void WriteText(const std::string& name, const char* text) {
        std::ofstream(dir_ / name) << text;
    }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    AcGePoint3d Extmin() const { return WorkingDb()->extmin(); }
    AcGePoint3d Extmax() const { return WorkingDb()->extmax(); }

    test_support::TempDir tmp_;
    const std::filesystem::path dir_{tmp_.Path()};
    arxhost::HostState host_;
};

TEST_F(DxfImportTest, ImportDxfFileZoomsOnlyWhenAskedAndOnlyAfterSuccess) {
    WriteDxf("a.dxf", 2);
    WriteDxf("b.dxf", 3, 10.0);
    WriteText("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");

    // Extents as a drawing file may hold them: wider than its entities.
    // Importing grows them; only the zoom sets them to the entities'.
    ASSERT_EQ(WorkingDb()->setExtmin(AcGePoint3d(-100, -100, -100)), Acad::eOk);
    ASSERT_EQ(WorkingDb()->setExtmax(AcGePoint3d(100, 100, 100)), Acad::eOk);
    EXPECT_EQ(EditorUtils::ImportDxfFile(Path("a.dxf").c_str(), 0), 1);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 2);
    EXPECT_EQ(Extmin(), AcGePoint3d(-100, -100, -100));  // no zoom
    EXPECT_EQ(Output().find(L"_zoom"), std::wstring::npos);

    EXPECT_EQ(EditorUtils::ImportDxfFile(Path("b.dxf").c_str(), 1), 1);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 5);
    EXPECT_EQ(Extmin(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(Extmax(), AcGePoint3d(11, 3, 0));
    EXPECT_NE(Output().find(L"Command: _zoom"), std::wstring::npos);

    // A failing import changes nothing and does not zoom.
    ClearOutput();
    WriteDxf("c.dxf", 1, -50.0);
    EXPECT_EQ(EditorUtils::ImportDxfFile(Path("bad.dxf").c_str(), 1), 0);
    EXPECT_EQ(EditorUtils::ImportDxfFile(Path("missing.dxf").c_str(), 1), 0);
    EXPECT_EQ(Output().find(L"_zoom"), std::wstring::npos);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 5);
    // The single import deletes nothing.
    EXPECT_EQ(Files(), (std::set<std::string>{"a.dxf", "b.dxf", "bad.dxf", "c.dxf"}));
}

TEST_F(DxfImportTest, ImportDxfFilesTakesEveryFileOfTheStemInAnyCase) {
    WriteDxf("part.dxf", 1);
    WriteDxf("part1.DXF", 2, 5.0);
    WriteDxf("Part_top.Dxf", 3, -5.0);
    WriteDxf("other.dxf", 4);
    WriteDxf("part.dxf.bak", 4);
    WriteText("part.stl", "solid\nendsolid\n");

    int nCount = -1;
    EXPECT_EQ(EditorUtils::ImportDxfFiles(Path("part.stl").c_str(), nCount), 1);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 6);
    // Zoomed after the imports: the extents hold all three.
    EXPECT_EQ(Extmin(), AcGePoint3d(-5, 0, 0));
    EXPECT_EQ(Extmax(), AcGePoint3d(6, 3, 0));
    // The imported files are gone; the others stay.
    EXPECT_EQ(Files(), (std::set<std::string>{"other.dxf", "part.dxf.bak", "part.stl"}));
    EXPECT_EQ(Output().find(L"Unable to read 2D data"), std::wstring::npos);
}

// A file that fails is reported and kept (deleting it would lose its data,
// which the drawing did not get); the others are imported and deleted.
TEST_F(DxfImportTest, ImportDxfFilesKeepsAFileThatFailedInTheMiddle) {
    WriteDxf("scan1.dxf", 1);
    WriteText("scan2.dxf", "this is no DXF file\n");
    WriteDxf("scan3.dxf", 2, 3.0);

    int nCount = -1;
    EXPECT_EQ(EditorUtils::ImportDxfFiles(Path("scan").c_str(), nCount), 0);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 3);
    EXPECT_EQ(Files(), std::set<std::string>{"scan2.dxf"});
    // The found name, not the full path, and no line end after it.
    const std::wstring message = L"Unable to read 2D data from scan2.dxf";
    const size_t at = Output().find(message);
    ASSERT_NE(at, std::wstring::npos) << Output();
    EXPECT_NE(Output().substr(at + message.size(), 1), L"\n");
}

TEST_F(DxfImportTest, TwoFailingFilesInARowLeaveTheirMessagesWithoutLineEnds) {
    WriteText("scanA.dxf", "");
    WriteText("scanB.dxf", "0\nSECTION\n");
    ASSERT_EQ(EditorUtils::SetSysVarShort(L"CMDECHO", 0), 1);

    int nCount = -1;
    EXPECT_EQ(EditorUtils::ImportDxfFiles(Path("scan.stl").c_str(), nCount), 0);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(Files(), (std::set<std::string>{"scanA.dxf", "scanB.dxf"}));
    const std::wstring first = L"Unable to read 2D data from scanA.dxf";
    const size_t at = Output().find(first);
    ASSERT_NE(at, std::wstring::npos) << Output();
    EXPECT_NE(Output().substr(at + first.size(), 1), L"\n");
    const std::wstring last = L"Unable to read 2D data from scanB.dxf";
    ASSERT_GE(Output().size(), last.size());
    EXPECT_EQ(Output().substr(Output().size() - last.size()), last);
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(DxfImportTest, ImportDxfFilesWithoutAMatchDeletesNothing) {
    WriteDxf("other.dxf", 1);
    WriteDxf("part.dwg.dxf.old", 1);
    int nCount = 5;
    EXPECT_EQ(EditorUtils::ImportDxfFiles(Path("part.stl").c_str(), nCount), 0);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(Output(), L"Unable to read 2D data\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"other.dxf", "part.dwg.dxf.old"}));

    // A folder that does not exist.
    ClearOutput();
    EXPECT_EQ(EditorUtils::ImportDxfFiles(Path("missing/part.stl").c_str(), nCount), 0);
    EXPECT_EQ(Output(), L"Unable to read 2D data\n");
    EXPECT_EQ(CountModelSpace(), 0);
}

// Files that another program writes: ezdxf (the system interpreter's
// python3-ezdxf) writes three drawings in three formats and reports the
// lines it wrote; the import brings exactly those lines into the drawing.
TEST_F(DxfImportTest, ImportDxfFilesReadsWhatEzdxfWrites) {
    const std::string script =
        "import random, sys, ezdxf\n"
        "random.seed(7)\n"
        "for name, version in (('Scan_a.dxf', 'R12'), ('scan_B.DXF', 'R2000'),"
        " ('SCAN3.dxf', 'R2018')):\n"
        "    doc = ezdxf.new(version)\n"
        "    msp = doc.modelspace()\n"
        "    for i in range(25):\n"
        "        p = [random.uniform(-1e3, 1e3) for _ in range(6)]\n"
        "        msp.add_line(p[:3], p[3:])\n"
        "    doc.saveas(sys.argv[1] + '/' + name)\n"
        "    for e in ezdxf.readfile(sys.argv[1] + '/' + name).modelspace().query('LINE'):\n"
        "        print(*(repr(c) for c in (*e.dxf.start, *e.dxf.end)))\n";
    const std::string command =
        "/usr/bin/python3 -c \"" + script + "\" '" + dir_.string() + "' 2>&1";
    const test_support::CommandRun run = test_support::RunCommand(command);
    const std::string& out = run.output;
    ASSERT_EQ(run.status, 0) << out;

    std::vector<std::vector<double>> expected;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream numbers(line);
        std::vector<double> row(6);
        for (double& c : row) numbers >> c;
        ASSERT_TRUE(numbers) << line;
        expected.push_back(row);
    }
    ASSERT_EQ(expected.size(), 75u);

    int nCount = 0;
    ASSERT_EQ(EditorUtils::ImportDxfFiles(Path("scan.stl").c_str(), nCount), 1) << Output();
    EXPECT_EQ(nCount, 3);
    EXPECT_TRUE(Files().empty());
    std::vector<std::vector<double>> imported;
    for (const AcDbObjectId& id : ModelSpaceIds()) {
        AcDbLine* pLine = nullptr;
        ASSERT_EQ(acdbOpenObject(pLine, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d a = pLine->startPoint(), b = pLine->endPoint();
        imported.push_back({a.x, a.y, a.z, b.x, b.y, b.z});
        pLine->close();
    }
    std::sort(expected.begin(), expected.end());
    std::sort(imported.begin(), imported.end());
    ASSERT_EQ(imported.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(imported[i][k], expected[i][k], 1e-9) << i;
    }
}

// A folder name longer than the C runtime's path parts hold is refused as a
// whole: cut short, it would search another stem and delete its files.
TEST_F(DxfImportTest, ImportDxfFilesRefusesAPathTooLongForItsParts) {
    WriteDxf("part.dxf", 1);
    const std::wstring longPath = Path("") + std::wstring(300, L'd') + L"/part.stl";
    int nCount = 5;
    EXPECT_EQ(EditorUtils::ImportDxfFiles(longPath.c_str(), nCount), 0);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(Output(), L"Unable to read 2D data\n");
    EXPECT_EQ(Files(), std::set<std::string>{"part.dxf"});
}

}  // namespace
