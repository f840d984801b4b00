// AcDbCircle: a full circle whose parameter is the angle about its normal.
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "circular.h"

using acdb_entities::kTwoPi;
using acdb_entities::Ocs;

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, 0, 0, 0, CIRCLE, AutoCAD)

AcDbCircle::AcDbCircle() : radius_(0.0), normal_(AcGeVector3d::kZAxis) {}

// An invalid radius (zero, negative or not finite) leaves radius_ at 0, and a zero or non-finite
// normal leaves normal_ on the Z axis, because UnitDirection writes only on success; the
// constructor reports neither case.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : center_(center), radius_(0.0), normal_(AcGeVector3d::kZAxis) {
  if (acdb_entities::ValidRadius(radius)) radius_ = radius;
  acdb_entities::UnitDirection(normal, normal_);
}

AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  center_ = center;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Zero, negative, NaN and infinite radii are refused and the old radius stays.
  if (!acdb_entities::ValidRadius(radius)) return Acad::eInvalidInput;
  radius_ = radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Stores the normal scaled to unit length; a zero or non-finite vector gives eInvalidInput and
  // keeps the old normal.
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const {
  param = kTwoPi;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const {
  return getPointAtParam(0.0, point);
}

// Parameter 0 gives the same point as 2 pi on a closed circle, so the end point equals the start
// point.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const {
  return getPointAtParam(0.0, point);
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const {
  double tol = AcGeContext::gTol.equalPoint();
  // The range 0 to 2 pi is widened by the point tolerance at both ends; NaN and infinities are
  // refused.
  if (!std::isfinite(param) || param < -tol || param > kTwoPi + tol) return Acad::eInvalidInput;
  point = acdb_entities::PointAtAngle(center_, radius_, Ocs(normal_), param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const {
  AcGePoint3d p;
  if (Acad::ErrorStatus es = getPointAtParam(param, p)) return es;
  // Arc length is radius times angle, with a parameter slightly below 0 (within tolerance) counted
  // as 0; radius 2 at parameter pi/2 gives pi.
  dist = radius_ * (param < 0.0 ? 0.0 : param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
  // The sweep is a full turn from 0, so every axis extreme that ArcBox tests reduces to an angle
  // within it and is added to the box.
  extents = acdb_entities::ArcBox(center_, radius_, Ocs(normal_), 0.0, kTwoPi);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                            AcDbIntArray&) const {
  Ocs ocs(normal_);
  gripPoints.append(center_);
  // The center comes first, then the quadrant points at 0, pi/2, pi and 3 pi/2 in the normal's own
  // axes; q = 1 gives center + radius * ocs.y.
  for (int q = 0; q < 4; ++q)
    gripPoints.append(acdb_entities::PointAtAngle(center_, radius_, ocs, q * kTwoPi / 4.0));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  // A map that stretches the plane unevenly would turn the circle into an ellipse, so it is
  // refused before any field changes.
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  center_ = xform * center_;
  // The radius scales by the plane's uniform factor; only the center takes the translation.
  radius_ *= plane.scale();
  normal_ = plane.normal();
  return Acad::eOk;
}
