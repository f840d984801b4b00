// Tests of ON_Ellipse and its NURBS form, held against ezdxf's ellipse
// points (testdata/ezdxf_fixture.h).
#include <gtest/gtest.h>

#include <cmath>

#include "opennurbs.h"
#include "testdata/ezdxf_fixture.h"

namespace {

TEST(EllipseTest, NurbFormMatchesEzdxfPoints) {
  for (const ezdxf_fixture::Ellipse& f : ezdxf_fixture::kEllipses) {
    SCOPED_TRACE(f.name);
    const ON_3dVector major(f.major), minor(f.minor);
    // The plane's axes follow the fixture's major and minor vectors, and the radii are their
    // lengths.
    const ON_Plane plane(ON_3dPoint(f.center), major, minor);
    const ON_Ellipse e(plane, major.Length(), minor.Length());
    ASSERT_TRUE(e.IsValid());
    ON_NurbsCurve nc;
    ASSERT_EQ(e.GetNurbForm(nc), 2);
    ASSERT_TRUE(nc.IsValid());
    EXPECT_TRUE(nc.IsRational());
    EXPECT_EQ(nc.Order(), 3);
    // Four quarter spans give 2 * 4 + 1 control points and 3 + 9 - 2 = 10 knots, doubled at each
    // quarter turn.
    EXPECT_EQ(nc.CVCount(), 9);
    EXPECT_EQ(nc.Domain(), ON_Interval(0, 2 * ON_PI));
    const double q = ON_PI / 2;
    const double knots[] = {0, 0, q, q, 2 * q, 2 * q, 3 * q, 3 * q, 4 * q, 4 * q};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(nc.Knot(i), knots[i], 1e-15) << i;
    const double tol = 1e-9 * 2 * major.Length();
    ON_3dPoint first, last;
    nc.GetCV(0, first);
    nc.GetCV(8, last);
    // The first and last control points both sit at angle 0 (and 2π), the end of the major axis.
    EXPECT_LE(first.DistanceTo(ON_3dPoint(f.center) + major), tol);
    EXPECT_LE(last.DistanceTo(ON_3dPoint(f.center) + major), tol);
    // The knot q ends the first span, where the curve meets the end of the minor axis.
    EXPECT_LE(nc.PointAt(q).DistanceTo(ON_3dPoint(f.center) + minor), tol);
    EXPECT_TRUE(nc.IsClosed());
    for (int k = 0; k < f.sample_count; ++k) {
      const double* s = f.samples + 4 * k;
      double t = -1;
      // Sample angles are mapped to the NURBS parameter, because within a span that parameter is
      // not proportional to the angle.
      ASSERT_TRUE(e.GetNurbFormParameterFromRadian(s[0], &t));
      EXPECT_LE(nc.PointAt(t).DistanceTo(ON_3dPoint(s + 1)), tol) << "parameter " << s[0];
      EXPECT_LE(e.PointAt(s[0]).DistanceTo(ON_3dPoint(s + 1)), tol);
    }
  }
}

// An open ellipse from one parameter to another, across the seam or not:
// the NURBS form moved to start at the first and trimmed at the second
// covers exactly that part, as ezdxf's points on the ellipse show.
TEST(EllipseTest, SeamChangeAndTrimGiveTheEllipticalArc) {
  const ezdxf_fixture::Ellipse& f = ezdxf_fixture::kEllipses[1];
  const ON_3dVector major(f.major), minor(f.minor);
  const ON_Ellipse e(ON_Plane(ON_3dPoint(f.center), major, minor), major.Length(), minor.Length());
  const double tol = 1e-9 * 2 * major.Length();
  const double arcs[][2] = {{5.0, 1.0}, {0.3, 4.0}, {2.0, 5.9}, {4.0, 0.3}};
  for (const auto& a : arcs) {
    SCOPED_TRACE(::testing::Message() << a[0] << " to " << a[1]);
    ON_NurbsCurve nc;
    ASSERT_EQ(e.GetNurbForm(nc), 2);
    double t0 = 0, t1 = 0;
    ASSERT_TRUE(e.GetNurbFormParameterFromRadian(a[0], &t0));
    ASSERT_TRUE(e.GetNurbFormParameterFromRadian(a[1], &t1));
    // If t1 <= t0 the arc crosses the seam. The seam moves to t0, so the domain becomes [t0, t0 +
    // 2π] and t1 is shifted by one turn. For example, {5.0, 1.0} takes this branch.
    if (t1 <= t0) {
      ASSERT_TRUE(nc.ChangeClosedCurveSeam(t0));
      EXPECT_NEAR(nc.Domain()[0], t0, 1e-15);
      EXPECT_NEAR(nc.Domain()[1], t0 + 2 * ON_PI, 1e-14);
      t1 += 2 * ON_PI;
    }
    ASSERT_TRUE(nc.Trim(ON_Interval(t0, t1)));
    ASSERT_TRUE(nc.IsValid());
    EXPECT_LE(nc.PointAtStart().DistanceTo(e.PointAt(a[0])), tol);
    EXPECT_LE(nc.PointAtEnd().DistanceTo(e.PointAt(a[1])), tol);
    // Every ezdxf sample on the arc is on the curve at its mapped parameter.
    const double span = std::fmod(a[1] - a[0] + 4 * ON_PI, 2 * ON_PI);
    for (int k = 0; k < f.sample_count; ++k) {
      const double* s = f.samples + 4 * k;
      // This skips samples whose angle past a[0] is greater than the arc's span.
      if (std::fmod(s[0] - a[0] + 4 * ON_PI, 2 * ON_PI) > span) continue;
      double t = 0;
      e.GetNurbFormParameterFromRadian(s[0], &t);
      // Parameters before t0 lie past the moved seam, one turn on.
      if (t < t0) t += 2 * ON_PI;
      EXPECT_LE(nc.PointAt(t).DistanceTo(ON_3dPoint(s + 1)), tol) << "parameter " << s[0];
    }
  }
  ON_NurbsCurve open;
  ASSERT_EQ(e.GetNurbForm(open), 2);
  // After the trim the ends no longer meet, so the seam cannot be moved.
  ASSERT_TRUE(open.Trim(ON_Interval(0.5, 2.0)));
  EXPECT_FALSE(open.ChangeClosedCurveSeam(1.0));  // no longer closed
}

TEST(EllipseTest, ParameterMapKeepsQuarterTurnsAndWraps) {
  const ON_Ellipse e(ON_Plane::World_xy, 3, 1);
  for (int k = 0; k <= 4; ++k) {
    double t = -1;
    ASSERT_TRUE(e.GetNurbFormParameterFromRadian(k * ON_PI / 2, &t));
    // Each quarter turn maps to itself, and a full turn wraps to 0.
    EXPECT_NEAR(t, k == 4 ? 0.0 : k * ON_PI / 2, 1e-15) << k;
  }
  double a = 0, b = 0;
  // An angle and the same angle plus one turn must give the same parameter.
  ASSERT_TRUE(e.GetNurbFormParameterFromRadian(-1.0, &a));
  ASSERT_TRUE(e.GetNurbFormParameterFromRadian(2 * ON_PI - 1.0, &b));
  EXPECT_NEAR(a, b, 1e-14);
  EXPECT_FALSE(e.GetNurbFormParameterFromRadian(NAN, &a));
}

TEST(EllipseTest, DegenerateEllipseLeavesTheCurveAlone) {
  ON_NurbsCurve nc(3, false, 2, 2);
  nc.MakeClampedUniformKnotVector();
  const ON_NurbsCurve before = nc;
  // Validity needs a radius above 1e-12, so 1e-12 itself is refused. So are a radius of 0 and a
  // plane with zero axes.
  for (const ON_Ellipse& e :
       {ON_Ellipse(ON_Plane::World_xy, 1, 1e-12), ON_Ellipse(ON_Plane::World_xy, 0, 1),
        ON_Ellipse(ON_Plane(ON_3dPoint(), ON_3dVector()), 1, 1)}) {
    EXPECT_FALSE(e.IsValid());
    EXPECT_EQ(e.GetNurbForm(nc), 0);
    // The refused call must leave nc as the non-rational two-point curve it was.
    EXPECT_FALSE(nc.IsRational());
    EXPECT_EQ(nc.CVCount(), before.CVCount());
  }
  EXPECT_TRUE(ON_Ellipse(ON_Plane::World_xy, 1, 2e-12).IsValid());
}

}  // namespace
