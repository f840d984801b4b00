// The shared bases of the entity kinds: AcDbCurve (parameter queries that a
// curve class does not answer), AcDbVertex, and the path and box helpers of
// path.h.
#include <cmath>

#include "../acdb_internal.h"
#include "path.h"

// ---------------------------------------------------------------- AcDbCurve

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

// Every parameter query on the base returns eNotYetImplemented, so a curve class that does not
// override one reports that status instead of a value.
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotYetImplemented;
}

// --------------------------------------------------------------- AcDbVertex

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;

// ------------------------------------------------------------------ helpers

namespace acdb_entities {

// Parameters run one unit per segment: four points give 0 to 3, and an empty or one-point path
// ends at 0.
double Path::endParam() const { return pts.empty() ? 0.0 : static_cast<double>(pts.size() - 1); }

bool Path::paramInRange(double param) const {
  double tol = AcGeContext::gTol.equalPoint();
  // NaN and infinities fail; the range is widened by the point tolerance at both ends.
  return std::isfinite(param) && param >= -tol && param <= endParam() + tol;
}

Acad::ErrorStatus Path::pointAt(double param, AcGePoint3d& point) const {
  if (pts.empty()) return Acad::eDegenerateGeometry;
  if (!paramInRange(param)) return Acad::eInvalidInput;
  if (pts.size() == 1 || param <= 0.0) {
    point = pts.front();
    return Acad::eOk;
  }
  // The whole part picks the segment: param 1.25 on four points gives segment 1 at t = 0.25. Param
  // 3, the end, would give segment 3, so it is clamped to the last segment, where t becomes 1.
  size_t seg = static_cast<size_t>(std::floor(param));
  if (seg >= pts.size() - 1) seg = pts.size() - 2;
  double t = param - static_cast<double>(seg);
  // A param just past the end (within tolerance) would extrapolate beyond the last point, so t is
  // capped at 1.
  if (t > 1.0) t = 1.0;
  point = pts[seg] + (pts[seg + 1] - pts[seg]) * t;
  return Acad::eOk;
}

Acad::ErrorStatus Path::distAt(double param, double& dist) const {
  if (pts.empty()) return Acad::eDegenerateGeometry;
  if (!paramInRange(param)) return Acad::eInvalidInput;
  double d = 0.0;
  // Adds whole segments before param and the covered fraction of the one it falls in: points
  // (0,0), (3,0), (3,4) at param 1.5 give 3 + 4 * 0.5 = 5. A param at or below 0 stops at once and
  // gives 0.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    double len = pts[i].distanceTo(pts[i + 1]);
    double t = param - static_cast<double>(i);
    if (t <= 0.0) break;
    d += len * (t < 1.0 ? t : 1.0);
  }
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus Path::paramAt(const AcGePoint3d& point, double& param) const {
  if (pts.empty()) return Acad::eDegenerateGeometry;
  double tol = AcGeContext::gTol.equalPoint();
  if (pts.size() == 1) {
    if (!point.isEqualTo(pts[0])) return Acad::ePointNotOnEntity;
    param = 0.0;
    return Acad::eOk;
  }
  // Projects the point onto each segment, clamped to its ends, and returns the first segment
  // within tolerance, so a point on a shared vertex gets the earlier segment's end param i + 1; a
  // zero-length segment is tested at its start.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    AcGeVector3d d = pts[i + 1] - pts[i];
    double len2 = d.lengthSqrd();
    double t = len2 > 0.0 ? (point - pts[i]).dotProduct(d) / len2 : 0.0;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    if ((pts[i] + d * t).distanceTo(point) <= tol) {
      param = static_cast<double>(i) + t;
      return Acad::eOk;
    }
  }
  return Acad::ePointNotOnEntity;
}

Acad::ErrorStatus ParamOnLine(const AcGePoint3d& base, const AcGeVector3d& dir,
                              const AcGePoint3d& point, double& param) {
  // The parameter is the projection onto dir, so it equals the distance from base only when dir
  // has unit length; the point must lie on the line within isEqualTo's default tolerance.
  double t = (point - base).dotProduct(dir);
  if (!point.isEqualTo(base + dir * t)) return Acad::ePointNotOnEntity;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus UnitDirection(const AcGeVector3d& direction, AcGeVector3d& dir) {
  // dir is written only on success, so callers keep their old value when the input is refused; NaN
  // or infinite components and vectors too short to normalise fail.
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z))
    return Acad::eInvalidInput;
  const AcGeVector3d unit = direction.normal();
  if (unit.isZeroLength()) return Acad::eInvalidInput;
  dir = unit;
  return Acad::eOk;
}

Acad::ErrorStatus ExtentsOf(const AcGePoint3d* pts, size_t count, AcDbExtents& extents) {
  // Zero points give eInvalidExtents and leave extents untouched; the box is built locally and
  // copied only once filled.
  if (count == 0) return Acad::eInvalidExtents;
  AcDbExtents box;
  for (size_t i = 0; i < count; ++i) box.addPoint(pts[i]);
  extents = box;
  return Acad::eOk;
}

}  // namespace acdb_entities
