// ON_NurbsCurve: storage, control points, knots, validity and evaluation.
#include "opennurbs_nurbscurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "opennurbs_bspline.h"

// Create's result is not checked, so arguments it rejects leave the curve as the default
// constructor made it.
ON_NurbsCurve::ON_NurbsCurve(int dimension, bool is_rational, int order, int cv_count)
    : ON_NurbsCurve() {
  Create(dimension, is_rational, order, cv_count);
}

// The two stores are copied first; Bind then points m_knot and m_cv at this object's own vectors
// instead of src's.
ON_NurbsCurve::ON_NurbsCurve(const ON_NurbsCurve& src)
    : ON_Curve(src),
      m_dim(src.m_dim),
      m_is_rat(src.m_is_rat),
      m_order(src.m_order),
      m_cv_count(src.m_cv_count),
      m_cv_stride(src.m_cv_stride),
      m_knot_store(src.m_knot_store),
      m_cv_store(src.m_cv_store) {
  Bind();
}

// The copy is built before anything here changes, so a throw while copying leaves this curve as it
// was.
ON_NurbsCurve& ON_NurbsCurve::operator=(const ON_NurbsCurve& src) {
  if (this != &src) {
    ON_NurbsCurve copy(src);
    *this = std::move(copy);
  }
  return *this;
}

// Starts from the default state and reuses the move assignment, so src ends as an empty curve.
ON_NurbsCurve::ON_NurbsCurve(ON_NurbsCurve&& src) noexcept : ON_NurbsCurve() {
  *this = std::move(src);
}

// After the stores are moved, the raw pointers still refer to what was bound before, so Bind must
// follow. src.Destroy then zeroes src's sizes and nulls its pointers.
ON_NurbsCurve& ON_NurbsCurve::operator=(ON_NurbsCurve&& src) noexcept {
  if (this != &src) {
    m_dim = src.m_dim;
    m_is_rat = src.m_is_rat;
    m_order = src.m_order;
    m_cv_count = src.m_cv_count;
    m_cv_stride = src.m_cv_stride;
    m_knot_store = std::move(src.m_knot_store);
    m_cv_store = std::move(src.m_cv_store);
    Bind();
    src.Destroy();
  }
  return *this;
}

// m_knot and m_cv are raw views into the two vectors and go stale whenever a vector is replaced,
// moved or reallocated, so each method that swaps a store calls this afterwards. An empty store
// binds null, which CV and the evaluators test for.
void ON_NurbsCurve::Bind() {
  m_knot = m_knot_store.empty() ? nullptr : m_knot_store.data();
  m_cv = m_cv_store.empty() ? nullptr : m_cv_store.data();
}

// Builds order + cv_count - 2 knots (order 4 with 4 points gives 6) and cv_count points of
// CVSize() doubles each, packed with no gap. Rejected arguments return before Destroy, so the
// curve keeps its old contents.
bool ON_NurbsCurve::Create(int dimension, bool is_rational, int order, int cv_count) {
  // The cv_count bound keeps every index and size inside int.
  if (dimension < 1 || dimension > 3 || order < 2 || cv_count < order || order > 64 ||
      cv_count > (1 << 26))
    return false;
  Destroy();
  m_dim = dimension;
  m_is_rat = is_rational ? 1 : 0;
  m_order = order;
  m_cv_count = cv_count;
  m_cv_stride = CVSize();
  m_knot_store.assign(static_cast<size_t>(order + cv_count - 2), 0.0);
  m_cv_store.assign(static_cast<size_t>(cv_count) * m_cv_stride, 0.0);
  // The weight sits in the slot after the m_dim coordinates. Starting every weight at 1 keeps the
  // zeroed curve clear of the zero weights that IsValid rejects.
  if (m_is_rat) {
    for (int i = 0; i < cv_count; ++i)
      m_cv_store[static_cast<size_t>(i) * m_cv_stride + m_dim] = 1.0;
  }
  Bind();
  return true;
}

// Builds a non-rational curve that uses the given points as its control points. A null array or
// bad sizes return false. A bad knot_delta returns false after the points are set, with the knots
// left at the zeros from Create.
bool ON_NurbsCurve::CreateClampedUniformNurbs(int dimension, int order, int point_count,
                                              const ON_3dPoint* point, double knot_delta) {
  if (!point || !Create(dimension, false, order, point_count)) return false;
  for (int i = 0; i < point_count; ++i) SetCV(i, point[i]);
  return MakeClampedUniformKnotVector(knot_delta);
}

