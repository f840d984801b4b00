// The DXF files against an outside reader: ezdxf (python3-ezdxf, run with
// the system interpreter) reads and audits what WriteDxf writes, and files
// that ezdxf writes read into a drawing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "support/run_command.h"
#include "database_content.h"
#include "dbmline.h"
#include "entity_kinds.h"
#include "dxf/dxf_file.h"
#include "dxf_json.h"
#include "dxf_kind_samples.h"
#include "dxf_test_util.h"

namespace dxf {
namespace {

using dxf_test::Json;

constexpr const char* kPython = "/usr/bin/python3";

// Runs a command; its standard output and exit status.
std::string RunCommand(const std::string& command, int* status) {
    const test_support::CommandRun run = test_support::RunCommand(command);
    *status = run.status;
    return run.output;
}

class DxfEzdxfTest : public ::testing::Test {
protected:
    void SetUp() override {
        int status = 0;
        RunCommand(std::string(kPython) + " -c 'import ezdxf' 2>/dev/null", &status);
        // Not skipped: CI installs python3-ezdxf, and a missing reader must
        // show up as a failure, not as a silent pass.
        ASSERT_EQ(0, status) << kPython << " cannot import ezdxf: install python3-ezdxf";
    }

    Json Check(const std::string& file, int* status) {
        std::string out =
            RunCommand(std::string(kPython) + " " + DXF_CHECKER + " '" + file + "'", status);
        Json j = Json::Parse(out);
        EXPECT_FALSE(j.is_null()) << out;
        return j;
    }

    // Runs "script write file" (an oracle script of ours) and opens the
    // file into db; the entities left unread, as "N NAME;" each.
    std::string MakeAndOpen(const std::string& script, const std::string& file, AcDbDatabase* db) {
        int status = -1;
        RunCommand(script + " write '" + file + "'", &status);
        EXPECT_EQ(0, status) << script;
        std::wstring error;
        std::vector<UnreadKind> unread;
        EXPECT_EQ(Acad::eOk, ReadDxf(db, dxf_test::Widen(file), &error, ReadMode::kOpen, &unread))
            << ToUtf8(error);
        std::string list;
        for (const UnreadKind& u : unread) list += std::to_string(u.count) + " " + u.dxf_name + ";";
        return list;
    }

    dxf_test::TempDir dir_;
};

const Json* FindLayer(const Json& summary, const std::string& name) {
    for (const Json& l : summary["layers"].items) {
        if (l["name"].str == name) return &l;
    }
    return nullptr;
}

TEST_F(DxfEzdxfTest, WrittenDrawingPassesTheAuditAsWritten) {
    AcDbDatabase db;
    dxf_test::FillSample(&db);
    std::wstring error;
    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("sample.dxf"), &error)) << ToUtf8(error);
    int status = -1;
    Json s = Check(dir_.File("sample.dxf"), &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0u, s["audit_errors"].size()) << s["audit_errors"][0].str;
    EXPECT_EQ(0u, s["audit_fixes"].size()) << s["audit_fixes"][0].str;
    EXPECT_EQ("AC1018", s["version"].str);

    struct LayerCase {
        const char* name;
        int color;
        double rgb;  // -1: none
        bool off, frozen, locked;
    } layers[] = {
        {"0", 7, -1, false, false, false},
        {"Red", 1, -1, false, false, false},
        {"Teal", -1, 0x20B0C0, false, true, false},
        {"Hidden", 4, -1, true, false, true},  // linetype DASHED
        {"Caf\xC3\xA9", 200, -1, false, false, false},
    };
    for (const LayerCase& c : layers) {
        const Json* l = FindLayer(s, c.name);
        ASSERT_NE(nullptr, l) << c.name;
        if (c.color >= 0) {
            EXPECT_EQ(c.color, (*l)["color"].number) << c.name;
        }
        if (c.rgb >= 0) {
            EXPECT_EQ(c.rgb, (*l)["true_color"].number) << c.name;
        } else {
            EXPECT_TRUE((*l)["true_color"].is_null()) << c.name;
        }
        EXPECT_EQ(c.off, (*l)["off"].b) << c.name;
        EXPECT_EQ(c.frozen, (*l)["frozen"].b) << c.name;
        EXPECT_EQ(c.locked, (*l)["locked"].b) << c.name;
    }

