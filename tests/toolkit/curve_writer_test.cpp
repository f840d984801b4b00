// The curve and point writers: which entity each value becomes, with what
// geometry, layer and colour; the polyline's closing rule, the spline's
// NURBS data, and the values that would make broken entities.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_test.h"
#include "toolkit/curve_writer.h"
#include "toolkit/geometry_exchange.h"

namespace {

using tessimo_test::DrawingTest;

constexpr double kPi = 3.14159265358979323846;

// Fixture for the curve and point writers. Each test starts from an empty drawing and an empty
// error text, and every entity it writes goes to layer "0" with colour index 3.
class CurveWriterTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The error text is shared between calls, so it is cleared here. Tests then compare it
        // with an exact string, and a message left over from an earlier test cannot make a check
        // pass.
        GeometryExchange::s_strError = L"";
        // Colour index 3 is what the line in CreateCurveWritesTheSimplestEntity must carry, which
        // shows that the writers pass the colour on.
        color_.setColorIndex(3);
    }

    // Opens model-space entity i for read as class T (the test fails when it
    // is of another class); the caller closes it.
    template <class T>
    T* Open(int i) {
        AcDbEntity* pEntity = nullptr;
        // ModelSpaceIds() lists the entities in the order they were appended, so i is the position
        // of a written entity.
        EXPECT_EQ(Acad::eOk, acdbOpenAcDbEntity(pEntity, ModelSpaceIds().at(i), AcDb::kForRead));
        T* typed = T::cast(pEntity);
        // On a wrong class, the failure message names the class that was actually found. The
        // entity stays open and the caller closes it through the returned pointer.
        EXPECT_NE(nullptr, typed) << pEntity->isA()->name();
        return typed;
    }

    // Vertices of a 3D polyline in model space, and whether it is closed.
    std::vector<AcGePoint3d> Vertices(int i, bool* closed) {
        // Walks the polyline's vertex records in order; each one must be an AcDb3dPolylineVertex.
        AcDb3dPolyline* pPolyline = Open<AcDb3dPolyline>(i);
        std::vector<AcGePoint3d> points;
        AcDbObjectIterator* pIterator = pPolyline->vertexIterator();
        for (; !pIterator->done(); pIterator->step()) {
            points.push_back(AcDb3dPolylineVertex::cast(pIterator->entity())->position());
        }
        // The caller deletes the iterator. The polyline is closed only after its closed flag has
        // been read.
        delete pIterator;
        *closed = pPolyline->isClosed();
        pPolyline->close();
        return points;
    }

    const CString layer_ = L"0";
    AcCmColor color_;
};

// Appends the points in the order given and keeps any repeated points, so the writer sees exactly
// these corners.
ON_Polyline Polyline(std::initializer_list<ON_3dPoint> points) {
    ON_Polyline polyline;
    for (const ON_3dPoint& p : points) polyline.Append(p);
    return polyline;
}

// Create3dPolyline marks a polyline closed only when ON_Polyline's own rule calls it closed. The
// square of five points becomes four vertices and is closed. A-B-A, four equal points and two
// points stay open, with every point kept.
TEST_F(CurveWriterTest, PolylinesCloseOnlyByOpenNurbsRule) {
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    struct Case {
        const char* what;
        ON_Polyline polyline;
        size_t vertices;
        bool closed;
    } cases[] = {
        {"closed square of five points", Polyline({a, b, c, d, a}), 4, true},
        {"A, B, A: fewer than four points", Polyline({a, b, a}), 3, false},
        {"four equal points", Polyline({a, a, a, a}), 4, false},
        {"two points", Polyline({a, b}), 2, false},
    };
    for (const Case& k : cases) {
        const int before = CountModelSpace();
        EXPECT_EQ(1, CurveWriter::Create3dPolyline(k.polyline, layer_, color_)) << k.what;
        // closed starts as the opposite of the expected value, so the check passes only if
        // Vertices really set it.
        bool closed = !k.closed;
        // before is the count ahead of the write, which makes it the index of the new entity.
        std::vector<AcGePoint3d> v = Vertices(before, &closed);
        EXPECT_EQ(k.vertices, v.size()) << k.what;
        EXPECT_EQ(k.closed, closed) << k.what;
        for (size_t i = 0; i < v.size(); ++i) {
            // Vertex i must equal polyline point i exactly. For the closed square, the point
            // dropped is the repeated last one.
            const ON_3dPoint& p = k.polyline[static_cast<int>(i)];
            EXPECT_EQ(AcGePoint3d(p.x, p.y, p.z), v[i]) << k.what << " vertex " << i;
        }
    }
}