void ON_NurbsCurve::Destroy() {
  m_dim = m_is_rat = m_order = m_cv_count = m_cv_stride = 0;
  m_knot_store.clear();
  m_cv_store.clear();
  Bind();
}

// Returns the start of control point i's CVSize() doubles, or null for an index outside
// 0..m_cv_count-1 or a curve with no storage; the other point accessors rely on this check.
double* ON_NurbsCurve::CV(int i) {
  return (i >= 0 && i < m_cv_count && m_cv) ? m_cv + static_cast<size_t>(i) * m_cv_stride : nullptr;
}

const double* ON_NurbsCurve::CV(int i) const {
  return (i >= 0 && i < m_cv_count && m_cv) ? m_cv + static_cast<size_t>(i) * m_cv_stride : nullptr;
}

// Only the first m_dim coordinates are stored. A rational curve gets weight 1, so the stored
// homogeneous value equals the point.
bool ON_NurbsCurve::SetCV(int i, const ON_3dPoint& point) {
  double* cv = CV(i);
  if (!cv) return false;
  for (int c = 0; c < m_dim; ++c) cv[c] = point[c];
  if (m_is_rat) cv[m_dim] = 1.0;
  return true;
}

// A rational curve keeps the homogeneous point as given, so (2,4,6,2) is stored as is and means
// the point (1,2,3). A non-rational curve stores the Euclidean point, so the same input becomes
// (1,2,3), and it refuses w = 0.
bool ON_NurbsCurve::SetCV(int i, const ON_4dPoint& point) {
  double* cv = CV(i);
  if (!cv) return false;
  if (m_is_rat) {
    for (int c = 0; c < m_dim; ++c) cv[c] = point[c];
    cv[m_dim] = point.w;
  } else {
    if (point.w == 0.0) return false;
    for (int c = 0; c < m_dim; ++c) cv[c] = point[c] / point.w;
  }
  return true;
}

// Returns the Euclidean location: rational coordinates are divided by the weight, and a zero
// weight gives false. The reset leaves components above m_dim at 0.
bool ON_NurbsCurve::GetCV(int i, ON_3dPoint& point) const {
  const double* cv = CV(i);
  if (!cv) return false;
  const double w = m_is_rat ? cv[m_dim] : 1.0;
  if (w == 0.0) return false;
  point = ON_3dPoint();
  for (int c = 0; c < m_dim; ++c) point[c] = m_is_rat ? cv[c] / w : cv[c];
  return true;
}

// Gives the stored homogeneous values without dividing, with w = 1 for a non-rational curve.
bool ON_NurbsCurve::GetCV(int i, ON_4dPoint& point) const {
  const double* cv = CV(i);
  if (!cv) return false;
  point = ON_4dPoint(0.0, 0.0, 0.0, m_is_rat ? cv[m_dim] : 1.0);
  for (int c = 0; c < m_dim; ++c) point[c] = cv[c];
  return true;
}

// Out-of-range indexes and non-rational curves both report weight 1.
double ON_NurbsCurve::Weight(int i) const {
  const double* cv = CV(i);
  return (cv && m_is_rat) ? cv[m_dim] : 1.0;
}

// Changes a weight but keeps the point's Euclidean location. The stored values are weight times
// point, so they are scaled by new weight over old. With old weight 1 and stored (2,0,0), w = 4
// gives (8,0,0,4), still the point (2,0,0). Weight 1 on a non-rational curve succeeds with no
// change; any other weight converts the curve first.
bool ON_NurbsCurve::SetWeight(int i, double w) {
  if (!CV(i) || !ON_IsValid(w) || w == 0.0) return false;
  if (!m_is_rat) {
    if (w == 1.0) return true;
    MakeRational();
  }
  // Fetched again because MakeRational replaces the control point store, which leaves any earlier
  // pointer stale.
  double* cv = CV(i);
  const double scale = w / cv[m_dim];
  for (int c = 0; c < m_dim; ++c) cv[c] *= scale;
  cv[m_dim] = w;
  return true;
}

// The value is stored without being compared to its neighbours.
bool ON_NurbsCurve::SetKnot(int i, double value) {
  if (i < 0 || i >= KnotCount()) return false;
  m_knot[i] = value;
  return true;
}

