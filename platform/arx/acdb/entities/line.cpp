// AcDbLine: a straight segment whose parameter is the distance from its
// start.
#include <cmath>
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, 0, 0, 0, LINE, AutoCAD)

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  start_ = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  end_ = point;
  return Acad::eOk;
}

// A line's parameter is the distance from its start: the path is scaled so
// that parameter = length along the line.
Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
  // The end parameter is the line's length, so a zero-length line has start and end parameters
  // both 0.
  param = start_.distanceTo(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = start_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = end_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const {
  double len = start_.distanceTo(end_);
  double tol = AcGeContext::gTol.equalPoint();
  // A parameter is accepted up to equalPoint tolerance beyond either end, and NaN or infinity is
  // rejected. For example, on a line of length 10, param 10 + tol/2 passes and gives a point just
  // past end_, because nothing clamps it.
  if (!std::isfinite(param) || param < -tol || param > len + tol) return Acad::eInvalidInput;
  // Dividing by len is guarded: on a zero-length line only params within ±tol pass the check
  // above, and each of them maps to start_.
  point = len > 0.0 ? start_ + (end_ - start_) * (param / len) : start_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  std::vector<AcGePoint3d> pts{start_, end_};
  double t = 0.0;
  // Path's t is multiplied by the length to convert it to this line's distance parameter. Any
  // error from Path::paramAt is returned unchanged and leaves param unwritten.
  if (Acad::ErrorStatus es = acdb_entities::Path{pts}.paramAt(point, t)) return es;
  param = t * start_.distanceTo(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const {
  AcGePoint3d p;
  // getPointAtParam is called only to check the parameter against the same tolerance window; the
  // point is discarded.
  if (Acad::ErrorStatus es = getPointAtParam(param, p)) return es;
  // A small negative param is clamped to 0, but a param slightly past the end is not clamped. With
  // length 10, -tol/2 gives 0 and 10 + tol/2 gives 10 + tol/2.
  dist = param < 0.0 ? 0.0 : param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  // The parameter is already the distance from the start, so the distance at a point is the
  // parameter there.
  return getParamAtPoint(point, dist);
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
  const AcGePoint3d ends[] = {start_, end_};
  return acdb_entities::ExtentsOf(ends, 2, extents);
}

Acad::ErrorStatus AcDbLine::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                          AcDbIntArray&) const {
  gripPoints.append(start_);
  // The grips go start, midpoint, end, and they are appended to whatever the array already holds.
  gripPoints.append(start_ + (end_ - start_) * 0.5);
  gripPoints.append(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Both checks come before any point is written, so a rejected matrix leaves the line unchanged.
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  start_ = xform * start_;
  end_ = xform * end_;
  return Acad::eOk;
}