    EXPECT_EQ("DASHED", (*FindLayer(s, "Hidden"))["linetype"].str);
    bool has_dashed = false;
    for (const Json& lt : s["linetypes"].items) has_dashed |= lt.str == "DASHED";
    EXPECT_TRUE(has_dashed);

    // Entities in the order written: type, layer, colour, true colour.
    struct EntityCase {
        const char* type;
        const char* layer;
        int color;
        double rgb;
        bool paper;
    } entities[] = {
        {"LINE", "Red", 256, -1, false},         {"POINT", "0", 3, -1, false},
        {"3DFACE", "Teal", -1, 0x112233, false}, {"3DFACE", "Caf\xC3\xA9", 0, -1, false},
        {"POLYLINE", "Hidden", 256, -1, false},  {"POLYLINE", "Red", -1, 0xFA8000, false},
        {"POINT", "0", 256, -1, true},
    };
    const Json& e = s["entities"];
    ASSERT_EQ(std::size(entities), e.size());
    for (size_t i = 0; i < e.size(); ++i) {
        const EntityCase& c = entities[i];
        EXPECT_EQ(c.type, e[i]["type"].str) << i;
        EXPECT_EQ(c.layer, e[i]["layer"].str) << i;
        if (c.color >= 0) {
            EXPECT_EQ(c.color, e[i]["color"].number) << i;
        }
        if (c.rgb >= 0) {
            EXPECT_EQ(c.rgb, e[i]["true_color"].number) << i;
        } else {
            EXPECT_TRUE(e[i]["true_color"].is_null()) << i;
        }
        EXPECT_EQ(c.paper, e[i]["paper_space"].b) << i;
    }

    EXPECT_EQ("DASHED", e[1]["linetype"].str);
    EXPECT_EQ("BYLAYER", e[0]["linetype"].str);

    // Geometry, exactly: the line's end, the face's invisible edges (1 and
    // 3: bits 2 and 8), the closed 3D polyline with its float coordinate.
    EXPECT_EQ(1e6 / 3, e[0]["dxf"]["end"][0].number);
    EXPECT_EQ(0.1, e[0]["dxf"]["start"][0].number);
    EXPECT_EQ(10, e[2]["dxf"]["invisible"].number);
    EXPECT_EQ(0.25, e[2]["dxf"]["vtx3"][2].number);
    EXPECT_EQ("3d", e[4]["kind"].str);
    EXPECT_TRUE(e[4]["closed"].b);
    EXPECT_EQ(static_cast<double>(0.1f), e[4]["points"][2][2].number);

    // The polyface mesh: four vertices, three faces as written (negative
    // numbers mark invisible edges).
    const Json& mesh = e[5];
    EXPECT_EQ("polyface", mesh["kind"].str);
    ASSERT_EQ(4u, mesh["vertices"].size());
    EXPECT_EQ(1.0, mesh["vertices"][3][2].number);
    const int faces[3][4] = {{1, 2, -3, 0}, {1, -4, 2, 0}, {2, 3, 4, -1}};
    ASSERT_EQ(3u, mesh["faces"].size());
    for (int f = 0; f < 3; ++f) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(faces[f][k], mesh["faces"][f][k].number) << f << "," << k;
    }
}

