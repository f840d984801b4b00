// AcDbSpline: a NURBS curve held in the standard form (degree + 1 + count
// knots; a periodic one wrapped), evaluated by its B-spline basis (The
// NURBS Book, Piegl and Tiller, A2.1-A2.3), and the cubic through fit
// points (the same book, 9.2.4: chord-length parameters, end derivatives,
// one tridiagonal solve; end directions by Akima's rule, as in H. Akima,
// "A new method of interpolation and smooth curve fitting based on local
// procedures", J. ACM 17 (1970)).
#include <algorithm>
#include <cmath>
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "standin/spline.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, 0, 0, 0, SPLINE, AutoCAD)

namespace {

constexpr int kMaxDegree = 25;

bool Finite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The knot span of t: the k with U[k] <= t < U[k + 1] in degree..count - 1,
// the last non-empty span for t at the end. t lies in the domain.
int FindSpan(const standin::HeapVector<double>& U, int degree, int count, double t) {
  auto first = U.begin() + degree, last = U.begin() + count + 1;
  int k = static_cast<int>(std::upper_bound(first, last, t) - U.begin()) - 1;
  if (k >= count) k = count - 1;
  while (k > degree && U[k] >= U[k + 1]) --k;
  return k;
}

// The degree + 1 basis functions that are not zero in span k at t, N[r] for
// function k - degree + r, and their first derivatives dN[r] unless dN is
// null (a point alone needs none: sampling a curve asks for millions).
// inverse, when given, holds 1 / (U[a] - U[a - j]) at a * degree + j - 1
// (0 for an empty span), so that no division is left in the loop.
void Basis(const standin::HeapVector<double>& U, const double* inverse, int degree, int k, double t,
           double* N, double* dN) {
  double left[kMaxDegree + 1], right[kMaxDegree + 1], lower[kMaxDegree + 1];
  N[0] = 1.0;
  for (int j = 1; j <= degree; ++j) {
    left[j] = t - U[k + 1 - j];
    right[j] = U[k + j] - t;
    if (j == degree && dN) std::copy(N, N + degree, lower);  // degree - 1 functions
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      double temp;
      if (inverse) {
        temp = N[r] * inverse[(k + r + 1) * degree + j - 1];
      } else {
        double den = right[r + 1] + left[j - r];
        temp = den != 0.0 ? N[r] / den : 0.0;
      }
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
  if (!dN) return;
  // N'(i, p) = p N(i, p-1) / (U[i+p] - U[i]) - p N(i+1, p-1) / (U[i+p+1] - U[i+1])
  for (int r = 0; r <= degree; ++r) {
    int i = k - degree + r;
    double d = 0.0;
    if (r > 0 && U[i + degree] > U[i]) d += lower[r - 1] / (U[i + degree] - U[i]);
    if (r < degree && U[i + degree + 1] > U[i + 1]) d -= lower[r] / (U[i + degree + 1] - U[i + 1]);
    dN[r] = degree * d;
  }
}

// Nodes and weights of 8-point Gauss-Legendre quadrature on [-1, 1].
const double kGaussX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                           0.9602898564975363};
const double kGaussW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                           0.1012285362903763};
constexpr int kPiecesPerSpan = 8;

// A given end tangent as a unit vector; false for one that is zero or not
// finite (the direction is then estimated).
bool GivenDirection(const AcGeVector3d& t, AcGeVector3d* d) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z) || t.isZeroLength())
    return false;
  *d = t.normal();
  return true;
}

