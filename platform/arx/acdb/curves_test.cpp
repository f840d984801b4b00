// Circles, arcs and splines: their own coordinate systems, parameters,
// lengths, boxes, and the checks of spline data. Expected values are worked
// out by hand.
#include <cmath>
#include <memory>

#include "test_util.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kHalf = std::sqrt(0.5);

void ExpectPoint(const AcGePoint3d& want, const AcGePoint3d& got, double tol = 1e-12) {
  EXPECT_NEAR(want.x, got.x, tol);
  EXPECT_NEAR(want.y, got.y, tol);
  EXPECT_NEAR(want.z, got.z, tol);
}

void ExpectBox(const AcDbEntity& e, const AcGePoint3d& min, const AcGePoint3d& max) {
  AcDbExtents box;
  ASSERT_EQ(Acad::eOk, e.getGeomExtents(box));
  ExpectPoint(min, box.minPoint());
  ExpectPoint(max, box.maxPoint());
}

TEST(AcGeVectorTest, AngleToAboutAReferenceRunsCounterClockwise) {
  const AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
  EXPECT_NEAR(kPi / 2, x.angleTo(y, z), 1e-15);
  EXPECT_NEAR(3 * kPi / 2, x.angleTo(y, -z), 1e-15);
  EXPECT_NEAR(3 * kPi / 2, x.angleTo(-y, z), 1e-15);
  EXPECT_NEAR(kPi, x.angleTo(-x, z), 1e-15);
  EXPECT_EQ(0.0, x.angleTo(x, z));
  // The unit vector with the global tolerance; zero stays zero.
  EXPECT_EQ(AcGeVector3d(0, 0.6, 0.8), AcGeVector3d(0, 3, 4).normal());
  EXPECT_TRUE(AcGeVector3d(1e-13, 0, 0).normal().isZeroLength());
}

// Points at angles about normals along and against the axes: the x axis is
// the arbitrary-axis one (normal -Z: x = -X, y = +Y).
TEST(CircleTest, PointsFollowTheArbitraryAxisOfTheNormal) {
  struct Case {
    AcGeVector3d normal;
    AcGePoint3d at0, atQuarter;  // unit circle about the origin
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}},  // stored as a unit vector
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.normal.x << "," << c.normal.y << "," << c.normal.z);
    AcDbCircle circle(AcGePoint3d(1, 2, 3), c.normal, 2.0);
    AcGePoint3d p;
    ASSERT_EQ(Acad::eOk, circle.getPointAtParam(0.0, p));
    ExpectPoint(AcGePoint3d(1, 2, 3) + (c.at0 - AcGePoint3d::kOrigin) * 2.0, p);
    ASSERT_EQ(Acad::eOk, circle.getPointAtParam(kPi / 2, p));
    ExpectPoint(AcGePoint3d(1, 2, 3) + (c.atQuarter - AcGePoint3d::kOrigin) * 2.0, p);
    EXPECT_TRUE(circle.normal().isUnitLength());
  }
}

TEST(CircleTest, ParametersLengthsAndBox) {
  AcDbCircle circle(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 1, 0), 2.0);
  double t = -1;
  EXPECT_EQ(Acad::eOk, circle.getStartParam(t));
  EXPECT_EQ(0.0, t);
  EXPECT_EQ(Acad::eOk, circle.getEndParam(t));
  EXPECT_NEAR(2 * kPi, t, 1e-15);
  double d = 0;
  EXPECT_EQ(Acad::eOk, circle.getDistAtParam(kPi, d));
  EXPECT_NEAR(2 * kPi, d, 1e-14);
  AcGePoint3d p;
  EXPECT_EQ(Acad::eInvalidInput, circle.getPointAtParam(7.0, p));
  EXPECT_EQ(Acad::eInvalidInput, circle.getPointAtParam(NAN, p));
  AcGePoint3d s, e;
  EXPECT_EQ(Acad::eOk, circle.getStartPoint(s));
  EXPECT_EQ(Acad::eOk, circle.getEndPoint(e));
  ExpectPoint(s, e);
  EXPECT_TRUE(circle.isClosed());
  // tilted 45 degrees about Z: x and y reach r sqrt(1/2), z the radius
  ExpectBox(circle, AcGePoint3d(1 - 2 * kHalf, 1 - 2 * kHalf, -1),
            AcGePoint3d(1 + 2 * kHalf, 1 + 2 * kHalf, 3));
  // refused values leave the circle as it was
  EXPECT_EQ(Acad::eInvalidInput, circle.setRadius(0.0));
  EXPECT_EQ(Acad::eInvalidInput, circle.setNormal(AcGeVector3d()));
  EXPECT_EQ(2.0, circle.radius());
}

