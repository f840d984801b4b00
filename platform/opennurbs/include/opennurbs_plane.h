// ON_Plane: an origin and a right-handed orthonormal frame (x, y, z axes,
// z the normal) of openNURBS, with the plane equation kept beside it.
#ifndef OPENNURBS_PLANE_INC_
#define OPENNURBS_PLANE_INC_

#include "opennurbs_defines.h"
#include "opennurbs_point.h"

class ON_CLASS ON_Plane {
 public:
  ON_3dPoint origin;
  ON_3dVector xaxis;
  ON_3dVector yaxis;
  ON_3dVector zaxis;
  double plane_equation[4];  // a x + b y + c z + d = 0

  // The world XY plane.
  ON_Plane() : xaxis(1.0, 0.0, 0.0), yaxis(0.0, 1.0, 0.0), zaxis(0.0, 0.0, 1.0) {
    plane_equation[0] = 0.0;
    plane_equation[1] = 0.0;
    plane_equation[2] = 1.0;
    plane_equation[3] = 0.0;
  }
  // CreateFromNormal; an invalid plane (see IsValid) when the normal is zero.
  ON_Plane(const ON_3dPoint& origin, const ON_3dVector& normal);
  // CreateFromFrame.
  ON_Plane(const ON_3dPoint& origin, const ON_3dVector& x_dir, const ON_3dVector& y_dir);

  static const ON_Plane World_xy;

  // Origin P, z axis = the unitised normal, x axis chosen perpendicular to it
  // by ON_3dVector::PerpendicularTo and unitised, y axis = z x x. False (and
  // the axes zero) when the normal is zero or not finite.
  bool CreateFromNormal(const ON_3dPoint& P, const ON_3dVector& N);
  // Origin P, x axis = the unitised X, y axis = the unitised part of Y
  // perpendicular to X, z axis = x x y. False (and the axes zero) when X is
  // zero or Y is parallel to it.
  bool CreateFromFrame(const ON_3dPoint& P, const ON_3dVector& X, const ON_3dVector& Y);

  const ON_3dPoint& Origin() const { return origin; }
  const ON_3dVector& Xaxis() const { return xaxis; }
  const ON_3dVector& Yaxis() const { return yaxis; }
  const ON_3dVector& Zaxis() const { return zaxis; }
  const ON_3dVector& Normal() const { return zaxis; }
  void SetOrigin(const ON_3dPoint& P);

  // origin + s * xaxis + t * yaxis
  ON_3dPoint PointAt(double s, double t) const { return origin + xaxis * s + yaxis * t; }
  // Coordinates of P in the plane's frame: P = origin + s x + t y (+ h z).
  bool ClosestPointTo(const ON_3dPoint& P, double* s, double* t) const;
  // Signed distance of P from the plane along the normal.
  double DistanceTo(const ON_3dPoint& P) const;

  // True when the origin is finite and the axes form a right-handed
  // orthonormal frame: unit lengths and right angles within ON_SQRT_EPSILON.
  bool IsValid() const;
  // Recomputes plane_equation from origin and zaxis.
  bool UpdateEquation();
};

#endif  // OPENNURBS_PLANE_INC_
