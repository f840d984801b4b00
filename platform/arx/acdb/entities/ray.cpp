// AcDbRay: a half-infinite line from a base point along a unit direction;
// the parameter is the distance from the base point.
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "dbray.h"
#include "path.h"

using acdb_entities::ParamOnLine;
using acdb_entities::UnitDirection;

ACRX_DXF_DEFINE_MEMBERS(AcDbRay, AcDbCurve, 0, 0, 0, RAY, AutoCAD)

AcDbRay::AcDbRay() : dir_(1.0, 0.0, 0.0) {}
AcDbRay::~AcDbRay() = default;

void AcDbRay::setBasePoint(const AcGePoint3d& point) {
  // No status is returned, so on a polyline that is not write-enabled the new point is silently
  // dropped.
  if (checkWriteEnabled() == Acad::eOk) base_ = point;
}

Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& direction) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return UnitDirection(direction, dir_);
}

Acad::ErrorStatus AcDbRay::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& point) const {
  point = base_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const {
  // Parameters slightly below zero, within the point tolerance, are accepted. Because dir_ is unit
  // length, the parameter is the distance along the ray.
  if (!std::isfinite(param) || param < -AcGeContext::gTol.equalPoint()) return Acad::eInvalidInput;
  point = base_ + dir_ * param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  double t = 0.0;
  if (Acad::ErrorStatus es = ParamOnLine(base_, dir_, point, t)) return es;
  // ParamOnLine works on the full line. A t behind the base point, beyond the tolerance, is not on
  // the ray.
  if (t < -AcGeContext::gTol.equalPoint()) return Acad::ePointNotOnEntity;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getDistAtParam(double param, double& dist) const {
  AcGePoint3d unused;
  // getPointAtParam is called only for its range check. With a unit direction the distance equals
  // the parameter.
  if (Acad::ErrorStatus es = getPointAtParam(param, unused)) return es;
  dist = param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  // The parameter already is the distance, so the two queries share one result.
  return getParamAtPoint(point, dist);
}

// A ray is unbounded, so no extents can be given.
Acad::ErrorStatus AcDbRay::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbRay::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  base_ = xform * base_;
  // The direction is normalized again after the map so that parameters stay distances. Under a
  // scale of 2, base_ moves but dir_ stays unit length.
  dir_ = (xform * dir_).normal();
  return Acad::eOk;
}
