// Tests of the plain geometry values: planes, circles, arcs, polylines,
// transforms, colours and object attributes.
#include <gtest/gtest.h>

#include <cmath>

#include "opennurbs.h"

namespace {

// Component-wise check of two vectors; what names the failing comparison in the message.
void ExpectNear(const ON_3dVector& a, const ON_3dVector& b, double tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

void ExpectNear(const ON_3dPoint& a, const ON_3dPoint& b, double tol, const char* what = "") {
  ExpectNear(ON_3dVector(a), ON_3dVector(b), tol, what);
}

// Each case pairs a normal with the x-axis the plane should pick; every expected axis is
// perpendicular to its normal, e.g. (3,2,1)·(-2,3,0) = 0, and (0,0,5) shows the normal's length
// does not matter.
TEST(PlaneTest, FromNormalChoosesTheXAxisByThePerpendicularRule) {
  const double h = std::sqrt(0.5);
  struct Case {
    ON_3dVector normal, xaxis;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, -1, 0}},
      {{0, 1, 0}, {0, 0, 1}},  {{0, 0, 5}, {1, 0, 0}},
      {{1, 1, 0}, {-h, h, 0}}, {{0, 1, 1}, {0, -h, h}},
      {{1, 0, 1}, {-h, 0, h}}, {{3, 2, 1}, ON_3dVector(-2, 3, 0) / std::sqrt(13.0)},
  };
  for (const Case& c : cases) {
    const ON_Plane plane(ON_3dPoint(1, 2, 3), c.normal);
    SCOPED_TRACE(::testing::Message() << c.normal.x << "," << c.normal.y << "," << c.normal.z);
    EXPECT_TRUE(plane.IsValid());
    // 1e-15 allows only about a rounding step in unitized values.
    ExpectNear(plane.zaxis, c.normal.UnitVector(), 1e-15, "z");
    ExpectNear(plane.xaxis, c.xaxis, 1e-15, "x");
    // y must equal z × x, the right-handed completion.
    ExpectNear(plane.yaxis, ON_CrossProduct(plane.zaxis, plane.xaxis), 1e-15, "y");
    EXPECT_EQ(plane.origin, ON_3dPoint(1, 2, 3));
    // A point two units along the normal from the origin lies at signed distance 2.
    EXPECT_NEAR(plane.DistanceTo(ON_3dPoint(1, 2, 3) + plane.zaxis * 2.0), 2.0, 1e-15);
  }
  // A zero normal fails and leaves the plane invalid rather than half-built.
  ON_Plane bad;
  EXPECT_FALSE(bad.CreateFromNormal(ON_3dPoint(), ON_3dVector::ZeroVector));
  EXPECT_FALSE(bad.IsValid());
}

TEST(PlaneTest, FromFrameKeepsXAndTheNormalPartOfY) {
  const ON_Plane plane(ON_3dPoint(0, 0, 1), ON_3dVector(2, 0, 0), ON_3dVector(1, 3, 0));
  EXPECT_TRUE(plane.IsValid());
  // Tolerance 0 works because X = (2,0,0) and the y remainder (0,3,0) unitize exactly.
  ExpectNear(plane.xaxis, ON_3dVector::XAxis, 0, "x");
  ExpectNear(plane.yaxis, ON_3dVector::YAxis, 0, "y");
  ExpectNear(plane.zaxis, ON_3dVector::ZAxis, 0, "z");
  ON_Plane parallel;
  // Parallel X and Y leave no y remainder, so creation fails.
  EXPECT_FALSE(parallel.CreateFromFrame(ON_3dPoint(), ON_3dVector(1, 1, 0), ON_3dVector(2, 2, 0)));
  EXPECT_FALSE(parallel.IsValid());
}

