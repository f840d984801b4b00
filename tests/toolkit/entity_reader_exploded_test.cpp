// The readers of exploded entities (ReadHatch, ReadMline) against an outside
// oracle: ezdxf writes hatches (islands in islands, dashes and dots, a
// boundary of lines, arcs and an ellipse, a solid fill) and multilines of a
// style of its own, and computes their pieces with its own tools; the host
// reads the file, each entity explodes, and its lines must be ezdxf's within
// 1e-9 of the entity's size. Plus the rules of the readers themselves:
// lines appended after what the list holds, pieces that are no lines
// skipped, a failed explode and its last-error text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/dxf_file.h"
#include "host/dxf_json.h"
#include "support/close_or_delete.h"
#include "support/drawing_test.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

namespace {

using dxf_test::Json;

constexpr double kTol = 1e-9;
// ezdxf hatches a boundary of arcs along its Bezier approximation of them.
constexpr double kBezierTol = 2e-3;

ON_3dPoint P(const Json& j, int at) {
    return ON_3dPoint(j[at].number, j[at + 1].number, j[at + 2].number);
}

struct Oracle {
    test_support::TempDir dir;
    Json records;
    std::string error;

    Oracle() {
        const std::string dxf = DxfFile(), json = dir.File("exploded.json");
        test_support::CommandRun run = test_support::RunCommand(
            "/usr/bin/python3 " + test_support::ShellQuote(EXPLODED_ORACLE_SCRIPT) + " " +
            test_support::ShellQuote(dxf) + " " + test_support::ShellQuote(json) + " 2>&1");
        if (run.status != 0) {
            error = "the oracle failed: " + run.output;
            return;
        }
        records =
            Json::Parse(test_support::RunCommand("cat " + test_support::ShellQuote(json)).output);
        if (records.size() == 0) error = "no records";
    }
    std::string DxfFile() const { return dir.File("exploded.dxf"); }
};

const Oracle& TheOracle() {
    static const Oracle oracle;
    return oracle;
}

class EntityReaderExplodedTest : public tessimo_test::DrawingTest {
protected:
    // Each hatch and multiline of the drawing (in the order of the records)
    // gives the record's lines.
    void CheckLines(const Json& records) {
        std::vector<AcDbObjectId> ids = ModelSpaceIds();
        ASSERT_EQ(records.size(), ids.size()) << "every entity read";
        for (size_t i = 0; i < ids.size(); ++i) {
            const Json& rec = records[i];
            SCOPED_TRACE(rec["type"].str + " #" + std::to_string(i));
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(entity, ids[i], AcDb::kForRead));
            ON_ClassArray<ON_LineCurve> lines;
            const bool hatch = rec["type"].str == "HATCH";
            GeometryExchange::s_strError = L"earlier";
            int rc = hatch ? EntityReader::ReadHatch(entity, lines)
                           : EntityReader::ReadMline(entity, lines);
            const bool solid = hatch && AcDbHatch::cast(entity)->isSolidFill();
            tessimo_test::CloseOrDelete(entity);
            if (solid) {  // refuses to explode; the text stays
                EXPECT_EQ(0, rc);
                EXPECT_EQ(CString(L"earlier"), GeometryExchange::s_strError);
                EXPECT_EQ(0, lines.Count());
                continue;
            }
            ASSERT_EQ(1, rc);
            const Json& want = rec["lines"];
            ASSERT_GT(want.size(), 0u);
            EXPECT_EQ(static_cast<int>(want.size()), lines.Count());
            const double tol = (rec["exact"].b ? kTol : kBezierTol) * rec["size"].number;
            std::vector<bool> used(lines.Count(), false);
            for (size_t k = 0; k < want.size(); ++k) {
                const ON_3dPoint a = P(want[k], 0), b = P(want[k], 3);
                int found = -1;
                // ezdxf gives a continuous pattern line from its lower x on.
                for (int m = 0; m < lines.Count() && found < 0; ++m) {
                    const ON_3dPoint s0 = lines[m].PointAtStart(), s1 = lines[m].PointAtEnd();
                    if (!used[m] && ((s0.DistanceTo(a) <= tol && s1.DistanceTo(b) <= tol) ||
                                     (s0.DistanceTo(b) <= tol && s1.DistanceTo(a) <= tol)))
                        found = m;
                }
                EXPECT_GE(found, 0)
                    << "ezdxf's line " << k << " from (" << a.x << ", " << a.y << ", " << a.z
                    << ") to (" << b.x << ", " << b.y << ", " << b.z << ")";
                if (found >= 0) used[found] = true;
            }
            // Where ezdxf approximates an arc, our ends lie on the arc itself.
            for (const Json& arc : rec["arcs"].items) {
                const ON_3dPoint c(arc[0].number, arc[1].number, 0.0);
                for (int m = 0; m < lines.Count(); ++m) {
                    for (const ON_3dPoint& p : {lines[m].PointAtStart(), lines[m].PointAtEnd()}) {
                        double d = std::fabs(p.DistanceTo(c) - arc[2].number);
                        double angle = std::atan2(p.y - c.y, p.x - c.x) * 180.0 / M_PI;
                        bool within = angle > arc[3].number + 1e-6 && angle < arc[4].number - 1e-6;
                        if (within && d < kBezierTol * rec["size"].number) {
                            EXPECT_LE(d, kTol * rec["size"].number)
                                << "an end near the arc is on it";
                        }
                    }
                }
            }
        }
    }
};

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Every line of ezdxf's is one of ours, and there are as many: in ezdxf's
// drawing, and again in the drawing that the host saves of it, which
// ezdxf's audit passes without an error.
TEST_F(EntityReaderExplodedTest, HatchesAndMultilinesGiveEzdxfsLines) {
    const Oracle& o = TheOracle();
    ASSERT_TRUE(o.error.empty()) << o.error;
    std::wstring error;
    ASSERT_EQ(Acad::eOk, dxf::ReadDxf(Db(), Wide(o.DxfFile()), &error));
    const std::string saved = o.dir.File("saved.dxf");
    ASSERT_EQ(Acad::eOk, dxf::WriteDxf(Db(), Wide(saved), &error));
    test_support::CommandRun audit =
        test_support::RunCommand("/usr/bin/python3 " + test_support::ShellQuote(DXF_CHECKER) + " " +
                                 test_support::ShellQuote(saved));
    EXPECT_EQ(0, audit.status) << audit.output;
    EXPECT_EQ(0u, Json::Parse(audit.output)["audit_errors"].size()) << audit.output;
    CheckLines(o.records);
}

