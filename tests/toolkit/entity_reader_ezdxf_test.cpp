// The entity readers against an outside oracle: ezdxf writes a drawing of
// every kind they read (tilted normals, negative bulges, open and closed,
// elevations, rational splines) and computes, with its own tools, where each
// entity lies; the host reads the file and each entity is read into
// openNURBS; points on every result must lie within 1e-9 of the entity's
// size of ezdxf's (meshes, which keep single precision, within 1e-6).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dxf/dxf_file.h"
#include "host/dxf_json.h"
#include "support/drawing_test.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "toolkit/database_utils.h"
#include "toolkit/entity_reader.h"

namespace {

using dxf_test::Json;

constexpr double kTol = 1e-9;
constexpr double kMeshTol = 1e-6;

ON_3dPoint P(const Json& j) { return ON_3dPoint(j[0].number, j[1].number, j[2].number); }
ON_3dPoint P(const AcGePoint3d& p) { return ON_3dPoint(p.x, p.y, p.z); }

// Within tol times the record's size.
::testing::AssertionResult Near(const ON_3dPoint& got, const ON_3dPoint& want, const Json& rec,
                                double tol = kTol) {
    double d = got.DistanceTo(want);
    if (d <= tol * rec["size"].number) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.z << ") is " << d << " from (" << want.x
           << ", " << want.y << ", " << want.z << ")";
}

// The drawing and the records, made once for all tests.
struct Oracle {
    test_support::TempDir dir;
    Json records;
    std::string error;

    Oracle() {
        const std::string dxf = dir.File("readers.dxf"), json = dir.File("readers.json");
        test_support::CommandRun run = test_support::RunCommand(
            "/usr/bin/python3 " + test_support::ShellQuote(READER_ORACLE_SCRIPT) + " " +
            test_support::ShellQuote(dxf) + " " + test_support::ShellQuote(json) + " 2>&1");
        if (run.status != 0) {
            error = "the oracle failed: " + run.output;
            return;
        }
        test_support::CommandRun cat =
            test_support::RunCommand("cat " + test_support::ShellQuote(json));
        records = Json::Parse(cat.output);
        if (records.size() == 0) error = "no records";
    }
    std::string DxfFile() const { return dir.File("readers.dxf"); }
};

const Oracle& TheOracle() {
    static const Oracle oracle;
    return oracle;
}

class EntityReaderEzdxfTest : public tessimo_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        const Oracle& o = TheOracle();
        ASSERT_TRUE(o.error.empty()) << o.error;
        std::wstring error;
        const std::string file = o.DxfFile();
        ASSERT_EQ(Acad::eOk, dxf::ReadDxf(Db(), std::wstring(file.begin(), file.end()), &error));
        ids_ = ModelSpaceIds();
        // Circles, arcs and splines are read as well (their readers' tests
        // are elsewhere).
        for (const Json& rec : o.records.items) records_.push_back(&rec);
        ASSERT_EQ(records_.size(), ids_.size()) << "every entity of the drawing read";
    }

    // Calls check(entity, record) for each entity whose record is of the
    // type, the entity open for read; at least one must be there.
    void ForEach(const std::string& type,
                 const std::function<void(AcDbEntity*, const Json&)>& check) {
        int seen = 0;
        for (size_t i = 0; i < ids_.size(); ++i) {
            const Json& rec = *records_[i];
            if (rec["type"].str != type) continue;
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(entity, ids_[i], AcDb::kForRead));
            SCOPED_TRACE(type + " #" + std::to_string(i));
            check(entity, rec);
            entity->close();
            ++seen;
        }
        EXPECT_GT(seen, 0) << type;
    }

    std::vector<AcDbObjectId> ids_;
    std::vector<const Json*> records_;
};