// The unit direction of a fit-point cubic at its start (at its end when
// atEnd) where no tangent is given, estimated as common CAD programs do:
// Akima's five-point rule on the chords q[k] = Q[k] - Q[k-1], the two
// chords missing beyond the end extrapolated linearly (q[0] = 2 q[1] -
// q[2], q[-1] = 2 q[0] - q[1]); the direction is (1 - a) q[0] + a q[1] with
// a = |q[-1] x q[0]| / (|q[-1] x q[0]| + |q[1] x q[2]|), a = 1/2 when both
// vanish (collinear points). Two fit points give the chord. Q[0..n].
AcGeVector3d EndDirection(const AcGePoint3d* Q, int n, bool atEnd) {
  // The chords from the end inwards, each pointing along the curve's run
  // from that end: c[1] is the end chord.
  AcGeVector3d c[3];
  for (int k = 1; k <= 2 && k <= n; ++k) c[k] = atEnd ? Q[n - k] - Q[n - k + 1] : Q[k] - Q[k - 1];
  AcGeVector3d d = c[1];
  if (n >= 2) {
    const AcGeVector3d q0 = c[1] * 2.0 - c[2], qm1 = q0 * 2.0 - c[1];
    const double v1 = qm1.crossProduct(q0).length(), v2 = c[1].crossProduct(c[2]).length();
    const double a = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
    d = q0 * (1.0 - a) + c[1] * a;
    if (d.isZeroLength()) d = c[1];
  }
  d.normalize();
  return atEnd ? -d : d;
}

}  // namespace

AcDbSpline::AcDbSpline()
    : degree_(0),
      rational_(false),
      closed_(false),
      periodic_(false),
      cvTol_(0.0),
      knotTol_(0.0),
      fitTol_(0.0) {}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline() {
  interpolate(fitPoints, order, fitTolerance, AcGeVector3d(), AcGeVector3d());
}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
    : AcDbSpline() {
  interpolate(fitPoints, order, fitTolerance, startTangent, endTangent);
}

AcDbSpline::AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                       Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                       double controlPtTol, double knotTol)
    : AcDbSpline() {
  setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol,
               knotTol);
}

AcDbSpline::~AcDbSpline() = default;

void AcDbSpline::makeNull() {
  degree_ = 0;
  rational_ = closed_ = periodic_ = false;
  cvs_.clear();
  weights_.clear();
  knots_.clear();
  inverseSpans_.clear();
  fit_.clear();
  startTangent_ = endTangent_ = AcGeVector3d();
  cvTol_ = knotTol_ = fitTol_ = 0.0;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, Adesk::Boolean rational,
                                           Adesk::Boolean closed, Adesk::Boolean periodic,
                                           const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double controlPtTol,
                                           double knotTol) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  makeNull();
  if (!periodic)
    return setStandardForm(degree, rational, closed, false, controlPoints.asArrayPtr(),
                           controlPoints.length(), knots, weights, controlPtTol, knotTol);
  // The periodic form: n control points and n + 1 knots, or n + 1 points
  // whose last repeats the first and as many knots.
  int n = controlPoints.length();
  if (n >= 2 && knots.length() == n && controlPoints[0].isEqualTo(controlPoints[n - 1])) --n;
  if (degree < 1 || degree > kMaxDegree || n < 2 || knots.length() != n + 1 ||
      (rational && weights.length() < n))
    return Acad::eInvalidInput;
  for (int i = 0; i <= n; ++i)
    if (!std::isfinite(knots[i])) return Acad::eInvalidInput;
  const double period = knots[n] - knots[0];
  if (!(period > 0.0) || !std::isfinite(period)) return Acad::eInvalidInput;
  // The wrapped form: control point i is P[i mod n], i < n + degree; knot
  // m is u[m - degree], where u repeats the knots with the period on both
  // sides. Its domain knot[degree]..knot[n + degree] is the periodic one.
  AcGePoint3dArray cvs(n + degree);
  AcGeDoubleArray wrappedKnots(n + 2 * degree + 1), wrappedWeights(n + degree);
  for (int i = 0; i < n + degree; ++i) {
    cvs.append(controlPoints[i % n]);
    wrappedWeights.append(rational ? weights[i % n] : 1.0);
  }
  for (int j = -degree; j <= n + degree; ++j) {
    const int turns = j >= 0 ? j / n : -((-j + n - 1) / n);
    wrappedKnots.append(knots[j - turns * n] + turns * period);
  }
  return setStandardForm(degree, rational, closed, true, cvs.asArrayPtr(), cvs.length(),
                         wrappedKnots, wrappedWeights, controlPtTol, knotTol);
}