// The sample of each kind on its own passes the audit, is read as the DXF
// type its kind writes, and the file's extents are the box ezdxf finds.
TEST_F(DxfEzdxfTest, EveryKindSamplePassesTheAuditWithItsExtents) {
    for (const dxf_test::KindSample& sample : dxf_test::KindSamples()) {
        const std::string name = ToUtf8(sample.class_name);
        AcDbDatabase db;
        dxf_test::Append(&db, sample.make(&db), L"0", AcCmColor());
        std::wstring error;
        ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("kind.dxf"), &error)) << ToUtf8(error);
        int status = -1;
        Json s = Check(dir_.File("kind.dxf"), &status);
        EXPECT_EQ(0, status) << name;
        EXPECT_EQ(0u, s["audit_errors"].size()) << name << ": " << s["audit_errors"][0].str;
        EXPECT_EQ(0u, s["audit_fixes"].size()) << name << ": " << s["audit_fixes"][0].str;
        ASSERT_EQ(1u, s["entities"].size()) << name;
        EXPECT_EQ(FindKindByClass(sample.class_name)->dxf_name, s["entities"][0]["type"].str);
        const Json& box = s["model_box"];
        if (sample.min[0] > sample.max[0]) {  // no extents: ezdxf finds no box either
            EXPECT_TRUE(box.is_null()) << name;
            continue;
        }
        ASSERT_EQ(2u, box.size()) << name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(box[0][k].number, s["extmin"][k].number, 1e-9) << name << " axis " << k;
            EXPECT_NEAR(box[1][k].number, s["extmax"][k].number, 1e-9) << name << " axis " << k;
        }
    }
}

// A drawing without true colours is an AutoCAD 2000 file; an empty one too
// passes the audit.
TEST_F(DxfEzdxfTest, PlainAndEmptyDrawingsPassTheAudit) {
    AcDbDatabase plain, empty;
    dxf_test::AddLayer(&plain, L"Walls", dxf_test::Index(3), false, true, true);
    dxf_test::Append(&plain, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)), L"Walls",
                     dxf_test::Index(5));
    for (AcDbDatabase* db : {&plain, &empty}) {
        std::wstring error;
        ASSERT_EQ(Acad::eOk, WriteDxf(db, dir_.WFile("plain.dxf"), &error)) << ToUtf8(error);
        int status = -1;
        Json s = Check(dir_.File("plain.dxf"), &status);
        EXPECT_EQ(0, status);
        EXPECT_EQ(0u, s["audit_errors"].size()) << s["audit_errors"][0].str;
        EXPECT_EQ(0u, s["audit_fixes"].size()) << s["audit_fixes"][0].str;
        EXPECT_EQ("AC1015", s["version"].str);
        EXPECT_EQ(db == &plain ? 1u : 0u, s["entities"].size());
    }
}