// Walks both ways from knot i while neighbours compare exactly equal. With knots {0,0,0,1,2,2,2},
// i = 1 gives 3 and i = 3 gives 1; an out-of-range i gives 0.
int ON_NurbsCurve::KnotMultiplicity(int i) const {
  if (i < 0 || i >= KnotCount()) return 0;
  int lo = i, hi = i;
  while (lo > 0 && m_knot[lo - 1] == m_knot[i]) --lo;
  while (hi + 1 < KnotCount() && m_knot[hi + 1] == m_knot[i]) ++hi;
  return hi - lo + 1;
}

bool ON_NurbsCurve::MakeClampedUniformKnotVector(double delta) {
  // The negated comparison also rejects NaN.
  if (!(delta > 0.0) || !ON_IsValid(delta) || KnotCount() < 2) return false;
  on_bspline::ClampedUniformKnots(m_order, m_cv_count, delta, m_knot);
  return true;
}

// Raises the multiplicity of u to knot_multiplicity, adding one copy per pass, and each pass adds
// one knot and one control point. If u already appears that often, nothing changes and the result
// is still true.
bool ON_NurbsCurve::InsertKnot(double u, int knot_multiplicity) {
  const int d = Degree();
  if (!IsValid() || knot_multiplicity < 1 || knot_multiplicity > d) return false;
  const ON_Interval dom = Domain();
  // u must lie in the closed domain; the negated test also rejects NaN.
  if (!(u >= dom[0] && u <= dom[1])) return false;
  int have = 0;
  // Existing copies are found by exact equality, so a knot that differs from u only by rounding
  // counts as a different value.
  for (int i = 0; i < KnotCount(); ++i) have += (m_knot[i] == u) ? 1 : 0;
  const int size = CVSize();
  for (; have < knot_multiplicity; ++have) {
    // The span holding u; control points s-d+1 .. s+1 are blended into
    // s-d+2 .. s+1 and one new point, and u goes in after knot s.
    const int s = on_bspline::FindSpan(m_order, m_cv_count, m_knot, u);
    // The blend covers all CVSize() doubles, weight included, so a rational curve is blended in
    // homogeneous form. The new store is packed with stride size.
    std::vector<double> cv(static_cast<size_t>(m_cv_count + 1) * size);
    for (int i = 0; i <= m_cv_count; ++i) {
      double* q = &cv[static_cast<size_t>(i) * size];
      if (i <= s - d + 1) {
        std::copy(CV(i), CV(i) + size, q);
      } else if (i > s + 1) {
        std::copy(CV(i - 1), CV(i - 1) + size, q);
      } else {
        // The blend factor runs from 0 when u is at knot i-1 to 1 when u is at knot i+d-1.
        const double a = (u - m_knot[i - 1]) / (m_knot[i + d - 1] - m_knot[i - 1]);
        for (int c = 0; c < size; ++c) q[c] = (1.0 - a) * CV(i - 1)[c] + a * CV(i)[c];
      }
    }
    // Both stores are replaced before Bind repoints m_knot and m_cv, so FindSpan on the next pass
    // sees the grown curve.
    m_knot_store.insert(m_knot_store.begin() + s + 1, u);
    m_cv_store = std::move(cv);
    m_cv_stride = size;
    ++m_cv_count;
    Bind();
  }
  return true;
}

// Works on a copy, so any failure leaves this curve unchanged. Inserting t0 and t1 Degree() times
// each clamps the copy at both values, and the part between them becomes a curve of its own.
bool ON_NurbsCurve::Trim(const ON_Interval& domain) {
  const ON_Interval dom = Domain();
  const double t0 = domain[0], t1 = domain[1];
  if (!IsValid() || !(t0 < t1) || t0 < dom[0] || t1 > dom[1]) return false;
  if (t0 == dom[0] && t1 == dom[1] && KnotMultiplicity(0) == Degree() &&
      KnotMultiplicity(KnotCount() - 1) == Degree())
    return true;  // already clamped on exactly this domain
  ON_NurbsCurve c(*this);
  if (!c.InsertKnot(t0, c.Degree()) || !c.InsertKnot(t1, c.Degree())) return false;
  // The new curve's knots run from the first t0 to the last t1; its control
  // points from the first one of the span that starts at t0.
  int i0 = 0, i1 = c.KnotCount() - 1;
  while (c.m_knot[i0] != t0) ++i0;
  while (c.m_knot[i1] != t1) --i1;
  // The piece takes knots i0..i1, which is i1 - i0 + 1 knots and must equal count + d - 1. For d =
  // 3, i0 = 3 and i1 = 10 that gives 8 knots and 6 control points.
  const int d = c.Degree(), count = i1 - d - i0 + 2, size = c.CVSize();
  ON_NurbsCurve piece(c.m_dim, c.m_is_rat != 0, c.m_order, count);
  for (int i = 0; i < count; ++i) std::copy(c.CV(i0 + i), c.CV(i0 + i) + size, piece.CV(i));
  for (int i = 0; i < piece.KnotCount(); ++i) piece.m_knot[i] = c.m_knot[i0 + i];
  *this = std::move(piece);
  return true;
}

