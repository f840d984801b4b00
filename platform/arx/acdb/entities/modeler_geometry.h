// Between the drawing's geometry and the ACIS bodies that regions, 3D
// solids and bodies hold (modeler.cpp, region.cpp).
#ifndef ARX_ACDB_ENTITIES_MODELER_GEOMETRY_H_
#define ARX_ACDB_ENTITIES_MODELER_GEOMETRY_H_

#include "acis/body.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace acdb_entities {

inline AcGePoint3d ToPoint(acis::Vec3 v) { return AcGePoint3d(v.x, v.y, v.z); }
inline AcGeVector3d ToVector(acis::Vec3 v) { return AcGeVector3d(v.x, v.y, v.z); }
inline acis::Vec3 ToVec(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
inline acis::Vec3 ToVec(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }

// A whole circle or ellipse.
inline bool IsClosedArc(const acis::Segment& s) {
  return s.kind == acis::CurveKind::kArc && s.endAngle - s.startAngle >= acis::kTwoPi;
}

}  // namespace acdb_entities

#endif  // ARX_ACDB_ENTITIES_MODELER_GEOMETRY_H_
