// AcDbXline: a construction line, infinite both ways, through a base point
// along a unit direction; the parameter is the signed distance from the
// base point.
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "dbxline.h"
#include "path.h"

using acdb_entities::ParamOnLine;
using acdb_entities::UnitDirection;

ACRX_DXF_DEFINE_MEMBERS(AcDbXline, AcDbCurve, 0, 0, 0, XLINE, AutoCAD)

AcDbXline::AcDbXline() : dir_(1.0, 0.0, 0.0) {}
AcDbXline::~AcDbXline() = default;

void AcDbXline::setBasePoint(const AcGePoint3d& point) {
  // With no status to return, a call on an object that is not open for write leaves base_
  // unchanged and says nothing.
  if (checkWriteEnabled() == Acad::eOk) base_ = point;
}

Acad::ErrorStatus AcDbXline::setUnitDir(const AcGeVector3d& direction) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Stores the normalised direction, or refuses a zero, NaN or infinite vector and keeps the old
  // one.
  return UnitDirection(direction, dir_);
}

Acad::ErrorStatus AcDbXline::getPointAtParam(double param, AcGePoint3d& point) const {
  if (!std::isfinite(param)) return Acad::eInvalidInput;
  // Because dir_ is unit length, the parameter is a distance: base (1,1,1), direction (1,0,0) and
  // parameter 2 give (3,1,1).
  point = base_ + dir_ * param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  return ParamOnLine(base_, dir_, point, param);
}

Acad::ErrorStatus AcDbXline::getDistAtParam(double param, double& dist) const {
  if (!std::isfinite(param)) return Acad::eInvalidInput;
  // The distance is the parameter itself, so it is negative behind the base point.
  dist = param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  return getParamAtPoint(point, dist);
}

// The line is infinite, so there are never extents, and the box is left as the caller passed it.
Acad::ErrorStatus AcDbXline::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbXline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  base_ = xform * base_;
  // Renormalised because a scaling matrix changes the image's length; the base point moves with
  // the full matrix.
  dir_ = (xform * dir_).normal();
  return Acad::eOk;
}
