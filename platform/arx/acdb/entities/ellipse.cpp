// AcDbEllipse: an ellipse or elliptical arc, parameterised by the ellipse
// parameter (dbelipse.h); distances by numerical integration of the speed.
#include <algorithm>
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "dbelipse.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, 0, 0, 0, ELLIPSE, AutoCAD)

namespace {

// A full turn in radians, used to bring parameters into one turn relative to a start.
constexpr double kTwoPi = 6.28318530717958647692;
// Parameter tolerance for range checks and for deciding closedness, separate from the point
// tolerance.
constexpr double kAngleTol = 1e-12;

// a + a multiple of 2 pi, the one nearest to near.
double sameTurn(double a, double near) { return a + kTwoPi * std::round((near - a) / kTwoPi); }

// Gauss-Legendre rule of eight points on [-1, 1].
constexpr double kGaussX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                               0.9602898564975363};
// Each listed node x is used at both +x and -x with the same weight, which gives the rule's eight
// points.
constexpr double kGaussW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                               0.1012285362903763};

template <class F>
double gauss(F f, double a, double b) {
  // Maps [-1, 1] onto [a, b] by midpoint and half-width, and scales the weighted sum by the
  // half-width, the stretch factor of that map.
  double mid = (a + b) / 2.0, half = (b - a) / 2.0, sum = 0.0;
  for (int i = 0; i < 4; ++i)
    sum += kGaussW[i] * (f(mid - half * kGaussX[i]) + f(mid + half * kGaussX[i]));
  return sum * half;
}

// The integral of f over [a, b], halving until the halves agree with the
// whole to tol.
template <class F>
double integrate(F f, double a, double b, double whole, double tol, int depth) {
  double mid = (a + b) / 2.0;
  double left = gauss(f, a, mid), right = gauss(f, mid, b);
  // The two halves are accepted when their sum is within tol of the estimate for the whole;
  // otherwise each half recurses with half the tolerance, so the halves' tolerances add up to the
  // caller's. When depth runs out, the current sum is returned as it is.
  if (depth <= 0 || std::fabs(left + right - whole) <= tol) return left + right;
  return integrate(f, a, mid, left, tol / 2.0, depth - 1) +
         integrate(f, mid, b, right, tol / 2.0, depth - 1);
}

}  // namespace

// The default is a unit circle in the XY plane: a major axis of length 1 along X, ratio 1 and a
// full turn.
AcDbEllipse::AcDbEllipse()
    : normal_(0.0, 0.0, 1.0),
      major_(1.0, 0.0, 0.0),
      ratio_(1.0),
      start_(0.0),
      end_(6.28318530717958647692) {}

// Starts from the defaults, so if set refuses the arguments the object keeps the unit circle.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
    : AcDbEllipse() {
  set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio,
                                   double startAngle, double endAngle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // All inputs are checked before any field changes: non-zero normal and major axis, perpendicular
  // directions, ratio in (0, 1] and finite angles. The negated comparison also refuses a NaN
  // ratio.
  if (unitNormal.isZeroLength() || majorAxis.isZeroLength() ||
      !unitNormal.normal().isPerpendicularTo(majorAxis.normal()) || !(radiusRatio > 0.0) ||
      radiusRatio > 1.0 || !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return Acad::eInvalidInput;
  center_ = center;
  normal_ = unitNormal.normal();
  // The major axis is stored unnormalised: its length is the major radius.
  major_ = majorAxis;
  ratio_ = radiusRatio;
  start_ = startAngle;
  end_ = endAngle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  center_ = center;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!(ratio > 0.0) || ratio > 1.0) return Acad::eInvalidInput;
  ratio_ = ratio;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  start_ = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  end_ = angle;
  return Acad::eOk;
}

// Parameters are stored as their matching angles, so they pass the same finite check.
Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
  return setStartAngle(angleAtParam(param));
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
  return setEndAngle(angleAtParam(param));
}

double AcDbEllipse::paramAtAngle(double angle) const {
  // Converts an angle measured from the major axis into the ellipse parameter, where tan p =
  // tan(angle) / ratio: with ratio 0.5 and angle pi/4, p = atan2(0.707, 0.354), about 1.107.
  // sameTurn keeps the result in the angle's own turn, so 2 pi + pi/4 maps to about 2 pi + 1.107.
  return sameTurn(std::atan2(std::sin(angle), ratio_ * std::cos(angle)), angle);
}

double AcDbEllipse::angleAtParam(double param) const {
  return sameTurn(std::atan2(ratio_ * std::sin(param), std::cos(param)), param);
}

bool AcDbEllipse::isClosed() const {
  // The ellipse is closed when the two angles differ by a whole number of turns, equal angles
  // included; remainder folds the difference into [-pi, pi] before the test.
  return std::fabs(std::remainder(end_ - start_, kTwoPi)) <= kAngleTol;
}

void AcDbEllipse::paramRange(double& start, double& end) const {
  start = paramAtAngle(start_);
  if (isClosed()) {
    end = start + kTwoPi;
    return;
  }
  end = paramAtAngle(end_);
  // Places end within one turn after start: start param 5 and end param 1 give fmod(-4) = -4, so
  // end is 1, which is not after start and becomes 1 + 2 pi.
  end = start + std::fmod(end - start, kTwoPi);
  if (end <= start) end += kTwoPi;
}

