// ON_NurbsSurface: storage, control points, knots, validity and evaluation.
#include "opennurbs_nurbssurface.h"

#include <cstddef>
#include <utility>

#include "opennurbs_bspline.h"

// Create's result is not checked, so rejected arguments leave the surface as the default
// constructor made it.
ON_NurbsSurface::ON_NurbsSurface(int dimension, bool is_rational, int order0, int order1,
                                 int cv_count0, int cv_count1)
    : ON_NurbsSurface() {
  Create(dimension, is_rational, order0, order1, cv_count0, cv_count1);
}

// Copies both knot vectors and the control points; Bind then points m_knot and m_cv at this
// object's vectors, not src's.
ON_NurbsSurface::ON_NurbsSurface(const ON_NurbsSurface& src)
    : ON_Surface(src),
      m_dim(src.m_dim),
      m_is_rat(src.m_is_rat),
      m_order{src.m_order[0], src.m_order[1]},
      m_cv_count{src.m_cv_count[0], src.m_cv_count[1]},
      m_cv_stride{src.m_cv_stride[0], src.m_cv_stride[1]},
      m_knot_store{src.m_knot_store[0], src.m_knot_store[1]},
      m_cv_store(src.m_cv_store) {
  Bind();
}

// The copy is finished before anything here changes, so a throw leaves this surface as it was.
ON_NurbsSurface& ON_NurbsSurface::operator=(const ON_NurbsSurface& src) {
  if (this != &src) {
    ON_NurbsSurface copy(src);
    *this = std::move(copy);
  }
  return *this;
}

ON_NurbsSurface::ON_NurbsSurface(ON_NurbsSurface&& src) noexcept : ON_NurbsSurface() {
  *this = std::move(src);
}

// Moves both knot vectors and the control points and rebinds the raw pointers to the moved
// storage. src is then emptied through Destroy.
ON_NurbsSurface& ON_NurbsSurface::operator=(ON_NurbsSurface&& src) noexcept {
  if (this != &src) {
    m_dim = src.m_dim;
    m_is_rat = src.m_is_rat;
    for (int dir = 0; dir < 2; ++dir) {
      m_order[dir] = src.m_order[dir];
      m_cv_count[dir] = src.m_cv_count[dir];
      m_cv_stride[dir] = src.m_cv_stride[dir];
      m_knot_store[dir] = std::move(src.m_knot_store[dir]);
    }
    m_cv_store = std::move(src.m_cv_store);
    Bind();
    src.Destroy();
  }
  return *this;
}

// Must run after any store is replaced. An empty store binds null, which CV tests before use.
void ON_NurbsSurface::Bind() {
  for (int dir = 0; dir < 2; ++dir)
    m_knot[dir] = m_knot_store[dir].empty() ? nullptr : m_knot_store[dir].data();
  m_cv = m_cv_store.empty() ? nullptr : m_cv_store.data();
}

// Each direction is limited to 8192 points (1 << 13), so the point count and its size in doubles
// fit in int. Bad arguments return before Destroy, so the surface is left unchanged.
bool ON_NurbsSurface::Create(int dimension, bool is_rational, int order0, int order1, int cv_count0,
                             int cv_count1) {
  const int order[2] = {order0, order1}, count[2] = {cv_count0, cv_count1};
  if (dimension < 1 || dimension > 3) return false;
  for (int dir = 0; dir < 2; ++dir) {
    if (order[dir] < 2 || order[dir] > 64 || count[dir] < order[dir] || count[dir] > (1 << 13))
      return false;
  }
  Destroy();
  m_dim = dimension;
  m_is_rat = is_rational ? 1 : 0;
  const int size = CVSize();
  for (int dir = 0; dir < 2; ++dir) {
    m_order[dir] = order[dir];
    m_cv_count[dir] = count[dir];
    m_knot_store[dir].assign(static_cast<size_t>(order[dir] + count[dir] - 2), 0.0);
  }
  // Points are stored row by row: a step in i skips a whole row of cv_count1 points, and a step in
  // j skips one point. For a rational surface of dimension 3 (size 4) with 5 points per row,
  // CV(2,3) starts at 2*20 + 3*4 = 52.
  m_cv_stride[0] = size * count[1];
  m_cv_stride[1] = size;
  m_cv_store.assign(static_cast<size_t>(count[0]) * count[1] * size, 0.0);
  if (m_is_rat) {
    // The weight is m_dim doubles into each point, so stepping by size from m_dim reaches every
    // weight.
    for (size_t k = static_cast<size_t>(m_dim); k < m_cv_store.size(); k += size)
      m_cv_store[k] = 1.0;
  }
  Bind();
  return true;
}

void ON_NurbsSurface::Destroy() {
  m_dim = m_is_rat = 0;
  for (int dir = 0; dir < 2; ++dir) {
    m_order[dir] = m_cv_count[dir] = m_cv_stride[dir] = 0;
    m_knot_store[dir].clear();
  }
  m_cv_store.clear();
  Bind();
}

// Any non-zero dir means direction 1. An unset order gives 0 knots.
int ON_NurbsSurface::KnotCount(int dir) const {
  const int d = dir ? 1 : 0;
  return m_order[d] >= 2 ? m_order[d] + m_cv_count[d] - 2 : 0;
}

double* ON_NurbsSurface::CV(int i, int j) {
  // The const version does the bounds checks and returns null out of range or when there is no
  // storage.
  return const_cast<double*>(static_cast<const ON_NurbsSurface*>(this)->CV(i, j));
}

