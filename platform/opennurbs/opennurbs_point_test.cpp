// Tests of the openNURBS point and vector classes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "opennurbs.h"

namespace {

// Widening a float to double is exact, so each component equals the cast value, including one near
// the float maximum and the smallest float denormal. Narrowing returns the same floats, and the
// double 0.1 narrows to the nearest float, 0.1f.
TEST(PointTest, FloatWidensExactlyAndNarrowsByRounding) {
  const ON_3fPoint f(0.1f, -3.4e38f, 1e-45f);
  const ON_3dPoint d = f;  // implicit widening
  EXPECT_EQ(d.x, static_cast<double>(0.1f));
  EXPECT_EQ(d.y, static_cast<double>(-3.4e38f));
  EXPECT_EQ(d.z, static_cast<double>(1e-45f));
  const ON_3fPoint back(d);
  EXPECT_EQ(back, f);
  EXPECT_EQ(ON_3fPoint(ON_3dPoint(0.1, 0, 0)).x, 0.1f);
}

// Uses a 3-4-5 triangle so length and distance are exactly 5. The dot product of (1,2,3) and
// (4,5,6) is 4 + 10 + 18 = 32.
TEST(PointTest, ArithmeticOfPointsAndVectors) {
  const ON_3dPoint p(1, 2, 3), q(4, 6, 3);
  const ON_3dVector v = q - p;
  EXPECT_EQ(v, ON_3dVector(3, 4, 0));
  EXPECT_DOUBLE_EQ(v.Length(), 5.0);
  EXPECT_DOUBLE_EQ(p.DistanceTo(q), 5.0);
  EXPECT_EQ(p + v, q);
  EXPECT_EQ(q - v, p);
  EXPECT_EQ(2.0 * p, ON_3dPoint(2, 4, 6));
  EXPECT_EQ(p * 2.0, ON_3dPoint(2, 4, 6));
  EXPECT_EQ(-v, ON_3dVector(-3, -4, 0));
  EXPECT_DOUBLE_EQ(ON_3dVector(1, 2, 3) * ON_3dVector(4, 5, 6), 32.0);
  EXPECT_EQ(ON_CrossProduct(ON_3dVector::XAxis, ON_3dVector::YAxis), ON_3dVector::ZAxis);
  EXPECT_EQ(ON_3dPoint(ON_2dPoint(1, 2)), ON_3dPoint(1, 2, 0));
  EXPECT_EQ(ON_3fPoint(1, 2, 3) - ON_3fPoint(1, 1, 1), ON_3fVector(0, 1, 2));
  EXPECT_EQ(ON_3dPoint(), ON_3dPoint::Origin);
  ON_3dPoint r = p;
  r[2] = 9;
  EXPECT_EQ(r.z, 9);
}

TEST(PointTest, UnitizeRefusesZeroAndNonFinite) {
  ON_3dVector v(0, 3, 4);
  EXPECT_TRUE(v.Unitize());
  EXPECT_DOUBLE_EQ(v.Length(), 1.0);
  ON_3dVector zero;
  EXPECT_FALSE(zero.Unitize());
  EXPECT_EQ(zero, ON_3dVector::ZeroVector);
  ON_3dVector inf(std::numeric_limits<double>::infinity(), 0, 0);
  EXPECT_FALSE(inf.Unitize());
  // The squares sum to 2e600, past the 1e280 bound, so Length takes the hypot path. Each nonzero
  // component becomes 1/sqrt(2).
  ON_3dVector huge(1e300, 1e300, 0);  // length overflows a naive sqrt(x*x+...)
  EXPECT_TRUE(huge.Unitize());
  EXPECT_NEAR(huge.x, std::sqrt(0.5), 1e-15);
}

// UnsetPoint and any NaN or infinite component count as invalid; negative zero is an ordinary
// valid value.
TEST(PointTest, Validity) {
  EXPECT_TRUE(ON_3dPoint(1, 2, 3).IsValid());
  EXPECT_FALSE(ON_3dPoint::UnsetPoint.IsValid());
  EXPECT_FALSE(ON_3dPoint(std::nan(""), 0, 0).IsValid());
  EXPECT_FALSE(ON_3fPoint(0, std::numeric_limits<float>::infinity(), 0).IsValid());
  EXPECT_TRUE(ON_3fPoint(0, -0.0f, 1).IsValid());
}

}  // namespace