// Line curves run from the start to the end, parameterised by length
// (rays: one unit along the direction; construction lines: two units
// against it, centred on the base point); a point is the position.
TEST_F(EntityReaderEzdxfTest, PointsLinesRaysAndConstructionLines) {
    auto check = [](const ON_LineCurve& c, const Json& rec) {
        EXPECT_TRUE(Near(c.PointAtStart(), P(rec["from"]), rec));
        EXPECT_TRUE(Near(c.PointAtEnd(), P(rec["to"]), rec));
        double length = P(rec["from"]).DistanceTo(P(rec["to"]));
        EXPECT_NEAR(length > 1e-12 ? length : 1.0, c.Domain().Length(), kTol);
        EXPECT_TRUE(Near(c.PointAt(c.Domain().ParameterAt(0.25)),
                         P(rec["from"]) + (P(rec["to"]) - P(rec["from"])) * 0.25, rec));
    };
    ForEach("LINE", [&](AcDbEntity* e, const Json& rec) {
        ON_LineCurve c;
        EXPECT_EQ(1, EntityReader::ReadLine(AcDbLine::cast(e), c));
        check(c, rec);
    });
    ForEach("RAY", [&](AcDbEntity* e, const Json& rec) {
        ON_LineCurve c;
        EXPECT_EQ(1, EntityReader::ReadRay(AcDbRay::cast(e), c));
        check(c, rec);
    });
    ForEach("XLINE", [&](AcDbEntity* e, const Json& rec) {
        ON_LineCurve c;
        EXPECT_EQ(1, EntityReader::ReadXline(AcDbXline::cast(e), c));
        check(c, rec);
    });
    ForEach("POINT", [&](AcDbEntity* e, const Json& rec) {
        ON_Point p;
        EXPECT_EQ(1, EntityReader::ReadPoint(AcDbPoint::cast(e), p));
        EXPECT_TRUE(Near(p.point, P(rec["at"]), rec));
    });
}

// Every point of the NURBS curve lies on ezdxf's ellipse, within its arc;
// the curve starts and ends where ezdxf's does. The stand-in ellipse's own
// queries agree with ezdxf's parameters.
TEST_F(EntityReaderEzdxfTest, EllipsesWholeOrExactlyTheirArc) {
    ForEach("ELLIPSE", [](AcDbEntity* e, const Json& rec) {
        auto* ellipse = AcDbEllipse::cast(e);
        ON_NurbsCurve c;
        EXPECT_EQ(1, EntityReader::ReadEllipse(ellipse, c));
        ASSERT_TRUE(c.IsValid());
        EXPECT_TRUE(c.IsRational());
        EXPECT_EQ(3, c.Order());
        const ON_3dPoint center = P(rec["center"]);
        const ON_3dVector major = P(rec["major"]) - ON_3dPoint(0, 0, 0);
        const ON_3dVector minor = P(rec["minor"]) - ON_3dPoint(0, 0, 0);
        const double start = rec["start_param"].number, end = rec["end_param"].number;
        double span = std::fmod(end - start + 4 * ON_PI, 2 * ON_PI);
        if (rec["closed"].b) {
            span = 2 * ON_PI;
            EXPECT_EQ(9, c.CVCount());
            EXPECT_NEAR(0.0, c.Domain()[0], kTol);
            EXPECT_NEAR(2 * ON_PI, c.Domain()[1], kTol);
            EXPECT_TRUE(Near(c.PointAt(ON_PI / 2), center + minor, rec));
        }
        EXPECT_EQ(rec["closed"].b, ellipse->isClosed());
        EXPECT_TRUE(Near(c.PointAtStart(), P(rec["start"]), rec));
        EXPECT_TRUE(Near(c.PointAtEnd(), P(rec["end"]), rec));
        for (int k = 0; k <= 64; ++k) {
            ON_3dPoint p = c.PointAt(c.Domain().ParameterAt(k / 64.0));
            ON_3dVector d = p - center;
            double t = std::atan2(d * minor / (minor * minor), d * major / (major * major));
            EXPECT_TRUE(Near(p, center + major * std::cos(t) + minor * std::sin(t), rec)) << k;
            double into = std::fmod(t - start + 4 * ON_PI, 2 * ON_PI);
            if (into > span + kTol) into -= 2 * ON_PI;  // just before the start
            EXPECT_GE(into, -kTol) << k;
            EXPECT_LE(into, span + kTol) << k;
        }
        // The entity's parameters are ezdxf's.
        double s = 0, en = 0;
        ASSERT_EQ(Acad::eOk, ellipse->getStartParam(s));
        ASSERT_EQ(Acad::eOk, ellipse->getEndParam(en));
        EXPECT_NEAR(span, en - s, kTol);
        for (int k = 0; k <= 4; ++k) {
            double t = s + (en - s) * k / 4;
            AcGePoint3d at;
            ASSERT_EQ(Acad::eOk, ellipse->getPointAtParam(t, at));
            EXPECT_TRUE(Near(P(at), center + major * std::cos(t) + minor * std::sin(t), rec));
        }
    });
}

