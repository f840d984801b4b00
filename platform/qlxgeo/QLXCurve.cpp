// QLXCurve: shape tests of curves (see QLXCurve.h for what each decides).
#include "QLXCurve.h"

#include <algorithm>
#include <cmath>

const double QLXCurve::kRelativeTolerance = 1e-10;
const double QLXCurve::kAngleTolerance = 1e-10;

namespace {

// Length by a plain square root: the tests run on drawing coordinates, far
// from where hypot's guard against overflow matters, and run often.
double Norm(const ON_3dVector& v) { return std::sqrt(v * v); }

// The curve as a valid NURBS curve: itself when it is one, else its NURBS
// form written to `store`; null when there is none.
const ON_NurbsCurve* AsNurbs(const ON_Curve* curve, ON_NurbsCurve& store) {
  if (const auto* nurbs = dynamic_cast<const ON_NurbsCurve*>(curve))
    return nurbs->IsValid() ? nurbs : nullptr;
  return curve->GetNurbForm(store) ? &store : nullptr;
}

// Control point i of a NURBS curve in Euclidean form, read straight from
// its storage (the tests read every control point, often).
ON_3dPoint Euclidean(const ON_NurbsCurve& c, int i) {
  const double* cv = c.m_cv + static_cast<size_t>(i) * c.m_cv_stride;
  ON_3dPoint p;
  const double w = c.m_is_rat ? 1.0 / cv[c.m_dim] : 1.0;
  for (int k = 0; k < c.m_dim; ++k) p[k] = cv[k] * w;
  return p;
}

double Weight(const ON_NurbsCurve& c, int i) {
  return c.m_is_rat ? c.m_cv[static_cast<size_t>(i) * c.m_cv_stride + c.m_dim] : 1.0;
}

// The size of a valid NURBS curve (diagonal of its control points' box);
// 0 when a rational curve's weights do not all have one sign, since then
// its control points no longer bound it.
double ControlSize(const ON_NurbsCurve& c) {
  const double sign = Weight(c, 0) > 0.0 ? 1.0 : -1.0;
  ON_3dPoint lo = Euclidean(c, 0), hi = lo;
  for (int i = 1; i < c.m_cv_count; ++i) {
    if (!(Weight(c, i) * sign > 0.0)) return 0.0;
    const ON_3dPoint p = Euclidean(c, i);
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  return Norm(hi - lo);
}

bool IsLineNurbs(const ON_NurbsCurve& c, ON_Line& line) {
  const double tol = QLXCurve::kRelativeTolerance * ControlSize(c);
  if (!(tol > 0.0)) return false;
  const ON_3dPoint start = c.PointAtStart(), end = c.PointAtEnd();
  const double length = Norm(end - start);
  if (!(length > tol)) return false;
  const ON_3dVector dir = (end - start) / length;
  for (int i = 0; i < c.CVCount(); ++i) {
    const ON_3dVector v = Euclidean(c, i) - start;
    const double along = v * dir;
    if (along < -tol || along > length + tol || Norm(v - dir * along) > tol) return false;
  }
  line = ON_Line(start, end);
  return true;
}

// A circular arc found on a curve, built point by point along the curve.
//
// The sweep is counted without an angle per point: each step must turn
// forward by less than half a turn (a positive sine about the normal), so
// the whole turns are the returns from the lower half-plane (as seen from
// the start) into the upper one, and one angle at the end gives the rest.
struct ArcFit {
  ON_3dPoint center, start, end;
  ON_3dVector normal;  // the curve runs counter-clockwise about it
  double radius = 0.0;
  double sweep = 0.0;  // radians, set by Finish
  double tol = 0.0;    // distance tolerance

  // Sets the circle through three points met in this order along the
  // curve; false when they are (nearly) on a line.
  bool Through(const ON_3dPoint& a, const ON_3dPoint& m, const ON_3dPoint& b) {
    const ON_3dVector u = a - b, v = m - b;
    const ON_3dVector n = ON_CrossProduct(u, v);
    const double nn = n * n;
    if (!(std::sqrt(nn) > tol * std::max(Norm(u), Norm(v)))) return false;
    const ON_3dVector w = ON_CrossProduct(v * (u * u) - u * (v * v), n) / (2.0 * nn);
    center = b + w;
    radius = Norm(w);
    normal = n / std::sqrt(nn);
    start = end = a;
    r0_ = prev_ = a - center;
    return true;
  }
  bool OnCircle(const ON_3dPoint& p) const {
    const ON_3dVector r = p - center;
    return std::fabs(r * normal) <= tol && std::fabs(Norm(r) - radius) <= tol;
  }
  // The next point along the curve: on the circle, a forward step.
  bool Advance(const ON_3dPoint& p) {
    if (!OnCircle(p)) return false;
    const ON_3dVector r = p - center;
    if (!(ON_CrossProduct(prev_, r) * normal > 0.0)) return false;
    const bool upper = ON_CrossProduct(r0_, r) * normal >= 0.0;
    if (upper && !upper_ && ++turns_ > 1) return false;
    upper_ = upper;
    prev_ = r;
    end = p;
    return true;
  }
  bool Finish() {
    double rest = std::atan2(ON_CrossProduct(r0_, prev_) * normal, r0_ * prev_);
    if (rest < 0.0) rest += 2.0 * ON_PI;
    sweep = 2.0 * ON_PI * turns_ + rest;
    return sweep <= 2.0 * ON_PI + QLXCurve::kAngleTolerance;
  }
  bool IsFullTurn() const {
    return std::fabs(sweep - 2.0 * ON_PI) <= QLXCurve::kAngleTolerance && Norm(end - start) <= tol;
  }
  // Plane on the centre, x towards the start, z the normal.
  bool Circle(ON_Circle& circle) const {
    const ON_3dVector x = start - center;
    const ON_Plane plane(center, x, ON_CrossProduct(normal, x));
    if (!plane.IsValid()) return false;
    circle = ON_Circle(plane, radius);
    return circle.IsValid();
  }

 private:
  ON_3dVector r0_, prev_;
  bool upper_ = true;  // the start itself lies on the boundary
  int turns_ = 0;
};

// True for a rational quadratic whose interior knots are all double: each
// span is then a rational Bezier arc on control points 2j, 2j+1, 2j+2 (the
// form in which CAD programs write circles and arcs).
bool IsBezierChain(const ON_NurbsCurve& c) {
  if (c.m_order != 3 || !c.m_is_rat || c.m_cv_count % 2 == 0) return false;
  for (int j = 0; j + 1 < c.KnotCount(); j += 2) {
    if (c.m_knot[j] != c.m_knot[j + 1]) return false;
  }
  return true;
}

// Checks each Bezier span on its control points: a rational quadratic is a
// circular arc exactly when its control triangle is isosceles (the circle
// tangent to both legs at their ends exists) and its shoulder point, at
// u = 1/2, lies on that circle (five conditions fix a conic).
bool FitBezierChain(const ON_NurbsCurve& c, ArcFit& fit) {
  const int spans = (c.m_cv_count - 1) / 2;
  for (int j = 0; j < spans; ++j) {
    const ON_3dPoint a = Euclidean(c, 2 * j), b = Euclidean(c, 2 * j + 1),
                     e = Euclidean(c, 2 * j + 2);
    if (std::fabs(Norm(b - a) - Norm(e - b)) > fit.tol) return false;
    const double wa = Weight(c, 2 * j), wb = Weight(c, 2 * j + 1), we = Weight(c, 2 * j + 2);
    const ON_3dPoint shoulder = (a * wa + b * (2.0 * wb) + e * we) / (wa + 2.0 * wb + we);
    if (j == 0) {
      if (!fit.Through(a, shoulder, e)) return false;
    } else if (!fit.OnCircle(shoulder)) {
      return false;
    }
    // The circle through both ends and the shoulder is the conic only when
    // it also touches both legs at their ends (lying in their plane).
    if (!fit.Advance(shoulder) || !fit.Advance(e)) return false;
    if (std::fabs((b - a) * fit.normal) > fit.tol ||
        std::fabs((b - a) * (a - fit.center)) > fit.tol * Norm(b - a) ||
        std::fabs((b - e) * (e - fit.center)) > fit.tol * Norm(b - e))
      return false;
  }
  return fit.Finish();
}

// Samples 2 * degree + 1 points of every span and checks them against the
// circle through the first span's ends and middle: a curve of degree p and
// a circle that share 2p + 1 points coincide.
bool FitSampledArc(const ON_NurbsCurve& c, ArcFit& fit) {
  const int steps = 2 * c.Degree();
  const int first = c.Order() - 2, last = c.CVCount() - 2;
  const double* knot = c.m_knot;
  int s0 = first;
  while (knot[s0] == knot[s0 + 1]) ++s0;  // the first span of non-zero length
  const double mid0 = 0.5 * (knot[s0] + knot[s0 + 1]);
  if (!fit.Through(c.PointAt(knot[s0]), c.PointAt(mid0), c.PointAt(knot[s0 + 1]))) return false;
  for (int s = s0; s <= last; ++s) {
    const double t0 = knot[s], t1 = knot[s + 1];
    if (t0 == t1) continue;
    for (int k = 1; k <= steps; ++k) {
      const double t = (k == steps) ? t1 : t0 + (t1 - t0) * k / steps;
      if (!fit.Advance(c.PointAt(t))) return false;
    }
  }
  return fit.Finish();
}

bool FitArcNurbs(const ON_NurbsCurve& c, ArcFit& fit) {
  if (!c.IsRational() || c.Degree() < 2) return false;
  fit.tol = QLXCurve::kRelativeTolerance * ControlSize(c);
  if (!(fit.tol > 0.0)) return false;
  return IsBezierChain(c) ? FitBezierChain(c, fit) : FitSampledArc(c, fit);
}

// Arc curves answer from their own arc; other curves through NURBS.
bool FitArc(const ON_Curve* curve, ArcFit& fit) {
  if (!curve) return false;
  if (const auto* ac = dynamic_cast<const ON_ArcCurve*>(curve)) {
    if (!ac->IsValid()) return false;
    const ON_Arc& a = ac->m_arc;
    fit.center = a.Center();
    fit.normal = a.Normal();
    fit.radius = a.Radius();
    fit.sweep = a.AngleRadians();
    fit.start = a.StartPoint();
    fit.end = a.EndPoint();
    fit.tol = QLXCurve::kRelativeTolerance * 2.0 * std::sqrt(2.0) * a.Radius();
    return true;
  }
  if (dynamic_cast<const ON_LineCurve*>(curve) || dynamic_cast<const ON_PolylineCurve*>(curve))
    return false;
  ON_NurbsCurve store;
  const ON_NurbsCurve* c = AsNurbs(curve, store);
  return c && FitArcNurbs(*c, fit);
}

// Makes a polyline that closes within `tol` end exactly on its first point.
void SnapClosed(ON_Polyline& pl, double tol) {
  const int n = pl.Count();
  if (n >= 3 && pl[n - 1] != pl[0] && pl[n - 1].DistanceTo(pl[0]) <= tol) pl[n - 1] = pl[0];
}

}  // namespace

int QLXCurve::IsLine(const ON_Curve* curve, ON_Line& line) {
  if (!curve) return 0;
  if (const auto* lc = dynamic_cast<const ON_LineCurve*>(curve)) {
    if (!lc->IsValid()) return 0;
    line = lc->m_line;
    return 1;
  }
  if (dynamic_cast<const ON_ArcCurve*>(curve)) return 0;
  ON_NurbsCurve store;
  const ON_NurbsCurve* c = AsNurbs(curve, store);
  return (c && IsLineNurbs(*c, line)) ? 1 : 0;
}

int QLXCurve::IsCircle(const ON_Curve* curve, ON_Circle& circle) {
  ArcFit fit;
  if (!FitArc(curve, fit) || !fit.IsFullTurn()) return 0;
  ON_Circle found;
  if (!fit.Circle(found)) return 0;
  circle = found;
  return 1;
}

int QLXCurve::IsArc(const ON_Curve* curve, ON_Arc& arc) {
  if (const auto* ac = dynamic_cast<const ON_ArcCurve*>(curve)) {
    if (!ac->IsValid()) return 0;
    arc = ac->m_arc;
    return 1;
  }
  ArcFit fit;
  ON_Circle circle;
  if (!FitArc(curve, fit) || !fit.Circle(circle)) return 0;
  const double sweep = fit.IsFullTurn() ? 2.0 * ON_PI : fit.sweep;
  const ON_Arc found(circle, ON_Interval(0.0, sweep));
  if (!found.IsValid()) return 0;
  arc = found;
  return 1;
}

int QLXCurve::IsPolyline(const ON_Curve* curve, ON_Polyline& polyline) {
  if (!curve) return 0;
  ON_Polyline found;
  double size = 0.0;
  if (const auto* pc = dynamic_cast<const ON_PolylineCurve*>(curve)) {
    if (!pc->IsValid()) return 0;
    found = pc->m_pline;
    ON_3dPoint lo = found[0], hi = found[0];
    for (int i = 1; i < found.Count(); ++i) {
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], found[i][k]);
        hi[k] = std::max(hi[k], found[i][k]);
      }
    }
    size = lo.DistanceTo(hi);
  } else if (const auto* lc = dynamic_cast<const ON_LineCurve*>(curve)) {
    if (!lc->IsValid()) return 0;
    found.Append(lc->m_line.from);
    found.Append(lc->m_line.to);
    size = lc->m_line.Length();
  } else if (dynamic_cast<const ON_ArcCurve*>(curve)) {
    return 0;
  } else {
    ON_NurbsCurve store;
    const ON_NurbsCurve* c = AsNurbs(curve, store);
    if (!c || c->Degree() != 1) return 0;
    size = ControlSize(*c);
    found.SetCapacity(c->CVCount());
    for (int i = 0; i < c->CVCount(); ++i) c->GetCV(i, found.AppendNew());
  }
  if (!(size > 0.0)) return 0;
  SnapClosed(found, kRelativeTolerance * size);
  polyline = found;
  return 1;
}