const double* ON_NurbsSurface::CV(int i, int j) const {
  if (!m_cv || i < 0 || j < 0 || i >= m_cv_count[0] || j >= m_cv_count[1]) return nullptr;
  return m_cv + static_cast<size_t>(i) * m_cv_stride[0] + static_cast<size_t>(j) * m_cv_stride[1];
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_3dPoint& point) {
  double* cv = CV(i, j);
  if (!cv) return false;
  for (int c = 0; c < m_dim; ++c) cv[c] = point[c];
  if (m_is_rat) cv[m_dim] = 1.0;
  return true;
}

// Rational surfaces store the homogeneous point as given. Non-rational ones divide by w and refuse
// w = 0.
bool ON_NurbsSurface::SetCV(int i, int j, const ON_4dPoint& point) {
  double* cv = CV(i, j);
  if (!cv || (!m_is_rat && point.w == 0.0)) return false;
  for (int c = 0; c < m_dim; ++c) cv[c] = m_is_rat ? point[c] : point[c] / point.w;
  if (m_is_rat) cv[m_dim] = point.w;
  return true;
}

// Divides each coordinate by the weight, which is 1 for a non-rational surface. Components above
// m_dim stay 0.
bool ON_NurbsSurface::GetCV(int i, int j, ON_3dPoint& point) const {
  const double* cv = CV(i, j);
  if (!cv) return false;
  const double w = m_is_rat ? cv[m_dim] : 1.0;
  if (w == 0.0) return false;
  point = ON_3dPoint();
  for (int c = 0; c < m_dim; ++c) point[c] = cv[c] / w;
  return true;
}

double ON_NurbsSurface::Weight(int i, int j) const {
  const double* cv = CV(i, j);
  return (cv && m_is_rat) ? cv[m_dim] : 1.0;
}

// Out-of-range indexes return ON_UNSET_VALUE.
double ON_NurbsSurface::Knot(int dir, int i) const {
  const int d = dir ? 1 : 0;
  return (i >= 0 && i < KnotCount(d)) ? m_knot[d][i] : ON_UNSET_VALUE;
}

bool ON_NurbsSurface::SetKnot(int dir, int i, double value) {
  const int d = dir ? 1 : 0;
  if (i < 0 || i >= KnotCount(d)) return false;
  m_knot[d][i] = value;
  return true;
}

bool ON_NurbsSurface::MakeClampedUniformKnotVector(int dir, double delta) {
  const int d = dir ? 1 : 0;
  if (!(delta > 0.0) || !ON_IsValid(delta) || KnotCount(d) < 2) return false;
  on_bspline::ClampedUniformKnots(m_order[d], m_cv_count[d], delta, m_knot[d]);
  return true;
}

// Each direction's order, count and knots go through KnotsAreValid. Every stored double must then
// pass ON_IsValid, and no weight may be 0.
bool ON_NurbsSurface::IsValid() const {
  if (m_dim < 1 || !m_cv) return false;
  for (int dir = 0; dir < 2; ++dir) {
    if (!on_bspline::KnotsAreValid(m_order[dir], m_cv_count[dir], m_knot[dir])) return false;
  }
  const int size = CVSize();
  for (int i = 0; i < m_cv_count[0]; ++i) {
    for (int j = 0; j < m_cv_count[1]; ++j) {
      const double* cv = CV(i, j);
      for (int c = 0; c < size; ++c) {
        if (!ON_IsValid(cv[c])) return false;
      }
      if (m_is_rat && cv[m_dim] == 0.0) return false;
    }
  }
  return true;
}

ON_Interval ON_NurbsSurface::Domain(int dir) const {
  const int d = dir ? 1 : 0;
  if (KnotCount(d) < 2) return ON_Interval();
  return ON_Interval(m_knot[d][m_order[d] - 2], m_knot[d][m_cv_count[d] - 1]);
}

bool ON_NurbsSurface::SetDomain(int dir, double t0, double t1) {
  const int d = dir ? 1 : 0;
  if (KnotCount(d) < 2) return false;
  return on_bspline::SetDomain(m_order[d], m_cv_count[d], m_knot[d], t0, t1);
}

// Tensor-product evaluation. Both spans are found first. Each of the order0 rows that span0 uses
// is evaluated along direction 1 at t. Those homogeneous results, packed with stride size, are
// then blended along direction 0 at s. An unset domain or a final weight of 0 gives UnsetPoint.
ON_3dPoint ON_NurbsSurface::PointAt(double s, double t) const {
  if (m_dim < 1 || !m_cv || !Domain(0).IsIncreasing() || !Domain(1).IsIncreasing())
    return ON_3dPoint::UnsetPoint;
  const int size = CVSize();
  const int span0 = on_bspline::FindSpan(m_order[0], m_cv_count[0], m_knot[0], s);
  const int span1 = on_bspline::FindSpan(m_order[1], m_cv_count[1], m_knot[1], t);
  // The first control point each span uses, as in curve evaluation: span - order + 2.
  const int first0 = span0 - m_order[0] + 2, first1 = span1 - m_order[1] + 2;
  // The order[0] rows that span0 needs, each evaluated at t.
  std::vector<double> rows(static_cast<size_t>(m_order[0]) * size);
  for (int a = 0; a < m_order[0]; ++a) {
    on_bspline::DeBoor(m_order[1], size, m_knot[1], span1, t, CV(first0 + a, first1),
                       m_cv_stride[1], rows.data() + static_cast<size_t>(a) * size);
  }
  double out[4] = {0.0, 0.0, 0.0, 1.0};
  on_bspline::DeBoor(m_order[0], size, m_knot[0], span0, s, rows.data(), size, out);
  const double w = m_is_rat ? out[m_dim] : 1.0;
  if (w == 0.0) return ON_3dPoint::UnsetPoint;
  ON_3dPoint p;
  for (int c = 0; c < m_dim; ++c) p[c] = out[c] / w;
  return p;
}