// Re-parameterizes a closed curve to start at t: the part from t to the end, followed by the part
// from the start to t. The new domain runs from t to t plus the old domain's length.
bool ON_NurbsCurve::ChangeClosedCurveSeam(double t) {
  const ON_Interval dom = Domain();
  // t may equal the start of the domain but not its end; at the start, no change is needed.
  if (!IsClosed() || !(t >= dom[0] && t < dom[1])) return false;
  if (t == dom[0]) return true;
  ON_NurbsCurve tail(*this), head(*this);
  if (!tail.Trim(ON_Interval(t, dom[1])) || !head.Trim(ON_Interval(dom[0], t))) return false;
  // Join tail and head at the old seam: head's control points scaled so its
  // first weight equals tail's last (the same point, the same curve), its
  // knots moved on by the period.
  const int d = Degree(), size = CVSize(), n = tail.m_cv_count + head.m_cv_count - 1;
  // The shared seam point is tail's last control point and head's first, so head's first is
  // skipped below and n is one less than the sum.
  const double scale = m_is_rat ? tail.Weight(tail.m_cv_count - 1) / head.Weight(0) : 1.0;
  ON_NurbsCurve joined(m_dim, m_is_rat != 0, m_order, n);
  for (int i = 0; i < tail.m_cv_count; ++i) std::copy(tail.CV(i), tail.CV(i) + size, joined.CV(i));
  for (int i = 1; i < head.m_cv_count; ++i) {
    for (int c = 0; c < size; ++c) joined.CV(tail.m_cv_count + i - 1)[c] = head.CV(i)[c] * scale;
  }
  int k = 0;
  // tail gives all its knots. head gives all but its first d, which after the shift by the period
  // repeat tail's last d at the old seam. The total, tail.m_cv_count + head.m_cv_count + d - 2,
  // matches joined's n + d - 1.
  for (int i = 0; i < tail.KnotCount(); ++i) joined.m_knot[k++] = tail.m_knot[i];
  const double period = dom.Length();
  for (int i = d; i < head.KnotCount(); ++i) joined.m_knot[k++] = head.m_knot[i] + period;
  *this = std::move(joined);
  return true;
}

// Rebuilds the store with stride m_dim + 1 and puts weight 1 on every point. The coordinates are
// kept as they are, so the curve's points do not move.
bool ON_NurbsCurve::MakeRational() {
  if (m_is_rat) return true;
  if (m_cv_count < 1) return false;
  std::vector<double> cvs(static_cast<size_t>(m_cv_count) * (m_dim + 1));
  for (int i = 0; i < m_cv_count; ++i) {
    for (int c = 0; c < m_dim; ++c) cvs[static_cast<size_t>(i) * (m_dim + 1) + c] = CV(i)[c];
    cvs[static_cast<size_t>(i) * (m_dim + 1) + m_dim] = 1.0;
  }
  m_is_rat = 1;
  m_cv_stride = m_dim + 1;
  m_cv_store = std::move(cvs);
  Bind();
  return true;
}

// Works only when every weight equals the first exactly; dividing all points by that common weight
// then gives the same curve without weights. Unequal weights return false and change nothing. A
// curve that is already non-rational reports true if it has control points.
bool ON_NurbsCurve::MakeNonRational() {
  if (!m_is_rat) return m_cv_count > 0;
  const double w0 = Weight(0);
  for (int i = 1; i < m_cv_count; ++i) {
    if (Weight(i) != w0) return false;
  }
  if (w0 == 0.0) return false;
  std::vector<double> cvs(static_cast<size_t>(m_cv_count) * m_dim);
  for (int i = 0; i < m_cv_count; ++i) {
    for (int c = 0; c < m_dim; ++c) cvs[static_cast<size_t>(i) * m_dim + c] = CV(i)[c] / w0;
  }
  m_is_rat = 0;
  m_cv_stride = m_dim;
  m_cv_store = std::move(cvs);
  Bind();
  return true;
}