// NURBS data of a model-space spline.
struct NurbsData {
    int degree = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
};

// Reads a spline's NURBS data. cvTol and knotTol start at -1 so that the zero checks show the call
// filled them: the writer must leave both tolerances at exactly zero.
NurbsData DataOf(const AcDbSpline* pSpline) {
    NurbsData d;
    double cvTol = -1, knotTol = -1;
    EXPECT_EQ(Acad::eOk, pSpline->getNurbsData(d.degree, d.rational, d.closed, d.periodic, d.points,
                                               d.knots, d.weights, cvTol, knotTol));
    EXPECT_EQ(0.0, cvTol);
    EXPECT_EQ(0.0, knotTol);
    return d;
}

std::vector<double> Values(const AcGeDoubleArray& a) {
    return std::vector<double>(a.asArrayPtr(), a.asArrayPtr() + a.length());
}

// FillSpline turns openNURBS form into the host's form. openNURBS keeps order + count - 2 knots
// and the host keeps order + count, so the first and last knot each appear once more. A
// non-rational curve gets weights of 1. Rational control points are stored homogeneously and come
// out divided by their weight.
TEST_F(CurveWriterTest, FillSplineGivesTheHostsFormOfTheCurve) {
    // non-rational cubic: the first and last knot once more, weights 1
    ON_NurbsCurve cubic(3, false, 4, 4);
    const double knots[] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) cubic.SetKnot(i, knots[i]);
    for (int i = 0; i < 4; ++i) cubic.SetCV(i, ON_3dPoint(i, i * i, 1));
    AcDbSpline spline;
    ASSERT_EQ(1, CurveWriter::FillSpline(cubic, &spline));
    NurbsData d = DataOf(&spline);
    EXPECT_EQ(3, d.degree);
    EXPECT_FALSE(d.rational);
    // 4 + 4 = 8 knots: openNURBS's {0, 0, 0, 1, 1, 1} with one more 0 at the front and one more 1
    // at the end.
    EXPECT_EQ(std::vector<double>({0, 0, 0, 0, 1, 1, 1, 1}), Values(d.knots));
    EXPECT_EQ(std::vector<double>({1, 1, 1, 1}), Values(d.weights));
    // Control point 3 was set from i = 3 as (3, 9, 1), and it is copied unchanged.
    EXPECT_EQ(AcGePoint3d(3, 9, 1), d.points[3]);

    // rational, control point 1 stored as (2, 4, 0, 2), and two-dimensional
    ON_NurbsCurve rational(2, true, 3, 3);
    const double qknots[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) rational.SetKnot(i, qknots[i]);
    rational.SetCV(0, ON_4dPoint(0, 0, 0, 1));
    // (2, 4, 0, 2) has weight 2, so its Euclidean point is (1, 2, 0), which is checked below.
    rational.SetCV(1, ON_4dPoint(2, 4, 0, 2));
    rational.SetCV(2, ON_4dPoint(3, 0, 0, 1));
    ASSERT_EQ(1, CurveWriter::FillSpline(rational, &spline));
    d = DataOf(&spline);
    EXPECT_TRUE(d.rational);
    EXPECT_EQ(AcGePoint3d(1, 2, 0), d.points[1]);
    EXPECT_EQ(std::vector<double>({1, 2, 1}), Values(d.weights));
    // A successful conversion leaves the error text empty.
    EXPECT_EQ(L"", std::wstring(GeometryExchange::s_strError));

    // weights all negative: the same curve, the weights' signs flipped
    ON_NurbsCurve negative(rational);
    for (int i = 0; i < 3; ++i) {
        ON_4dPoint cv;
        rational.GetCV(i, cv);
        negative.SetCV(i, ON_4dPoint(-cv.x, -cv.y, -cv.z, -cv.w));
    }
    ASSERT_EQ(1, CurveWriter::FillSpline(negative, &spline));
    d = DataOf(&spline);
    EXPECT_EQ(AcGePoint3d(1, 2, 0), d.points[1]);
    // The weights come out positive, 1, 2, 1, just as for the curve before negation.
    EXPECT_EQ(std::vector<double>({1, 2, 1}), Values(d.weights));

    // periodic (the first degree points repeated at the end): the same
    // data, not periodic, as the host's periodic form has other counts
    ON_NurbsCurve periodic(3, false, 3, 5);
    const double pknots[] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) periodic.SetKnot(i, pknots[i]);
    const ON_3dPoint ring[] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}};
    for (int i = 0; i < 5; ++i) periodic.SetCV(i, ring[i % 3]);
    ASSERT_TRUE(periodic.IsPeriodic());
    ASSERT_EQ(1, CurveWriter::FillSpline(periodic, &spline));
    d = DataOf(&spline);
    EXPECT_FALSE(d.periodic);
    EXPECT_TRUE(d.closed);
    EXPECT_EQ(5, d.points.length());
    // The host form has 3 + 5 = 8 knots, with the first and last repeated, and is written as
    // closed rather than periodic.
    EXPECT_EQ(std::vector<double>({0, 0, 1, 2, 3, 4, 5, 5}), Values(d.knots));

    // weights of both signs: valid for openNURBS, refused by the host
    rational.SetCV(1, ON_4dPoint(-2, -4, 0, -2));
    EXPECT_EQ(0, CurveWriter::FillSpline(rational, &spline));
    // After the refusal the spline is null and the result is 0.
    EXPECT_TRUE(spline.isNull());
    EXPECT_EQ(L"Enable to create Spline", std::wstring(GeometryExchange::s_strError));
}