TEST_F(EntityReaderExplodedTest, TheHostsSavedDrawingGivesTheSameLines) {
    const Oracle& o = TheOracle();
    ASSERT_TRUE(o.error.empty()) << o.error;
    std::wstring error;
    {
        AcDbDatabase first;
        ASSERT_EQ(Acad::eOk, dxf::ReadDxf(&first, Wide(o.DxfFile()), &error));
        ASSERT_EQ(Acad::eOk, dxf::WriteDxf(&first, Wide(o.dir.File("again.dxf")), &error));
    }
    ASSERT_EQ(Acad::eOk, dxf::ReadDxf(Db(), Wide(o.dir.File("again.dxf")), &error));
    CheckLines(o.records);
}

// A multiline with round caps and inner arcs: its arcs are skipped, its
// lines appended after the line already in the list, each piece freed
// (the sanitizer build holds that).
TEST_F(EntityReaderExplodedTest, PiecesThatAreNoLinesAreSkipped) {
    AcDbMline mline;
    AcDbMlineStyleValues style;
    style.elements = {
        {1.0, 1, L"BYLAYER"}, {0.5, 2, L"BYLAYER"}, {-0.5, 3, L"BYLAYER"}, {-1.0, 4, L"BYLAYER"}};
    style.startRoundCap = style.endRoundCap = style.startInnerArcs = style.endInnerArcs = true;
    ASSERT_EQ(Acad::eOk, mline.setStyleValues(style));
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)})
        ASSERT_EQ(Acad::eOk, mline.appendSeg(p));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(Acad::eOk, mline.explode(pieces));
    int arcs = 0;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        arcs += AcDbArc::cast(piece) != nullptr;
        EXPECT_GE(piece->colorIndex(), 1);  // each in its element's colour
        EXPECT_LE(piece->colorIndex(), 4);
        tessimo_test::CloseOrDelete(piece);
    }
    EXPECT_EQ(4, arcs);  // two round caps, two inner arcs

    ON_ClassArray<ON_LineCurve> lines;
    lines.Append(ON_LineCurve(ON_3dPoint(9, 9, 9), ON_3dPoint(9, 9, 10)));
    ASSERT_EQ(1, EntityReader::ReadMline(&mline, lines));
    ASSERT_EQ(1 + 4 * 2, lines.Count());  // four elements along two segments
    EXPECT_EQ(ON_3dPoint(9, 9, 9), lines[0].PointAtStart());
    // Top justification: the element of offset 1 runs along the path, the
    // one of -1 two units to its right, mitered at the corner (4, 0).
    EXPECT_LT(lines[1].PointAtStart().DistanceTo(ON_3dPoint(0, 0, 0)), 1e-12);
    EXPECT_LT(lines[1].PointAtEnd().DistanceTo(ON_3dPoint(4, 0, 0)), 1e-12);
    EXPECT_LT(lines[4].PointAtStart().DistanceTo(ON_3dPoint(0, -2, 0)), 1e-12);
    EXPECT_LT(lines[4].PointAtEnd().DistanceTo(ON_3dPoint(6, -2, 0)), 1e-12);
    EXPECT_LT(lines[8].PointAtEnd().DistanceTo(ON_3dPoint(6, 3, 0)), 1e-12);
}