TEST(CircleTest, PointsAnglesAndValidity) {
  // The world-z plane is moved to centre (1,1,0) with radius 2, so angle 0 lands at (3,1,0) and
  // π/2 at (1,3,0).
  const ON_Circle c(ON_Plane(ON_3dPoint(), ON_3dVector(0, 0, 1)), ON_3dPoint(1, 1, 0), 2.0);
  EXPECT_TRUE(c.IsValid());
  ExpectNear(c.PointAt(0), ON_3dPoint(3, 1, 0), 1e-15);
  ExpectNear(c.PointAt(ON_PI / 2), ON_3dPoint(1, 3, 0), 1e-15);
  double t = -1;
  // (1,-5,7) is 6 units from the centre along -y and 7 above the plane; the height is ignored and
  // the angle is 1.5π.
  ASSERT_TRUE(c.ClosestPointTo(ON_3dPoint(1, -5, 7), &t));
  EXPECT_NEAR(t, 1.5 * ON_PI, 1e-15);
  EXPECT_NEAR(c.Circumference(), 4 * ON_PI, 1e-15);
  // Zero and NaN radii are both invalid.
  EXPECT_FALSE(ON_Circle(ON_Plane::World_xy, 0.0).IsValid());
  EXPECT_FALSE(ON_Circle(ON_Plane::World_xy, std::nan("")).IsValid());
}

// Sweeps on either side of the 1e-12 bound: 1 + 2π minus 1 is 2π up to rounding, 2π - 0.5e-12 is
// inside the bound and 2π - 1e-9 is outside it.
TEST(ArcTest, CircleTestAllowsOnly1e12) {
  const ON_Circle c(ON_Plane::World_xy, 1.0);
  struct Case {
    double a0, a1;
    bool circle;
  } cases[] = {
      {0, 2 * ON_PI, true},
      {1, 1 + 2 * ON_PI, true},
      {0, 2 * ON_PI - 1e-9, false},
      {0, 2 * ON_PI - 0.5e-12, true},
      {0, ON_PI, false},
      {2 * ON_PI, 0, true},  // reversed: absolute length
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ON_Arc(c, ON_Interval(k.a0, k.a1)).IsCircle(), k.circle) << k.a0 << " " << k.a1;
  }
}

TEST(ArcTest, EndsAndValidityPastTwoPi) {
  // Radius 2 from 1.5π to 2.5π crosses angle 2π: the start is (0,-2,0), the middle at 2π is
  // (2,0,0), the end is (0,2,0) and the length is π × 2.
  const ON_Arc arc(ON_Circle(ON_Plane::World_xy, 2.0), ON_Interval(1.5 * ON_PI, 2.5 * ON_PI));
  EXPECT_TRUE(arc.IsValid());
  ExpectNear(arc.StartPoint(), ON_3dPoint(0, -2, 0), 1e-15);
  ExpectNear(arc.MidPoint(), ON_3dPoint(2, 0, 0), 1e-15);
  ExpectNear(arc.EndPoint(), ON_3dPoint(0, 2, 0), 1e-15);
  EXPECT_NEAR(arc.Length(), 2 * ON_PI, 1e-15);
  // A zero sweep and a 7-radian sweep fail on the angle alone.
  EXPECT_FALSE(ON_Arc(ON_Circle(), ON_Interval(1, 1)).IsValid());
  EXPECT_FALSE(ON_Arc(ON_Circle(), ON_Interval(0, 7)).IsValid());
}