Acad::ErrorStatus AcDbSpline::setStandardForm(int degree, bool rational, bool closed, bool periodic,
                                              const AcGePoint3d* controlPoints, int count,
                                              const AcGeDoubleArray& knots,
                                              const AcGeDoubleArray& weights, double controlPtTol,
                                              double knotTol) {
  if (degree < 1 || degree > kMaxDegree || count < degree + 1 ||
      knots.length() != count + degree + 1 || (rational && weights.length() != count))
    return Acad::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    if (!Finite(controlPoints[i])) return Acad::eInvalidInput;
    if (rational && !(std::isfinite(weights[i]) && weights[i] > 0.0)) return Acad::eInvalidInput;
  }
  int run = 1;
  for (int i = 0; i < knots.length(); ++i) {
    if (!std::isfinite(knots[i])) return Acad::eInvalidInput;
    if (i == 0) continue;
    if (knots[i] < knots[i - 1]) return Acad::eInvalidInput;
    run = knots[i] == knots[i - 1] ? run + 1 : 1;
    if (run > degree + 1) return Acad::eInvalidInput;
  }
  if (!(knots[count] > knots[degree])) return Acad::eInvalidInput;

  degree_ = degree;
  rational_ = rational;
  closed_ = closed;
  periodic_ = periodic;
  cvTol_ = controlPtTol;
  knotTol_ = knotTol;
  cvs_.assign(controlPoints, controlPoints + count);
  knots_.assign(knots.asArrayPtr(), knots.asArrayPtr() + knots.length());
  if (rational)
    weights_.assign(weights.asArrayPtr(), weights.asArrayPtr() + count);
  else
    weights_.assign(static_cast<size_t>(count), 1.0);
  cacheInverseSpans();
  return Acad::eOk;
}

