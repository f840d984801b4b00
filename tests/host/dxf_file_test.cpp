// WriteDxf and ReadDxf on drawings: the round trip, reading into a drawing
// that has content, and bad files that must leave the drawing unchanged.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "database_content.h"
#include "dxf/dxf_file.h"
#include "dxf_read_check.h"
#include "dxf_test_util.h"
#include "support/test_custom_entity.h"
#include "group_reader.h"

using tessimo_test::TestCustomEntity;

namespace dxf {
namespace {

using dxf_test::CountEntities;
using dxf_test::CountLayers;
using dxf_test::Describe;

class DxfFileTest : public ::testing::Test {
protected:
    std::string Snapshot(AcDbDatabase* db) {
        Content c;
        std::wstring error;
        EXPECT_EQ(Acad::eOk, CollectContent(db, &c, &error)) << ToUtf8(error);
        return Describe(c);
    }

    dxf_test::TempDir dir_;
};

TEST_F(DxfFileTest, RoundTripKeepsEveryEntityAndLayer) {
    AcDbDatabase original;
    dxf_test::FillSample(&original);
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&original, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
    AcDbDatabase copy;
    ASSERT_EQ(Acad::eOk, ReadDxf(&copy, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
    EXPECT_EQ(Snapshot(&original), Snapshot(&copy));
    EXPECT_EQ(6, CountEntities(&copy));
    EXPECT_EQ(1, CountEntities(&copy, ACDB_PAPER_SPACE));

    // A few facts straight from the drawing, not through the collector.
    AcDbLayerTable* layers = nullptr;
    copy.getLayerTable(layers, AcDb::kForRead);
    AcDbLayerTableRecord* teal = nullptr;
    ASSERT_EQ(Acad::eOk, layers->getAt(L"Teal", teal, AcDb::kForRead));
    EXPECT_TRUE(teal->color().isByColor());
    EXPECT_EQ(0xB0, teal->color().green());
    EXPECT_TRUE(teal->isFrozen());
    teal->close();
    layers->close();

    // Saving the copy gives the same bytes again.
    ASSERT_EQ(Acad::eOk, WriteDxf(&copy, dir_.WFile("b.dxf"), &error));
    EXPECT_EQ(dxf_test::ReadFile(dir_.File("a.dxf")), dxf_test::ReadFile(dir_.File("b.dxf")));
}

TEST_F(DxfFileTest, ReadingAddsToADrawingAndKeepsItsLayers) {
    AcDbDatabase target;
    dxf_test::AddLayer(&target, L"WALLS", dxf_test::Index(6));  // the file says 3, off
    dxf_test::Append(&target, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)), L"0",
                     AcCmColor());
    std::wstring error;
    ASSERT_EQ(Acad::eOk,
              ReadDxf(&target, dxf_test::Widen(std::string(DXF_FIXTURE_DIR) + "/r12.dxf"), &error))
        << ToUtf8(error);
    EXPECT_EQ(1 + 8, CountEntities(&target));  // the file's seven and its block reference
    EXPECT_EQ(1, CountEntities(&target, L"DOOR"));
    std::string snapshot = Snapshot(&target);
    EXPECT_NE(std::string::npos, snapshot.find("layer WALLS color=6 lt=Continuous\n")) << snapshot;
    // Layers the file defines or only uses are created.
    EXPECT_NE(std::string::npos, snapshot.find("layer FROZEN color=5 frozen lt=Continuous\n"));
    EXPECT_NE(std::string::npos, snapshot.find("layer EXTRA color=7 lt=Continuous\n"));
    EXPECT_NE(std::string::npos, snapshot.find("3DFACE AcDbFace layer=FROZEN lt=DASHED"));
}

TEST_F(DxfFileTest, ReadsAnAutoCad2000FileIntoPaperAndModelSpace) {
    AcDbDatabase db;
    std::wstring error;
    ASSERT_EQ(Acad::eOk,
              ReadDxf(&db, dxf_test::Widen(std::string(DXF_FIXTURE_DIR) + "/r2000.dxf"), &error))
        << ToUtf8(error);
    EXPECT_EQ(4, CountEntities(&db));
    EXPECT_EQ(1, CountEntities(&db, ACDB_PAPER_SPACE));
    std::string snapshot = Snapshot(&db);
    EXPECT_NE(std::string::npos, snapshot.find("layer Pipes rgb=ff8000 off locked lt=HIDDEN\n"))
        << snapshot;
    EXPECT_NE(std::string::npos, snapshot.find("layer Caf\xC3\xA9 color=2 frozen")) << snapshot;
}

// Bad files: each gives its status and a text with the file and the line,
// and the drawing keeps exactly what it had.
TEST_F(DxfFileTest, BadFilesChangeNothing) {
    const std::string ok_start = "  0\nSECTION\n  2\nENTITIES\n";
    const std::string line =
        "  0\nLINE\n  8\nNEW\n 10\n1\n 20\n2\n 30\n3\n 11\n4\n 21\n5\n 31\n6\n";
    const std::string end = "  0\nENDSEC\n  0\nEOF\n";
    const std::string polyface =
        "  0\nPOLYLINE\n 70\n64\n  0\nVERTEX\n 70\n192\n 10\n0\n  0\nVERTEX\n 70\n192\n 10\n1\n"
        "  0\nVERTEX\n 70\n192\n 10\n2\n  0\nVERTEX\n 70\n128\n 71\n1\n 72\n2\n 73\n";
    // A TABLES section with one record of a table.
    auto tables = [&](const char* table, const std::string& record) {
        return "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\n" + std::string(table) + "\n  0\n" +
               table + "\n" + record + "  0\nENDTAB\n" + end;
    };
    // A polyface mesh one vertex over the drawing's limit.
    std::string big = "  0\nPOLYLINE\n 70\n64\n";
    for (int i = 0; i < 32768; ++i)
        big += "  0\nVERTEX\n 70\n192\n 10\n" + std::to_string(i) + "\n";
    big += "  0\nSEQEND\n";
    struct Case {
        const char* what;
        std::string text;
        Acad::ErrorStatus status;
        const char* message;
    };
    std::vector<Case> cases = {
        {"bad group code", ok_start + line + "abc\nLINE\n" + end, Acad::eInvalidDxfCode,
         "line 21: bad group code \"abc\""},
        {"coordinate not a number", ok_start + line + "  0\nPOINT\n 10\n1.5.2\n" + end,
         Acad::eBadDxfFile, "line 23: group code 10 needs a number, found \"1.5.2\""},
        {"colour not a number", ok_start + line + "  0\nPOINT\n 62\nred\n" + end, Acad::eBadDxfFile,
         "needs an integer"},
        {"cut inside an entity", ok_start + line + "  0\nPOINT\n 10\n", Acad::eDxfReadAborted,
         "the file ends after group code 10"},
        {"no EOF", ok_start + line + "  0\nENDSEC\n", Acad::eDxfReadAborted, "without EOF"},
        {"no ENDSEC", ok_start + line, Acad::eDxfReadAborted, "ends inside an entity"},
        {"empty file", "", Acad::eDxfReadAborted, "bad.dxf\": the file is empty"},
        {"not a section", "  0\nLINE\n" + end, Acad::eBadDxfSequence, "expected SECTION"},
        {"polyline without SEQEND", ok_start + line + polyface + "3\n" + end, Acad::eBadDxfSequence,
         "without SEQEND"},
        {"face names a missing vertex", ok_start + line + polyface + "4\n  0\nSEQEND\n" + end,
         Acad::eInvalidFaceVertexIndex, "names vertex 4 of 3"},
        {"face record with a zero", ok_start + line + polyface + "0\n  0\nSEQEND\n" + end,
         Acad::eInvalidFaceVertexIndex, "names vertex 0 of 3"},
        {"layer name the drawing refuses", ok_start + line + "  0\nPOINT\n  8\nA\x01B\n" + end,
         Acad::eInvalidSymbolTableName, "the layer name \"A"},
        {"polyface mesh over the limit", ok_start + line + big + end, Acad::eInvalidMeshVertexIndex,
         "line 21: cannot make the POLYLINE entity: the polyface mesh has 32768 vertices"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "garbage",
         Acad::eUnknownDxfFileFormat, "binary DXF"},
        {"layer colour of LLONG_MIN", tables("LAYER", "  2\nL\n 62\n-9223372036854775808\n"),
         Acad::eBadDxfFile, "group code 62 holds a 16-bit integer, found \"-9223372036854775808\""},
        {"entity colour of LLONG_MIN", ok_start + "  0\nPOINT\n 62\n-9223372036854775808\n" + end,
         Acad::eBadDxfFile, "group code 62 holds a 16-bit integer"},
        {"face index past 16 bits", ok_start + line + polyface + "99999\n  0\nSEQEND\n" + end,
         Acad::eBadDxfFile, "group code 73 holds a 16-bit integer"},
        {"layer name of 256 characters", tables("LAYER", "  2\n" + std::string(256, 'N') + "\n"),
         Acad::eBadDxfFile, "the layer name \"NNNNNNNNNN"},
        {"used linetype name of 256 characters",
         ok_start + "  0\nPOINT\n  6\n" + std::string(256, 'T') + "\n" + end, Acad::eBadDxfFile,
         "is longer than 255 characters"},
        {"line without end", ok_start + std::string(100000, 'x'), Acad::eBadDxfFile,
         "line 5: the line is longer than 16384 bytes"},
        // Other kinds of file: no pair at all.
        {"an STL file", "solid box\n  facet normal 0 0 1\n", Acad::eUnknownDxfFileFormat,
         "bad.dxf\": not a DXF drawing (line 1: bad group code \"solid box\")"},
        {"one long line", std::string(100000, 'x'), Acad::eUnknownDxfFileFormat,
         "not a DXF drawing (line 1: the line is longer than 16384 bytes"},
        {"layer name with an escape sequence", ok_start + "  0\nPOINT\n  8\nA\x1b[2J\n" + end,
         Acad::eInvalidSymbolTableName, "the layer name \"A\x1b[2J\" is not allowed"},
    };
    // A bad number in each kind's own groups, and in a common group read
    // amid them.
    const struct {
        const char* entity;
        const char* message;
    } bad_numbers[] = {
        {"LINE\n 10\n0\n 21\nx", "group code 21 needs a number"},
        {"3DFACE\n 70\nx", "group code 70 needs an integer"},
        {"XLINE\n 11\nx", "group code 11 needs a number"},
        {"CIRCLE\n 40\nx", "group code 40 needs a number"},
        {"ARC\n 40\n1\n 51\nx", "group code 51 needs a number"},
        {"ELLIPSE\n 11\n1\n 41\nx", "group code 41 needs a number"},
        {"ELLIPSE\n 40\n0.5\n 62\nred", "group code 62 needs an integer"},
        {"INSERT\n  2\nB\n 70\nx", "group code 70 needs an integer"},
        {"LWPOLYLINE\n 10\n0\n 20\nx", "group code 20 needs a number"},
        {"MLINE\n 40\n1\n 74\nx", "group code 74 needs an integer"},
        {"SOLID\n 13\nx", "group code 13 needs a number"},
        {"SPLINE\n 40\nx", "group code 40 needs a number"},
        {"TEXT\n 50\nx", "group code 50 needs a number"},
        {"POLYLINE\n 40\nx", "group code 40 needs a number"},
        {"HATCH\n 62\nx", "group code 62 needs an integer"},
    };
    for (const auto& b : bad_numbers)
        cases.push_back({b.entity, ok_start + line + "  0\n" + b.entity + "\n" + end,
                         Acad::eBadDxfFile, b.message});
    for (const Case& c : cases) {
        AcDbDatabase db;
        dxf_test::FillSample(&db);
        const std::string before = Snapshot(&db);
        const int entities = CountEntities(&db), layers = CountLayers(&db);
        dxf_test::WriteFile(dir_.File("bad.dxf"), c.text);
        std::wstring error;
        EXPECT_EQ(c.status, ReadDxf(&db, dir_.WFile("bad.dxf"), &error)) << c.what;
        std::string text = ToUtf8(error);
        EXPECT_NE(std::string::npos, text.find(c.message)) << c.what << ": " << text;
        EXPECT_NE(std::string::npos, text.find("bad.dxf")) << c.what << ": " << text;
        EXPECT_EQ(entities, CountEntities(&db)) << c.what;
        EXPECT_EQ(layers, CountLayers(&db)) << c.what;
        EXPECT_EQ(before, Snapshot(&db)) << c.what;
    }
}

// Every prefix of a small file fails cleanly (the drawing unchanged) or,
// once it holds EOF, reads.
TEST_F(DxfFileTest, EveryCutOfAFileFailsOrReads) {
    const std::string text = dxf_test::ReadFile(std::string(DXF_FIXTURE_DIR) + "/r12.dxf");
    const size_t eof = text.rfind("EOF");
    for (size_t n = 0; n <= text.size(); n += 3) {
        AcDbDatabase db;
        dxf_test::WriteFile(dir_.File("cut.dxf"), text.substr(0, n));
        std::wstring error;
        Acad::ErrorStatus es = ReadDxf(&db, dir_.WFile("cut.dxf"), &error);
        if (n < eof + 3) {
            ASSERT_NE(Acad::eOk, es) << n;
            ASSERT_EQ(0, CountEntities(&db)) << n;
            ASSERT_EQ(1, CountLayers(&db)) << n;
        } else {
            ASSERT_EQ(Acad::eOk, es) << n << ToUtf8(error);
        }
    }
}

TEST_F(DxfFileTest, EntitiesOfUnknownKindsAreLeftOutAndCounted) {
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    dxf_test::Append(&db, new TestCustomEntity(), L"0", AcCmColor());
    dxf_test::Append(&db, new TestCustomEntity(), L"Red", AcCmColor(), /*paper=*/true);
    std::wstring error;
    size_t left_out = 99;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("a.dxf"), &error, &left_out)) << ToUtf8(error);
    EXPECT_EQ(2u, left_out);
    EXPECT_TRUE(error.empty());
    // The rest is saved whole.
    AcDbDatabase copy;
    ASSERT_EQ(Acad::eOk, ReadDxf(&copy, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
    EXPECT_EQ(Snapshot(&db), Snapshot(&copy));
    EXPECT_EQ(7, CountEntities(&copy) + CountEntities(&copy, ACDB_PAPER_SPACE));

    // A drawing of known kinds only loses nothing.
    ASSERT_EQ(Acad::eOk, WriteDxf(&copy, dir_.WFile("b.dxf"), &error, &left_out));
    EXPECT_EQ(0u, left_out);
}

TEST_F(DxfFileTest, FileErrorsNameTheFile) {
    AcDbDatabase db;
    std::wstring error;
    EXPECT_EQ(Acad::eFileNotFound, ReadDxf(&db, dir_.WFile("missing.dxf"), &error));
    EXPECT_NE(std::wstring::npos, error.find(L"missing.dxf"));
    mkdir(dir_.File("folder.dxf").c_str(), 0755);
    EXPECT_EQ(Acad::eCantOpenFile, ReadDxf(&db, dir_.WFile("folder.dxf"), &error));
    EXPECT_EQ(Acad::eCantOpenFile, WriteDxf(&db, dir_.WFile("no/such/folder/a.dxf"), &error));
    EXPECT_NE(std::wstring::npos, error.find(L"a.dxf"));
    EXPECT_EQ(Acad::eNullObjectPointer, WriteDxf(nullptr, dir_.WFile("a.dxf"), &error));
    EXPECT_EQ(Acad::eNullObjectPointer, ReadDxf(nullptr, dir_.WFile("a.dxf"), &error));

    // A save onto what is no regular file is refused, and it stays as it was.
    dxf_test::WriteFile(dir_.File("folder.dxf/keep"), "x");
    EXPECT_EQ(Acad::eCantOpenFile, WriteDxf(&db, dir_.WFile("folder.dxf"), &error));
    EXPECT_NE(std::wstring::npos, error.find(L"not a regular file")) << ToUtf8(error);
    EXPECT_EQ("x", dxf_test::ReadFile(dir_.File("folder.dxf/keep")));
}

// Special files are refused before anything can block: opening a FIFO
// for reading waits for a writer, so the check must come first.
TEST_F(DxfFileTest, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
    ASSERT_EQ(0, mkfifo(dir_.File("pipe.dxf").c_str(), 0644));
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    const std::string before = Snapshot(&db);
    alarm(20);  // a hang ends the test run instead of stalling it
    for (const char* name : {"pipe.dxf", "/dev/zero"}) {
        const std::wstring path = name[0] == '/' ? dxf_test::Widen(name) : dir_.WFile(name);
        std::wstring error;
        EXPECT_EQ(Acad::eCantOpenFile, ReadDxf(&db, path, &error)) << name;
        EXPECT_NE(std::wstring::npos, error.find(L"not a regular file")) << ToUtf8(error);
    }
    std::wstring error;
    EXPECT_EQ(Acad::eCantOpenFile, WriteDxf(&db, dir_.WFile("pipe.dxf"), &error));
    alarm(0);
    EXPECT_EQ(before, Snapshot(&db));
}

// Saving writes only the file asked for: the temporary file is made
// exclusively under a name no one can foresee, a link is followed to the
// file it names, and the file keeps its permissions or is refused when
// read-only.
TEST_F(DxfFileTest, SavingWritesOnlyWhereAskedAndKeepsTheFile) {
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    std::wstring error;
    auto mode = [](const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    auto entries = [&]() {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir_.File("")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // A link at the name an older writer used for its temporary file.
    dxf_test::WriteFile(dir_.File("victim"), "keep");
    const std::string target = dir_.File("a.dxf");
    ASSERT_EQ(0, symlink(dir_.File("victim").c_str(),
                         (target + ".tmp" + std::to_string(getpid())).c_str()));
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dxf_test::Widen(target), &error)) << ToUtf8(error);
    EXPECT_EQ("keep", dxf_test::ReadFile(dir_.File("victim")));
    const std::string saved = dxf_test::ReadFile(target);
    EXPECT_EQ(0u, saved.find("  0\nSECTION\n"));

    // A linked target (relative link, through a second link): the linked file
    // is updated and the links stay links.
    std::filesystem::create_directory(dir_.File("real"));
    dxf_test::WriteFile(dir_.File("real/drawing.dxf"), "old");
    ASSERT_EQ(0, symlink("real/drawing.dxf", dir_.File("hop.dxf").c_str()));
    ASSERT_EQ(0, symlink("hop.dxf", dir_.File("link.dxf").c_str()));
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("link.dxf"), &error)) << ToUtf8(error);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("link.dxf")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("hop.dxf")));
    EXPECT_EQ(saved, dxf_test::ReadFile(dir_.File("real/drawing.dxf")));

    // Permissions: a private file stays private, a read-only one is refused
    // and left as it was (also for root, who could write it), a new file
    // follows the umask.
    dxf_test::WriteFile(dir_.File("private.dxf"), "old");
    chmod(dir_.File("private.dxf").c_str(), 0600);
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("private.dxf"), &error));
    EXPECT_EQ(0600, mode(dir_.File("private.dxf")));
    dxf_test::WriteFile(dir_.File("readonly.dxf"), "old");
    chmod(dir_.File("readonly.dxf").c_str(), 0444);
    EXPECT_EQ(Acad::eFileAccessErr, WriteDxf(&db, dir_.WFile("readonly.dxf"), &error));
    EXPECT_NE(std::wstring::npos, error.find(L"read-only")) << ToUtf8(error);
    EXPECT_EQ("old", dxf_test::ReadFile(dir_.File("readonly.dxf")));
    EXPECT_EQ(0444, mode(dir_.File("readonly.dxf")));
    const mode_t mask = umask(027);
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("new.dxf"), &error));
    umask(mask);
    EXPECT_EQ(0640, mode(dir_.File("new.dxf")));

    // A name of 248 bytes (the longest the target program takes) saves:
    // the temporary name does not grow with it.
    const std::string long_name = std::string(244, 'n') + ".dxf";
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile(long_name), &error)) << ToUtf8(error);
    EXPECT_EQ(saved, dxf_test::ReadFile(dir_.File(long_name)));

    // No temporary file is left behind by any of these saves.
    for (const std::string& name : entries()) EXPECT_EQ(std::string::npos, name.find("dxfsave"));
}