// A multiline of one vertex and a hatch without a boundary have no pieces:
// 1 and no lines. An entity whose explode fails gives 0; only ReadMline
// writes its text.
TEST_F(EntityReaderExplodedTest, NoPiecesAndFailedExplodes) {
    AcDbMline mline;
    ASSERT_EQ(Acad::eOk, mline.appendSeg(AcGePoint3d(1, 2, 3)));
    AcDbHatch hatch;
    AcDbHatch::PatternLine line;
    line.offsetY = 1.0;
    ASSERT_EQ(Acad::eOk, hatch.setPatternDefinitions({line}));
    ON_ClassArray<ON_LineCurve> lines;
    EXPECT_EQ(1, EntityReader::ReadMline(&mline, lines));
    EXPECT_EQ(1, EntityReader::ReadHatch(&hatch, lines));
    EXPECT_EQ(0, lines.Count());

    AcDbText text(AcGePoint3d(0, 0, 0), L"no pieces");  // does not explode
    GeometryExchange::s_strError = L"earlier";
    EXPECT_EQ(0, EntityReader::ReadHatch(&text, lines));
    EXPECT_EQ(CString(L"earlier"), GeometryExchange::s_strError);
    EXPECT_EQ(0, EntityReader::ReadMline(&text, lines));
    EXPECT_EQ(CString(L"Unable to explode MLINE object"), GeometryExchange::s_strError);
    EXPECT_EQ(0, lines.Count());

    // A solid fill does not explode.
    AcDbVoidPtrArray pieces;
    AcDbHatch solid;
    ASSERT_EQ(Acad::eOk, solid.setSolidFill(true));
    EXPECT_EQ(Acad::eNotApplicable, solid.explode(pieces));

    // Parallel lines closer than the host takes: refused, nothing made.
    ASSERT_EQ(Acad::eOk, hatch.appendLoop(AcDbHatch::kExternal,
                                          {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(0, 1)},
                                          AcGeDoubleArray()));
    line.offsetY = 1e-12;
    ASSERT_EQ(Acad::eOk, hatch.setPatternDefinitions({line}));
    EXPECT_EQ(Acad::eInvalidInput, hatch.explode(pieces));
    // Or lines enough for more pieces than the host makes of one hatch.
    line.offsetY = 5e-8;
    ASSERT_EQ(Acad::eOk, hatch.setPatternDefinitions({line}));
    EXPECT_EQ(Acad::eInvalidInput, hatch.explode(pieces));
    EXPECT_EQ(0, pieces.length());
    EXPECT_EQ(0, EntityReader::ReadHatch(&hatch, lines));
}

}  // namespace