// The polyline's points as read (the first repeated when closed) are
// ezdxf's; each segment's curve starts, passes its middle and ends where
// ezdxf's virtual line or arc does; the entity's own curve queries agree.
void CheckSegments(const AcDbCurve* curve, const ON_PolyCurve* read, const Json& rec) {
    const Json& segs = rec["segments"];
    if (read) {
        ASSERT_EQ(static_cast<int>(segs.size()), read->Count());
    }
    double total = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        const Json& s = segs[i];
        SCOPED_TRACE("segment " + std::to_string(i));
        total += s["length"].number;
        if (read) {
            const ON_Curve* seg = read->SegmentCurve(static_cast<int>(i));
            bool arc = s["type"].str == "arc";
            EXPECT_EQ(arc, dynamic_cast<const ON_ArcCurve*>(seg) != nullptr);
            EXPECT_TRUE(Near(seg->PointAtStart(), P(s["start"]), rec));
            EXPECT_TRUE(Near(seg->PointAtEnd(), P(s["end"]), rec));
            EXPECT_TRUE(Near(seg->PointAt(seg->Domain().Mid()), P(s["mid"]), rec));
            if (auto* a = dynamic_cast<const ON_ArcCurve*>(seg)) {
                EXPECT_NEAR(s["radius"].number, a->Radius(), kTol * rec["size"].number);
                EXPECT_TRUE(Near(a->m_arc.Center(), P(s["center"]), rec));
            }
        }
        AcGePoint3d at;
        ASSERT_EQ(Acad::eOk, curve->getPointAtParam(i + 0.5, at));
        EXPECT_TRUE(Near(P(at), P(s["mid"]), rec));
        double param = 0;
        ASSERT_EQ(Acad::eOk, curve->getParamAtPoint(at, param));
        EXPECT_NEAR(i + 0.5, param, 1e-6);
    }
    double end = 0, length = 0;
    ASSERT_EQ(Acad::eOk, curve->getEndParam(end));
    ASSERT_EQ(Acad::eOk, curve->getDistAtParam(end, length));
    EXPECT_NEAR(total, length, kTol * rec["size"].number);
}

void CheckPoints(const ON_PolylineCurve& c, const Json& rec) {
    const Json& pts = rec["points"];
    const size_t n = pts.size() + (rec["closed"].b ? 1 : 0);
    ASSERT_EQ(static_cast<int>(n), c.PointCount());
    for (size_t i = 0; i < n; ++i)
        EXPECT_TRUE(Near(c.PointAt(static_cast<double>(i)), P(pts[i % pts.size()]), rec)) << i;
}

TEST_F(EntityReaderEzdxfTest, LightweightPolylinesByVerticesAndBySegments) {
    ForEach("LWPOLYLINE", [](AcDbEntity* e, const Json& rec) {
        auto* pl = AcDbPolyline::cast(e);
        ON_PolylineCurve vertices;
        EXPECT_EQ(1, EntityReader::ReadPolyline(pl, vertices));
        CheckPoints(vertices, rec);
        ON_PolyCurve segments;
        EXPECT_EQ(1, EntityReader::ReadPolylineSegments(pl, segments));
        CheckSegments(pl, &segments, rec);
    });
}

TEST_F(EntityReaderEzdxfTest, TwoAndThreeDimensionalPolylines) {
    ForEach("POLYLINE2D", [](AcDbEntity* e, const Json& rec) {
        auto* pl = AcDb2dPolyline::cast(e);
        ON_PolylineCurve c;
        EXPECT_EQ(1, EntityReader::Read2dPolyline(pl, c));
        CheckPoints(c, rec);  // plane x and y, elevation as z
        CheckSegments(pl, nullptr, rec);
    });
    ForEach("POLYLINE3D", [](AcDbEntity* e, const Json& rec) {
        ON_PolylineCurve c;
        EXPECT_EQ(1, EntityReader::Read3dPolyline(AcDb3dPolyline::cast(e), c));
        CheckPoints(c, rec);
    });
}