// A polygon mesh whose header claims other sizes than its vertices fill is
// not built (a 30000 x 30000 one over 4 vertices, one a vertex short, a
// surface-fit one without its surface): left out and counted with the
// reason; the meshes that fill their grids are read.
TEST_F(DxfFileTest, PolygonMeshesThatDoNotFillTheirSizesAreLeftOut) {
    auto mesh = [](int flags, int m, int n, int md, int nd, int frame, int fit) {
        std::string s = "  0\nPOLYLINE\n 70\n" + std::to_string(16 | flags) + "\n 71\n" +
                        std::to_string(m) + "\n 72\n" + std::to_string(n) + "\n 73\n" +
                        std::to_string(md) + "\n 74\n" + std::to_string(nd) + "\n 75\n6\n";
        for (int i = 0; i < frame + fit; ++i)
            s += "  0\nVERTEX\n 70\n" + std::to_string(i < frame ? (flags ? 80 : 64) : 72) +
                 "\n 10\n" + std::to_string(i) + "\n 20\n0\n 30\n0\n";
        return s + "  0\nSEQEND\n";
    };
    dxf_test::WriteFile(dir_.File("meshes.dxf"),
                        "  0\nSECTION\n  2\nENTITIES\n" + mesh(0, 30000, 30000, 0, 0, 4, 0) +
                            mesh(0, 2, 3, 0, 0, 5, 0) + mesh(4, 2, 2, 3, 3, 4, 0) +
                            mesh(0, 2, 3, 0, 0, 6, 0) + mesh(4, 2, 2, 3, 3, 4, 9) +
                            "  0\nENDSEC\n  0\nEOF\n");
    AcDbDatabase db;
    std::wstring error;
    std::vector<UnreadKind> unread;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dir_.WFile("meshes.dxf"), &error, ReadMode::kImport, &unread))
        << ToUtf8(error);
    ASSERT_EQ(1u, unread.size());
    EXPECT_EQ("POLYLINE (a polygon mesh whose vertices do not fill its sizes)", unread[0].dxf_name);
    EXPECT_EQ(3u, unread[0].count);
    Content c;
    ASSERT_EQ(Acad::eOk, CollectContent(&db, &c, &error));
    ASSERT_EQ(2u, c.entities.size());
    EXPECT_EQ(6u, c.entities[0].points.count);
    EXPECT_EQ(13u, c.entities[1].points.count);  // frame and surface kept
}

