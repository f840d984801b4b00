// Geometry shared by the entity kinds (entities/*.cpp): the straight-segment
// path of lines and 3D polylines, and the box of a list of points.
#ifndef ARX_ACDB_ENTITIES_PATH_H_
#define ARX_ACDB_ENTITIES_PATH_H_

#include <vector>

#include "acadstrc.h"
#include "dbmain.h"
#include "gepnt3d.h"

namespace acdb_entities {

// A polyline of straight segments: parameter i lies at pts[i]; segment i
// runs from pts[i] to pts[i + 1]. Every query gives eDegenerateGeometry for
// an empty path.
struct Path {
  const std::vector<AcGePoint3d>& pts;

  double endParam() const;
  // eInvalidInput for a parameter outside 0..endParam() (beyond the global
  // tolerance) or not finite.
  Acad::ErrorStatus pointAt(double param, AcGePoint3d& point) const;
  // Length along the path from its start to param.
  Acad::ErrorStatus distAt(double param, double& dist) const;
  // ePointNotOnEntity when the point is farther than the global tolerance.
  Acad::ErrorStatus paramAt(const AcGePoint3d& point, double& param) const;

 private:
  bool paramInRange(double param) const;
};

// Where the point lies on the line through base along the unit vector dir:
// its parameter (distance from base); ePointNotOnEntity when it is farther
// than the global tolerance.
Acad::ErrorStatus ParamOnLine(const AcGePoint3d& base, const AcGeVector3d& dir,
                              const AcGePoint3d& point, double& param);
// dir = the unitised direction (or normal); eInvalidInput (dir unchanged) for
// a zero or not finite one.
Acad::ErrorStatus UnitDirection(const AcGeVector3d& direction, AcGeVector3d& dir);

// Sets extents to the box of the points; eInvalidExtents (extents
// unchanged) when there are none.
Acad::ErrorStatus ExtentsOf(const AcGePoint3d* pts, size_t count, AcDbExtents& extents);

inline Acad::ErrorStatus ExtentsOf(const std::vector<AcGePoint3d>& pts, AcDbExtents& extents) {
  return ExtentsOf(pts.data(), pts.size(), extents);
}

}  // namespace acdb_entities

#endif  // ARX_ACDB_ENTITIES_PATH_H_
