// The entity readers on entities built by hand: the cases their contract
// names, and the mended ones (a rational spline keeps its weights, an open
// ellipse is exactly its arc, closed polylines without vertices and
// vertices that do not open).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

#include <dbhatch.h>
#include <dbmline.h>

#include "support/drawing_test.h"
#include "toolkit/database_utils.h"
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

namespace {

constexpr double kTol = 1e-12;

void ExpectPoint(const ON_3dPoint& want, const ON_3dPoint& got, double tol = kTol) {
    EXPECT_LE(want.DistanceTo(got), tol)
        << "(" << got.x << ", " << got.y << ", " << got.z << ") for (" << want.x << ", " << want.y
        << ", " << want.z << ")";
}

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points) array.append(p);
    return array;
}

class EntityReaderTest : public tessimo_test::DrawingTest {
protected:
    // Appends the entity to model space, closes it and opens it again for
    // read: the caller closes it.
    template <class T>
    T* InDrawing(T* entity) {
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, DatabaseUtils::AppendEntityAsIsWithId(entity, id));
        entity->close();
        T* read = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(read, id, AcDb::kForRead));
        return read;
    }
};

TEST_F(EntityReaderTest, LinesRaysAndConstructionLines) {
    ON_LineCurve c;
    AcDbLine zero(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(1, EntityReader::ReadLine(&zero, c));
    EXPECT_EQ(0.0, c.Domain()[0]);
    EXPECT_EQ(1.0, c.Domain()[1]);

    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(1, EntityReader::ReadRay(&ray, c));
    ExpectPoint(ON_3dPoint(1, 2, 3), c.PointAtStart());
    ExpectPoint(ON_3dPoint(2, 2, 3), c.PointAtEnd());
    EXPECT_EQ(1.0, c.Domain().Length());

    AcDbXline xline;
    xline.setBasePoint(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(1, EntityReader::ReadXline(&xline, c));
    ExpectPoint(ON_3dPoint(2, 2, 3), c.PointAtStart());
    ExpectPoint(ON_3dPoint(0, 2, 3), c.PointAtEnd());
    EXPECT_EQ(2.0, c.Domain().Length());
}

TEST_F(EntityReaderTest, CirclesAndArcs) {
    ON_ArcCurve c;
    AcDbCircle zero;  // radius 0
    EXPECT_EQ(1, EntityReader::ReadCircle(&zero, c));
    EXPECT_EQ(0.0, c.Domain()[0]);
    EXPECT_EQ(1.0, c.Domain()[1]);

    AcDbArc quarter(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0, 0.0, ON_PI / 2);
    EXPECT_EQ(1, EntityReader::ReadArc(&quarter, c));
    EXPECT_FALSE(c.IsCircle());
    ExpectPoint(ON_3dPoint(1, 0, 0), c.PointAtStart());
    ExpectPoint(ON_3dPoint(0, 1, 0), c.PointAtEnd());
    ExpectPoint(ON_3dPoint(std::sqrt(0.5), std::sqrt(0.5), 0), c.PointAt(c.Domain().Mid()));
}

TEST_F(EntityReaderTest, ClosedEllipseIsTheWholeRationalCurve) {
    AcDbEllipse ellipse(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), AcGeVector3d(2, 0, 0), 0.5);
    ON_NurbsCurve c;
    EXPECT_EQ(1, EntityReader::ReadEllipse(&ellipse, c));
    EXPECT_TRUE(c.IsRational());
    EXPECT_EQ(3, c.Order());
    ASSERT_EQ(9, c.CVCount());
    ON_3dPoint first, last;
    c.GetCV(0, first);
    c.GetCV(8, last);
    ExpectPoint(ON_3dPoint(3, 2, 3), first);
    ExpectPoint(ON_3dPoint(3, 2, 3), last);
    EXPECT_EQ(0.0, c.Domain()[0]);
    EXPECT_NEAR(2 * ON_PI, c.Domain()[1], kTol);
    ExpectPoint(ON_3dPoint(1, 3, 3), c.PointAt(ON_PI / 2));
}

// Mended: the curve covers the open ellipse's arc from its start to its
// end, not the whole ellipse; also across the major axis.
TEST_F(EntityReaderTest, OpenEllipseIsExactlyItsArc) {
    struct Case {
        double start, end;  // angles
        ON_3dPoint from, to;
    } cases[] = {
        {0.0, ON_PI / 2, ON_3dPoint(2, 0, 0), ON_3dPoint(0, 1, 0)},
        {3 * ON_PI / 2, ON_PI / 2, ON_3dPoint(0, -1, 0), ON_3dPoint(0, 1, 0)},
    };
    for (const Case& k : cases) {
        AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(2, 0, 0), 0.5,
                            k.start, k.end);
        ON_NurbsCurve c;
        EXPECT_EQ(1, EntityReader::ReadEllipse(&ellipse, c));
        ExpectPoint(k.from, c.PointAtStart());
        ExpectPoint(k.to, c.PointAtEnd());
        for (int i = 0; i <= 32; ++i) {
            ON_3dPoint p = c.PointAt(c.Domain().ParameterAt(i / 32.0));
            EXPECT_NEAR(1.0, p.x * p.x / 4 + p.y * p.y, 1e-12) << i;  // on the ellipse
            EXPECT_GE(p.x, -1e-12) << i;                              // on the arc's side
        }
    }
}

