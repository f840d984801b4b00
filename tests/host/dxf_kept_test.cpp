// Entities of kinds that the host does not interpret, kept as read: drawings
// that ezdxf writes survive opening, importing and saving with every entity
// and every reference (ezdxf reads and audits the result); what cannot be
// kept is counted by kind; and the current layer ($CLAYER).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/body.h"
#include "acis/sat.h"
#include "database_content.h"
#include "../support/run_command.h"
#include "dbproxy.h"
#include "dxf/dxf_file.h"
#include "dxf_json.h"
#include "dxf_test_util.h"

namespace dxf {
namespace {

using dxf_test::Json;
using test_support::RunCommand;
using test_support::ShellQuote;

constexpr const char* kPython = "/usr/bin/python3";

std::string UnreadList(const std::vector<UnreadKind>& unread) {
    std::string text;
    for (const UnreadKind& u : unread) text += std::to_string(u.count) + " " + u.dxf_name + ";";
    return text;
}

// The strings of a JSON array, each followed by ";".
std::string Strings(const Json& array) {
    std::string text;
    for (const Json& item : array.items) text += item.str + ";";
    return text;
}

std::wstring LayerName(AcDbObjectId id) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return L"?";
    const ACHAR* name = nullptr;
    rec->getName(name);
    std::wstring copy = name ? name : L"";
    rec->close();
    return copy;
}

class DxfKeptTest : public ::testing::Test {
protected:
    // ezdxf's drawing of dxf_make_kinds.py: count of each kind, and with
    // "all" the kinds that are kept as read or cannot be kept.
    std::string Make(const std::string& name, int count, bool all) {
        std::string file = dir_.File(name);
        test_support::CommandRun run =
            RunCommand(std::string(kPython) + " " + DXF_MAKE_KINDS_SCRIPT + " " + ShellQuote(file) +
                       " " + std::to_string(count) + (all ? " all" : "") + " 2>&1");
        EXPECT_EQ(0, run.status) << run.output;
        return file;
    }

    Json Check(const std::string& file) {
        test_support::CommandRun run =
            RunCommand(std::string(kPython) + " " + DXF_KEPT_CHECKER + " " + ShellQuote(file));
        EXPECT_EQ(0, run.status) << run.output;
        Json j = Json::Parse(run.output);
        EXPECT_FALSE(j.is_null()) << run.output;
        return j;
    }

    // What ezdxf finds in the saved file is what it found in the source,
    // but for the kinds that could not be kept (and "extra" more LINEs);
    // the audit is clean.
    void ExpectSameBut(const Json& source, const Json& saved, const std::vector<UnreadKind>& unread,
                       int extra_lines = 0) {
        for (const auto& [kind, count] : source["counts"].members) {
            int expected = static_cast<int>(count.number) + (kind == "LINE" ? extra_lines : 0);
            for (const UnreadKind& u : unread) {
                if (u.dxf_name == kind) expected -= static_cast<int>(u.count);
            }
            EXPECT_EQ(expected, static_cast<int>(saved["counts"][kind].number)) << kind;
            if (expected != 0 && kind != "LINE") {
                EXPECT_EQ(Strings(source["layers"][kind]), Strings(saved["layers"][kind])) << kind;
            }
        }
        EXPECT_EQ(source["counts"].size(), saved["counts"].size() + unread.size());
        EXPECT_EQ(0u, saved["errors"].size()) << Strings(saved["errors"]);
        EXPECT_EQ(0u, saved["fixes"].size()) << Strings(saved["fixes"]);
        EXPECT_EQ(Strings(source["paper"]), Strings(saved["paper"]));
        EXPECT_EQ(Strings(source["annotations"]), Strings(saved["annotations"]));
    }