void AcDbSpline::cacheInverseSpans() {
  const size_t p = static_cast<size_t>(degree_);
  inverseSpans_.assign(knots_.size() * p, 0.0);
  for (size_t a = 0; a < knots_.size(); ++a) {
    for (size_t j = 1; j <= p && j <= a; ++j) {
      const double span = knots_[a] - knots_[a - j];
      if (span != 0.0) inverseSpans_[a * p + j - 1] = 1.0 / span;
    }
  }
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, Adesk::Boolean& rational,
                                           Adesk::Boolean& closed, Adesk::Boolean& periodic,
                                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& controlPtTol,
                                           double& knotTol) const {
  if (isNull()) return Acad::eDegenerateGeometry;
  degree = degree_;
  rational = rational_;
  closed = closed_;
  periodic = periodic_;
  controlPtTol = cvTol_;
  knotTol = knotTol_;
  // A periodic spline gives its n distinct control points and the n + 1
  // knots of its domain.
  const int count = numControlPoints();
  const size_t firstKnot = periodic_ ? static_cast<size_t>(degree_) : 0;
  const size_t knotCount = periodic_ ? static_cast<size_t>(count) + 1 : knots_.size();
  controlPoints.setLogicalLength(0).setPhysicalLength(count);
  knots.setLogicalLength(0).setPhysicalLength(static_cast<int>(knotCount));
  weights.setLogicalLength(0).setPhysicalLength(count);
  for (int i = 0; i < count; ++i) {
    controlPoints.append(cvs_[static_cast<size_t>(i)]);
    weights.append(weights_[static_cast<size_t>(i)]);
  }
  for (size_t k = 0; k < knotCount; ++k) knots.append(knots_[firstKnot + k]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree,
                                         double fitTolerance, const AcGeVector3d& startTangent,
                                         const AcGeVector3d& endTangent) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return interpolate(fitPoints, degree + 1, fitTolerance, startTangent, endTangent);
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree,
                                         double& fitTolerance, Adesk::Boolean& tangentsExist,
                                         AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const {
  if (fit_.empty()) return Acad::eNotApplicable;
  fitPoints.setLogicalLength(0).setPhysicalLength(numFitPoints());
  for (const AcGePoint3d& p : fit_) fitPoints.append(p);
  degree = degree_;
  fitTolerance = fitTol_;
  tangentsExist = !startTangent_.isZeroLength() || !endTangent_.isZeroLength();
  startTangent = startTangent_;
  endTangent = endTangent_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::interpolate(const AcGePoint3dArray& fitPoints, int order,
                                          double fitTolerance, const AcGeVector3d& startTangent,
                                          const AcGeVector3d& endTangent) {
  makeNull();
  const int n = fitPoints.length() - 1;  // fit points Q[0..n]
  if (order != 4 || n < 1 || !std::isfinite(fitTolerance)) return Acad::eInvalidInput;
  const AcGePoint3d* Q = fitPoints.asArrayPtr();
  // chord-length parameters u[0..n]
  std::vector<double> u(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 0; i <= n; ++i) {
    if (!Finite(Q[i])) return Acad::eInvalidInput;
    if (i == 0) continue;
    double d = Q[i].distanceTo(Q[i - 1]);
    if (d <= AcGeContext::gTol.equalPoint()) return Acad::eInvalidInput;
    u[i] = u[i - 1] + d;
  }
  if (!std::isfinite(u[n])) return Acad::eInvalidInput;

  // End directions: a given tangent, or else the estimate of EndDirection.
  // With the chord-length parameter the speed is 1 at both ends.
  AcGeVector3d D0, Dn;
  if (!GivenDirection(startTangent, &D0)) D0 = EndDirection(Q, n, false);
  if (!GivenDirection(endTangent, &Dn)) Dn = EndDirection(Q, n, true);

  // knots u0 x4, u1 .. u(n-1), un x4; control points P[0..n+2]
  standin::HeapVector<double> U(4, u[0]);
  U.insert(U.end(), u.begin() + 1, u.end() - 1);
  U.insert(U.end(), 4, u[n]);
  standin::HeapVector<AcGePoint3d> P(static_cast<size_t>(n) + 3);
  P[0] = Q[0];
  P[1] = Q[0] + D0 * (u[1] / 3.0);
  P[n + 1] = Q[n] - Dn * ((u[n] - u[n - 1]) / 3.0);
  P[n + 2] = Q[n];
  // Row i (1..n-1): a P[i] + b P[i+1] + c P[i+2] = Q[i], unknowns P[2..n].
  // Thomas algorithm: cp holds the eliminated upper terms.
  std::vector<double> cp(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i < n; ++i) {
    double N[4], dN[4];
    Basis(U, nullptr, 3, i + 3, u[i], N, dN);
    AcGeVector3d rhs = Q[i] - AcGePoint3d::kOrigin;
    if (i == 1) rhs -= (P[1] - AcGePoint3d::kOrigin) * N[0];
    if (i == n - 1) rhs -= (P[n + 1] - AcGePoint3d::kOrigin) * N[2];
    double a = i == 1 ? 0.0 : N[0];
    double den = N[1] - a * cp[i - 1];
    if (!(std::fabs(den) > 1e-300)) return Acad::eInvalidInput;
    cp[i] = i == n - 1 ? 0.0 : N[2] / den;
    AcGeVector3d prev = i == 1 ? AcGeVector3d() : P[i] - AcGePoint3d::kOrigin;
    P[i + 1] = AcGePoint3d::kOrigin + (rhs - prev * a) / den;
  }
  for (int i = n - 2; i >= 1; --i) P[i + 1] -= (P[i + 2] - AcGePoint3d::kOrigin) * cp[i];

  degree_ = 3;
  cvs_ = std::move(P);
  weights_.assign(cvs_.size(), 1.0);
  knots_ = std::move(U);
  closed_ = Q[0].isEqualTo(Q[n]);
  fit_.assign(Q, Q + n + 1);
  startTangent_ = startTangent;
  endTangent_ = endTangent;
  fitTol_ = fitTolerance;
  cacheInverseSpans();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const {
  if (index < 0 || index >= numControlPoints()) return Acad::eInvalidIndex;
  point = cvs_[static_cast<size_t>(index)];
  return Acad::eOk;
}

double AcDbSpline::weightAt(int index) const {
  return index >= 0 && index < numControlPoints() ? weights_[static_cast<size_t>(index)] : 1.0;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const {
  if (index < 0 || index >= numFitPoints()) return Acad::eInvalidIndex;
  point = fit_[static_cast<size_t>(index)];
  return Acad::eOk;
}

bool AcDbSpline::paramInRange(double param) const {
  double tol = AcGeContext::gTol.equalPoint();
  return std::isfinite(param) && param >= knots_[static_cast<size_t>(degree_)] - tol &&
         param <= knots_[cvs_.size()] + tol;
}

void AcDbSpline::evaluate(double param, AcGePoint3d* point, AcGeVector3d* derivative) const {
  const int count = static_cast<int>(cvs_.size());
  double t = std::min(std::max(param, knots_[static_cast<size_t>(degree_)]),
                      knots_[static_cast<size_t>(count)]);
  int k = FindSpan(knots_, degree_, count, t);
  double N[kMaxDegree + 1], dN[kMaxDegree + 1];
  Basis(knots_, inverseSpans_.data(), degree_, k, t, N, derivative ? dN : nullptr);
  // homogeneous sums: A = sum N w P, W = sum N w, and their derivatives
  AcGeVector3d A, dA;
  double W = 0.0, dW = 0.0;
  for (int r = 0; r <= degree_; ++r) {
    size_t i = static_cast<size_t>(k - degree_ + r);
    AcGeVector3d p = (cvs_[i] - AcGePoint3d::kOrigin) * weights_[i];
    A += p * N[r];
    W += weights_[i] * N[r];
    if (derivative) {
      dA += p * dN[r];
      dW += weights_[i] * dN[r];
    }
  }
  AcGeVector3d c = A / W;
  if (point) *point = AcGePoint3d::kOrigin + c;
  if (derivative) *derivative = (dA - c * dW) / W;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const {
  if (isNull()) return Acad::eDegenerateGeometry;
  param = knots_[static_cast<size_t>(degree_)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const {
  if (isNull()) return Acad::eDegenerateGeometry;
  param = knots_[cvs_.size()];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& point) const {
  double t = 0.0;
  if (Acad::ErrorStatus es = getStartParam(t)) return es;
  return getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& point) const {
  double t = 0.0;
  if (Acad::ErrorStatus es = getEndParam(t)) return es;
  return getPointAtParam(t, point);
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const {
  if (isNull()) return Acad::eDegenerateGeometry;
  if (!paramInRange(param)) return Acad::eInvalidInput;
  evaluate(param, &point, nullptr);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const {
  if (isNull()) return Acad::eDegenerateGeometry;
  if (!paramInRange(param)) return Acad::eInvalidInput;
  double d = 0.0;
  for (size_t k = static_cast<size_t>(degree_); k < cvs_.size(); ++k) {
    double a = knots_[k], b = std::min(knots_[k + 1], param);
    if (b <= a) continue;
    double h = (b - a) / kPiecesPerSpan;
    for (int piece = 0; piece < kPiecesPerSpan; ++piece) {
      double mid = a + h * (piece + 0.5);
      for (int g = 0; g < 4; ++g) {
        for (double sign : {-1.0, 1.0}) {
          AcGeVector3d v;
          evaluate(mid + sign * kGaussX[g] * h / 2.0, nullptr, &v);
          d += kGaussW[g] * v.length() * h / 2.0;
        }
      }
    }
  }
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const {
  if (isNull()) return Acad::eInvalidExtents;
  return acdb_entities::ExtentsOf(cvs_.data(), cvs_.size(), extents);
}

Acad::ErrorStatus AcDbSpline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                            AcDbIntArray&) const {
  if (!fit_.empty()) {
    for (const AcGePoint3d& p : fit_) gripPoints.append(p);
  } else {
    for (int i = 0; i < numControlPoints(); ++i) gripPoints.append(cvs_[static_cast<size_t>(i)]);
  }
  return Acad::eOk;
}

Acad::ErrorStatus standin::KeepSplineFitData(AcDbSpline* spline, const SplineFitData& fit) {
  if (Acad::ErrorStatus es = spline->checkWriteEnabled()) return es;
  if (spline->isNull()) return Acad::eDegenerateGeometry;
  for (int i = 0; i < fit.fitPoints.length(); ++i)
    if (!Finite(fit.fitPoints[i])) return Acad::eInvalidInput;
  spline->fit_.assign(fit.fitPoints.asArrayPtr(),
                      fit.fitPoints.asArrayPtr() + fit.fitPoints.length());
  spline->startTangent_ = fit.startTangent;
  spline->endTangent_ = fit.endTangent;
  spline->fitTol_ = fit.fitTolerance;
  return Acad::eOk;
}

// Affine maps keep a (rational) B-spline a B-spline of the mapped control
// points with the same knots and weights.
Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  for (AcGePoint3d& p : cvs_) p = xform * p;
  for (AcGePoint3d& p : fit_) p = xform * p;
  // The tangents give directions only: they turn and keep their lengths.
  startTangent_ = (xform * startTangent_).normal() * startTangent_.length();
  endTangent_ = (xform * endTangent_).normal() * endTangent_.length();
  return Acad::eOk;
}

Acad::ErrorStatus standin::SetWrappedNurbsData(AcDbSpline* spline, const SplineNurbsData& data) {
  if (Acad::ErrorStatus es = spline->checkWriteEnabled()) return es;
  spline->makeNull();
  const AcGePoint3dArray& P = data.controlPoints;
  const AcGeDoubleArray& U = data.knots;
  const int p = data.degree, n = P.length() - p;
  bool wraps = data.periodic && p >= 1 && n >= 2 && U.length() == P.length() + p + 1 &&
               (!data.rational || data.weights.length() == P.length());
  for (int i = 0; wraps && i < p; ++i)
    wraps = P[i] == P[n + i] && (!data.rational || data.weights[i] == data.weights[n + i]);
  if (wraps) {
    const double period = U[n + p] - U[p];
    double size = 0.0;
    for (int k = 0; k < U.length(); ++k) size = std::max(size, std::fabs(U[k]));
    for (int j = 1; wraps && j < 2 * p; ++j)
      wraps = std::fabs(U[n + j] - U[j] - period) <= 1e-12 * size;
  }
  return spline->setStandardForm(p, data.rational, data.closed, wraps, P.asArrayPtr(), P.length(),
                                 U, data.weights, data.controlPtTol, data.knotTol);
}

Acad::ErrorStatus standin::GetWrappedNurbsData(const AcDbSpline* spline, SplineNurbsData& data) {
  if (spline->isNull()) return Acad::eDegenerateGeometry;
  data.degree = spline->degree_;
  data.rational = spline->rational_;
  data.closed = spline->closed_;
  data.periodic = spline->periodic_;
  data.controlPtTol = spline->cvTol_;
  data.knotTol = spline->knotTol_;
  data.controlPoints.setLogicalLength(0);
  data.knots.setLogicalLength(0);
  data.weights.setLogicalLength(0);
  for (const AcGePoint3d& p : spline->cvs_) data.controlPoints.append(p);
  for (double k : spline->knots_) data.knots.append(k);
  for (double w : spline->weights_) data.weights.append(w);
  return Acad::eOk;
}
