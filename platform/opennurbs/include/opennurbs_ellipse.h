// ON_Ellipse: a plane (origin = centre) and two radii, radius[0] along the
// plane's x axis and radius[1] along its y axis. The point at the ellipse
// parameter t is centre + radius[0] cos(t) x + radius[1] sin(t) y.
#ifndef OPENNURBS_ELLIPSE_INC_
#define OPENNURBS_ELLIPSE_INC_

#include "opennurbs_plane.h"

class ON_NurbsCurve;

class ON_CLASS ON_Ellipse {
 public:
  ON_Plane plane;
  double radius[2];

  ON_Ellipse() {
    radius[0] = 1.0;
    radius[1] = 1.0;
  }
  ON_Ellipse(const ON_Plane& p, double r0, double r1) {
    radius[0] = 1.0;
    radius[1] = 1.0;
    Create(p, r0, r1);
  }
  bool Create(const ON_Plane& p, double r0, double r1);

  // A valid plane and both radii finite and above 1e-12.
  bool IsValid() const;
  const ON_3dPoint& Center() const { return plane.origin; }
  double Radius(int i) const { return radius[i <= 0 ? 0 : 1]; }
  ON_3dPoint PointAt(double t) const;

  // The rational NURBS form: order 3, nine control points, domain
  // [0, 2 pi] with double knots at 0, pi/2, pi, 3 pi/2 and 2 pi; it starts
  // at centre + radius[0] x, passes centre + radius[1] y at pi/2 and runs
  // counter-clockwise about the plane's z axis. At the quarter turns the
  // NURBS parameter equals the ellipse parameter; in between they differ
  // (see GetNurbFormParameterFromRadian). Returns 2, or 0 with the curve
  // unchanged when the ellipse is not valid.
  int GetNurbForm(ON_NurbsCurve& nurbs_curve) const;
  // The parameter of GetNurbForm's curve at the point of ellipse parameter
  // `ellipse_radians` (any angle; it is taken modulo 2 pi into [0, 2 pi)).
  // False when the angle is not finite.
  bool GetNurbFormParameterFromRadian(double ellipse_radians, double* nurbs_parameter) const;
};

#endif  // OPENNURBS_ELLIPSE_INC_