// A degenerate axis (1e-12 or less) leaves the curve as the caller gave it.
TEST_F(EntityReaderTest, DegenerateEllipseLeavesTheCurve) {
    for (double end : {2 * ON_PI, ON_PI}) {
        AcDbEllipse flat(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 1e-13,
                         0.0, end);
        ON_3dPoint pts[2] = {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1)};
        ON_NurbsCurve c;
        c.CreateClampedUniformNurbs(3, 2, 2, pts);
        EXPECT_EQ(1, EntityReader::ReadEllipse(&flat, c));
        EXPECT_FALSE(c.IsRational());
        EXPECT_EQ(2, c.CVCount());
    }
}

TEST_F(EntityReaderTest, SplineKnotsLoseTheirEnds) {
    AcGeDoubleArray knots, weights;
    for (double k : {0, 0, 0, 0, 1, 2, 2, 2, 2}) knots.append(k);
    AcDbSpline spline(3, false, false, false,
                      Points({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0), AcGePoint3d(2, 0, 1),
                              AcGePoint3d(3, 3, 0), AcGePoint3d(4, 0, 0)}),
                      knots, weights);
    ON_NurbsCurve c;
    EXPECT_EQ(1, EntityReader::ReadSpline(&spline, c));
    EXPECT_EQ(4, c.Order());
    EXPECT_EQ(5, c.CVCount());
    EXPECT_FALSE(c.IsRational());
    const double want[] = {0, 0, 0, 1, 2, 2, 2};
    ASSERT_EQ(7, c.KnotCount());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(want[i], c.Knot(i)) << i;

    // Too few control points for the order: the curve stays as it was.
    AcDbSpline null;
    ON_NurbsCurve untouched;
    EXPECT_EQ(1, EntityReader::ReadSpline(&null, untouched));
    EXPECT_EQ(0, untouched.CVCount());
}

// Mended: a quarter circle of radius 2 stored as a rational spline reads as
// that quarter circle, weights and all.
TEST_F(EntityReaderTest, RationalSplineKeepsItsWeights) {
    AcGeDoubleArray knots, weights;
    for (double k : {0, 0, 0, 1, 1, 1}) knots.append(k);
    for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
    AcDbSpline quarter(2, true, false, false,
                       Points({AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(0, 2, 0)}),
                       knots, weights);
    ON_NurbsCurve c;
    EXPECT_EQ(1, EntityReader::ReadSpline(&quarter, c));
    EXPECT_TRUE(c.IsRational());
    for (int i = 0; i <= 8; ++i)
        EXPECT_NEAR(2.0, c.PointAt(i / 8.0).DistanceTo(ON_3dPoint(0, 0, 0)), 1e-12) << i;
}