// CreateCurve picks the simplest entity for each shape. A straight cubic becomes a line, a full
// circular NURBS a circle, a part of one an arc, degree 1 a 3D polyline through the control
// points, and anything else a spline. Entities are appended in input order.
TEST_F(CurveWriterTest, CreateCurveWritesTheSimplestEntity) {
    // a straight cubic, a full circle, a quarter arc, a degree-1 curve and a
    // free-form cubic
    ON_NurbsCurve line(3, false, 4, 4);
    for (int i = 0; i < 4; ++i) line.SetCV(i, ON_3dPoint(i, 2 * i, 0));
    // Clamped uniform knots over collinear points make this cubic a straight segment from (0, 0,
    // 0) to (3, 6, 0).
    line.MakeClampedUniformKnotVector();
    ON_NurbsCurve circle, arc;
    ON_Circle(ON_3dPoint(1, 1, 1), ON_3dVector(0, 1, 0), 2).GetNurbForm(circle);
    ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1), 3), kPi / 2).GetNurbForm(arc);
    ON_NurbsCurve corners(3, false, 2, 3);
    const ON_3dPoint bends[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}};
    // A clamped curve of order 2 (degree 1), whose control points are the corners of the polyline.
    corners.CreateClampedUniformNurbs(3, 2, 3, bends);
    ON_NurbsCurve free(3, false, 4, 5);
    const ON_3dPoint wave[] = {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 2, 1}, {4, 0, 0}};
    free.CreateClampedUniformNurbs(3, 4, 5, wave);

    ON_ClassArray<ON_NurbsCurve> curves;
    for (const ON_NurbsCurve* c : {&line, &circle, &arc, &corners, &free}) curves.Append(*c);
    // CreateCurves returns 1 for the whole array.
    EXPECT_EQ(1, CurveWriter::CreateCurves(curves, layer_, color_));
    EXPECT_EQ(std::vector<std::wstring>(
                  {L"AcDbLine", L"AcDbCircle", L"AcDbArc", L"AcDb3dPolyline", L"AcDbSpline"}),
              ModelSpaceClassNames());

    AcDbLine* pLine = Open<AcDbLine>(0);
    // The line ends at the last control point, (3, 6, 0).
    EXPECT_EQ(AcGePoint3d(3, 6, 0), pLine->endPoint());
    EXPECT_EQ(3, pLine->colorIndex());
    pLine->close();
    AcDbCircle* pCircle = Open<AcDbCircle>(1);
    EXPECT_NEAR(2.0, pCircle->radius(), 1e-12);
    // Only parallelism is checked, so the normal may point along (0, 1, 0) or against it.
    EXPECT_TRUE(pCircle->normal().isParallelTo(AcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(pCircle->center().isEqualTo(AcGePoint3d(1, 1, 1)));
    pCircle->close();
    AcDbArc* pArc = Open<AcDbArc>(2);
    AcGePoint3d p;
    pArc->getStartPoint(p);
    // A quarter turn of radius 3 about the origin in the xy plane runs from (3, 0, 0) to (0, 3,
    // 0).
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(3, 0, 0)));
    pArc->getEndPoint(p);
    EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 3, 0)));
    pArc->close();
    bool closed = true;
    // Three corners, and the polyline is open because its first and last corners differ.
    EXPECT_EQ(3u, Vertices(3, &closed).size());
    EXPECT_FALSE(closed);
    AcDbSpline* pSpline = Open<AcDbSpline>(4);
    NurbsData d = DataOf(pSpline);
    pSpline->close();
    EXPECT_EQ(3, d.degree);
    ASSERT_EQ(5, d.points.length());
    EXPECT_EQ(AcGePoint3d(2, -1, 0), d.points[2]);
    // openNURBS's seven knots 0, 0, 0, 1, 2, 2, 2 for five cubic control points become the host's
    // nine by repeating each end once more.
    EXPECT_EQ(std::vector<double>({0, 0, 0, 0, 1, 2, 2, 2, 2}), Values(d.knots));
}

