// 3D solids, bodies and regions read through their exploded pieces, against
// ezdxf: ezdxf builds ACIS bodies and writes them in an R2000 drawing, the
// host reads it and every entity is read into openNURBS, which must give
// the edges of every face that ezdxf's own ACIS loader finds, face by face
// in loop order. Solids that the host writes are read back by ezdxf's ACIS
// loader with their faces, and the saved drawing passes ezdxf's audit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/body.h"
#include "dxf/dxf_file.h"
#include "host/dxf_json.h"
#include "support/close_or_delete.h"
#include "support/drawing_test.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "toolkit/entity_reader.h"

namespace {

using dxf_test::Json;
using test_support::ShellQuote;

constexpr double kTol = 1e-9;

ON_3dPoint P(const Json& j) { return ON_3dPoint(j[0].number, j[1].number, j[2].number); }
ON_3dPoint P(acis::Vec3 v) { return ON_3dPoint(v.x, v.y, v.z); }

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Runs the oracle script with the arguments; its JSON when it writes one.
Json Oracle(const std::string& args, const std::string& json = "") {
    test_support::CommandRun run = test_support::RunCommand(
        "/usr/bin/python3 " + ShellQuote(SOLIDS_ORACLE_SCRIPT) + " " + args + " 2>&1");
    EXPECT_EQ(0, run.status) << run.output;
    if (json.empty()) return Json();
    return Json::Parse(test_support::RunCommand("cat " + ShellQuote(json)).output);
}

class SolidReaderTest : public tessimo_test::DrawingTest {
protected:
    // Reads the entity into a new object list; every object must be a line.
    std::vector<ON_LineCurve*> ReadLines(AcDbObjectId id, int* result) {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbEntity(entity, id, AcDb::kForRead));
        ON_ClassArray<ON_InstanceDefinition> definitions;
        *result = EntityReader::ReadEntity(entity, objects_, definitions);
        tessimo_test::CloseOrDelete(entity);
        std::vector<ON_LineCurve*> lines;
        for (int i = 0; i < objects_.Count(); ++i) {
            auto* line = dynamic_cast<ON_LineCurve*>(objects_[i]);
            EXPECT_NE(nullptr, line) << "object " << i << " is no line";
            if (line) lines.push_back(line);
        }
        return lines;
    }
    void TearDown() override {
        for (int i = 0; i < objects_.Count(); ++i) delete objects_[i];
        objects_.Empty();
        DrawingTest::TearDown();
    }

    ON_SimpleArray<ON_Object*> objects_;
    test_support::TempDir dir_;
};

// Each face explodes into a region and each region into its lines, in
// ezdxf's face order and loop order: a box, a seven-sided prism, an open
// box (a body) and a tilted quadrilateral (a region).
TEST_F(SolidReaderTest, EzdxfSolidsGiveTheEdgesOfEveryFace) {
    const std::string dxf = dir_.File("solids.dxf"), json = dir_.File("solids.json");
    Json rec = Oracle("make " + ShellQuote(dxf) + " " + ShellQuote(json), json);
    ASSERT_EQ(4u, rec["entities"].size());
    std::wstring error;
    ASSERT_EQ(Acad::eOk, dxf::ReadDxf(Db(), Wide(dxf), &error))
        << std::string(error.begin(), error.end());
    const std::vector<AcDbObjectId> ids = ModelSpaceIds();
    ASSERT_EQ(4u, ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
        const Json& faces = rec["entities"][k]["faces"];
        SCOPED_TRACE(rec["entities"][k]["type"].str + " #" + std::to_string(k));
        for (int i = 0; i < objects_.Count(); ++i) delete objects_[i];
        objects_.Empty();
        int result = 0;
        std::vector<ON_LineCurve*> lines = ReadLines(ids[k], &result);
        EXPECT_EQ(1, result);
        size_t n = 0;
        for (const Json& face : faces.items) {
            for (size_t i = 0; i < face.size(); ++i, ++n) {
                ASSERT_LT(n, lines.size());
                EXPECT_LE(lines[n]->PointAtStart().DistanceTo(P(face[i])), kTol) << "line " << n;
                EXPECT_LE(lines[n]->PointAtEnd().DistanceTo(P(face[(i + 1) % face.size()])), kTol)
                    << "line " << n;
            }
        }
        EXPECT_EQ(n, lines.size());
    }
}