    dxf_test::TempDir dir_;
};

// Opened and saved: every entity of every kept kind, on its layer and in
// its space; the leader's annotation still names the MTEXT (its text, not
// ASCII, read from UTF-8 and written in the saved file's code page); the
// file's current layer. Saving the saved
// file again gives the same bytes.
TEST_F(DxfKeptTest, OpenAndSaveKeepEveryEntityAndReference) {
    const std::string source = Make("source.dxf", 3, true);
    AcDbDatabase db;
    std::wstring error;
    std::vector<UnreadKind> unread;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error, ReadMode::kOpen, &unread))
        << ToUtf8(error);
    // A dimension (its block) and a solid whose ACIS data lies outside the
    // entity; the block reference is read with its block.
    EXPECT_EQ("1 DIMENSION;1 3DSOLID;", UnreadList(unread));
    EXPECT_EQ(L"Walls", LayerName(db.clayer()));
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error)) << ToUtf8(error);

    const Json saved = Check(dir_.File("saved.dxf"));
    ExpectSameBut(Check(source), saved, unread);
    EXPECT_EQ("Walls", saved["clayer"].str);
    EXPECT_EQ("MTEXT note \xC3\xA9;", Strings(saved["annotations"]));
    // The hatch is read as a hatch: its boundary is its own paths, and the
    // link to the polyline it was made from is not kept.
    EXPECT_EQ("", Strings(saved["boundaries"]));

    AcDbDatabase again;
    unread.clear();
    ASSERT_EQ(Acad::eOk,
              ReadDxf(&again, dir_.WFile("saved.dxf"), &error, ReadMode::kOpen, &unread));
    EXPECT_TRUE(unread.empty()) << UnreadList(unread);
    ASSERT_EQ(Acad::eOk, WriteDxf(&again, dir_.WFile("again.dxf"), &error));
    EXPECT_EQ(dxf_test::ReadFile(dir_.File("saved.dxf")),
              dxf_test::ReadFile(dir_.File("again.dxf")));
}

// Imported into a drawing that holds entities of its own: the references
// name the imported entities in the saved file, the drawing's current
// layer stays.
TEST_F(DxfKeptTest, ImportKeepsEveryEntityBesideTheDrawingsOwn) {
    const std::string source = Make("source.dxf", 2, true);
    AcDbDatabase db;
    for (int i = 0; i < 5; ++i) {
        AcDbLine* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        dxf_test::Append(&db, line, L"0", AcCmColor());
    }
    std::wstring error;
    std::vector<UnreadKind> unread;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error, ReadMode::kImport, &unread))
        << ToUtf8(error);
    EXPECT_EQ("1 DIMENSION;1 3DSOLID;", UnreadList(unread));
    EXPECT_EQ(L"0", LayerName(db.clayer()));
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error)) << ToUtf8(error);
    const Json saved = Check(dir_.File("saved.dxf"));
    ExpectSameBut(Check(source), saved, unread, 5);
    EXPECT_EQ("0", saved["clayer"].str);
}

// A reference whose entity was erased is written as no reference, as the
// target does on saving.
TEST_F(DxfKeptTest, ReferenceToAnErasedEntityIsSavedAsNone) {
    const std::string source = Make("source.dxf", 1, true);
    AcDbDatabase db;
    std::wstring error;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error));
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db.getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead));
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int erased = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, it->getEntity(ent, AcDb::kForWrite));
        auto* proxy = AcDbProxyEntity::cast(ent);
        if (proxy && std::wstring(proxy->originalDxfName()) == L"MTEXT") {
            EXPECT_EQ(Acad::eOk, ent->erase());
            ++erased;
        }
        ent->close();
    }
    delete it;
    space->close();
    ASSERT_EQ(1, erased);
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error)) << ToUtf8(error);
    const Json saved = Check(dir_.File("saved.dxf"));
    EXPECT_EQ("none;", Strings(saved["annotations"]));
    EXPECT_EQ(0u, saved["errors"].size()) << Strings(saved["errors"]);
}