// A spline the host leaves null is not appended: the text says so and the
// result is still 1.
TEST_F(CurveWriterTest, NullSplinesAreNotAppended) {
    // A rational cubic with weight -1 on control point 1 and 1 on the others. openNURBS calls it
    // valid, but the host leaves the spline null.
    ON_NurbsCurve curve(3, true, 4, 4);
    const double knots[] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) curve.SetKnot(i, knots[i]);
    for (int i = 0; i < 4; ++i) curve.SetCV(i, ON_4dPoint(i, i % 2, 0, i == 1 ? -1 : 1));
    ASSERT_TRUE(curve.IsValid());
    // The result is still 1 although nothing is appended; only the error text reports the refusal.
    EXPECT_EQ(1, CurveWriter::CreateCurve(curve, layer_, color_));
    EXPECT_EQ(0, CountModelSpace());
    EXPECT_EQ(L"Enable to create Spline", std::wstring(GeometryExchange::s_strError));

    // Reset so that the second message is known to come from the fit-point call.
    GeometryExchange::s_strError = L"";
    ON_3dPointArray one;
    one.Append(ON_3dPoint(1, 1, 1));
    // A single fit point gives no spline either: nothing is appended, and the same text is set.
    EXPECT_EQ(1, CurveWriter::CreateSplineFromFitPoints(one, layer_, color_));
    EXPECT_EQ(0, CountModelSpace());
    EXPECT_EQ(L"Enable to create Spline", std::wstring(GeometryExchange::s_strError));
}

