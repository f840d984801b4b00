// Tests of ON_PolyCurve: segment parameters, ownership and copies.
#include <gtest/gtest.h>

#include <memory>

#include "opennurbs.h"

namespace {

// Passes when the two points are within `tol` of each other, and prints the actual point's
// coordinates when they are not.
void ExpectNear(const ON_3dPoint& a, const ON_3dPoint& b, double tol) {
  EXPECT_LE(a.DistanceTo(b), tol) << a.x << "," << a.y << "," << a.z;
}

// A line from (0,0,0) to (2,0,0), a half circle on to (2,2,0), a line back
// to (0,2,0): domains [0,2], [0,pi], [0,2].
ON_PolyCurve Racetrack() {
  ON_PolyCurve pc;
  pc.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0)));
  const ON_Plane plane(ON_3dPoint(2, 1, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 0));
  // Angles -pi/2 to pi/2 about the centre (2,1,0) start the arc at (2,0,0), where the first line
  // ends, and end it at (2,2,0), where the last line starts.
  ON_Arc arc(ON_Circle(plane, 1.0), ON_Interval(-ON_PI / 2, ON_PI / 2));
  pc.Append(new ON_ArcCurve(arc));
  pc.Append(new ON_LineCurve(ON_3dPoint(2, 2, 0), ON_3dPoint(0, 2, 0)));
  return pc;
}

TEST(PolyCurveTest, SegmentsFollowOneAnother) {
  const ON_PolyCurve pc = Racetrack();
  ASSERT_EQ(pc.Count(), 3);
  ASSERT_TRUE(pc.IsValid());
  // The appended segments are laid end to end: 2 + pi + 2 = 4 + pi.
  EXPECT_NEAR(pc.Domain()[1], 4 + ON_PI, 1e-15);
  EXPECT_EQ(pc.SegmentDomain(1), ON_Interval(2, 2 + ON_PI));
  ExpectNear(pc.PointAt(1), ON_3dPoint(1, 0, 0), 1e-15);
  // 2 + pi/2 is the middle of the arc's span, angle 0 on its circle: centre (2,1,0) plus the x
  // axis gives (3,1,0).
  ExpectNear(pc.PointAt(2 + ON_PI / 2), ON_3dPoint(3, 1, 0), 1e-15);
  ExpectNear(pc.PointAtEnd(), ON_3dPoint(0, 2, 0), 1e-15);
  EXPECT_NE(dynamic_cast<ON_ArcCurve*>(pc[1]), nullptr);
  // Indices outside 0 to Count() - 1 give null rather than failing.
  EXPECT_EQ(pc.SegmentCurve(3), nullptr);
  EXPECT_EQ(pc.SegmentCurve(-1), nullptr);
}

TEST(PolyCurveTest, CopiesOwnTheirSegments) {
  ON_PolyCurve a = Racetrack();
  ON_PolyCurve b = a;
  // The copy holds segment objects of its own, so changing `a` below must leave `b` as it was.
  EXPECT_NE(a[0], b[0]);
  ASSERT_TRUE(a.Remove(0));
  EXPECT_EQ(a.Count(), 2);
  // The test expects the segments left after a removal to be parameterised from 0 again.
  EXPECT_EQ(a.SegmentDomain(0), ON_Interval(0, ON_PI));
  ExpectNear(b.PointAt(1), ON_3dPoint(1, 0, 0), 1e-15);  // b untouched
  ON_PolyCurve c = std::move(b);
  EXPECT_EQ(c.Count(), 3);
  // A move leaves its source with no segments.
  EXPECT_EQ(b.Count(), 0);
  std::unique_ptr<ON_Object> owned(c.DuplicateCurve());  // deleted through the base
  // The whole polycurve is rescaled to [0, 1], so parameter 1 is now its end.
  ASSERT_TRUE(c.SetDomain(0, 1));
  ExpectNear(c.PointAt(1), ON_3dPoint(0, 2, 0), 1e-15);
  c.Destroy();
  EXPECT_FALSE(c.IsValid());
  // With no segments left, evaluation gives an invalid point rather than failing.
  EXPECT_FALSE(c.PointAt(0).IsValid());
}

TEST(PolyCurveTest, RefusedSegmentsStayWithTheCaller) {
  ON_PolyCurve pc;
  EXPECT_FALSE(pc.Append(nullptr));
  // A polycurve may not hold itself as a segment.
  EXPECT_FALSE(pc.Append(&pc));
  ON_NurbsCurve empty;  // no domain
  EXPECT_FALSE(pc.Append(&empty));
  EXPECT_FALSE(pc.AppendCopy(ON_NurbsCurve()));
  EXPECT_EQ(pc.Count(), 0);
  EXPECT_TRUE(pc.AppendCopy(ON_LineCurve(ON_3dPoint(), ON_3dPoint(0, 0, 3))));
  // As with the racetrack's lines, a line's domain is [0, length], here [0, 3].
  EXPECT_EQ(pc.Domain(), ON_Interval(0, 3));
}

}  // namespace