TEST(ArcTest, AnglesAreKeptInOneTurnAndParametersRunPastIt) {
  // start 3 pi/2 and end 5 pi/2: the end is kept as pi/2, the end parameter
  // is 5 pi/2
  AcDbArc arc;
  ASSERT_EQ(Acad::eOk, arc.setRadius(2.0));
  ASSERT_EQ(Acad::eOk, arc.setStartAngle(3 * kPi / 2));
  ASSERT_EQ(Acad::eOk, arc.setEndAngle(5 * kPi / 2));
  EXPECT_NEAR(kPi / 2, arc.endAngle(), 1e-15);
  double t = 0;
  ASSERT_EQ(Acad::eOk, arc.getEndParam(t));
  EXPECT_NEAR(5 * kPi / 2, t, 1e-15);
  double d = 0;
  ASSERT_EQ(Acad::eOk, arc.getDistAtParam(t, d));
  EXPECT_NEAR(2 * kPi, d, 1e-14);
  AcGePoint3d p;
  ASSERT_EQ(Acad::eOk, arc.getStartPoint(p));
  ExpectPoint(AcGePoint3d(0, -2, 0), p);
  ASSERT_EQ(Acad::eOk, arc.getPointAtParam(2 * kPi, p));
  ExpectPoint(AcGePoint3d(2, 0, 0), p);
  ASSERT_EQ(Acad::eOk, arc.getEndPoint(p));
  ExpectPoint(AcGePoint3d(0, 2, 0), p);
  EXPECT_EQ(Acad::eInvalidInput, arc.getPointAtParam(1.0, p));  // before the start
  // the half turn through +X: its box reaches x = 2 only
  ExpectBox(arc, AcGePoint3d(0, -2, 0), AcGePoint3d(2, 2, 0));
  EXPECT_EQ(Acad::eInvalidInput, arc.setEndAngle(INFINITY));
}

TEST(ArcTest, BoxHoldsTheExtremePointsThatTheArcPasses) {
  struct Case {
    AcGeVector3d normal;
    double start, end;
    AcGePoint3d min, max;
  } cases[] = {
      {{0, 0, 1}, 0, kPi / 2, {0, 0, 0}, {1, 1, 0}},
      {{0, 0, 1}, kPi / 4, 3 * kPi / 4, {-kHalf, kHalf, 0}, {kHalf, 1, 0}},
      {{0, 0, 1}, 3 * kPi / 2, kPi / 2, {0, -1, 0}, {1, 1, 0}},
      // normal -Z: angles run clockwise from -X seen from +Z
      {{0, 0, -1}, 0, kPi / 2, {-1, 0, 0}, {0, 1, 0}},
      // normal +X: x axis +Y, y axis +Z
      {{1, 0, 0}, 0, kPi, {0, -1, 0}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    AcDbArc arc(AcGePoint3d::kOrigin, c.normal, 1.0, c.start, c.end);
    ExpectBox(arc, c.min, c.max);
  }
}

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> list) {
  AcGePoint3dArray a;
  for (const AcGePoint3d& p : list) a.append(p);
  return a;
}