// Files that ezdxf writes (R12, AutoCAD 2000 and 2018 formats) read into a
// drawing: the five kinds, their layers and colours; other kinds kept as
// read, or counted as unread.
TEST_F(DxfEzdxfTest, ReadsFilesThatEzdxfWrites) {
    for (const char* version : {"R12", "R2000", "R2018"}) {
        std::string file = dir_.File(std::string("ez_") + version + ".dxf");
        int status = -1;
        RunCommand(std::string(kPython) + " " + DXF_MAKE_SCRIPT + " '" + file + "' " + version,
                   &status);
        ASSERT_EQ(0, status) << version;
        AcDbDatabase db;
        std::wstring error;
        std::vector<UnreadKind> unread;
        ASSERT_EQ(Acad::eOk,
                  ReadDxf(&db, dxf_test::Widen(file), &error, ReadMode::kImport, &unread))
            << version << ": " << ToUtf8(error);
        Content c;
        ASSERT_EQ(Acad::eOk, CollectContent(&db, &c, &error));
        std::string d = std::string(version) + "\n" + dxf_test::Describe(c);
        bool r12 = std::string(version) == "R12";
        // ezdxf writes true colours (group 420) from AutoCAD 2004 on only.
        bool true_color = std::string(version) == "R2018";
        EXPECT_NE(std::string::npos, d.find("layer Mesh color=5")) << d;
        EXPECT_NE(std::string::npos, d.find("layer Off color=2 off")) << d;
        if (true_color) {
            EXPECT_NE(std::string::npos, d.find("layer Rust rgb=b7410e locked")) << d;
        }
        EXPECT_NE(std::string::npos,
                  d.find("LINE AcDbLine layer=Mesh lt=ByLayer color=2/1/0\n"
                         "  0x0p+0 0x0p+0 0x0p+0\n  0x1.8p+0 0x1.2p+1 -0x1.8p+1\n"))
            << d;
        EXPECT_NE(std::string::npos, d.find("POINT AcDbPoint layer=Off")) << d;
        EXPECT_NE(std::string::npos, d.find("3DFACE AcDbFace layer=0 lt=ByLayer color=1/0/0")) << d;
        EXPECT_NE(std::string::npos,
                  d.find("POLYLINE AcDb3dPolyline layer=" + std::string(r12 ? "0" : "Rust") +
                         " lt=ByLayer color=0/0/0\n"
                         "  0x0p+0 0x0p+0 0x0p+0\n  0x1p+0 0x1p+1 0x1.8p+1\n"
                         "  0x1p+2 0x1.4p+2 0x1.8p+2\n  integers 1 0 0 0 0\n"))  // closed
            << d;
        EXPECT_NE(std::string::npos, d.find("POLYLINE AcDbPolyFaceMesh layer=Mesh")) << d;
        EXPECT_NE(std::string::npos, d.find("  integers 1 2 3 4 2 5 3 0\n")) << d;
        if (true_color) {
            EXPECT_NE(std::string::npos, d.find("color=3/0/123456")) << d;
        }
        // Circle, text and LWPOLYLINE (not in R12) are read: nothing is
        // left unread.
        if (!r12) {
            EXPECT_NE(std::string::npos, d.find("LWPOLYLINE AcDbPolyline layer=0")) << d;
        }
        EXPECT_EQ(r12 ? 8u : 9u, c.entities.size()) << version << "\n" << d;
        std::string not_read;
        for (const UnreadKind& u : unread)
            not_read += std::to_string(u.count) + " " + u.dxf_name + " ";
        EXPECT_EQ("", not_read) << version;
    }
}

// The name of the block that ref places.
std::string BlockName(const AcDbBlockReference* ref) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return "";
    const ACHAR* name = nullptr;
    rec->getName(name);
    std::string text = ToUtf8(name);
    rec->close();
    return text;
}

// Blocks that ezdxf writes (lines, circles, 3D faces, polyface meshes, an
// attribute definition, a block placing another one, an anonymous block)
// and references to them, plain, scaled, rotated, mirrored and tilted:
// each reference places its block as ezdxf's Insert.matrix44() does, and
// the drawing saved holds the same blocks and references for ezdxf, whose
// audit finds nothing. The attribute of a reference is not kept, and said.
TEST_F(DxfEzdxfTest, BlocksAndReferencesOfEzdxfReadAndSaveTheSame) {
    const std::string source = dir_.File("blocks.dxf"), saved = dir_.File("blocks_saved.dxf");
    const std::string script = std::string(kPython) + " " + DXF_BLOCKS_SCRIPT;
    AcDbDatabase db;
    EXPECT_EQ("1 ATTRIB;", MakeAndOpen(script, source, &db));
    int status = -1;
    std::wstring error;

    const Json expected = Json::Parse(RunCommand(script + " matrices '" + source + "'", &status));
    ASSERT_EQ(0, status);
    size_t n = 0;
    dxf_test::ForEachEntity(&db, ACDB_MODEL_SPACE, [&](AcDbEntity* ent) {
        const size_t i = n++;
        const auto* ref = AcDbBlockReference::cast(ent);
        ASSERT_NE(nullptr, ref) << i;
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(expected[i]["name"].str, BlockName(ref)) << i;
        const AcGeMatrix3d m = ref->blockTransform();
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                // ezdxf's rows are the drawing's columns.
                EXPECT_NEAR(expected[i]["m"][4 * col + row].number, m.entry[row][col], 1e-9)
                    << i << ": " << row << "," << col;
            }
        }
    });
    EXPECT_EQ(expected.size(), n);

    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dxf_test::Widen(saved), &error)) << ToUtf8(error);
    const std::string out =
        RunCommand(script + " compare '" + source + "' '" + saved + "' 2>&1", &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("same blocks: 3, same references: 8")) << out;

    // Opened and saved again: the same bytes (an import leaves the header
    // variables the drawing keeps to the drawing's own).
    AcDbDatabase again;
    ASSERT_EQ(Acad::eOk, ReadDxf(&again, dxf_test::Widen(saved), &error, ReadMode::kOpen))
        << ToUtf8(error);
    ASSERT_EQ(Acad::eOk, WriteDxf(&again, dir_.WFile("blocks_again.dxf"), &error));
    EXPECT_EQ(dxf_test::ReadFile(saved), dxf_test::ReadFile(dir_.File("blocks_again.dxf")));
}