// Smoothed polylines and meshes read as they are drawn: through the fit
// vertices ezdxf computed, the spline frame's control vertices passed over;
// the surface-fit mesh on its density grid of fit vertices, the same way by
// the mesh reader and by the copy into a polyface mesh.
TEST_F(EntityReaderEzdxfTest, SmoothedPolylinesAndMeshesAsDrawn) {
    ForEach("POLYLINE2D_FIT", [](AcDbEntity* e, const Json& rec) {
        auto* pl = AcDb2dPolyline::cast(e);
        EXPECT_EQ(pl->polyType(), AcDb::k2dCubicSplinePoly);
        ON_PolylineCurve c;
        EXPECT_EQ(1, EntityReader::Read2dPolyline(pl, c));
        CheckPoints(c, rec);
    });
    ForEach("POLYLINE3D_FIT", [](AcDbEntity* e, const Json& rec) {
        auto* pl = AcDb3dPolyline::cast(e);
        EXPECT_EQ(pl->polyType(), AcDb::k3dCubicSplinePoly);
        ON_PolylineCurve c;
        EXPECT_EQ(1, EntityReader::Read3dPolyline(pl, c));
        CheckPoints(c, rec);
    });
    ForEach("POLYMESH_FIT", [](AcDbEntity* e, const Json& rec) {
        auto* source = AcDbPolygonMesh::cast(e);
        EXPECT_EQ(source->polyMeshType(), AcDb::kCubicSurfaceMesh);
        const int rows = static_cast<int>(rec["rows"].number);
        const int columns = static_cast<int>(rec["columns"].number);
        const Json& pts = rec["points"];
        auto grid = [&](int m, int n) { return P(pts[static_cast<size_t>(m * columns + n)]); };
        ON_Mesh mesh;
        ASSERT_EQ(1, EntityReader::ReadPolygonMesh(source, mesh));
        ASSERT_EQ(mesh.FaceCount(), (rows - 1) * (columns - 1));
        for (int f = 0; f < mesh.FaceCount(); ++f) {
            const int m = f / (columns - 1), n = f % (columns - 1);
            const ON_3dPoint want[4] = {grid(m, n), grid(m, n + 1), grid(m + 1, n + 1),
                                        grid(m + 1, n)};
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(Near(ON_3dPoint(mesh.m_V[mesh.m_F[f].vi[k]]), want[k], rec, 1e-6))
                    << "face " << f << " corner " << k;
        }
        // The polyface copy numbers the same grid.
        auto* target = new AcDbPolyFaceMesh();
        ASSERT_EQ(1, DatabaseUtils::PolygonMeshToPolyFaceMesh(source, target));
        EXPECT_EQ(target->numVertices(), rows * columns);
        EXPECT_EQ(target->numFaces(), (rows - 1) * (columns - 1));
        std::unique_ptr<AcDbObjectIterator> it(target->vertexIterator());
        for (int i = 0; i < rows * columns && !it->done(); ++i, it->step()) {
            auto* v = AcDbPolyFaceMeshVertex::cast(it->entity());
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(Near(ON_3dPoint(v->position().x, v->position().y, v->position().z),
                             P(pts[static_cast<size_t>(i)]), rec))
                << i;
        }
        delete target;  // never entered the drawing
    });
}