TEST_F(EntityReaderTest, LightweightPolylineByVertices) {
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(1, 0), 0.7);  // a bulge plays no part
    pl.addVertexAt(2, AcGePoint2d(1, 1));
    ON_PolylineCurve c;
    EXPECT_EQ(1, EntityReader::ReadPolyline(&pl, c));
    ASSERT_EQ(3, c.PointCount());
    ExpectPoint(ON_3dPoint(1, 0, 0), c.PointAt(1.0));
    ExpectPoint(ON_3dPoint(1, 1, 0), c.PointAt(2.0));
    pl.setClosed(true);
    EXPECT_EQ(1, EntityReader::ReadPolyline(&pl, c));
    ASSERT_EQ(4, c.PointCount());
    EXPECT_EQ(3.0, c.Domain()[1]);
    ExpectPoint(ON_3dPoint(0, 0, 0), c.PointAt(3.0));
}

TEST_F(EntityReaderTest, TwoAndThreeDimensionalPolylinesByVertices) {
    AcDb2dPolyline* pl2 = InDrawing(new AcDb2dPolyline(
        AcDb::k2dSimplePoly, Points({AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)}), 5.0));
    ON_PolylineCurve c;
    EXPECT_EQ(1, EntityReader::Read2dPolyline(pl2, c));
    ASSERT_EQ(2, c.PointCount());
    ExpectPoint(ON_3dPoint(0, 0, 5), c.PointAt(0.0));
    ExpectPoint(ON_3dPoint(3, 4, 5), c.PointAt(1.0));
    pl2->close();

    // A closed 3D polyline that ends on its start still gets it once more.
    AcDb3dPolyline* pl3 = InDrawing(new AcDb3dPolyline(
        AcDb::k3dSimplePoly,
        Points({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(0, 0, 0)}), true));
    EXPECT_EQ(1, EntityReader::Read3dPolyline(pl3, c));
    ASSERT_EQ(4, c.PointCount());
    ExpectPoint(ON_3dPoint(0, 0, 0), c.PointAt(3.0));
    pl3->close();
}

// Mended: a closed polyline without vertices reads as an empty curve, and a
// vertex that does not open (here: open for write elsewhere) is skipped.
TEST_F(EntityReaderTest, ClosedPolylinesWithoutVerticesAndVerticesThatDoNotOpen) {
    ON_PolylineCurve c;
    AcDbPolyline lw;
    lw.setClosed(true);
    EXPECT_EQ(1, EntityReader::ReadPolyline(&lw, c));
    EXPECT_EQ(0, c.PointCount());
    AcDb2dPolyline* empty2 =
        InDrawing(new AcDb2dPolyline(AcDb::k2dSimplePoly, Points({}), 0, true));
    EXPECT_EQ(1, EntityReader::Read2dPolyline(empty2, c));
    EXPECT_EQ(0, c.PointCount());
    empty2->close();
    AcDb3dPolyline* empty3 = InDrawing(new AcDb3dPolyline(AcDb::k3dSimplePoly, Points({}), true));
    EXPECT_EQ(1, EntityReader::Read3dPolyline(empty3, c));
    EXPECT_EQ(0, c.PointCount());
    empty3->close();

    AcDb3dPolyline* pl = InDrawing(new AcDb3dPolyline(
        AcDb::k3dSimplePoly,
        Points({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)}), true));
    AcDbObjectIterator* it = pl->vertexIterator();
    it->step();  // the second vertex
    AcDbObject* busy = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(busy, it->objectId(), AcDb::kForWrite));
    delete it;
    EXPECT_EQ(1, EntityReader::Read3dPolyline(pl, c));
    ASSERT_EQ(3, c.PointCount());  // the first, the third, the first again
    ExpectPoint(ON_3dPoint(1, 1, 0), c.PointAt(1.0));
    ExpectPoint(ON_3dPoint(0, 0, 0), c.PointAt(2.0));
    busy->close();
    pl->close();
}

