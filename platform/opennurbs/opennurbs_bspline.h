// Knot-vector and evaluation helpers shared by the NURBS curve and surface
// (internal to the library). Knot vectors are in openNURBS's form:
// order + cv_count - 2 knots, the domain [knot[order-2], knot[cv_count-1]].
#ifndef OPENNURBS_BSPLINE_INC_
#define OPENNURBS_BSPLINE_INC_

#include "opennurbs_circle.h"

class ON_NurbsCurve;

namespace on_bspline {

// True when every knot is finite, they never decrease, none repeats more
// than order - 1 times and the domain is increasing.
bool KnotsAreValid(int order, int cv_count, const double* knot);

// The clamped uniform vector: order - 1 knots at 0, then delta, 2 delta,
// ..., then order - 1 knots at (cv_count - order + 1) delta.
void ClampedUniformKnots(int order, int cv_count, double delta, double* knot);

// Maps the knots linearly so that the domain becomes [t0, t1]. False
// (nothing changed) unless t0 < t1 and the domain is increasing.
bool SetDomain(int order, int cv_count, double* knot, double t0, double t1);

// The span index s in [order-2, cv_count-2] with knot[s] <= t < knot[s+1]
// (clamped to the first or last non-empty span for t outside the domain).
int FindSpan(int order, int cv_count, const double* knot, double t);

// de Boor's algorithm at t in span s: reads the order control points
// s-order+2 .. s+1 (cv_size doubles each, `stride` apart, `first` pointing
// at control point s-order+2) and writes the cv_size doubles of the result
// to `out`.
void DeBoor(int order, int cv_size, const double* knot, int span, double t, const double* first,
            int stride, double* out);

// Writes the rational quadratic form of an elliptical arc: centre plane's
// origin, radii rx along the x axis and ry along the y axis, angles a0 < a1
// (at most one turn). One span per started quarter turn, knots at the span
// ends (doubled), the domain [a0, a1].
bool ConicArcNurbs(const ON_Plane& plane, double rx, double ry, double a0, double a1,
                   ON_NurbsCurve& nurbs);

}  // namespace on_bspline

#endif  // OPENNURBS_BSPLINE_INC_
