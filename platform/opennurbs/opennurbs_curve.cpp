// ON_Curve and the line, arc and polyline curves.
#include "opennurbs_curve.h"

#include <algorithm>
#include <cmath>

#include "opennurbs_nurbscurve.h"

namespace {

// Points that agree to rounding: within ON_ZERO_TOLERANCE, relative to
// their size once that exceeds 1.
bool Coincident(const ON_3dPoint& a, const ON_3dPoint& b) {
  // The tolerance scales with the largest coordinate of a alone, floored at 1. Near the origin it
  // is plain ON_ZERO_TOLERANCE; at a = (1000, 0, 0) it becomes 1000 * ON_ZERO_TOLERANCE. The size
  // of b is never looked at.
  const double size = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
  return a.DistanceTo(b) <= ON_ZERO_TOLERANCE * size;
}

// [0, length], or [0, 1] for a length of `tiny` or less.
ON_Interval LengthDomain(double length, double tiny) {
  // With tiny = 0, only a length of zero, a negative length or NaN falls back to [0, 1], because
  // NaN > tiny is false.
  return ON_Interval(0.0, length > tiny ? length : 1.0);
}

// A NaN fails t0 < t1. Both ends must also pass ON_IsValid, so an unset value is refused as well.
bool IsIncreasingPair(double t0, double t1) { return t0 < t1 && ON_IsValid(t0) && ON_IsValid(t1); }

}  // namespace

// ---- ON_Curve

bool ON_Curve::IsClosed() const {
  // A closed curve needs an increasing domain, a valid start point, and an end point that
  // coincides with the start.
  const ON_Interval d = Domain();
  if (!d.IsIncreasing()) return false;
  const ON_3dPoint start = PointAt(d[0]);
  if (!start.IsValid() || !Coincident(start, PointAt(d[1]))) return false;
  // The points at a third and two thirds of the domain rule out a curve that never leaves one
  // point. A degree-1 curve (0,0,0) to (1,0,0) and back has (2/3,0,0) at a third, so it counts as
  // closed.
  return !Coincident(start, PointAt(d.ParameterAt(1.0 / 3.0))) ||
         !Coincident(start, PointAt(d.ParameterAt(2.0 / 3.0)));
}

// Returns 0 (no NURBS form). The line and polyline curves return 1 and the arc curve returns 2.
int ON_Curve::GetNurbForm(ON_NurbsCurve&, double, const ON_Interval*) const { return 0; }

// The base class refuses every trim and leaves the curve unchanged.
bool ON_Curve::Trim(const ON_Interval&) { return false; }

// ---- ON_LineCurve

ON_LineCurve::ON_LineCurve(const ON_3dPoint& a, const ON_3dPoint& b)
    : ON_LineCurve(ON_Line(a, b)) {}

// The domain is the line's length, so (1,2,3) to (4,6,3) gets [0, 5]. A length of 1e-12 or less
// gets [0, 1].
ON_LineCurve::ON_LineCurve(const ON_Line& line)
    : m_line(line), m_t(LengthDomain(line.Length(), 1e-12)), m_dim(3) {}

// The domain is taken as given. IsValid reports false when t0 < t1 does not hold.
ON_LineCurve::ON_LineCurve(const ON_Line& line, double t0, double t1)
    : m_line(line), m_t(t0, t1), m_dim(3) {}

bool ON_LineCurve::IsValid() const { return m_line.IsValid() && m_t.IsIncreasing(); }

bool ON_LineCurve::SetDomain(double t0, double t1) {
  // A refused domain leaves m_t as it was.
  if (!IsIncreasingPair(t0, t1)) return false;
  m_t.Set(t0, t1);
  return true;
}

ON_3dPoint ON_LineCurve::PointAt(double t) const {
  if (!m_t.IsIncreasing()) return ON_3dPoint::UnsetPoint;
  // At the exact end parameter the line's own end point is used, rather than a normalized value
  // that rounding could leave just short of 1.
  return m_line.PointAt(t == m_t[1] ? 1.0 : m_t.NormalizedParameterAt(t));
}

int ON_LineCurve::GetNurbForm(ON_NurbsCurve& nurbs, double, const ON_Interval* subdomain) const {
  // Only the full domain is supported; any other subdomain gives 0.
  if (!IsValid() || (subdomain && *subdomain != m_t)) return 0;
  // Order 2 with 2 control points has order + cv_count - 2 = 2 knots, so the knots are the domain
  // ends. The NURBS parameter therefore moves along the line exactly as this curve's does.
  ON_NurbsCurve c(3, false, 2, 2);
  c.SetCV(0, m_line.from);
  c.SetCV(1, m_line.to);
  c.m_knot[0] = m_t[0];
  c.m_knot[1] = m_t[1];
  nurbs = std::move(c);
  return 1;
}

// ---- ON_ArcCurve

ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc)
    : m_arc(arc), m_t(LengthDomain(arc.Length(), 0.0)), m_dim(3) {}

// Unlike the one-argument constructor, this one does not derive the domain from the arc's length.
ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc, double t0, double t1)
    : m_arc(arc), m_t(t0, t1), m_dim(3) {}

// For a full circle the domain is the circumference, so radius 2 gives [0, 4π].
ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle)
    : m_arc(circle, 2.0 * ON_PI), m_t(LengthDomain(circle.Circumference(), 0.0)), m_dim(3) {}

ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle, double t0, double t1)
    : m_arc(circle, 2.0 * ON_PI), m_t(t0, t1), m_dim(3) {}