AcGePoint3d AcDbEllipse::pointAt(double param) const {
  // major_ and minorAxis() are the semi-axis vectors themselves, not unit directions.
  return center_ + major_ * std::cos(param) + minorAxis() * std::sin(param);
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const {
  double end = 0.0;
  // paramRange computes both ends; only the start is returned here.
  paramRange(param, end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const {
  double start = 0.0;
  paramRange(start, param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const {
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  point = pointAt(start);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const {
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  point = pointAt(end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const {
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  // Non-finite parameters and any outside [start, end], widened by kAngleTol, are refused.
  if (!std::isfinite(param) || param < start - kAngleTol || param > end + kAngleTol)
    return Acad::eInvalidInput;
  point = pointAt(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  AcGeVector3d minor = minorAxis();
  AcGeVector3d d = point - center_;
  // Because the axes are perpendicular, the projections divided by their squared lengths give cos
  // p and sin p for a point on the ellipse, and atan2 recovers p.
  double p = std::atan2(d.dotProduct(minor) / minor.lengthSqrd(),
                        d.dotProduct(major_) / major_.lengthSqrd());
  // Shifts p into [start, start + 2 pi); adding two turns keeps fmod's argument positive while
  // start - p stays below 4 pi.
  p = start + std::fmod(p - start + 2.0 * kTwoPi, kTwoPi);
  // A point within tolerance of the start can land just under start + 2 pi, past the end; moving
  // it back one turn puts it at the start.
  if (p > end + kAngleTol && p - kTwoPi >= start - kAngleTol) p -= kTwoPi;
  // A point outside the span or off the ellipse (within the point tolerance) gives
  // ePointNotOnEntity; an accepted p is then clamped into [start, end].
  if (p > end + kAngleTol || !point.isEqualTo(pointAt(p))) return Acad::ePointNotOnEntity;
  param = std::min(std::max(p, start), end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const {
  AcGePoint3d unused;
  if (Acad::ErrorStatus es = getPointAtParam(param, unused)) return es;
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  // The parameter is checked first; at or before the start, the distance is 0.
  if (param <= start) {
    dist = 0.0;
    return Acad::eOk;
  }
  double big = major_.lengthSqrd(), small = minorAxis().lengthSqrd();
  // The speed is |dP/dp| = sqrt(|major|^2 sin^2 p + |minor|^2 cos^2 p), which holds because the
  // axes are perpendicular.
  auto speed = [big, small](double p) {
    double s = std::sin(p), c = std::cos(p);
    return std::sqrt(big * s * s + small * c * c);
  };
  // Pieces of at most a quarter turn, each integrated to a tight tolerance.
  double d = 0.0;
  // A sweep of pi gives two pieces of pi/2; even a tiny sweep gets one piece.
  int pieces = std::max(1, static_cast<int>(std::ceil((param - start) / (kTwoPi / 4.0))));
  // The tolerance scales with the major radius, so it is relative to the ellipse's size.
  double step = (param - start) / pieces, tol = 1e-14 * std::sqrt(big);
  for (int i = 0; i < pieces; ++i) {
    // The last piece ends exactly at param, so rounding in step * i cannot leave a gap.
    double a = start + step * i, b = i + 1 == pieces ? param : a + step;
    d += integrate(speed, a, b, gauss(speed, a, b), tol, 40);
  }
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0.0;
  if (Acad::ErrorStatus es = getParamAtPoint(point, param)) return es;
  return getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& extents) const {
  double start = 0.0, end = 0.0;
  paramRange(start, end);
  AcDbExtents box;
  box.addPoint(pointAt(start));
  box.addPoint(pointAt(end));
  // Along axis k the coordinate is extreme where tan(p) = minor[k] / major[k].
  AcGeVector3d minor = minorAxis();
  for (unsigned k = 0; k < 3; ++k) {
    // Coordinate k changes at the rate -major[k] sin p + minor[k] cos p, which is zero at this p
    // and at every half turn from it.
    double p = std::atan2(minor[k], major_[k]);
    // The candidates run from p - 2 pi to p + 3 pi in half turns; each is kept only if it lies
    // inside [start, end].
    for (int turn = -2; turn <= 3; ++turn) {
      double cand = p + turn * (kTwoPi / 2.0);
      if (cand >= start && cand <= end) box.addPoint(pointAt(cand));
    }
  }
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                             AcDbIntArray&) const {
  AcGeVector3d minor = minorAxis();
  // The center, then the axis ends in the order +major, +minor, -major, -minor.
  gripPoints.append(center_);
  gripPoints.append(center_ + major_);
  gripPoints.append(center_ + minor);
  gripPoints.append(center_ - major_);
  gripPoints.append(center_ - minor);
  return Acad::eOk;
}

// The major axis maps onto the new major axis (a similarity of the plane
// keeps the axes' ratio), so a point's angle about it stays, or is negated
// when the plane looks mirrored from the new normal.
Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  center_ = xform * center_;
  // major_ is a vector, so it takes the matrix's linear part and scale without the translation;
  // the ratio stays because the map is conformal.
  major_ = xform * major_;
  normal_ = plane.normal();
  if (plane.mirrored()) {
    // Negating and swapping keeps start before end counter-clockwise: start pi/6 and end pi/2
    // become -pi/2 and -pi/6.
    const double start = -end_;
    end_ = -start_;
    start_ = start;
  }
  return Acad::eOk;
}
