// GoogleTest checks shared by the tests of this library.
#ifndef PLATFORM_ARX_ACIS_TEST_EXPECT_H_
#define PLATFORM_ARX_ACIS_TEST_EXPECT_H_

#include <gtest/gtest.h>

#include "acis/body.h"

namespace acis {
namespace testing {

inline void expectNear(Vec3 a, Vec3 b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace testing
}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_TEST_EXPECT_H_
