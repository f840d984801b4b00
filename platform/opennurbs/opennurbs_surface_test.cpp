// Tests of ON_NurbsSurface: points held against ezdxf's (see
// testdata/make_ezdxf_fixture.py for how ezdxf evaluates a surface).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "opennurbs.h"
#include "testdata/ezdxf_fixture.h"

namespace {

TEST(NurbsSurfaceTest, EvaluationMatchesEzdxf) {
  for (const ezdxf_fixture::Surface& f : ezdxf_fixture::kSurfaces) {
    SCOPED_TRACE(f.name);
    // Dimension 3; the surface is rational only when the fixture has weights.
    ON_NurbsSurface srf(3, f.weights != nullptr, f.order[0], f.order[1], f.cv_count[0],
                        f.cv_count[1]);
    // The bounds start at opposite extremes, so the first control point sets both.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < f.cv_count[0]; ++i) {
      for (int j = 0; j < f.cv_count[1]; ++j) {
        // The fixture stores control points row by row, with j changing fastest.
        const int n = i * f.cv_count[1] + j;
        const double* p = f.cvs + 3 * n;
        const double w = f.weights ? f.weights[n] : 1.0;
        // The CV is set in homogeneous form, each coordinate multiplied by its weight.
        ASSERT_TRUE(srf.SetCV(i, j, ON_4dPoint(p[0] * w, p[1] * w, p[2] * w, w)));
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
      }
    }
    for (int dir = 0; dir < 2; ++dir) {
      // The fixture's knots are in the standard form; reading from i + 1 drops the first knot, and
      // KnotCount stops before the last.
      for (int i = 0; i < srf.KnotCount(dir); ++i) srf.SetKnot(dir, i, f.knots[dir][i + 1]);
    }
    ASSERT_TRUE(srf.IsValid());
    // The tolerance scales with the diagonal of the control points' box.
    const double tol = 1e-9 * ON_3dPoint(lo).DistanceTo(ON_3dPoint(hi));
    for (int k = 0; k < f.sample_count; ++k) {
      // Each sample holds five doubles: u, v, then the expected x, y, z.
      const double* s = f.samples + 5 * k;
      const ON_3dPoint p = srf.PointAt(s[0], s[1]);
      EXPECT_LE(p.DistanceTo(ON_3dPoint(s + 2)), tol) << s[0] << ", " << s[1];
    }
    // A copy on new domains gives the same points.
    ON_NurbsSurface moved = srf;
    ASSERT_TRUE(moved.SetDomain(0, 10, 11) && moved.SetDomain(1, -1, 0));
    const ON_Interval d0 = srf.Domain(0), d1 = srf.Domain(1);
    // Sample 7 is used, so every fixture surface needs at least eight samples.
    const double* s = f.samples + 5 * 7;
    const ON_3dPoint p =
        moved.PointAt(10 + d0.NormalizedParameterAt(s[0]), -1 + d1.NormalizedParameterAt(s[1]));
    EXPECT_LE(p.DistanceTo(ON_3dPoint(s + 2)), tol);
  }
}

TEST(NurbsSurfaceTest, RefusesBadShapesAndData) {
  ON_NurbsSurface srf;
  EXPECT_FALSE(srf.Create(3, false, 2, 3, 2, 2));  // fewer points than the order
  EXPECT_FALSE(srf.Create(4, false, 2, 2, 2, 2));
  EXPECT_FALSE(srf.IsValid());
  EXPECT_FALSE(srf.PointAt(0, 0).IsValid());
  ASSERT_TRUE(srf.Create(3, false, 2, 2, 2, 2));
  EXPECT_FALSE(srf.IsValid());  // knots all zero: empty domains
  srf.MakeClampedUniformKnotVector(0);
  srf.MakeClampedUniformKnotVector(1);
  EXPECT_TRUE(srf.IsValid());
  // Row 2 lies past the two rows of control points, so no CV is returned.
  EXPECT_EQ(srf.CV(2, 0), nullptr);
  EXPECT_FALSE(srf.SetCV(0, 5, ON_3dPoint()));
  // A NaN coordinate in one control point makes the whole surface invalid.
  srf.CV(1, 1)[2] = NAN;
  EXPECT_FALSE(srf.IsValid());
}

}  // namespace