// Blocks three deep, placed moved, scaled, mirrored, turned by quarters
// and upside down (the axes of a box stay along the axes, so a block's box
// placed is the box of its entities placed): each reference's extents in
// the drawing, and the saved file's extents, are the boxes of ezdxf.bbox.
TEST_F(DxfEzdxfTest, NestedBlockExtentsAreEzdxfs) {
    const std::string script = std::string(kPython) + " " + DXF_BLOCKS_SCRIPT;
    const std::string source = dir_.File("nested.dxf"), saved = dir_.File("nested_saved.dxf");
    int status = -1;
    const Json expected = Json::Parse(RunCommand(script + " nested '" + source + "'", &status));
    ASSERT_EQ(0, status);
    AcDbDatabase db;
    std::wstring error;
    ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(source), &error, ReadMode::kOpen))
        << ToUtf8(error);
    auto expect_box = [](const Json& box, const AcDbExtents& ext, const std::string& what) {
        const AcGePoint3d corners[2] = {ext.minPoint(), ext.maxPoint()};
        for (int end = 0; end < 2; ++end) {
            const double xyz[3] = {corners[end].x, corners[end].y, corners[end].z};
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(box[end][k].number, xyz[k], 1e-9) << what << " corner " << end << k;
        }
    };
    size_t n = 0;
    dxf_test::ForEachEntity(&db, ACDB_MODEL_SPACE, [&](AcDbEntity* ent) {
        const size_t i = n++;
        ASSERT_LT(i, expected.size());
        AcDbExtents box;
        ASSERT_EQ(Acad::eOk, ent->getGeomExtents(box)) << i;
        expect_box(expected[i], box, "reference " + std::to_string(i));
    });
    EXPECT_EQ(expected.size(), n);

    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dxf_test::Widen(saved), &error)) << ToUtf8(error);
    const Json s = Check(saved, &status);
    EXPECT_EQ(0, status);
    ASSERT_EQ(2u, s["model_box"].size());
    const Json header[2] = {s["extmin"], s["extmax"]};
    for (int end = 0; end < 2; ++end) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(s["model_box"][end][k].number, header[end][k].number, 1e-9)
                << "saved extents, corner " << end << k;
        }
    }
}

// A line piece: its ends in order (the smaller first) and its colour.
struct Piece {
    double p[6];
    int color;
    bool operator<(const Piece& o) const {
        for (int k = 0; k < 6; ++k) {
            // Ends that differ by rounding alone sort alike.
            if (std::fabs(p[k] - o.p[k]) > 1e-7) return p[k] < o.p[k];
        }
        return color < o.color;
    }
};

Piece MakePiece(const double* a, const double* b, int color) {
    Piece piece;
    const bool swap = std::lexicographical_compare(b, b + 3, a, a + 3);
    std::copy(swap ? b : a, (swap ? b : a) + 3, piece.p);
    std::copy(swap ? a : b, (swap ? a : b) + 3, piece.p + 3);
    piece.color = color;
    return piece;
}