ON_ArcCurve& ON_ArcCurve::operator=(const ON_Arc& arc) {
  m_arc = arc;
  // Assigning an arc replaces any domain set earlier with one taken from the new arc's length.
  m_t = LengthDomain(arc.Length(), 0.0);
  return *this;
}

bool ON_ArcCurve::IsValid() const { return m_arc.IsValid() && m_t.IsIncreasing(); }

bool ON_ArcCurve::SetDomain(double t0, double t1) {
  if (!IsIncreasingPair(t0, t1)) return false;
  m_t.Set(t0, t1);
  return true;
}

ON_3dPoint ON_ArcCurve::PointAt(double t) const {
  if (!m_t.IsIncreasing()) return ON_3dPoint::UnsetPoint;
  const double s = (t == m_t[1]) ? 1.0 : m_t.NormalizedParameterAt(t);
  // The domain maps linearly onto the angle interval, so the parameter is proportional to the
  // angle turned. The end parameter uses m_angle[1] directly so the end point is exact.
  return m_arc.PointAt(s == 1.0 ? m_arc.m_angle[1] : m_arc.m_angle.ParameterAt(s));
}

int ON_ArcCurve::GetNurbForm(ON_NurbsCurve& nurbs, double, const ON_Interval* subdomain) const {
  if (!IsValid() || (subdomain && *subdomain != m_t)) return 0;
  ON_NurbsCurve c;
  // SetDomain rescales the arc's NURBS knots onto m_t. If either step fails, 0 is returned and
  // nurbs is untouched.
  if (!m_arc.GetNurbForm(c) || !c.SetDomain(m_t[0], m_t[1])) return 0;
  nurbs = std::move(c);
  return 2;
}

// ---- ON_PolylineCurve

ON_PolylineCurve::ON_PolylineCurve(const ON_3dPointArray& points) : m_dim(3) { *this = points; }

ON_PolylineCurve& ON_PolylineCurve::operator=(const ON_3dPointArray& points) {
  // The parameters become the point indices 0..n-1. Any earlier domain is discarded and m_dim is
  // reset to 3.
  m_pline = ON_Polyline(points);
  m_t.SetCount(0);
  m_t.SetCapacity(points.Count());
  for (int i = 0; i < points.Count(); ++i) m_t.Append(static_cast<double>(i));
  m_dim = 3;
  return *this;
}

bool ON_PolylineCurve::IsValid() const {
  const int n = m_pline.Count();
  if (n < 2 || m_t.Count() != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!m_pline[i].IsValid() || !ON_IsValid(m_t[i])) return false;
    // Parameters must strictly increase, so two points may not share a parameter.
    if (i > 0 && !(m_t[i - 1] < m_t[i])) return false;
  }
  return true;
}

ON_Interval ON_PolylineCurve::Domain() const {
  const int n = m_t.Count();
  // With no parameters the domain is a default ON_Interval.
  return n > 0 ? ON_Interval(m_t[0], m_t[n - 1]) : ON_Interval();
}

bool ON_PolylineCurve::SetDomain(double t0, double t1) {
  const ON_Interval d = Domain();
  if (!IsIncreasingPair(t0, t1) || !d.IsIncreasing()) return false;
  const int n = m_t.Count();
  const double scale = (t1 - t0) / d.Length();
  // Only the interior parameters are scaled; both ends are then set exactly. For example, 0, 1, 2
  // onto [10, 20] uses scale 5 and gives 10, 15, 20. The check that the domain is increasing keeps
  // d.Length() above zero.
  for (int i = 1; i + 1 < n; ++i) m_t[i] = t0 + (m_t[i] - d[0]) * scale;
  m_t[0] = t0;
  m_t[n - 1] = t1;
  return true;
}

ON_3dPoint ON_PolylineCurve::PointAt(double t) const {
  const int n = m_pline.Count();
  if (n < 2 || m_t.Count() != n || !Domain().IsIncreasing()) return ON_3dPoint::UnsetPoint;
  // Segment i runs from m_t[i] to m_t[i+1]; the end segments extend.
  const double* first = m_t.Array();
  // The search covers only m_t[1..n-2], so i always lands in [0, n-2]. Parameters before the
  // domain stay on segment 0 and those after it stay on segment n-2. For 0, 1, 2 and t = 1.5, i =
  // 1 and s = 0.5.
  int i = static_cast<int>(std::upper_bound(first + 1, first + n - 1, t) - first) - 1;
  const double s = (t - m_t[i]) / (m_t[i + 1] - m_t[i]);
  // Only the domain end can reach t == m_t[i+1]; there the exact last point is returned.
  return ON_Line(m_pline[i], m_pline[i + 1]).PointAt(t == m_t[i + 1] ? 1.0 : s);
}

int ON_PolylineCurve::GetNurbForm(ON_NurbsCurve& nurbs, double,
                                  const ON_Interval* subdomain) const {
  if (!IsValid() || (subdomain && *subdomain != Domain())) return 0;
  const int n = m_pline.Count();
  // Order 2 with n control points has n knots, one per point, set to m_t. The NURBS form has the
  // same parameterization, which is why 1 is returned.
  ON_NurbsCurve c(3, false, 2, n);
  for (int i = 0; i < n; ++i) {
    c.SetCV(i, m_pline[i]);
    c.m_knot[i] = m_t[i];
  }
  nurbs = std::move(c);
  return 1;
}