TEST_F(EntityReaderTest, SegmentsAppendLinesAndArcsInOrder) {
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(1, 0), 1.0);  // a half circle to (3, 0)
    pl.addVertexAt(2, AcGePoint2d(3, 0));
    pl.addVertexAt(3, AcGePoint2d(3, 0));  // coincident: nothing
    pl.addVertexAt(4, AcGePoint2d(4, 1));
    ON_PolyCurve c;
    c.Append(new ON_LineCurve(ON_3dPoint(-5, 0, 0), ON_3dPoint(-4, 0, 0)));
    EXPECT_EQ(1, EntityReader::ReadPolylineSegments(&pl, c));
    ASSERT_EQ(4, c.Count());
    ExpectPoint(ON_3dPoint(-5, 0, 0), c.SegmentCurve(0)->PointAtStart());  // kept first
    EXPECT_NE(nullptr, dynamic_cast<ON_LineCurve*>(c.SegmentCurve(1)));
    auto* arc = dynamic_cast<ON_ArcCurve*>(c.SegmentCurve(2));
    ASSERT_NE(nullptr, arc);
    ExpectPoint(ON_3dPoint(1, 0, 0), arc->PointAtStart());
    ExpectPoint(ON_3dPoint(2, -1, 0), arc->PointAt(arc->Domain().Mid()));  // counter-clockwise
    ExpectPoint(ON_3dPoint(3, 0, 0), arc->PointAtEnd());
    EXPECT_NE(nullptr, dynamic_cast<ON_LineCurve*>(c.SegmentCurve(3)));
}

// Bulges from 1e-12 up: an arc whose radius dwarfs its chord cannot meet
// its vertices to the last digits; the segments still join within 1e-10
// (a straight segment where the arc cannot) and keep to the true arc
// within 1e-9 of the polyline's size: its middle lies bulge * chord / 2 to
// the right of the chord's.
TEST_F(EntityReaderTest, TinyBulgesJoinTheirVertices) {
    const double bulges[] = {1e-12, -3e-12, 1e-11, 5e-11, -1e-10, 1e-9, -4e-9, 1e-8, 1e-6, 1e-3};
    const int n = static_cast<int>(sizeof(bulges) / sizeof(bulges[0]));
    AcDbPolyline pl;
    for (int i = 0; i < n; ++i)
        pl.addVertexAt(i, AcGePoint2d(10.0 + 3.7 * i, 20.0 + 1.3 * (i % 3)), bulges[i]);
    pl.setElevation(2.5);
    pl.setClosed(true);
    ON_PolyCurve c;
    EXPECT_EQ(1, EntityReader::ReadPolylineSegments(&pl, c));
    ASSERT_EQ(n, c.Count());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(bulges[i]);
        AcGePoint3d a, b;
        pl.getPointAt(i, a);
        pl.getPointAt((i + 1) % n, b);
        const ON_Curve* segment = c.SegmentCurve(i);
        ExpectPoint(ON_3dPoint(a.x, a.y, a.z), segment->PointAtStart(), 1e-10);
        ExpectPoint(ON_3dPoint(b.x, b.y, b.z), segment->PointAtEnd(), 1e-10);
        if (i > 0) ExpectPoint(c.SegmentCurve(i - 1)->PointAtEnd(), segment->PointAtStart(), 1e-10);
        const AcGeVector3d chord = b - a, right(chord.y, -chord.x, 0);
        const AcGePoint3d mid = a + chord / 2 + right * (bulges[i] / 2);
        ExpectPoint(ON_3dPoint(mid.x, mid.y, mid.z), segment->PointAt(segment->Domain().Mid()),
                    1e-9 * 40);  // of the polyline's size
    }
    EXPECT_NE(nullptr, dynamic_cast<const ON_ArcCurve*>(c.SegmentCurve(n - 1)));
}

void ExpectFace(const ON_Mesh& mesh, const std::vector<ON_3dPoint>& corners) {
    ASSERT_EQ(1, mesh.FaceCount());
    const ON_MeshFace& f = mesh.m_F[0];
    EXPECT_EQ(corners.size() == 3, f.IsTriangle());
    for (size_t k = 0; k < corners.size(); ++k)
        ExpectPoint(corners[k], ON_3dPoint(mesh.m_V[f.vi[k]]));
}