// Text as written: a linetype name padded with blanks names one linetype in
// the table and in the entities, control characters of a description stay,
// and the file saves and reads back to the same bytes.
TEST_F(DxfFileTest, NamesAndDescriptionsRoundTripAsWritten) {
    const std::string file =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n"
        "  0\nLTYPE\n  2\nDASHED  \n  3\nline^Jbreak ^  caret^I\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nL\n  6\nDASHED \n  0\nENDTAB\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nLINE\n  8\nL\n  6\nDASHED\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n1\n"
        "  0\nENDSEC\n  0\nEOF\n";
    dxf_test::WriteFile(dir_.File("in.dxf"), file);
    AcDbDatabase db;
    std::wstring error;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dir_.WFile("in.dxf"), &error)) << ToUtf8(error);
    Content c;
    ASSERT_EQ(Acad::eOk, CollectContent(&db, &c, &error));
    int dashed = 0;
    for (const Linetype& lt : c.linetypes) {
        if (lt.name.rfind(L"DASHED", 0) != 0) continue;
        ++dashed;
        EXPECT_EQ(L"DASHED", lt.name);
        EXPECT_EQ(L"line\nbreak ^ caret\t", lt.description);
    }
    EXPECT_EQ(1, dashed);
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("a.dxf"), &error));
    AcDbDatabase copy;
    ASSERT_EQ(Acad::eOk, ReadDxf(&copy, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
    ASSERT_EQ(Acad::eOk, WriteDxf(&copy, dir_.WFile("b.dxf"), &error));
    EXPECT_EQ(dxf_test::ReadFile(dir_.File("a.dxf")), dxf_test::ReadFile(dir_.File("b.dxf")));
    EXPECT_NE(std::string::npos,
              dxf_test::ReadFile(dir_.File("a.dxf")).find("\nline^Jbreak ^  caret^I\n"));
}

// Coordinates near the limits of a double: every number written is finite
// and the header's extents hold the geometry.
TEST_F(DxfFileTest, HugeCoordinatesGiveFiniteNumbersAndExtentsThatHoldThem) {
    for (double big : {1e25, 1.7e308}) {
        AcDbDatabase db;
        dxf_test::Append(&db, new AcDbLine(AcGePoint3d(-big, -big, 0), AcGePoint3d(big, big, big)),
                         L"0", AcCmColor());
        std::wstring error;
        ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("big.dxf"), &error)) << ToUtf8(error);
        const std::string text = dxf_test::ReadFile(dir_.File("big.dxf"));
        GroupReader r(text);
        std::string variable;
        double extmin = 0, extmax = 0;
        while (r.Next()) {
            const int code = r.code();
            if (code == 9) variable.assign(r.trimmed());
            if ((code >= 10 && code <= 59) || (code >= 140 && code <= 149)) {
                double v;
                EXPECT_TRUE(r.Real(&v)) << big << " line " << r.line() << ": " << r.value();
                if (code == 10 && variable == "$EXTMIN") extmin = v;
                if (code == 10 && variable == "$EXTMAX") extmax = v;
            }
        }
        EXPECT_TRUE(r.ok()) << r.message();
        EXPECT_LE(extmin, -big);
        EXPECT_GE(extmax, big);
    }
}

