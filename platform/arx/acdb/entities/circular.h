// Geometry of the entities that lie on a circle (circle.cpp, arc.cpp): the
// entity's own coordinate system from its normal, points at an angle, the
// box of an arc and the check of a radius.
#ifndef ARX_ACDB_ENTITIES_CIRCULAR_H_
#define ARX_ACDB_ENTITIES_CIRCULAR_H_

#include <cmath>

#include "acadstrc.h"
#include "dbmain.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace acdb_entities {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// The x and y axes that the host's arbitrary-axis rule gives a unit normal
// n: x = perpVector(n), y = n x x.
struct Ocs {
  explicit Ocs(const AcGeVector3d& n) : x(n.perpVector()), y(n.crossProduct(x)) {}
  AcGeVector3d x, y;
};

// The point of the circle (center, radius) at angle a.
inline AcGePoint3d PointAtAngle(const AcGePoint3d& center, double radius, const Ocs& ocs,
                                double a) {
  return center + ocs.x * (radius * std::cos(a)) + ocs.y * (radius * std::sin(a));
}

// An angle reduced to 0 <= a < 2 pi.
inline double ReduceAngle(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  return r >= kTwoPi ? 0.0 : r;
}

inline bool ValidRadius(double r) { return std::isfinite(r) && r > 0.0; }

// The box of the arc from angle start over sweep (0 < sweep <= 2 pi): its
// ends and, per world axis, the two angles at which the circle is farthest
// along it, where the arc passes them.
inline AcDbExtents ArcBox(const AcGePoint3d& center, double radius, const Ocs& ocs, double start,
                          double sweep) {
  AcDbExtents box;
  box.addPoint(PointAtAngle(center, radius, ocs, start));
  box.addPoint(PointAtAngle(center, radius, ocs, start + sweep));
  for (unsigned k = 0; k < 3; ++k) {
    // coordinate k is center[k] + r (x[k] cos a + y[k] sin a): extreme at
    // a = atan2(y[k], x[k]) and that plus pi
    double a0 = std::atan2(ocs.y[k], ocs.x[k]);
    for (double a : {a0, a0 + kTwoPi / 2.0}) {
      if (ReduceAngle(a - start) <= sweep) box.addPoint(PointAtAngle(center, radius, ocs, a));
    }
  }
  return box;
}

}  // namespace acdb_entities

#endif  // ARX_ACDB_ENTITIES_CIRCULAR_H_