// Which entities can be kept, entity by entity, in files of their own
// beside a LINE of handle A0 and a TEXT of handle A1 that names A0.
TEST_F(DxfKeptTest, KeepsOnlyWhatTheSavedFileCanHold) {
    const std::string kHead = "0\nSECTION\n2\nENTITIES\n";
    const std::string kLine =
        "0\nLINE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n3"
        "1\n0\n";
    const std::string kTail = "0\nENDSEC\n0\nEOF\n";
    auto thing = [](const std::string& groups) {
        return "0\nACME_"
               "THING\n5\nB0\n330\n1F\n100\nAcDbEntity\n8\nParts\n100\nAcDbThing\n10\n1\n20\n2\n30"
               "\n3\n" +
               groups;
    };
    const struct {
        const char* what;
        std::string entities;  // after the LINE
        const char* unread;
        int kept;
    } kCases[] = {
        {"plain", thing(""), "", 1},
        {"a handle naming the line", thing("340\nA0\n"), "", 1},
        {"a null handle", thing("340\n0\n"), "", 1},
        {"reactors and an extension dictionary",
         "0\nACME_THING\n5\nB0\n102\n{ACAD_REACTORS\n330\nF0\n102\n}\n102\n{ACAD_"
         "XDICTIONARY\n360\nF1\n102\n}\n"
         "330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbThing\n",
         "1 ACME_THING;", 1},  // kept, and counted without its extension dictionary
        {"text style Standard",
         "0\nTEXT\n5\nB0\n100\nAcDbEntity\n100\nAcDbText\n7\nstandard\n1\nx\n", "", 1},
        {"extended data of ACAD", thing("1001\nACAD\n1000\nnote\n"), "", 1},
        {"a handle naming no entity", thing("340\nF0\n"), "1 ACME_THING;", 0},
        {"a handle that is no number", thing("340\nZZ\n"), "1 ACME_THING;", 0},
        {"a chain to a missing object",
         thing("340\nB1\n") + "0\nACME_OTHER\n5\nB1\n100\nAcDbEntity\n100\nAcDbOther\n340\nF0\n",
         "1 ACME_OTHER;1 ACME_THING;", 0},
        {"no subclass marker", "0\nACME_THING\n8\n0\n10\n1\n20\n2\n", "1 ACME_THING;", 0},
        {"sub-entities", thing("66\n1\n") + "0\nATTRIB\n100\nAcDbEntity\n0\nSEQEND\n",
         "1 ACME_THING;", 0},
        {"another text style (read as a text)",
         "0\nTEXT\n100\nAcDbEntity\n100\nAcDbText\n7\nFancy\n1\nx\n", "", 1},
        {"a block the file lacks", "0\nINSERT\n100\nAcDbEntity\n100\nAcDbBlockReference\n2\nBox\n",
         "1 INSERT;", 0},
        {"extended data of another application", thing("1001\nEZDXF\n1000\nnote\n"),
         "1 ACME_THING;", 0},
        {"another application's group in the head",
         "0\nACME_THING\n5\nB0\n102\n{ACME\n1\nx\n102\n}\n100\nAcDbEntity\n100\nAcDbThing\n",
         "1 ACME_THING;", 0},
        {"modeler geometry outside the entity",
         "0\n3DSOLID\n100\nAcDbEntity\n100\nAcDbModelerGeometry\n290\n1\n2\n{00}\n", "1 3DSOLID;",
         0},
        {"modeler geometry in the entity",
         "0\n3DSOLID\n100\nAcDbEntity\n100\nAcDbModelerGeometry\n70\n1\n1\nabc\n", "", 1},
    };
    for (const auto& c : kCases) {
        dxf_test::WriteFile(dir_.File("case.dxf"), kHead + kLine + c.entities + kTail);
        AcDbDatabase db;
        std::wstring error;
        std::vector<UnreadKind> unread;
        ASSERT_EQ(Acad::eOk,
                  ReadDxf(&db, dir_.WFile("case.dxf"), &error, ReadMode::kImport, &unread))
            << c.what << ": " << ToUtf8(error);
        EXPECT_EQ(c.unread, UnreadList(unread)) << c.what;
        EXPECT_EQ(1 + c.kept, dxf_test::CountEntities(&db)) << c.what;
        ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("saved.dxf"), &error)) << c.what;
    }
}