// The fit-point spline is cubic, keeps all four fit points, and passes through each one at a
// parameter equal to the chord length summed up to that point.
TEST_F(CurveWriterTest, FitPointSplinePassesThroughThePoints) {
    ON_3dPointArray points;
    for (const ON_3dPoint& p :
         {ON_3dPoint(0, 0, 0), ON_3dPoint(2, 1, 0), ON_3dPoint(3, 3, 1), ON_3dPoint(5, 2, 1)})
        points.Append(p);
    EXPECT_EQ(1, CurveWriter::CreateSplineFromFitPoints(points, layer_, color_));
    AcDbSpline* pSpline = Open<AcDbSpline>(0);
    EXPECT_EQ(3, pSpline->degree());
    ASSERT_EQ(4, pSpline->numFitPoints());
    double u = 0;
    for (int i = 0; i < 4; ++i) {
        // u adds the distance from the previous point, so at point i it is the chord length from
        // point 0 to point i; for example, 0 then √5 for the second point.
        if (i > 0) u += points[i].DistanceTo(points[i - 1]);
        AcGePoint3d p;
        ASSERT_EQ(Acad::eOk, pSpline->getPointAtParam(u, p));
        EXPECT_NEAR(0, p.distanceTo(AcGePoint3d(points[i].x, points[i].y, points[i].z)), 1e-12);
    }
    pSpline->close();
}

// The arc, circle, line and point writers each append one entity per element, in input order, and
// each returns 1.
TEST_F(CurveWriterTest, ArcsCirclesLinesAndPoints) {
    const ON_Circle unit(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1), 1);
    ON_SimpleArray<ON_Arc> arcs;
    // An ON_Arc of 2π is a full circle and is written as an AcDbCircle, while one just 1e-9 short
    // stays an arc.
    arcs.Append(ON_Arc(unit, 2 * kPi));         // a full turn: a circle
    arcs.Append(ON_Arc(unit, 2 * kPi - 1e-9));  // just short of it: an arc
    EXPECT_EQ(1, CurveWriter::CreateArcs(arcs, layer_, color_));
    ON_SimpleArray<ON_Circle> circles;
    circles.Append(ON_Circle(ON_3dPoint(1, 2, 3), ON_3dVector(1, 0, 0), 4));
    EXPECT_EQ(1, CurveWriter::CreateCircles(circles, layer_, color_));
    ON_SimpleArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(1, 1, 1), ON_3dPoint(2, 2, 2)));
    EXPECT_EQ(1, CurveWriter::CreateLines(lines, layer_, color_));
    EXPECT_EQ(1, CurveWriter::CreateLineFromPoints(ON_3dPoint(5, 5, 5), ON_3dPoint(0, 0, 0), layer_,
                                                   color_));
    ON_3dPointArray points;
    points.Append(ON_3dPoint(7, 8, 9));
    points.Append(ON_3dPoint(7, 8, 9));
    // Both copies of the repeated point are written, so two AcDbPoints appear.
    EXPECT_EQ(1, CurveWriter::CreatePoints(points, layer_, color_));
    EXPECT_EQ(std::vector<std::wstring>({L"AcDbCircle", L"AcDbArc", L"AcDbCircle", L"AcDbLine",
                                         L"AcDbLine", L"AcDbPoint", L"AcDbPoint"}),
              ModelSpaceClassNames());
    // Entity 2 is the circle from CreateCircles, because the arcs array gave entities 0 and 1.
    AcDbCircle* pCircle = Open<AcDbCircle>(2);
    EXPECT_EQ(AcGePoint3d(1, 2, 3), pCircle->center());
    EXPECT_EQ(4.0, pCircle->radius());
    EXPECT_EQ(AcGeVector3d(1, 0, 0), pCircle->normal());
    pCircle->close();
    // Entity 4 comes from CreateLineFromPoints, whose start is the first point given, (5, 5, 5).
    AcDbLine* pLine = Open<AcDbLine>(4);
    EXPECT_EQ(AcGePoint3d(5, 5, 5), pLine->startPoint());
    pLine->close();

    // empty arrays create nothing
    const int before = CountModelSpace();
    // Each array writer returns 1 on an empty array and appends nothing.
    EXPECT_EQ(1, CurveWriter::CreateArcs(ON_SimpleArray<ON_Arc>(), layer_, color_));
    EXPECT_EQ(1, CurveWriter::CreateCurves(ON_ClassArray<ON_NurbsCurve>(), layer_, color_));
    EXPECT_EQ(1, CurveWriter::Create3dPolylines(ON_ClassArray<ON_Polyline>(), layer_, color_));
    EXPECT_EQ(1, CurveWriter::CreatePoints(ON_3dPointArray(), layer_, color_));
    EXPECT_EQ(before, CountModelSpace());

    // a circle of no size or without a plane is no entity
    ON_Circle flat = unit;
    flat.radius = 0;
    ON_Circle lost = unit;
    // A zero z axis leaves the circle without a plane.
    lost.plane.zaxis = ON_3dVector(0, 0, 0);
    EXPECT_EQ(1, CurveWriter::CreateCircle(flat, layer_, color_));
    EXPECT_EQ(1, CurveWriter::CreateArc(ON_Arc(lost, 1.0), layer_, color_));
    EXPECT_EQ(before, CountModelSpace());
    // Both refusals set some error text, but which text is not checked here.
    EXPECT_FALSE(GeometryExchange::s_strError.IsEmpty());
}

