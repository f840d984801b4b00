// Points, vectors, tolerances and matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "gemat3d.h"
#include "gepnt3d.h"

namespace {

TEST(Geometry, GlobalToleranceDefaults) {
  // Checks exact values, so any change to the defaults fails here.
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-12);
}

TEST(Geometry, PointsAndVectors) {
  AcGePoint3d a(1, 2, 3), b(4, 6, 3);
  AcGeVector3d d = b - a;
  EXPECT_EQ(d.length(), 5.0);
  EXPECT_EQ(a.distanceTo(b), 5.0);
  EXPECT_TRUE((a + d).isEqualTo(b));
  EXPECT_TRUE((b - d).isEqualTo(a));
  // An offset of 5e-11 is within the 1e-10 point tolerance; 2e-10 is outside it.
  EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1, 2, 3 + 5e-11)));
  EXPECT_FALSE(a.isEqualTo(AcGePoint3d(1, 2, 3 + 2e-10)));
  AcGeTol loose;
  loose.setEqualPoint(0.1);
  EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1.05, 2, 3), loose));
  EXPECT_TRUE(AcGeVector3d(0, 0, 2).normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(AcGeVector3d().normal().isZeroLength());
  EXPECT_TRUE(
      AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis).isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(AcGeVector3d(1, 1, 0)), M_PI / 4, 1e-15);
  // kZAxis takes the near-Z branch and gives (1,0,0).
  EXPECT_TRUE(AcGeVector3d::kZAxis.perpVector().isPerpendicularTo(AcGeVector3d::kZAxis));
}

TEST(Geometry, MatrixTransformsAndInverts) {
  AcGeMatrix3d rot = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0));
  AcGePoint3d p(2, 0, 0);
  p.transformBy(rot);
  // R maps the center (1,0,0) to (0,1,0), so the translation is (1,-1,0); R maps (2,0,0) to
  // (0,2,0), which plus (1,-1,0) gives (1,1,0).
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1, 1, 0), AcGeTol()));
  AcGeMatrix3d m =
      AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) * AcGeMatrix3d::scaling(2.0) * rot;
  AcGeMatrix3d back = m.inverse();
  EXPECT_TRUE((m * back).isEqualTo(AcGeMatrix3d::kIdentity));
  AcGePoint3d q(5, -1, 2);
  EXPECT_TRUE((back * (m * q)).isEqualTo(q));
  AcGeMatrix3d singular = AcGeMatrix3d::scaling(0.0);
  EXPECT_TRUE(singular.isSingular());
  // Scaling by 0 has determinant 0, so inverse returns the identity.
  EXPECT_TRUE(singular.inverse().isIdentity());
  AcGeVector3d v(1, 0, 0);
  v.transformBy(AcGeMatrix3d::translation(AcGeVector3d(9, 9, 9)));  // vectors ignore translation
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d::kXAxis));
}

}  // namespace
