// ON_Circle (a plane, its origin the centre and its z axis the normal, and a
// radius) and ON_Arc (a circle and an angle interval in radians, measured
// counter-clockwise about the normal from the plane's x axis).
#ifndef OPENNURBS_CIRCLE_INC_
#define OPENNURBS_CIRCLE_INC_

#include "opennurbs_defines.h"
#include "opennurbs_interval.h"
#include "opennurbs_plane.h"
#include "opennurbs_point.h"

class ON_NurbsCurve;

class ON_CLASS ON_Circle {
 public:
  ON_Plane plane;  // plane.origin is the centre
  double radius;

  // The unit circle in the world XY plane.
  ON_Circle() : radius(1.0) {}
  // The circle on `plane` about its origin.
  ON_Circle(const ON_Plane& p, double r);
  // The circle on a plane parallel to `plane` through `center`, about center.
  ON_Circle(const ON_Plane& p, const ON_3dPoint& center, double r);
  // The circle about center in the plane of the given normal (see
  // ON_Plane::CreateFromNormal for its x axis).
  ON_Circle(const ON_3dPoint& center, const ON_3dVector& normal, double r);

  bool Create(const ON_Plane& p, double r);
  bool Create(const ON_Plane& p, const ON_3dPoint& center, double r);

  // Valid when the radius is positive and finite and the plane valid.
  bool IsValid() const;
  const ON_3dPoint& Center() const { return plane.origin; }
  const ON_3dVector& Normal() const { return plane.zaxis; }
  const ON_Plane& Plane() const { return plane; }
  double Radius() const { return radius; }
  double Diameter() const { return 2.0 * radius; }
  double Circumference() const;

  // centre + r cos(t) x + r sin(t) y
  ON_3dPoint PointAt(double t) const;
  // Unit tangent at angle t (counter-clockwise about the normal).
  ON_3dVector TangentAt(double t) const;
  // The angle in [0, 2 pi) of the circle point nearest P (0 for the centre
  // itself). False when the circle is not valid.
  bool ClosestPointTo(const ON_3dPoint& P, double* t) const;

  // The rational quadratic NURBS form: nine control points, domain [0, 2 pi],
  // double knots at the quarter turns. Returns 2 (exact but for
  // parameterisation), 0 when the circle is not valid.
  int GetNurbForm(ON_NurbsCurve& nurbs_curve) const;
};

class ON_CLASS ON_Arc : public ON_Circle {
 public:
  ON_Interval m_angle;  // radians

  // The full unit circle.
  ON_Arc() : m_angle(0.0, 2.0 * ON_PI) {}
  ON_Arc(const ON_Circle& c, double angle_radians);
  ON_Arc(const ON_Circle& c, const ON_Interval& angle_interval_radians);
  ON_Arc(const ON_Plane& p, double r, double angle_radians);

  bool Create(const ON_Circle& c, double angle_radians);
  bool Create(const ON_Circle& c, const ON_Interval& angle_interval_radians);

  ON_Arc& operator=(const ON_Circle& c);

  // Valid when the circle is valid and the angle interval increasing and at
  // most one turn long (its ends may lie anywhere, e.g. [3 pi/2, 5 pi/2]).
  bool IsValid() const;
  // openNURBS's circle test: the absolute angle length is within 1e-12 of 2 pi.
  bool IsCircle() const;

  ON_Interval Domain() const { return m_angle; }
  ON_Interval DomainRadians() const { return m_angle; }
  bool SetAngleRadians(double angle_radians);
  bool SetAngleIntervalRadians(ON_Interval angle_radians);
  double AngleRadians() const { return m_angle[1] - m_angle[0]; }
  double AngleDegrees() const { return AngleRadians() * 180.0 / ON_PI; }
  double Length() const;

  ON_3dPoint StartPoint() const { return PointAt(m_angle[0]); }
  ON_3dPoint MidPoint() const { return PointAt(m_angle.Mid()); }
  ON_3dPoint EndPoint() const { return PointAt(m_angle[1]); }

  // The rational quadratic NURBS form on the arc's angle domain: as many
  // spans as quarter turns started (at most four), each with a middle weight
  // of cos(half its angle). Returns 2, 0 when the arc is not valid.
  int GetNurbForm(ON_NurbsCurve& nurbs_curve) const;
};

#endif  // OPENNURBS_CIRCLE_INC_
