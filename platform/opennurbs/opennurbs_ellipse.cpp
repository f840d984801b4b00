// ON_Ellipse: points, validity and the rational NURBS form.
#include "opennurbs_ellipse.h"

#include <cmath>

#include "opennurbs_bspline.h"
#include "opennurbs_nurbscurve.h"

bool ON_Ellipse::Create(const ON_Plane& p, double r0, double r1) {
  plane = p;
  radius[0] = r0;
  radius[1] = r1;
  return IsValid();
}

bool ON_Ellipse::IsValid() const {
  return plane.IsValid() && ON_IsValid(radius[0]) && ON_IsValid(radius[1]) && radius[0] > 1e-12 &&
         radius[1] > 1e-12;
}

ON_3dPoint ON_Ellipse::PointAt(double t) const {
  return plane.origin + plane.xaxis * (radius[0] * std::cos(t)) +
         plane.yaxis * (radius[1] * std::sin(t));
}

int ON_Ellipse::GetNurbForm(ON_NurbsCurve& nurbs_curve) const {
  if (!IsValid()) return 0;
  return on_bspline::ConicArcNurbs(plane, radius[0], radius[1], 0.0, 2.0 * ON_PI, nurbs_curve) ? 2
                                                                                               : 0;
}

// Within one quarter span the NURBS form is the rational quadratic with
// middle weight w = sqrt(1/2) on the corners (1,0), (1,1), (0,1) of the unit
// circle (scaled by the radii, which keeps parameters). With s = u/(1-u)
// its point is ((1 + 2ws), (2ws + s^2)) / (1 + 2ws + s^2), so the angle p
// has tan p = (2ws + s^2) / (1 + 2ws); solved for s and written without
// cancellation near either end of the span:
//   u = sin p / (w (cos p - sin p) + sqrt(w^2 (cos p - sin p)^2 + cos p sin p) + sin p)
bool ON_Ellipse::GetNurbFormParameterFromRadian(double ellipse_radians,
                                                double* nurbs_parameter) const {
  if (!ON_IsValid(ellipse_radians)) return false;
  const double quarter = 0.5 * ON_PI;
  double a = std::fmod(ellipse_radians, 2.0 * ON_PI);
  if (a < 0.0) a += 2.0 * ON_PI;
  int span = static_cast<int>(a / quarter);
  if (span > 3) span = 3;
  const double p = a - span * quarter;
  const double c = std::cos(p), s = std::sin(p), w = std::sqrt(0.5);
  const double d = w * (c - s);
  const double u = s / (d + std::sqrt(d * d + c * s) + s);
  if (nurbs_parameter) *nurbs_parameter = (span + u) * quarter;
  return true;
}