// A mesh of one face on the corners in outline order; the solid's surface
// has them at its corners (0,0), (1,0), (1,1), (0,1).
TEST_F(EntityReaderEzdxfTest, FacesAndSolidsAsMeshesAndSurfaces) {
    auto checkMesh = [](const ON_Mesh& mesh, const std::vector<ON_3dPoint>& outline,
                        const Json& rec) {
        ASSERT_EQ(1, mesh.FaceCount());
        const ON_MeshFace& f = mesh.m_F[0];
        EXPECT_EQ(outline.size() == 3, f.IsTriangle());
        for (size_t k = 0; k < outline.size(); ++k)
            EXPECT_TRUE(Near(ON_3dPoint(mesh.m_V[f.vi[k]]), outline[k], rec, kMeshTol)) << k;
    };
    ForEach("3DFACE", [&](AcDbEntity* e, const Json& rec) {
        std::vector<ON_3dPoint> outline;
        for (size_t k = 0; k < 4; ++k) outline.push_back(P(rec["corners"][k]));
        if (outline[2].DistanceTo(outline[3]) == 0) outline.pop_back();
        ON_Mesh mesh;
        EXPECT_EQ(1, EntityReader::ReadFace(AcDbFace::cast(e), mesh));
        checkMesh(mesh, outline, rec);
    });
    ForEach("SOLID", [&](AcDbEntity* e, const Json& rec) {
        auto* solid = AcDbSolid::cast(e);
        std::vector<ON_3dPoint> outline;
        for (const Json& p : rec["outline"].items) outline.push_back(P(p));
        ON_Mesh mesh;
        EXPECT_EQ(1, EntityReader::ReadSolidMesh(solid, mesh));
        checkMesh(mesh, outline, rec);
        ON_NurbsSurface surface;
        EXPECT_EQ(1, EntityReader::ReadSolidSurface(solid, surface));
        const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (size_t k = 0; k < 4; ++k) {
            const ON_3dPoint& want = outline[k < outline.size() ? k : 2];
            EXPECT_TRUE(Near(surface.PointAt(uv[k][0], uv[k][1]), want, rec)) << k;
        }
    });
}

// A circle reads as the whole circle about ezdxf's centre in the plane of
// its normal (domain [0, circumference]); an arc from ezdxf's start point
// through its middle to its end point.
TEST_F(EntityReaderEzdxfTest, CirclesAndArcs) {
    auto onCircle = [](const ON_ArcCurve& c, const Json& rec) {
        const ON_3dPoint center = P(rec["center"]);
        const ON_3dVector normal = P(rec["normal"]) - ON_3dPoint(0, 0, 0);
        EXPECT_NEAR(rec["radius"].number, c.Radius(), kTol * rec["size"].number);
        for (int k = 0; k <= 16; ++k) {
            ON_3dPoint p = c.PointAt(c.Domain().ParameterAt(k / 16.0));
            EXPECT_NEAR(rec["radius"].number, p.DistanceTo(center), kTol * rec["size"].number);
            EXPECT_NEAR(0.0, (p - center) * normal, kTol * rec["size"].number);
        }
    };
    ForEach("CIRCLE", [&](AcDbEntity* e, const Json& rec) {
        ON_ArcCurve c;
        EXPECT_EQ(1, EntityReader::ReadCircle(AcDbCircle::cast(e), c));
        EXPECT_TRUE(c.IsCircle());
        EXPECT_NEAR(2 * ON_PI * rec["radius"].number, c.Domain().Length(), kTol);
        onCircle(c, rec);
    });
    ForEach("ARC", [&](AcDbEntity* e, const Json& rec) {
        ON_ArcCurve c;
        EXPECT_EQ(1, EntityReader::ReadArc(AcDbArc::cast(e), c));
        EXPECT_TRUE(Near(c.PointAtStart(), P(rec["start"]), rec));
        EXPECT_TRUE(Near(c.PointAt(c.Domain().Mid()), P(rec["mid"]), rec));
        EXPECT_TRUE(Near(c.PointAtEnd(), P(rec["end"]), rec));
        onCircle(c, rec);
    });
}

// The NURBS curve is ezdxf's B-spline, weights and all: the same points at
// the same parameters. A closed periodic spline, which the host holds in
// its periodic form, is read as the same (periodic) curve.
TEST_F(EntityReaderEzdxfTest, SplinesWithTheirWeights) {
    ForEach("SPLINE", [](AcDbEntity* e, const Json& rec) {
        ON_NurbsCurve c;
        EXPECT_EQ(rec["periodic"].b, AcDbSpline::cast(e)->isPeriodic());
        EXPECT_EQ(1, EntityReader::ReadSpline(AcDbSpline::cast(e), c));
        ASSERT_TRUE(c.IsValid());
        EXPECT_EQ(rec["rational"].b, c.IsRational());
        EXPECT_EQ(rec["periodic"].b, c.IsPeriodic());
        const Json& params = rec["params"];
        for (size_t i = 0; i < params.size(); ++i)
            EXPECT_TRUE(Near(c.PointAt(params[i].number), P(rec["points"][i]), rec)) << i;
    });
}

}  // namespace