AcGeDoubleArray Doubles(std::initializer_list<double> list) {
  AcGeDoubleArray a;
  for (double d : list) a.append(d);
  return a;
}

TEST(SplineTest, NurbsDataGiveTheCurveAndComeBackAsSet) {
  // a rational quadratic quarter circle of radius 2
  AcDbSpline spline(2, true, false, false, Points({{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}),
                    Doubles({0, 0, 0, 1, 1, 1}), Doubles({1, kHalf, 1}));
  ASSERT_FALSE(spline.isNull());
  AcGePoint3d p;
  ASSERT_EQ(Acad::eOk, spline.getPointAtParam(0.5, p));
  ExpectPoint(AcGePoint3d(2 * kHalf, 2 * kHalf, 0), p);
  double d = 0;
  ASSERT_EQ(Acad::eOk, spline.getDistAtParam(1.0, d));
  EXPECT_NEAR(kPi, d, 1e-10);
  ASSERT_EQ(Acad::eOk, spline.getEndPoint(p));
  ExpectPoint(AcGePoint3d(0, 2, 0), p);

  int degree = 0;
  Adesk::Boolean rational = false, closed = true, periodic = true;
  AcGePoint3dArray cvs;
  AcGeDoubleArray knots, weights;
  double cvTol = -1, knotTol = -1;
  ASSERT_EQ(Acad::eOk, spline.getNurbsData(degree, rational, closed, periodic, cvs, knots, weights,
                                           cvTol, knotTol));
  EXPECT_EQ(2, degree);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(Points({{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), cvs);
  EXPECT_EQ(Doubles({0, 0, 0, 1, 1, 1}), knots);
  EXPECT_EQ(Doubles({1, kHalf, 1}), weights);

  // A non-rational spline: weights are not read and come back as 1; a
  // parabola's middle point (knots not starting at 0).
  ASSERT_EQ(Acad::eOk,
            spline.setNurbsData(2, false, false, false, Points({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}),
                                Doubles({2, 2, 2, 4, 4, 4}), AcGeDoubleArray()));
  ASSERT_EQ(Acad::eOk, spline.getPointAtParam(3.0, p));
  ExpectPoint(AcGePoint3d(1, 1, 0), p);
  double t = 0;
  ASSERT_EQ(Acad::eOk, spline.getStartParam(t));
  EXPECT_EQ(2.0, t);
  EXPECT_EQ(1.0, spline.weightAt(1));
}

TEST(SplineTest, InvalidDataLeaveTheSplineNull) {
  const AcGePoint3dArray four = Points({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  const AcGeDoubleArray ones = Doubles({1, 1, 1, 1});
  struct Case {
    const char* what;
    int degree;
    bool rational;
    AcGePoint3dArray cvs;
    AcGeDoubleArray knots, weights;
  } cases[] = {
      {"degree 0", 0, false, four, Doubles({0, 1, 2, 3}), ones},
      {"too few points", 3, false, Points({{0, 0, 0}, {1, 1, 0}}), Doubles({0, 0, 0, 1, 1, 1}),
       ones},
      {"one knot short", 3, false, four, Doubles({0, 0, 0, 0, 1, 1, 1}), ones},
      {"decreasing knots", 3, false, four, Doubles({0, 0, 0, 0, 1, 1, 0.5, 1}), ones},
      {"knot repeated five times", 3, false, four, Doubles({0, 0, 0, 0, 0, 1, 1, 1}), ones},
      {"empty domain", 1, false, four, Doubles({0, 0, 1, 1, 1, 1}), ones},
      {"infinite knot", 3, false, four, Doubles({0, 0, 0, 0, 1, 1, 1, INFINITY}), ones},
      {"NaN point", 3, false, Points({{0, 0, 0}, {NAN, 1, 0}, {2, 1, 0}, {3, 0, 0}}),
       Doubles({0, 0, 0, 0, 1, 1, 1, 1}), ones},
      {"rational, weights missing", 3, true, four, Doubles({0, 0, 0, 0, 1, 1, 1, 1}),
       Doubles({1, 1, 1})},
      {"rational, zero weight", 3, true, four, Doubles({0, 0, 0, 0, 1, 1, 1, 1}),
       Doubles({1, 0, 1, 1})},
      {"rational, negative weight", 3, true, four, Doubles({0, 0, 0, 0, 1, 1, 1, 1}),
       Doubles({1, -2, 1, 1})},
  };
  for (const Case& c : cases) {
    AcDbSpline spline(3, false, false, false, four, Doubles({0, 0, 0, 0, 1, 1, 1, 1}), ones);
    ASSERT_FALSE(spline.isNull());
    EXPECT_EQ(Acad::eInvalidInput,
              spline.setNurbsData(c.degree, c.rational, false, false, c.cvs, c.knots, c.weights))
        << c.what;
    EXPECT_TRUE(spline.isNull()) << c.what;
    AcGePoint3d p;
    double t;
    EXPECT_EQ(Acad::eDegenerateGeometry, spline.getStartParam(t)) << c.what;
    EXPECT_EQ(Acad::eDegenerateGeometry, spline.getPointAtParam(0.0, p)) << c.what;
    AcDbExtents box;
    EXPECT_EQ(Acad::eInvalidExtents, spline.getGeomExtents(box)) << c.what;
  }
}

// A periodic spline in the host's form: n points and n + 1 knots (or the
// first point again at the end, and as many knots), the curve running over
// the knots, closed and smooth across the seam. A uniform quadratic on a
// square: at the ends the middle of the first side, halfway along the first
// span (P0 + 6 P1 + P2) / 8.
TEST(SplineTest, PeriodicDataInTheHostsPeriodicForm) {
  const AcGePoint3dArray square = Points({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  AcGePoint3dArray looped = square;
  looped.append(square[0]);
  const AcGePoint3dArray* forms[] = {&square, &looped};
  for (const AcGePoint3dArray* cvs : forms) {
    AcDbSpline spline(2, false, true, true, *cvs, Doubles({0, 1, 2, 3, 4}), AcGeDoubleArray());
    ASSERT_FALSE(spline.isNull()) << cvs->length();
    EXPECT_TRUE(spline.isPeriodic());
    EXPECT_EQ(4, spline.numControlPoints());
    double t0 = -1, t1 = -1;
    spline.getStartParam(t0);
    spline.getEndParam(t1);
    EXPECT_EQ(0.0, t0);
    EXPECT_EQ(4.0, t1);
    AcGePoint3d p;
    ASSERT_EQ(Acad::eOk, spline.getStartPoint(p));
    ExpectPoint(AcGePoint3d(1, 0, 0), p);
    ASSERT_EQ(Acad::eOk, spline.getEndPoint(p));
    ExpectPoint(AcGePoint3d(1, 0, 0), p);
    ASSERT_EQ(Acad::eOk, spline.getPointAtParam(0.5, p));
    ExpectPoint(AcGePoint3d(1.75, 0.25, 0), p);
    ASSERT_EQ(Acad::eOk, spline.getPointAtParam(3.5, p));  // across the seam's last span
    ExpectPoint(AcGePoint3d(0.25, 0.25, 0), p);

    int degree = 0;
    Adesk::Boolean rational = true, closed = false, periodic = false;
    AcGePoint3dArray back;
    AcGeDoubleArray knots, weights;
    double cvTol, knotTol;
    ASSERT_EQ(Acad::eOk, spline.getNurbsData(degree, rational, closed, periodic, back, knots,
                                             weights, cvTol, knotTol));
    EXPECT_TRUE(periodic);
    EXPECT_TRUE(closed);
    EXPECT_EQ(square, back);
    EXPECT_EQ(Doubles({0, 1, 2, 3, 4}), knots);
    EXPECT_EQ(Doubles({1, 1, 1, 1}), weights);
  }
  // Periodic with the standard count of knots (the host refuses it), one
  // point, knots that go back or span nothing.
  const AcGeDoubleArray standard = Doubles({0, 1, 2, 3, 4, 5, 6});
  for (const AcGeDoubleArray& knots :
       {standard, Doubles({0, 1, 2, 3}), Doubles({0, 1, 3, 2, 4}), Doubles({1, 1, 1, 1, 1})}) {
    AcDbSpline spline(2, false, true, true, square, knots, AcGeDoubleArray());
    EXPECT_TRUE(spline.isNull()) << knots.length();
  }
  EXPECT_TRUE(
      AcDbSpline(2, false, true, true, Points({{1, 1, 1}}), Doubles({0, 1}), AcGeDoubleArray())
          .isNull());
}

// The cubic through fit points passes through each of them at its chord-
// length parameter, and a straight pair of points makes a straight line.
TEST(SplineTest, FitPointCubicPassesThroughEveryFitPoint) {
  const AcGePoint3dArray fit =
      Points({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}, {10, 1, -1}, {12, 5, 0}, {11, 9, 3}});
  AcDbSpline spline(fit);
  ASSERT_FALSE(spline.isNull());
  EXPECT_EQ(3, spline.degree());
  EXPECT_EQ(fit.length() + 2, spline.numControlPoints());
  double u = 0;
  for (int i = 0; i < fit.length(); ++i) {
    if (i > 0) u += fit[i].distanceTo(fit[i - 1]);
    AcGePoint3d p;
    ASSERT_EQ(Acad::eOk, spline.getPointAtParam(u, p)) << i;
    ExpectPoint(fit[i], p, 1e-12);
  }
  double end = 0;
  ASSERT_EQ(Acad::eOk, spline.getEndParam(end));
  EXPECT_DOUBLE_EQ(u, end);
  AcGePoint3dArray back;
  int degree = 0;
  double tol = -1;
  Adesk::Boolean tangents = true;
  AcGeVector3d st, et;
  ASSERT_EQ(Acad::eOk, spline.getFitData(back, degree, tol, tangents, st, et));
  EXPECT_EQ(fit, back);
  EXPECT_FALSE(tangents);

  // two points: the straight line, length = parameter = distance
  AcDbSpline line(Points({{1, 1, 1}, {4, 5, 1}}));
  ASSERT_FALSE(line.isNull());
  AcGePoint3d p;
  ASSERT_EQ(Acad::eOk, line.getPointAtParam(2.5, p));
  ExpectPoint(AcGePoint3d(2.5, 3, 1), p);
  double d = 0;
  ASSERT_EQ(Acad::eOk, line.getDistAtParam(5.0, d));
  EXPECT_NEAR(5.0, d, 1e-12);

  // Given tangents set the end directions.
  AcDbSpline tangent(Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), AcGeVector3d(0, 3, 0),
                     AcGeVector3d(0, -1, 0));
  ASSERT_FALSE(tangent.isNull());
  AcGePoint3d cv0, cv1;
  tangent.getControlPointAt(0, cv0);
  tangent.getControlPointAt(1, cv1);
  EXPECT_NEAR(0.0, cv1.x - cv0.x, 1e-15);
  EXPECT_GT(cv1.y, 0.0);

  // What cannot make a curve gives a null spline.
  EXPECT_TRUE(AcDbSpline(Points({{1, 1, 1}})).isNull());
  EXPECT_TRUE(AcDbSpline(Points({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}})).isNull());
  EXPECT_TRUE(AcDbSpline(Points({{0, 0, 0}, {1, 0, 0}}), 3).isNull());
  EXPECT_TRUE(AcDbSpline(Points({{0, 0, 0}, {INFINITY, 0, 0}})).isNull());
}

}  // namespace