TEST(ArcTest, NurbFormLiesOnTheArc) {
  const ON_Plane plane(ON_3dPoint(1, -2, 3), ON_3dVector(1, 2, -2));
  // Sweeps just over a quarter turn, a half turn and a full turn on a tilted plane with radius 3.
  for (double angle : {0.3, ON_PI / 2, ON_PI / 2 + 1e-7, 2.0, ON_PI, 4.5, 2 * ON_PI}) {
    const ON_Arc arc(ON_Circle(plane, 3.0), ON_Interval(0.7, 0.7 + angle));
    ON_NurbsCurve nc;
    ASSERT_EQ(arc.GetNurbForm(nc), 2) << angle;
    ASSERT_TRUE(nc.IsValid()) << angle;
    EXPECT_EQ(nc.Order(), 3);
    EXPECT_TRUE(nc.IsRational());
    EXPECT_EQ(nc.Domain(), arc.Domain());
    ExpectNear(nc.PointAtStart(), arc.StartPoint(), 1e-14, "start");
    ExpectNear(nc.PointAtEnd(), arc.EndPoint(), 1e-14, "end");
    // 51 samples over the domain must stay at radius 3 from the centre and lie in the plane.
    for (int k = 0; k <= 50; ++k) {
      const ON_3dPoint p = nc.PointAt(nc.Domain().ParameterAt(k / 50.0));
      EXPECT_NEAR(p.DistanceTo(plane.origin), 3.0, 1e-14) << angle << " " << k;
      EXPECT_NEAR(plane.DistanceTo(p), 0.0, 1e-14);
    }
  }
  ON_NurbsCurve circle;
  // A full circle of order 3 has 9 control points and knots doubled at each quarter turn.
  ASSERT_EQ(ON_Circle(plane, 1.0).GetNurbForm(circle), 2);
  EXPECT_EQ(circle.CVCount(), 9);
  const double quarter[] = {0,     0,           ON_PI / 2,   ON_PI / 2, ON_PI,
                            ON_PI, 1.5 * ON_PI, 1.5 * ON_PI, 2 * ON_PI, 2 * ON_PI};
  ASSERT_EQ(circle.KnotCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(circle.Knot(i), quarter[i], 1e-15) << i;
  EXPECT_TRUE(circle.IsClosed());
}

// With tolerance 0 every comparison is exact; four equal points are not closed because no interior
// point leaves the ends.
TEST(PolylineTest, ClosedTestWithToleranceZero) {
  struct Case {
    const char* name;
    std::initializer_list<ON_3dPoint> points;
    bool closed;
  } cases[] = {
      {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true},
      {"A B A", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, false},
      {"A B C A", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, true},
      {"four equal", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false},
      {"last off by 1e-15", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1e-15, 0, 0}}, false},
      {"two points", {{0, 0, 0}, {1, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    ON_Polyline pl;
    for (const ON_3dPoint& p : c.points) pl.Append(p);
    EXPECT_EQ(pl.IsClosed(0.0), c.closed) << c.name;
  }
  ON_Polyline near_closed;
  for (ON_3dPoint p :
       {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(1e-9, 0, 0)})
    near_closed.Append(p);
  // Ends 1e-9 apart are within 1e-6, and (1,0,0) is far from both ends.
  EXPECT_TRUE(near_closed.IsClosed(1e-6));
}

TEST(XformTest, RowMajorTranslationInColumnThree) {
  ON_Xform x;
  // A default transform is all zeros, not the identity.
  EXPECT_EQ(x, ON_Xform::ZeroTransformation);
  x.Translation(ON_3dVector(5, 6, 7));
  EXPECT_EQ(x.m_xform[0][3], 5);
  EXPECT_EQ(x[1][3], 6);
  EXPECT_EQ(x[2][3], 7);
  // Row-major with translation in column 3: (1,1,1) + (5,6,7).
  EXPECT_EQ(x * ON_3dPoint(1, 1, 1), ON_3dPoint(6, 7, 8));
  EXPECT_TRUE(ON_Xform::IdentityTransformation.IsIdentity());
  // Right-multiplying by the identity gives x back exactly.
  EXPECT_EQ((x * ON_Xform(1.0)), x);
}

TEST(ColorTest, ComponentsAndColourSource) {
  // 0x336699 reads red from the low byte: red 0x99, blue 0x33.
  const ON_Color c(0x336699u);
  EXPECT_EQ(c.Red(), 0x99);
  EXPECT_EQ(c.Green(), 0x66);
  EXPECT_EQ(c.Blue(), 0x33);
  EXPECT_EQ(static_cast<unsigned int>(ON_Color(0x99, 0x66, 0x33)), 0x336699u);
  ON_3dmObjectAttributes a;
  // Default attributes take their colour from the layer.
  EXPECT_EQ(a.ColorSource(), ON::color_from_layer);
  for (int s = 0; s <= 3; ++s) {
    a.SetColorSource(static_cast<ON::object_color_source>(s));
    EXPECT_EQ(a.ColorSource(), s);
  }
  // An out-of-range source reads back as color_from_layer.
  a.SetColorSource(static_cast<ON::object_color_source>(7));
  EXPECT_EQ(a.ColorSource(), ON::color_from_layer);
}

}  // namespace