// What the fuzz target checks, on every fixture and every input it found
// (dxf_fixtures/fuzz): a failed read changes nothing, a drawing read saves
// and reads back to the same bytes.
TEST_F(DxfFileTest, FixturesAndFuzzFindingsKeepWhatEveryReadMust) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(DXF_FIXTURE_DIR))) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ("", CheckRead(entry.path().string(), dir_.File(""))) << entry.path();
    }
    EXPECT_GE(files, 2);
}

TEST_F(DxfFileTest, NonAsciiNamesAndPathsWork) {
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    // Outside Windows-1252: written as \U+ escapes.
    dxf_test::AddLayer(&db, L"\u0394 \u4e2d \U0001F600", dxf_test::Index(2));
    std::wstring path = dir_.WFile("") + L"Zeichnung \u00e4\u4e2d.dxf";
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, path, &error)) << ToUtf8(error);
    AcDbDatabase copy;
    ASSERT_EQ(Acad::eOk, ReadDxf(&copy, path, &error)) << ToUtf8(error);
    EXPECT_EQ(7, CountEntities(&copy) + CountEntities(&copy, ACDB_PAPER_SPACE));
    EXPECT_EQ(Snapshot(&db), Snapshot(&copy));
    EXPECT_NE(std::string::npos,
              Snapshot(&copy).find("layer \xCE\x94 \xE4\xB8\xAD \xF0\x9F\x98\x80 color=2"));
}

}  // namespace
}  // namespace dxf