TEST_F(EntityReaderTest, FacesAndSolids) {
    ON_Mesh mesh;
    // Corner 3 within the global tolerance of corner 2: a triangle.
    AcDbFace triangle(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                      AcGePoint3d(1, 1, 1e-11));
    EXPECT_EQ(1, EntityReader::ReadFace(&triangle, mesh));
    ExpectFace(mesh, {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)});
    // Corners 0 and 1 together: still a quad.
    AcDbFace quad(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0),
                  AcGePoint3d(0, 1, 0));
    EXPECT_EQ(1, EntityReader::ReadFace(&quad, mesh));
    ExpectFace(
        mesh, {ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 1, 0)});

    // A 2D solid's corners go round in the order 0, 1, 3, 2.
    AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                    AcGePoint3d(1, 1, 0));
    const std::vector<ON_3dPoint> around = {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0),
                                            ON_3dPoint(1, 1, 0), ON_3dPoint(0, 1, 0)};
    EXPECT_EQ(1, EntityReader::ReadSolidMesh(&solid, mesh));
    ExpectFace(mesh, around);
    ON_NurbsSurface surface;
    EXPECT_EQ(1, EntityReader::ReadSolidSurface(&solid, surface));
    ExpectPoint(around[2], surface.PointAt(1, 1));
    ExpectPoint(around[3], surface.PointAt(0, 1));

    // No area: the library refuses, the reader gives 0 and no text.
    GeometryExchange::SetError(CString(L"earlier"));
    AcDbSolid flat(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0),
                   AcGePoint3d(3, 0, 0));
    EXPECT_EQ(0, EntityReader::ReadSolidSurface(&flat, surface));
    EXPECT_EQ(CString(L"earlier"), GeometryExchange::GetError());
}

}  // namespace

// A class of the test's own, derived from a class with a row.
class DispatchDerivedPoint : public AcDbPoint {
public:
    ACRX_DECLARE_MEMBERS(DispatchDerivedPoint);
    DispatchDerivedPoint() = default;
};
ACRX_NO_CONS_DEFINE_MEMBERS(DispatchDerivedPoint, AcDbPoint)