// An arc whose angle is zero, reversed or not a number is refused as a
// circle of no size is: "Invalid Input", nothing appended, the result 1.
// (As the host's start and end angles it would be a full circle or the
// arc that is left.)
TEST_F(CurveWriterTest, ArcsOfNoReversedOrUndefinedAngleAreRefused) {
    // Radius 2 about (1, 2, 3) in a plane parallel to xy.
    const ON_Circle unit(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1), 2);
    // The cases are a span of zero, an end before the start, a span 1e-9 negative, NaN or infinity
    // at either end, and a span of 3π, which is more than a full turn.
    const ON_Interval bad[] = {{1.0, 1.0}, {2.0, 1.0}, {2 * kPi, 0.0},  {0.5, 0.5 - 1e-9},
                               {NAN, 1.0}, {0.0, NAN}, {INFINITY, 1.0}, {0.0, 3 * kPi}};
    for (const ON_Interval& angles : bad) {
        ON_Arc arc(unit, 1.0);
        // m_angle is overwritten after construction, so the bad interval reaches the writer
        // unchanged.
        arc.m_angle = angles;
        // Reset before each case so that every case's message is checked on its own.
        GeometryExchange::s_strError = L"";
        EXPECT_EQ(1, CurveWriter::CreateArc(arc, layer_, color_)) << angles[0] << " " << angles[1];
        EXPECT_EQ(0, CountModelSpace()) << angles[0] << " " << angles[1];
        EXPECT_EQ(L"Invalid Input", std::wstring(GeometryExchange::s_strError));
    }
    // in an array: the good ones written, in order
    ON_SimpleArray<ON_Arc> arcs;
    arcs.Append(ON_Arc(unit, 1.0));
    arcs.Append(ON_Arc(unit, 1.0));
    // The middle arc is reversed; it must be skipped without stopping the rest of the array.
    arcs[1].m_angle = ON_Interval(1.0, 0.0);
    arcs.Append(ON_Arc(unit, 2 * kPi));
    EXPECT_EQ(1, CurveWriter::CreateArcs(arcs, layer_, color_));
    // Only the first arc and the full-turn circle appear, in their input order, and the bad arc is
    // dropped from its place.
    EXPECT_EQ(std::vector<std::wstring>({L"AcDbArc", L"AcDbCircle"}), ModelSpaceClassNames());
}

}  // namespace
