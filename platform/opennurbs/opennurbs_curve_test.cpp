// Tests of the curve classes: line, arc and polyline curves and NURBS
// curves, whose points are held against ezdxf's (testdata/ezdxf_fixture.h).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "opennurbs.h"
#include "testdata/fixture_curve.h"

namespace {

void ExpectNear(const ON_3dPoint& a, const ON_3dPoint& b, double tol, const char* what = "") {
  // `what` labels which check failed when several compare points at the same parameter.
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Diagonal of the control points' bounding box.
double Size(const ON_NurbsCurve& c) {
  // lo and hi take the first control point before any min or max, so their initial values never
  // count.
  ON_3dPoint lo, hi;
  for (int i = 0; i < c.CVCount(); ++i) {
    ON_3dPoint p;
    c.GetCV(i, p);
    for (int k = 0; k < 3; ++k) {
      lo[k] = i ? std::min(lo[k], p[k]) : p[k];
      hi[k] = i ? std::max(hi[k], p[k]) : p[k];
    }
  }
  // Tolerances below are 1e-9 times this diagonal, so they scale with each fixture curve.
  return lo.DistanceTo(hi);
}

TEST(NurbsCurveTest, EvaluationMatchesEzdxf) {
  for (const ezdxf_fixture::Curve& f : ezdxf_fixture::kCurves) {
    SCOPED_TRACE(f.name);
    const ON_NurbsCurve c = FixtureCurve(f);
    ASSERT_TRUE(c.IsValid());
    // The fixture's knot list starts one knot earlier than the openNURBS form, so the domain ends
    // are f.knots[order-1] and f.knots[cv_count].
    EXPECT_EQ(c.Domain(), ON_Interval(f.knots[f.order - 1], f.knots[f.cv_count]));
    const double tol = 1e-9 * Size(c);
    for (int k = 0; k < f.sample_count; ++k) {
      // Each sample is 4 doubles: the parameter, then x, y and z.
      const double* s = f.samples + 4 * k;
      ExpectNear(c.PointAt(s[0]), ON_3dPoint(s + 1), tol, "sample");
    }
    // A copy and a curve on a new domain give the same points.
    ON_NurbsCurve moved = c;
    ASSERT_TRUE(moved.SetDomain(-1.0, 3.0));
    const ON_Interval d = c.Domain();
    for (int k = 0; k < f.sample_count; ++k) {
      const double* s = f.samples + 4 * k;
      // Maps the sample parameter linearly onto [-1, 3], a length of 4. A sample at the domain's
      // midpoint maps to u = 1.
      const double u = -1.0 + 4.0 * (s[0] - d[0]) / d.Length();
      ExpectNear(moved.PointAt(u), ON_3dPoint(s + 1), tol, "new domain");
    }
  }
}

TEST(NurbsCurveTest, KnotInsertionAndTrimKeepTheCurve) {
  for (const ezdxf_fixture::Curve& f : ezdxf_fixture::kCurves) {
    SCOPED_TRACE(f.name);
    const ON_NurbsCurve c = FixtureCurve(f);
    const double tol = 1e-9 * Size(c);
    auto sample = [&f](int k) { return f.samples + 4 * k; };
    // The whole domain (clamps the unclamped curve), then a piece between
    // two samples, then a knot inserted to full multiplicity.
    ON_NurbsCurve whole = c;
    ASSERT_TRUE(whole.Trim(c.Domain()));
    // After trimming to the whole domain, the first knot's multiplicity equals the degree, which
    // is the clamped form in openNURBS's knot count.
    EXPECT_EQ(whole.KnotMultiplicity(0), whole.Degree());
    ON_NurbsCurve piece = c;
    // Two samples are left outside the piece at each end, so it is a strict subdomain.
    const int first = 2, last = f.sample_count - 3;
    ASSERT_TRUE(piece.Trim(ON_Interval(sample(first)[0], sample(last)[0])));
    ASSERT_TRUE(piece.IsValid());
    EXPECT_EQ(piece.Domain(), ON_Interval(sample(first)[0], sample(last)[0]));
    ON_NurbsCurve inserted = c;
    // u lies strictly between samples 1 and 2, so it sits inside the domain away from the sample
    // parameters.
    const double u = 0.37 * sample(1)[0] + 0.63 * sample(2)[0];
    ASSERT_TRUE(inserted.InsertKnot(u, inserted.Degree()));
    // Inserting a knot degree times adds degree control points.
    EXPECT_EQ(inserted.CVCount(), c.CVCount() + c.Degree());
    for (int k = 0; k < f.sample_count; ++k) {
      const ON_3dPoint expected(sample(k) + 1);
      const double t = sample(k)[0];
      EXPECT_LE(whole.PointAt(t).DistanceTo(expected), tol) << "whole " << t;
      EXPECT_LE(inserted.PointAt(t).DistanceTo(expected), tol) << "inserted " << t;
      if (k >= first && k <= last) {
        EXPECT_LE(piece.PointAt(t).DistanceTo(expected), tol) << "piece " << t;
      }
    }
    ON_NurbsCurve unchanged = c;
    // Each refused call must leave the curve as it was: a trim starting before the domain, an
    // empty trim, a knot beyond the domain, and a multiplicity of order (more than the degree).
    EXPECT_FALSE(unchanged.Trim(ON_Interval(c.Domain()[0] - 1, c.Domain()[1])));
    EXPECT_FALSE(unchanged.Trim(ON_Interval(sample(3)[0], sample(3)[0])));
    EXPECT_FALSE(unchanged.InsertKnot(c.Domain()[1] + 1, 1));
    EXPECT_FALSE(unchanged.InsertKnot(u, c.Order()));
    EXPECT_EQ(unchanged.CVCount(), c.CVCount());
  }
}

TEST(NurbsCurveTest, ControlPointsAreHomogeneousWhenRational) {
  ON_NurbsCurve c(3, true, 2, 2);
  // A rational curve stores 3 coordinates plus a weight per control point.
  EXPECT_EQ(c.CVSize(), 4);
  // Stored homogeneous: (2, 4, 0, 2) is the Euclidean point (1, 2, 0) with weight 2.
  c.SetCV(1, ON_4dPoint(2, 4, 0, 2));
  ON_3dPoint p;
  ASSERT_TRUE(c.GetCV(1, p));
  EXPECT_EQ(p, ON_3dPoint(1, 2, 0));
  EXPECT_EQ(c.Weight(1), 2.0);
  EXPECT_EQ(c.CV(1)[0], 2.0);
  ASSERT_TRUE(c.SetWeight(1, 4.0));  // keeps the Euclidean point
  c.GetCV(1, p);
  EXPECT_EQ(p, ON_3dPoint(1, 2, 0));
  // The y coordinate is stored times the weight: 2 * 4 = 8.
  EXPECT_EQ(c.CV(1)[1], 8.0);
  EXPECT_FALSE(c.SetWeight(1, 0.0));
  EXPECT_FALSE(c.MakeNonRational());  // weights 1 and 4 differ
  c.SetWeight(0, 4.0);
  // Both weights are now 4, so they can be divided out, leaving y = 2.
  ASSERT_TRUE(c.MakeNonRational());
  EXPECT_FALSE(c.IsRational());
  c.GetCV(1, p);
  EXPECT_EQ(p, ON_3dPoint(1, 2, 0));
  EXPECT_EQ(c.CV(1)[1], 2.0);
  // With 2 control points, index 2 is out of range.
  EXPECT_EQ(c.CV(2), nullptr);
}

TEST(NurbsCurveTest, ClampedUniformKnotsInOpenNurbsForm) {
  // Order 4 with 5 control points gives 4 + 5 - 2 = 7 knots.
  ON_NurbsCurve c(3, false, 4, 5);
  ASSERT_EQ(c.KnotCount(), 7);
  ASSERT_TRUE(c.MakeClampedUniformKnotVector(1.0));
  // There are order - 1 = 3 knots at each end and 5 - 4 + 1 = 2 spans, so the end knots sit at 2.
  const double expected[] = {0, 0, 0, 1, 2, 2, 2};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(c.Knot(i), expected[i]) << i;
  EXPECT_EQ(c.KnotMultiplicity(0), 3);
  EXPECT_EQ(c.Domain(), ON_Interval(0, 2));
}

TEST(NurbsCurveTest, ValidityRefusesBrokenData) {
  const ON_3dPoint pts[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  ON_NurbsCurve good;
  // Order 3 with 4 points gives knots 0, 0, 1, 2, 2 and the domain [0, 2].
  ASSERT_TRUE(good.CreateClampedUniformNurbs(3, 3, 4, pts));
  ASSERT_TRUE(good.IsValid());
  struct Case {
    const char* name;
    void (*spoil)(ON_NurbsCurve&);
  } cases[] = {
      {"decreasing knot", [](ON_NurbsCurve& c) { c.SetKnot(2, -1.0); }},
      {"knot repeated order times", [](ON_NurbsCurve& c) { c.SetKnot(2, 0.0); }},
      {"empty domain", [](ON_NurbsCurve& c) { c.SetKnot(3, 0.0), c.SetKnot(4, 0.0); }},
      {"nan control point", [](ON_NurbsCurve& c) { c.CV(2)[1] = std::nan(""); }},
      {"infinite knot", [](ON_NurbsCurve& c) { c.SetKnot(4, INFINITY); }},
      {"zero weight", [](ON_NurbsCurve& c) { c.MakeRational(), c.CV(1)[3] = 0.0; }},
  };
  for (const Case& k : cases) {
    ON_NurbsCurve c = good;
    k.spoil(c);
    EXPECT_FALSE(c.IsValid()) << k.name;
  }
  ON_NurbsCurve empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.PointAt(0).IsValid());
  // Order 4 needs at least 4 control points.
  EXPECT_FALSE(empty.Create(3, false, 4, 3));  // fewer points than the order
  EXPECT_FALSE(empty.Create(0, false, 2, 2));
  ON_NurbsCurve kept = good;  // a refused Create leaves the curve as it was
  EXPECT_FALSE(kept.Create(3, false, 4, 2));
  EXPECT_TRUE(kept.IsValid());
  EXPECT_EQ(kept.CVCount(), 4);
  EXPECT_FALSE(empty.SetDomain(2.0, 1.0));
  EXPECT_FALSE(good.IsClosed());
  EXPECT_FALSE(good.IsPeriodic());
}

TEST(NurbsCurveTest, ClosedAndPeriodic) {
  // A periodic quadratic: the last two control points repeat the first two
  // and the knots are uniform across the seam.
  const ON_3dPoint ring[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
  // Order 3 with 6 control points has 7 knots, set to 0..6, so the domain is [knot[1], knot[5]] =
  // [1, 5]. A quadratic needs degree = 2 repeated points for the seam to be smooth.
  ON_NurbsCurve periodic(3, false, 3, 6);
  for (int i = 0; i < 6; ++i) periodic.SetCV(i, ring[i]);
  for (int i = 0; i < periodic.KnotCount(); ++i) periodic.SetKnot(i, i);
  ASSERT_TRUE(periodic.IsValid());
  EXPECT_TRUE(periodic.IsPeriodic());
  EXPECT_TRUE(periodic.IsClosed());
  // Clamped and closed, not periodic.
  ON_NurbsCurve clamped;
  // Five points starting and ending at (1, 0, 0) close the curve, but the clamped end knots keep
  // it from being periodic.
  ASSERT_TRUE(clamped.CreateClampedUniformNurbs(3, 3, 5, ring));
  EXPECT_TRUE(clamped.IsClosed());
  EXPECT_FALSE(clamped.IsPeriodic());
  // A degree-1 curve there and back ends where it starts and has extent.
  const ON_3dPoint back[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  ON_NurbsCurve there_and_back;
  ASSERT_TRUE(there_and_back.CreateClampedUniformNurbs(3, 2, 3, back));
  EXPECT_TRUE(there_and_back.IsClosed());  // it ends where it starts and has extent
  const ON_3dPoint dot[] = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
  ON_NurbsCurve point_curve;
  ASSERT_TRUE(point_curve.CreateClampedUniformNurbs(3, 2, 3, dot));
  // All points are the same, so the curve has no extent and is expected not to count as closed.
  EXPECT_FALSE(point_curve.IsClosed());
}

TEST(LineCurveTest, DomainIsTheLengthOrOne) {
  const ON_LineCurve a(ON_3dPoint(1, 2, 3), ON_3dPoint(4, 6, 3));
  EXPECT_EQ(a.Domain(), ON_Interval(0, 5));
  // The 3-4-5 triangle gives length 5; parameter 2.5 is the midpoint (2.5, 4, 3).
  ExpectNear(a.PointAt(2.5), ON_3dPoint(2.5, 4, 3), 1e-15);
  EXPECT_EQ(a.PointAtEnd(), ON_3dPoint(4, 6, 3));
  const ON_LineCurve zero(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1));
  EXPECT_EQ(zero.Domain(), ON_Interval(0, 1));
  EXPECT_FALSE(zero.IsValid());
  // A length of 1e-13 is at most 1e-12, so the domain is [0, 1].
  const ON_LineCurve tiny(ON_3dPoint(0, 0, 0), ON_3dPoint(1e-13, 0, 0));
  EXPECT_EQ(tiny.Domain(), ON_Interval(0, 1));
  ON_NurbsCurve nc;
  ASSERT_EQ(a.GetNurbForm(nc), 1);
  for (double t : {0.0, 1.0, 4.9}) ExpectNear(nc.PointAt(t), a.PointAt(t), 1e-15);
}

TEST(ArcCurveTest, DomainsAndPoints) {
  const ON_Circle circle(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1), 2.0);
  const ON_ArcCurve full(circle);
  // Radius 2 gives a circumference of 4π, and parameter 2π is half way round.
  EXPECT_NEAR(full.Domain()[1], 4 * ON_PI, 1e-15);
  EXPECT_TRUE(full.IsClosed());
  ExpectNear(full.PointAt(2 * ON_PI), ON_3dPoint(-2, 0, 0), 1e-15);  // half way
  const ON_ArcCurve zero(ON_Circle(ON_3dPoint(), ON_3dVector(0, 0, 1), 0.0));
  // Zero circumference falls back to [0, 1].
  EXPECT_EQ(zero.Domain(), ON_Interval(0, 1));
  // A quarter arc from (1,0,0) to (0,1,0) passes (sqrt(1/2), sqrt(1/2), 0).
  const ON_ArcCurve quarter(ON_Arc(ON_Circle(ON_Plane::World_xy, 1.0), ON_PI / 2));
  ExpectNear(quarter.PointAtStart(), ON_3dPoint(1, 0, 0), 1e-15);
  ExpectNear(quarter.PointAtEnd(), ON_3dPoint(0, 1, 0), 1e-15);
  const double h = std::sqrt(0.5);
  // Length π/2 puts the midpoint at angle π/4.
  ExpectNear(quarter.PointAt(quarter.Domain().Mid()), ON_3dPoint(h, h, 0), 1e-15);
  EXPECT_FALSE(quarter.IsClosed());
  ON_NurbsCurve nc;
  ASSERT_EQ(quarter.GetNurbForm(nc), 2);
  // The arc curve rescales its NURBS form onto its own domain.
  EXPECT_EQ(nc.Domain(), quarter.Domain());
  ExpectNear(nc.PointAtEnd(), ON_3dPoint(0, 1, 0), 1e-15);
}

TEST(PolylineCurveTest, ParametersAreThePointIndices) {
  ON_3dPointArray pts;
  for (ON_3dPoint p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)})
    pts.Append(p);
  ON_PolylineCurve open(pts);
  ASSERT_TRUE(open.IsValid());
  EXPECT_EQ(open.PointCount(), 3);
  EXPECT_EQ(open.Domain(), ON_Interval(0, 2));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(open.m_t[i], i);
  // Parameter 1.5 lies half way along the segment from index 1 to index 2.
  ExpectNear(open.PointAt(1.5), ON_3dPoint(1, 0.5, 0), 1e-15);
  EXPECT_FALSE(open.IsClosed());
  pts.Append(pts[0]);
  ON_PolylineCurve closed;
  closed = pts;
  // Repeating the first point adds index 3, and the parameters are rebuilt from 0.
  EXPECT_EQ(closed.Domain(), ON_Interval(0, 3));
  EXPECT_TRUE(closed.IsClosed());
  ON_NurbsCurve nc;
  ASSERT_EQ(closed.GetNurbForm(nc), 1);
  EXPECT_EQ(nc.Order(), 2);
  // t = 2.25 lies a quarter of the way along the closing segment.
  for (double t : {0.0, 0.5, 2.25, 3.0}) ExpectNear(nc.PointAt(t), closed.PointAt(t), 1e-15);
  ON_PolylineCurve one;
  one = ON_3dPointArray();
  EXPECT_FALSE(one.IsValid());
  EXPECT_FALSE(one.PointAt(0).IsValid());
}

TEST(CurveTest, DestroyedThroughTheBase) {
  // The objects are deleted through ON_Object pointers, so this relies on a virtual destructor in
  // the base.
  std::vector<std::unique_ptr<ON_Object>> objects;
  objects.emplace_back(new ON_Point(1, 2, 3));
  objects.emplace_back(new ON_LineCurve(ON_3dPoint(), ON_3dPoint(1, 0, 0)));
  objects.emplace_back(new ON_NurbsCurve(3, true, 3, 4));
  objects.emplace_back(new ON_Mesh());
  // DuplicateCurve returns a heap copy, which the unique_ptr takes over.
  objects.emplace_back(ON_ArcCurve(ON_Circle()).DuplicateCurve());
  EXPECT_TRUE(objects[0]->IsValid());
  EXPECT_TRUE(objects[4]->IsValid());
}

}  // namespace