// The dispatcher: each entity by its exact class name into the objects of
// its row; a class without a row (a 2D polyline), a derived class, or a
// block reference without its definition, adds nothing; a 3D solid gives
// what its pieces give (a box: 6 faces of 4 lines), a multiline and a hatch
// the lines of their explode; an invalid polyface mesh gives 0 with its
// text; objects already in the list stay. added -1: at least one.
TEST_F(EntityReaderTest, DispatcherTakesEachClassByItsRow) {
    struct Case {
        const char* what;
        std::function<AcDbEntity*()> make;
        int result;
        int added;
        const std::type_info* firstClass;
    };
    const AcGePoint3d o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), xy(1, 1, 0);
    AcGePoint3dArray three;
    three.append(o);
    three.append(x);
    three.append(xy);
    AcGePoint3dArray four(three);
    four.append(y);
    const Case kCases[] = {
        {"ray", [] { return new AcDbRay(); }, 1, 1, &typeid(ON_LineCurve)},
        {"construction line", [] { return new AcDbXline(); }, 1, 1, &typeid(ON_LineCurve)},
        {"arc", [&] { return new AcDbArc(o, 2.0, 0.0, 1.0); }, 1, 1, &typeid(ON_ArcCurve)},
        {"ellipse",
         [&] { return new AcDbEllipse(o, AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5); }, 1, 1,
         &typeid(ON_NurbsCurve)},
        {"lightweight polyline",
         [] {
             auto* pl = new AcDbPolyline();
             pl->addVertexAt(0, AcGePoint2d(0, 0));
             pl->addVertexAt(1, AcGePoint2d(1, 0));
             return pl;
         },
         1, 1, &typeid(ON_PolylineCurve)},
        {"3D polyline", [&] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, three); }, 1, 1,
         &typeid(ON_PolylineCurve)},
        {"2D polyline (no row)", [&] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, three); }, 0,
         0, nullptr},
        {"spline", [&] { return new AcDbSpline(four); }, 1, 1, &typeid(ON_NurbsCurve)},
        {"polyface mesh",
         [&] {
             auto* mesh = new AcDbPolyFaceMesh();
             for (int i = 0; i < 3; ++i) mesh->appendVertex(new AcDbPolyFaceMeshVertex(three[i]));
             mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
             return mesh;
         },
         1, 1, &typeid(ON_Mesh)},
        {"invalid polyface mesh (no faces)",
         [&] {
             auto* mesh = new AcDbPolyFaceMesh();
             for (int i = 0; i < 3; ++i) mesh->appendVertex(new AcDbPolyFaceMeshVertex(three[i]));
             return mesh;
         },
         0, 0, nullptr},
        {"polygon mesh",
         [&] { return new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, four, false, false); }, 1, 1,
         &typeid(ON_Mesh)},
        {"2D solid", [&] { return new AcDbSolid(o, x, y, xy); }, 1, 1, &typeid(ON_NurbsSurface)},
        {"multiline",
         [&] {
             auto* mline = new AcDbMline();
             mline->appendSeg(o);
             mline->appendSeg(AcGePoint3d(5, 0, 0));
             return mline;
         },
         1, -1, &typeid(ON_LineCurve)},
        {"hatch",
         [] {
             auto* hatch = new AcDbHatch();
             hatch->appendLoop(AcDbHatch::kExternal,
                               {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(0, 4)},
                               AcGeDoubleArray());
             AcDbHatch::PatternLine line;
             line.offsetY = 1.0;
             hatch->setPatternDefinitions({line});
             return hatch;
         },
         1, -1, &typeid(ON_LineCurve)},
        {"point", [] { return new AcDbPoint(AcGePoint3d(1, 2, 3)); }, 1, 1, &typeid(ON_Point)},
        {"line", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, 1, 1,
         &typeid(ON_LineCurve)},
        {"circle", [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0); },
         1, 1, &typeid(ON_ArcCurve)},
        {"3D face",
         [] {
             return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
         },
         1, 1, &typeid(ON_Mesh)},
        {"text", [] { return new AcDbText(AcGePoint3d(0, 0, 0), L"x"); }, 1, 1,
         &typeid(ON_TextEntity2)},
        {"box",
         [] {
             auto* solid = new AcDb3dSolid();
             solid->createBox(1, 2, 3);
             return solid;
         },
         1, 24, &typeid(ON_LineCurve)},
        {"block reference without its definition",
         [] { return new AcDbBlockReference(AcGePoint3d(0, 0, 0), AcDbObjectId()); }, 0, 0,
         nullptr},
        {"derived class", [] { return new DispatchDerivedPoint(); }, 0, 0, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ON_SimpleArray<ON_Object*> objects;
        objects.Append(new ON_Point());  // already there: stays first
        // In the drawing, as the readers open sub-objects by id.
        AcDbEntity* pEntity = c.make();
        AcDbObjectId id;
        ASSERT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pEntity, id), 0);
        GeometryExchange::SetError(L"");
        EXPECT_EQ(c.result, EntityReader::ReadEntity(pEntity, objects,
                                                     ON_ClassArray<ON_InstanceDefinition>()));
        pEntity->close();
        if (c.added < 0)
            ASSERT_GT(objects.Count(), 1);
        else
            ASSERT_EQ(1 + c.added, objects.Count());
        if (c.what == std::string("invalid polyface mesh (no faces)")) {
            EXPECT_EQ(GeometryExchange::GetError(), CString(L"Invalid mesh"));
        }
        if (c.added != 0) {
            EXPECT_TRUE(typeid(*objects[1]) == *c.firstClass);
        }
        for (int i = 0; i < objects.Count(); ++i) delete objects[i];
    }
}
