// Knot vectors, span search and de Boor evaluation for NURBS curves and
// surfaces; the rational quadratic form of circular and elliptical arcs.
#include "opennurbs_bspline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "opennurbs_nurbscurve.h"

namespace on_bspline {

bool KnotsAreValid(int order, int cv_count, const double* knot) {
  if (order < 2 || cv_count < order || !knot) return false;
  const int knot_count = order + cv_count - 2;
  for (int i = 0; i < knot_count; ++i) {
    if (!ON_IsValid(knot[i])) return false;
    if (i > 0 && knot[i] < knot[i - 1]) return false;
  }
  // A knot repeated order times or more would cut the curve apart.
  for (int i = 0; i + order - 1 < knot_count; ++i) {
    if (!(knot[i] < knot[i + order - 1])) return false;
  }
  return knot[order - 2] < knot[cv_count - 1];
}

void ClampedUniformKnots(int order, int cv_count, double delta, double* knot) {
  const int knot_count = order + cv_count - 2;
  const int last = cv_count - order + 1;  // number of spans
  for (int i = 0; i < knot_count; ++i) {
    const int k = std::min(std::max(i - (order - 2), 0), last);
    knot[i] = k * delta;
  }
}

bool SetDomain(int order, int cv_count, double* knot, double t0, double t1) {
  if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1)) return false;
  const double d0 = knot[order - 2], d1 = knot[cv_count - 1];
  if (!(d0 < d1)) return false;
  if (d0 == t0 && d1 == t1) return true;
  const int knot_count = order + cv_count - 2;
  const double scale = (t1 - t0) / (d1 - d0);
  for (int i = 0; i < knot_count; ++i) {
    // The domain ends land exactly on t0 and t1.
    if (knot[i] == d0)
      knot[i] = t0;
    else if (knot[i] == d1)
      knot[i] = t1;
    else
      knot[i] = t0 + (knot[i] - d0) * scale;
  }
  return true;
}

int FindSpan(int order, int cv_count, const double* knot, double t) {
  const int first = order - 2, last = cv_count - 2;
  // First knot in knot[first+1 .. last] above t; the span starts one before.
  const double* hi = std::upper_bound(knot + first + 1, knot + last + 1, t);
  int s = static_cast<int>(hi - knot) - 1;
  if (s > last) s = last;
  // At (or past) the domain's end the last knots repeat: step back to the
  // last span of non-zero length.
  while (s > first && knot[s] == knot[s + 1]) --s;
  return s;
}

void DeBoor(int order, int cv_size, const double* knot, int span, double t, const double* first,
            int stride, double* out) {
  const int degree = order - 1;
  double local[16 * 4];
  std::vector<double> heap;
  double* d = local;
  if (order * cv_size > 16 * 4) {
    heap.resize(static_cast<size_t>(order) * cv_size);
    d = heap.data();
  }
  for (int a = 0; a <= degree; ++a) {
    for (int c = 0; c < cv_size; ++c) d[a * cv_size + c] = first[a * stride + c];
  }
  const double* k = knot + span - degree;  // k[a] = knot[s - degree + a]
  for (int r = 1; r <= degree; ++r) {
    for (int a = degree; a >= r; --a) {
      const double k0 = k[a], k1 = k[a + degree - r + 1];
      const double alpha = (t - k0) / (k1 - k0);
      double* da = d + a * cv_size;
      const double* db = da - cv_size;
      for (int c = 0; c < cv_size; ++c) da[c] = (1.0 - alpha) * db[c] + alpha * da[c];
    }
  }
  for (int c = 0; c < cv_size; ++c) out[c] = d[degree * cv_size + c];
}

bool ConicArcNurbs(const ON_Plane& plane, double rx, double ry, double a0, double a1,
                   ON_NurbsCurve& nurbs) {
  const double angle = a1 - a0;
  if (!(angle > 0.0) || angle > 2.0 * ON_PI * (1.0 + ON_EPSILON) || !ON_IsValid(a0)) return false;
  // One span per started quarter turn; a hair over a quarter stays one span.
  int spans = static_cast<int>(std::ceil(angle / (0.5 * ON_PI) - 1e-9));
  spans = std::min(std::max(spans, 1), 4);
  const double step = angle / spans;
  const double w = std::cos(0.5 * step);
  ON_NurbsCurve c;
  if (!c.Create(3, true, 3, 2 * spans + 1)) return false;
  auto point = [&](double a, double scale) {
    return plane.origin + plane.xaxis * (rx * scale * std::cos(a)) +
           plane.yaxis * (ry * scale * std::sin(a));
  };
  for (int k = 0; k <= spans; ++k) {
    const double a = (k == spans) ? a1 : a0 + k * step;
    c.SetCV(2 * k, point(a, 1.0));
    c.m_knot[2 * k] = c.m_knot[2 * k + 1] = a;
    if (k < spans) {
      // The middle point: where the end tangents meet, weighted cos(step/2).
      const ON_3dPoint m = point(a + 0.5 * step, 1.0 / w);
      c.SetCV(2 * k + 1, ON_4dPoint(m.x * w, m.y * w, m.z * w, w));
    }
  }
  nurbs = std::move(c);
  return true;
}

}  // namespace on_bspline