// Multilines that ezdxf writes with a style of its own (three elements with
// their colours and a linetype, square caps, miters shown) and with
// STANDARD: read with their styles, they explode into the lines ezdxf
// draws for them; saved, ezdxf reads the same styles and draws the same
// lines, and its audit finds nothing.
TEST_F(DxfEzdxfTest, MultilinesOfEzdxfKeepTheirStylesAndExplodeAsEzdxfDrawsThem) {
    const std::string source = dir_.File("mlines.dxf"), saved = dir_.File("mlines_saved.dxf");
    const std::string script = std::string(kPython) + " " + DXF_MLINE_SCRIPT;
    AcDbDatabase db;
    EXPECT_EQ("", MakeAndOpen(script, source, &db));
    int status = -1;
    std::wstring error;
    const Json expected = Json::Parse(RunCommand(script + " lines '" + source + "'", &status));
    ASSERT_EQ(0, status);

    size_t n = 0;
    dxf_test::ForEachEntity(&db, ACDB_MODEL_SPACE, [&](AcDbEntity* ent) {
        const size_t m = n++;
        const auto* mline = AcDbMline::cast(ent);
        ASSERT_NE(nullptr, mline) << m;
        const AcDbMlineStyleValues& style = mline->styleValues();
        if (m < 2) {
            EXPECT_EQ(L"Triple", style.name) << m;
            EXPECT_EQ(L"three lines", style.description) << m;
            EXPECT_TRUE(style.startSquareCap && style.endSquareCap && style.showMiters) << m;
            ASSERT_EQ(3u, style.elements.size()) << m;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(k + 1, style.elements[k].colorIndex) << m;
            EXPECT_EQ(L"DASHED", style.elements[1].linetype) << m;
        } else {
            EXPECT_EQ(L"Standard", style.name) << m;
        }
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(Acad::eOk, mline->explode(pieces)) << m;
        std::vector<Piece> got, want;
        for (int k = 0; k < pieces.length(); ++k) {
            auto* piece = static_cast<AcDbEntity*>(pieces[k]);
            if (auto* line = AcDbLine::cast(piece)) {
                const AcGePoint3d a = line->startPoint(), b = line->endPoint();
                const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
                got.push_back(MakePiece(pa, pb, line->colorIndex()));
            }
            delete piece;
        }
        for (const Json& line : expected[m].items) {
            double p[6];
            for (int k = 0; k < 6; ++k) p[k] = line[static_cast<size_t>(k)].number;
            want.push_back(MakePiece(p, p + 3, static_cast<int>(line[6].number)));
        }
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(want.size(), got.size()) << m;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(want[i].p[k], got[i].p[k], 1e-9) << m << "/" << i;
            EXPECT_EQ(want[i].color, got[i].color) << m << "/" << i;
        }
    });
    EXPECT_EQ(3u, n);

    ASSERT_EQ(Acad::eOk, WriteDxf(&db, dxf_test::Widen(saved), &error)) << ToUtf8(error);
    const std::string out =
        RunCommand(script + " compare '" + source + "' '" + saved + "' 2>&1", &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("same styles: 2, same multilines: 3")) << out;
}