// What the host writes: a box, a wedge and a prism extruded from a region
// of lines, all moved off the origin; ezdxf's loader finds the same faces
// with the same corners in the same order, and its audit no error.
TEST_F(SolidReaderTest, SolidsTheHostWritesReadInEzdxfWithTheirFaces) {
    std::vector<AcDbEntity*> made;
    auto* box = new AcDb3dSolid();
    ASSERT_EQ(Acad::eOk, box->createBox(2, 4, 6));
    ASSERT_EQ(Acad::eOk, box->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))));
    made.push_back(box);
    auto* wedge = new AcDb3dSolid();
    ASSERT_EQ(Acad::eOk, wedge->createWedge(3, 2, 1));
    ASSERT_EQ(Acad::eOk, wedge->transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 1, 1))));
    made.push_back(wedge);
    AcGePoint3d tri[] = {AcGePoint3d(0, 0, 1), AcGePoint3d(4, 0, 1), AcGePoint3d(1, 3, 1)};
    AcDbVoidPtrArray curves, regions;
    for (int i = 0; i < 3; ++i) curves.append(new AcDbLine(tri[i], tri[(i + 1) % 3]));
    ASSERT_EQ(Acad::eOk, AcDbRegion::createFromCurves(curves, regions));
    for (int i = 0; i < 3; ++i) delete static_cast<AcDbEntity*>(curves[i]);
    ASSERT_EQ(1, regions.length());
    auto* region = static_cast<AcDbRegion*>(regions[0]);
    auto* prism = new AcDb3dSolid();
    ASSERT_EQ(Acad::eOk, prism->extrude(region, -2.5));
    tessimo_test::CloseOrDelete(region);
    made.push_back(prism);

    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, Db()->getSymbolTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
    tessimo_test::CloseOrDelete(table);
    std::vector<std::vector<std::vector<ON_3dPoint>>> expected;
    for (AcDbEntity* e : made) {
        const acis::Body& body = static_cast<AcDb3dSolid*>(e)->acisBody();
        std::vector<std::vector<ON_3dPoint>> faces;
        for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
            faces.emplace_back();
            const auto loops = body.faceBoundary(f);
            for (const acis::Segment& s : loops[0]) faces.back().push_back(P(s.start));
        }
        expected.push_back(faces);
        ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(e));
        tessimo_test::CloseOrDelete(e);
    }
    tessimo_test::CloseOrDelete(space);

    const std::string dxf = dir_.File("host.dxf"), json = dir_.File("host.json");
    std::wstring error;
    ASSERT_EQ(Acad::eOk, dxf::WriteDxf(Db(), Wide(dxf), &error));
    Json rec = Oracle("read " + ShellQuote(dxf) + " " + ShellQuote(json), json);
    EXPECT_EQ(0, rec["audit_errors"].number);
    ASSERT_EQ(expected.size(), rec["entities"].size());
    ASSERT_EQ(6u, expected[0].size());
    ASSERT_EQ(5u, expected[1].size());
    ASSERT_EQ(5u, expected[2].size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const Json& faces = rec["entities"][k]["faces"];
        ASSERT_EQ(expected[k].size(), faces.size()) << "solid " << k;
        for (size_t f = 0; f < faces.size(); ++f) {
            ASSERT_EQ(expected[k][f].size(), faces[f].size()) << "solid " << k << " face " << f;
            for (size_t i = 0; i < faces[f].size(); ++i)
                EXPECT_LE(expected[k][f][i].DistanceTo(P(faces[f][i])), kTol)
                    << "solid " << k << " face " << f << " corner " << i;
        }
    }
    // The box's corners, worked out by hand.
    for (const Json& face : rec["entities"][0]["faces"].items) {
        for (const Json& c : face.items) {
            EXPECT_TRUE(c[0].number == 0 || c[0].number == 2);
            EXPECT_TRUE(c[1].number == 0 || c[1].number == 4);
            EXPECT_TRUE(c[2].number == 0 || c[2].number == 6);
        }
    }
}

// ACIS data with a surface the stand-in cannot represent: the entity is
// kept as read, never read as a wrong body.
TEST_F(SolidReaderTest, DataWithOtherSurfacesAreKeptAsRead) {
    const std::string dxf = dir_.File("bad.dxf");
    Oracle("bad " + ShellQuote(dxf));
    std::wstring error;
    ASSERT_EQ(Acad::eOk, dxf::ReadDxf(Db(), Wide(dxf), &error))
        << std::string(error.begin(), error.end());
    // The solid stays in the drawing as read (saved back unchanged), never
    // as a wrong body; no reader turns it into geometry.
    ASSERT_EQ(1u, ModelSpaceIds().size());
    EXPECT_EQ(std::vector<std::wstring>{L"AcDbProxyEntity"}, ModelSpaceClassNames());
}

// A drawing of AutoCAD 2018 keeps the ACIS data of its 3DSOLID outside the
// entity: the drawing opens, without the solid.
TEST_F(SolidReaderTest, SolidsWithoutDataInTheEntityAreNotRead) {
    const std::string dxf = dir_.File("sab.dxf");
    Oracle("sab " + ShellQuote(dxf));
    std::wstring error;
    EXPECT_EQ(Acad::eOk, dxf::ReadDxf(Db(), Wide(dxf), &error))
        << std::string(error.begin(), error.end());
    EXPECT_EQ(0u, ModelSpaceIds().size());
}

}  // namespace
