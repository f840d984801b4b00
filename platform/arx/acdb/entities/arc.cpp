// AcDbArc: part of a circle, from its start angle counter-clockwise to its
// end angle; its parameter is the angle.
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "circular.h"

using acdb_entities::kTwoPi;
using acdb_entities::Ocs;
using acdb_entities::ReduceAngle;

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, 0, 0, 0, ARC, AutoCAD)

AcDbArc::AcDbArc()
    : radius_(0.0), normal_(AcGeVector3d::kZAxis), startAngle_(0.0), endAngle_(0.0) {}

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}

// Arguments the setters would reject are dropped without a report. A radius that ValidRadius
// refuses, or a non-finite angle, keeps the zero from the initializer list, and the status of
// UnitDirection is not checked.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : center_(center),
      radius_(0.0),
      normal_(AcGeVector3d::kZAxis),
      startAngle_(0.0),
      endAngle_(0.0) {
  if (acdb_entities::ValidRadius(radius)) radius_ = radius;
  acdb_entities::UnitDirection(normal, normal_);
  if (std::isfinite(startAngle)) startAngle_ = ReduceAngle(startAngle);
  if (std::isfinite(endAngle)) endAngle_ = ReduceAngle(endAngle);
}

AcDbArc::~AcDbArc() = default;

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  center_ = center;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!acdb_entities::ValidRadius(radius)) return Acad::eInvalidInput;
  radius_ = radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  startAngle_ = ReduceAngle(angle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  endAngle_ = ReduceAngle(angle);
  return Acad::eOk;
}

// Equal angles make a full turn, as the host draws them.
double AcDbArc::sweep() const {
  // Angles are stored reduced, so the raw difference can be negative, and adding a full turn gives
  // the counter-clockwise sweep. With start 5.5 and end 0.5, s = -5.0 and the sweep is about
  // 1.283; equal angles give s = 0 and so 2π.
  double s = endAngle_ - startAngle_;
  return s > 0.0 ? s : s + kTwoPi;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const {
  param = startAngle_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const {
  // The end parameter is start plus sweep, not endAngle_, so parameters grow without a jump across
  // angle zero: start 5.5 and end 0.5 give an end parameter of about 6.783.
  param = startAngle_ + sweep();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const {
  point = acdb_entities::PointAtAngle(center_, radius_, Ocs(normal_), startAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
  point = acdb_entities::PointAtAngle(center_, radius_, Ocs(normal_), endAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const {
  double tol = AcGeContext::gTol.equalPoint();
  // The range start to start plus sweep is widened on both sides by the point tolerance, so an end
  // parameter carrying rounding still passes.
  if (!std::isfinite(param) || param < startAngle_ - tol || param > startAngle_ + sweep() + tol)
    return Acad::eInvalidInput;
  point = acdb_entities::PointAtAngle(center_, radius_, Ocs(normal_), param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const {
  AcGePoint3d p;
  if (Acad::ErrorStatus es = getPointAtParam(param, p)) return es;
  // Arc length is the radius times the angle travelled from the start, and a parameter just under
  // the start that the tolerance lets through counts as 0. Radius 2, start 1 and param 1.5 give
  // 1.0.
  dist = radius_ * (param < startAngle_ ? 0.0 : param - startAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
  extents = acdb_entities::ArcBox(center_, radius_, Ocs(normal_), startAngle_, sweep());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                         AcDbIntArray&) const {
  Ocs ocs(normal_);
  gripPoints.append(center_);
  // Four grips in this order: the centre, then the start, the middle of the sweep and the end.
  for (double t : {0.0, 0.5, 1.0})
    gripPoints.append(
        acdb_entities::PointAtAngle(center_, radius_, ocs, startAngle_ + t * sweep()));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  // The plane is built from the old normal, and both new angles come from the old ones before any
  // member is overwritten.
  const acdb_entities::PlaneTransform plane(normal_, xform);
  // Only a conformal map keeps a circle a circle; any other map is refused.
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  // A mirrored arc runs the other way about the normal: its ends swap.
  const double start = plane.angle(plane.mirrored() ? endAngle_ : startAngle_);
  const double end = plane.angle(plane.mirrored() ? startAngle_ : endAngle_);
  center_ = xform * center_;
  radius_ *= plane.scale();
  normal_ = plane.normal();
  startAngle_ = ReduceAngle(start);
  endAngle_ = ReduceAngle(end);
  return Acad::eOk;
}