// Files in the Windows code page their header names ($DWGCODEPAGE), as
// ezdxf writes them: names and descriptions read as ezdxf reads them.
TEST_F(DxfEzdxfTest, ReadsFilesInTheirCodePage) {
    struct Case {
        const char* encoding;
        std::string layer, linetype, description;  // UTF-8
    } cases[] = {
        {"cp1251", "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9", "\xD0\x9B\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x8F",
         "\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x81"},  // Слой, Линия, опис
        {"cp932", "\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x82\xBD", "\xE7\xB7\x9A\xE7\xA8\xAE",
         "\xE8\xAA\xAC\xE6\x98\x8E \\ \xE3\x82\xBD"},  // 図面ソ, 線種, 説明 \ ソ
    };
    for (const Case& c : cases) {
        std::string file = dir_.File(std::string(c.encoding) + ".dxf");
        int status = -1;
        RunCommand(std::string(kPython) + " " + DXF_MAKE_SCRIPT + " '" + file + "' R2000 " +
                       c.encoding + " '" + c.layer + "' '" + c.linetype + "' '" + c.description +
                       "'",
                   &status);
        ASSERT_EQ(0, status) << c.encoding;
        AcDbDatabase db;
        std::wstring error;
        ASSERT_EQ(Acad::eOk, ReadDxf(&db, dxf_test::Widen(file), &error))
            << c.encoding << ": " << ToUtf8(error);
        Content content;
        ASSERT_EQ(Acad::eOk, CollectContent(&db, &content, &error));
        const std::string d = dxf_test::Describe(content);
        EXPECT_NE(std::string::npos, d.find("layer " + c.layer + " color=3 ")) << c.encoding << "\n"
                                                                               << d;
        bool found = false;
        for (const Linetype& lt : content.linetypes) {
            if (ToUtf8(lt.name) != c.linetype) continue;
            found = true;
            EXPECT_EQ(c.description, ToUtf8(lt.description)) << c.encoding;
        }
        EXPECT_TRUE(found) << c.encoding << "\n" << d;
        EXPECT_NE(std::string::npos, d.find("LINE AcDbLine layer=" + c.layer + " lt=" + c.linetype))
            << c.encoding << "\n"
            << d;
    }
}

// The code page tables against Python's codecs, which follow Windows: every
// byte and pair that a code page decodes reads as Python reads it, every
// character it holds is written as bytes that read back as that
// character, and every other character as its \U+ escape.
TEST_F(DxfEzdxfTest, CodePageTablesAgreeWithPythonsCodecs) {
    const char* kPages[] = {"874",  "932",  "1250", "1251", "1253",
                            "1254", "1255", "1256", "1257", "1258"};
    const std::string program =
        "import sys\n"
        "for cp in sys.argv[1:]:\n"
        "  for b in range(0x80, 0x100):\n"
        "    for seq in [bytes([b])] + [bytes([b, t]) for t in range(0x40, 0x100)]:\n"
        "      try: s = seq.decode('cp' + cp)\n"
        "      except UnicodeDecodeError: continue\n"
        "      if len(s) == 1: print(cp, seq.hex(), ord(s))\n";
    const std::string script = dir_.File("pages.py");
    dxf_test::WriteFile(script, program);
    std::string command = std::string(kPython) + " '" + script + "'";
    for (const char* page : kPages) command += std::string(" ") + page;
    int status = -1;
    std::istringstream lines(RunCommand(command, &status));
    ASSERT_EQ(0, status);
    // code page -> character -> the byte sequences that give it
    std::map<std::string, std::map<char32_t, std::set<std::string>>> held;
    std::string page, hex;
    unsigned long code = 0;
    size_t count = 0;
    while (lines >> page >> hex >> code) {
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        const TextEncoding encoding = EncodingOfCodePage("ANSI_" + page);
        EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(code)), DecodeText(bytes, encoding))
            << page << " " << hex;
        held[page][static_cast<char32_t>(code)].insert(bytes);
        ++count;
    }
    EXPECT_GT(count, 9000u);  // the lists were read
    ASSERT_EQ(std::size(kPages), held.size());
    for (const auto& [cp, chars] : held) {
        const TextEncoding encoding = EncodingOfCodePage("ANSI_" + cp);
        for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            const std::string bytes =
                EncodeText(std::wstring(1, static_cast<wchar_t>(c)), encoding);
            auto it = chars.find(c);
            if (it != chars.end()) {
                EXPECT_EQ(1u, it->second.count(bytes)) << cp << " U+" << std::hex << c;
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
                EXPECT_EQ(escape, bytes) << cp << " U+" << std::hex << c;
            }
        }
    }
}

}  // namespace
}  // namespace dxf