// $CLAYER: written from the drawing, taken when a file is opened (if the
// file has that layer), left alone by an import.
TEST_F(DxfKeptTest, CurrentLayerIsReadAndWritten) {
    AcDbDatabase db;
    AcDbObjectId walls = dxf_test::AddLayer(&db, L"Walls", AcCmColor());
    ASSERT_EQ(Acad::eOk, db.setClayer(walls));
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("walls.dxf"), &error));
    EXPECT_NE(std::string::npos,
              dxf_test::ReadFile(dir_.File("walls.dxf")).find("$CLAYER\n  8\nWalls\n"));

    const struct {
        const char* header;  // $CLAYER's group, or none
        ReadMode mode;
        const wchar_t* current;
    } kCases[] = {
        {"walls", ReadMode::kOpen, L"Walls"},  // names compare without case
        {"walls", ReadMode::kImport, L"0"},
        {"Roof", ReadMode::kOpen, L"0"},  // a layer the file lacks
        {nullptr, ReadMode::kOpen, L"0"},
    };
    for (const auto& c : kCases) {
        std::string text = "0\nSECTION\n2\nHEADER\n";
        if (c.header) text += "9\n$CLAYER\n8\n" + std::string(c.header) + "\n";
        text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWalls\n0\nENDSEC\n0\nEOF\n";
        dxf_test::WriteFile(dir_.File("c.dxf"), text);
        AcDbDatabase target;
        ASSERT_EQ(Acad::eOk, ReadDxf(&target, dir_.WFile("c.dxf"), &error, c.mode))
            << ToUtf8(error);
        EXPECT_EQ(c.current, LayerName(target.clayer())) << (c.header ? c.header : "none");
    }
}

// A solid whose ACIS data this host reads is a solid even when it could not
// be kept as read: a handle of its history object (an object, not an
// entity) and another application's extended data do not make it unread.
TEST_F(DxfKeptTest, ReadableSolidIsReadWhateverElseItCarries) {
    acis::Body box;
    ASSERT_EQ(acis::Status::kOk, acis::makeBox({0, 0, 0}, {1, 2, 3}, &box));
    std::string text =
        "0\nSECTION\n2\nENTITIES\n0\n3DSOLID\n5\nB0\n100\nAcDbEntity\n8\n0\n"
        "100\nAcDbModelerGeometry\n70\n1\n";
    for (const acis::DxfTextGroup& g : acis::encodeForDxf(acis::writeSat({box})))
        text += std::to_string(g.code) + "\n" + g.text + "\n";
    text += "100\nAcDb3dSolid\n350\nF0\n1001\nEZDXF\n1000\nnote\n0\nENDSEC\n0\nEOF\n";
    dxf_test::WriteFile(dir_.File("solid.dxf"), text);
    AcDbDatabase db;
    std::wstring error;
    std::vector<UnreadKind> unread;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dir_.WFile("solid.dxf"), &error, ReadMode::kOpen, &unread))
        << ToUtf8(error);
    EXPECT_EQ("", UnreadList(unread));
    ASSERT_EQ(1, dxf_test::CountEntities(&db));
    Content c;
    ASSERT_EQ(Acad::eOk, CollectContent(&db, &c, &error));
    EXPECT_EQ(std::string("3DSOLID"), c.entities[0].kind->dxf_name);
}

// The point style ($PDMODE, $PDSIZE) goes with the drawing: written,
// taken when a file is opened, left alone by an import.
TEST_F(DxfKeptTest, PointStyleIsReadAndWritten) {
    AcDbDatabase db;
    ASSERT_EQ(Acad::eOk, db.setPdmode(35));
    ASSERT_EQ(Acad::eOk, db.setPdsize(0.5));
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("points.dxf"), &error));
    AcDbDatabase opened, imported;
    ASSERT_EQ(Acad::eOk, ReadDxf(&opened, dir_.WFile("points.dxf"), &error, ReadMode::kOpen));
    EXPECT_EQ(35, opened.pdmode());
    EXPECT_EQ(0.5, opened.pdsize());
    ASSERT_EQ(Acad::eOk, ReadDxf(&imported, dir_.WFile("points.dxf"), &error, ReadMode::kImport));
    EXPECT_EQ(0, imported.pdmode());
    EXPECT_EQ(0.0, imported.pdsize());
}

}  // namespace
}  // namespace dxf