// Checks the sizes and storage, then the knots through the helper, then every stored double,
// weights included, with ON_IsValid. Any zero weight also fails.
bool ON_NurbsCurve::IsValid() const {
  if (m_dim < 1 || m_order < 2 || m_cv_count < m_order || m_cv_stride < CVSize() || !m_cv ||
      !m_knot)
    return false;
  if (!on_bspline::KnotsAreValid(m_order, m_cv_count, m_knot)) return false;
  const int size = CVSize();
  for (int i = 0; i < m_cv_count; ++i) {
    const double* cv = CV(i);
    for (int c = 0; c < size; ++c) {
      if (!ON_IsValid(cv[c])) return false;
    }
    if (m_is_rat && cv[m_dim] == 0.0) return false;
  }
  return true;
}

// Runs from knot order-2 to knot cv_count-1; for order 3 and 4 points (5 knots) that is knot[1] to
// knot[3]. Unset sizes or knots give an empty interval.
ON_Interval ON_NurbsCurve::Domain() const {
  if (m_order < 2 || m_cv_count < m_order || !m_knot) return ON_Interval();
  return ON_Interval(m_knot[m_order - 2], m_knot[m_cv_count - 1]);
}

bool ON_NurbsCurve::SetDomain(double t0, double t1) {
  if (m_order < 2 || m_cv_count < m_order || !m_knot) return false;
  return on_bspline::SetDomain(m_order, m_cv_count, m_knot, t0, t1);
}

// The domain must be increasing. DeBoor gets the order control points that affect span, starting
// at index span - order + 2, and blends all CVSize() values. out holds up to 3 coordinates and a
// weight, the most a curve of dimension 3 stores.
bool ON_NurbsCurve::Evaluate4d(double t, ON_4dPoint& point) const {
  if (m_order < 2 || m_cv_count < m_order || !m_knot || !m_cv ||
      !(m_knot[m_order - 2] < m_knot[m_cv_count - 1]))
    return false;
  const int span = on_bspline::FindSpan(m_order, m_cv_count, m_knot, t);
  double out[4] = {0.0, 0.0, 0.0, 1.0};
  on_bspline::DeBoor(m_order, CVSize(), m_knot, span, t, CV(span - m_order + 2), m_cv_stride, out);
  point = ON_4dPoint(0.0, 0.0, 0.0, m_is_rat ? out[m_dim] : 1.0);
  for (int c = 0; c < m_dim; ++c) point[c] = out[c];
  return true;
}

// A rational result is divided by its blended weight. A failed evaluation or a zero weight gives
// UnsetPoint.
ON_3dPoint ON_NurbsCurve::PointAt(double t) const {
  ON_4dPoint h;
  if (!Evaluate4d(t, h) || h.w == 0.0) return ON_3dPoint::UnsetPoint;
  if (!m_is_rat) return ON_3dPoint(h.x, h.y, h.z);
  return ON_3dPoint(h.x / h.w, h.y / h.w, h.z / h.w);
}

bool ON_NurbsCurve::IsClosed() const { return IsPeriodic() || ON_Curve::IsClosed(); }

// Needs order at least 3 and at least 2d + 1 control points. Control points are compared exactly,
// knots to a tolerance.
bool ON_NurbsCurve::IsPeriodic() const {
  if (m_order < 3 || !IsValid()) return false;
  const int d = m_order - 1, n = m_cv_count;
  if (n < 2 * d + 1) return false;
  // The last degree control points repeat the first ones ...
  const int size = CVSize();
  for (int i = 0; i < d; ++i) {
    const double* a = CV(i);
    const double* b = CV(n - d + i);
    for (int c = 0; c < size; ++c) {
      if (a[c] != b[c]) return false;
    }
  }
  // ... and the knots repeat with the period of the domain's length.
  const double period = m_knot[n - 1] - m_knot[d - 1];
  // The tolerance is relative once the period passes 1, so long domains are not held to an
  // absolute bound.
  const double tol = ON_ZERO_TOLERANCE * std::max(1.0, std::fabs(period));
  for (int i = 0; i <= 2 * d - 2; ++i) {
    if (std::fabs(m_knot[i + n - d] - m_knot[i] - period) > tol) return false;
  }
  return true;
}

// Copies the whole curve and returns 1. An invalid curve, or a subdomain other than the full
// domain, returns 0. The tolerance argument is ignored.
int ON_NurbsCurve::GetNurbForm(ON_NurbsCurve& nurbs, double, const ON_Interval* subdomain) const {
  if (!IsValid() || (subdomain && *subdomain != Domain())) return 0;
  if (&nurbs != this) nurbs = *this;
  return 1;
}
