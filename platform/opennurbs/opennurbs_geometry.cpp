// Plain geometry values of openNURBS: transforms, colours, attributes,
// planes, lines, circles, arcs and polylines.
#include <algorithm>
#include <cmath>

#include "opennurbs_bspline.h"
#include "opennurbs_circle.h"
#include "opennurbs_color.h"
#include "opennurbs_line.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_plane.h"
#include "opennurbs_polyline.h"
#include "opennurbs_xform.h"

// ---- ON_Xform

ON_Xform::ON_Xform() { Zero(); }

// Diagonal d in the first three rows and 1 in the homogeneous corner, so ON_Xform(1.0) is the
// identity and ON_Xform(2.0) scales by 2 about the origin.
ON_Xform::ON_Xform(double d) {
  Zero();
  m_xform[0][0] = m_xform[1][1] = m_xform[2][2] = d;
  m_xform[3][3] = 1.0;
}

ON_Xform::ON_Xform(const double m[4][4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m_xform[i][j] = m[i][j];
  }
}

const ON_Xform ON_Xform::IdentityTransformation(1.0);
const ON_Xform ON_Xform::ZeroTransformation;

// Exact comparison of all 16 entries; a NaN entry makes a transform unequal even to itself.
bool ON_Xform::operator==(const ON_Xform& o) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (m_xform[i][j] != o.m_xform[i][j]) return false;
    }
  }
  return true;
}

void ON_Xform::Identity() { *this = IdentityTransformation; }

void ON_Xform::Zero() {
  for (auto& row : m_xform) std::fill(row, row + 4, 0.0);
}

bool ON_Xform::IsIdentity() const { return *this == IdentityTransformation; }

// Identity plus v in column 3, so v = (5,6,7) moves (1,1,1) to (6,7,8).
void ON_Xform::Translation(const ON_3dVector& v) {
  Identity();
  m_xform[0][3] = v.x;
  m_xform[1][3] = v.y;
  m_xform[2][3] = v.z;
}

ON_Xform ON_Xform::operator*(const ON_Xform& rhs) const {
  ON_Xform r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += m_xform[i][k] * rhs.m_xform[k][j];
      r.m_xform[i][j] = s;
    }
  }
  return r;
}

// Treats p as (x, y, z, 1) and divides by the fourth row's result; when that is exactly zero the
// first three are returned undivided.
ON_3dPoint ON_Xform::operator*(const ON_3dPoint& p) const {
  double h[4];
  for (int i = 0; i < 4; ++i)
    h[i] = m_xform[i][0] * p.x + m_xform[i][1] * p.y + m_xform[i][2] * p.z + m_xform[i][3];
  const double w = h[3] != 0.0 ? 1.0 / h[3] : 1.0;
  return ON_3dPoint(h[0] * w, h[1] * w, h[2] * w);
}

// ---- ON_Color and attributes

ON::object_color_source ON::ObjectColorSource(int i) {
  // Values outside color_from_layer..color_from_parent, such as 7, fall back to color_from_layer.
  return (i >= color_from_layer && i <= color_from_parent) ? static_cast<object_color_source>(i)
                                                           : color_from_layer;
}

void ON_Color::SetRGB(int red, int green, int blue) {
  auto clamp = [](int c) { return static_cast<unsigned int>(std::min(std::max(c, 0), 255)); };
  // Red in bits 0-7, green in 8-15, blue in 16-23, each clamped to 0..255, and the top byte kept,
  // so (0x99, 0x66, 0x33) packs to 0x336699 and red 300 becomes 255.
  m_color = (m_color & 0xFF000000u) | clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

// ---- ON_Plane

const ON_Plane ON_Plane::World_xy;

ON_Plane::ON_Plane(const ON_3dPoint& P, const ON_3dVector& N) : ON_Plane() {
  CreateFromNormal(P, N);
}

ON_Plane::ON_Plane(const ON_3dPoint& P, const ON_3dVector& X, const ON_3dVector& Y) : ON_Plane() {
  CreateFromFrame(P, X, Y);
}

// z is the unit normal, x a unit vector from PerpendicularTo and y = z × x, giving a right-handed
// frame. Only the normal's unitize decides success; a zero normal zeroes all three axes and leaves
// the plane invalid.
bool ON_Plane::CreateFromNormal(const ON_3dPoint& P, const ON_3dVector& N) {
  origin = P;
  zaxis = N;
  const bool ok = zaxis.Unitize();
  xaxis.PerpendicularTo(zaxis);
  xaxis.Unitize();
  yaxis = ON_CrossProduct(zaxis, xaxis);
  yaxis.Unitize();
  if (!ok) xaxis = yaxis = zaxis = ON_3dVector::ZeroVector;
  UpdateEquation();
  return ok && IsValid();
}

// Gram-Schmidt: y is Y minus its part along x. X = (2,0,0), Y = (1,3,0) gives x = (1,0,0), y =
// (0,1,0), z = (0,0,1); a zero X or a Y parallel to X zeroes all axes and returns false.
bool ON_Plane::CreateFromFrame(const ON_3dPoint& P, const ON_3dVector& X, const ON_3dVector& Y) {
  origin = P;
  xaxis = X;
  bool ok = xaxis.Unitize();
  yaxis = Y - xaxis * (Y * xaxis);
  // Unitize() comes first so that it still runs after an earlier failure.
  ok = yaxis.Unitize() && ok;
  zaxis = ON_CrossProduct(xaxis, yaxis);
  ok = zaxis.Unitize() && ok;
  if (!ok) xaxis = yaxis = zaxis = ON_3dVector::ZeroVector;
  UpdateEquation();
  return ok && IsValid();
}

void ON_Plane::SetOrigin(const ON_3dPoint& P) {
  origin = P;
  UpdateEquation();
}

bool ON_Plane::ClosestPointTo(const ON_3dPoint& P, double* s, double* t) const {
  const ON_3dVector v = P - origin;
  if (s) *s = v * xaxis;
  if (t) *t = v * yaxis;
  return IsValid();
}

double ON_Plane::DistanceTo(const ON_3dPoint& P) const { return (P - origin) * zaxis; }

// All three axes must have unit length, be pairwise perpendicular and be right-handed, each to
// ON_SQRT_EPSILON.
bool ON_Plane::IsValid() const {
  if (!origin.IsValid()) return false;
  const double tol = ON_SQRT_EPSILON;
  auto unit = [tol](const ON_3dVector& v) { return std::fabs(v.Length() - 1.0) <= tol; };
  if (!unit(xaxis) || !unit(yaxis) || !unit(zaxis)) return false;
  if (std::fabs(xaxis * yaxis) > tol || std::fabs(yaxis * zaxis) > tol ||
      std::fabs(zaxis * xaxis) > tol)
    return false;
  return ON_CrossProduct(xaxis, yaxis) * zaxis > 1.0 - tol;  // right-handed
}

// Gives a·x + b·y + c·z + d = 0 with (a,b,c) = zaxis and d = -zaxis·origin, so origin (0,0,1) with
// zaxis (0,0,1) gives z - 1 = 0; it has to run again after origin or zaxis change.
bool ON_Plane::UpdateEquation() {
  plane_equation[0] = zaxis.x;
  plane_equation[1] = zaxis.y;
  plane_equation[2] = zaxis.z;
  plane_equation[3] = -(zaxis.x * origin.x + zaxis.y * origin.y + zaxis.z * origin.z);
  return zaxis.IsValid() && !zaxis.IsZero();
}

// ---- ON_Line

ON_3dPoint ON_Line::PointAt(double t) const {
  // Exact at both ends.
  const double s = 1.0 - t;
  // A coordinate that both ends share is returned unchanged for any t, where s*a + t*a could be
  // off by rounding.
  return ON_3dPoint(from.x == to.x ? from.x : s * from.x + t * to.x,
                    from.y == to.y ? from.y : s * from.y + t * to.y,
                    from.z == to.z ? from.z : s * from.z + t * to.z);
}

// ---- ON_Circle

ON_Circle::ON_Circle(const ON_Plane& p, double r) : ON_Circle() { Create(p, r); }

ON_Circle::ON_Circle(const ON_Plane& p, const ON_3dPoint& center, double r) : ON_Circle() {
  Create(p, center, r);
}

ON_Circle::ON_Circle(const ON_3dPoint& center, const ON_3dVector& normal, double r) : ON_Circle() {
  Create(ON_Plane(center, normal), r);
}

bool ON_Circle::Create(const ON_Plane& p, double r) {
  plane = p;
  radius = r;
  return IsValid();
}

bool ON_Circle::Create(const ON_Plane& p, const ON_3dPoint& center, double r) {
  plane = p;
  // Keeps the axes of p; SetOrigin also refreshes the plane equation for the new centre.
  plane.SetOrigin(center);
  radius = r;
  return IsValid();
}

bool ON_Circle::IsValid() const { return ON_IsValid(radius) && radius > 0.0 && plane.IsValid(); }

double ON_Circle::Circumference() const { return 2.0 * ON_PI * std::fabs(radius); }

ON_3dPoint ON_Circle::PointAt(double t) const {
  return plane.origin + plane.xaxis * (radius * std::cos(t)) + plane.yaxis * (radius * std::sin(t));
}

ON_3dVector ON_Circle::TangentAt(double t) const {
  return plane.xaxis * -std::sin(t) + plane.yaxis * std::cos(t);
}

// P's height above the plane is ignored. Centre (1,1,0) and P = (1,-5,7) give s = 0 and u = -6, so
// atan2 gives -π/2, returned as 1.5π; a point over the centre gets 0.
bool ON_Circle::ClosestPointTo(const ON_3dPoint& P, double* t) const {
  if (!IsValid()) return false;
  double s = 0.0, u = 0.0;
  plane.ClosestPointTo(P, &s, &u);
  double a = (s == 0.0 && u == 0.0) ? 0.0 : std::atan2(u, s);
  if (a < 0.0) a += 2.0 * ON_PI;
  // A tiny negative angle such as -1e-17 plus 2π rounds to 2π; resetting it keeps the result in
  // [0, 2π).
  if (a >= 2.0 * ON_PI) a = 0.0;
  if (t) *t = a;
  return true;
}

int ON_Circle::GetNurbForm(ON_NurbsCurve& nurbs_curve) const {
  if (!IsValid()) return 0;
  // Returns 2 on success and 0 for an invalid circle or a failed build; the radius serves as both
  // semi-axes.
  return on_bspline::ConicArcNurbs(plane, radius, radius, 0.0, 2.0 * ON_PI, nurbs_curve) ? 2 : 0;
}

// ---- ON_Arc

ON_Arc::ON_Arc(const ON_Circle& c, double angle_radians) : ON_Arc() { Create(c, angle_radians); }

ON_Arc::ON_Arc(const ON_Circle& c, const ON_Interval& angle_interval_radians) : ON_Arc() {
  Create(c, angle_interval_radians);
}

ON_Arc::ON_Arc(const ON_Plane& p, double r, double angle_radians) : ON_Arc() {
  Create(ON_Circle(p, r), angle_radians);
}

bool ON_Arc::Create(const ON_Circle& c, double angle_radians) {
  return Create(c, ON_Interval(0.0, angle_radians));
}

bool ON_Arc::Create(const ON_Circle& c, const ON_Interval& angle_interval_radians) {
  ON_Circle::operator=(c);
  m_angle = angle_interval_radians;
  return IsValid();
}

ON_Arc& ON_Arc::operator=(const ON_Circle& c) {
  ON_Circle::operator=(c);
  m_angle.Set(0.0, 2.0 * ON_PI);
  return *this;
}

// The sweep must lie in (0, 2π + ON_ZERO_TOLERANCE], so the intervals [1, 1] and [0, 7] fail
// whatever the circle.
bool ON_Arc::IsValid() const {
  const double a = AngleRadians();
  return ON_Circle::IsValid() && m_angle.IsValid() && a > 0.0 &&
         a <= 2.0 * ON_PI + ON_ZERO_TOLERANCE;
}

bool ON_Arc::IsCircle() const {
  // The absolute sweep must be within 1e-12 of 2π, so the reversed interval [2π, 0] counts while
  // 2π - 1e-9 does not.
  return std::fabs(std::fabs(AngleRadians()) - 2.0 * ON_PI) <= 1e-12;
}

bool ON_Arc::SetAngleRadians(double angle_radians) {
  m_angle.Set(m_angle[0], m_angle[0] + angle_radians);
  return IsValid();
}

bool ON_Arc::SetAngleIntervalRadians(ON_Interval angle_radians) {
  m_angle = angle_radians;
  return IsValid();
}

double ON_Arc::Length() const { return std::fabs(AngleRadians() * radius); }

int ON_Arc::GetNurbForm(ON_NurbsCurve& nurbs_curve) const {
  if (!IsValid()) return 0;
  return on_bspline::ConicArcNurbs(plane, radius, radius, m_angle[0], m_angle[1], nurbs_curve) ? 2
                                                                                               : 0;
}

// ---- ON_Polyline

bool ON_Polyline::IsClosed(double tolerance) const {
  const int n = Count();
  // A closed outline needs three distinct corners plus the repeated first point, so A B A is not
  // closed.
  if (n < 4) return false;
  const ON_3dPoint& first = (*this)[0];
  const ON_3dPoint& last = (*this)[n - 1];
  // The ends must lie within tolerance, and some interior point must be farther than tolerance
  // from both ends, so a polyline shrunk to one spot is not closed.
  if (tolerance > 0.0) {
    if (first.DistanceTo(last) > tolerance) return false;
    for (int i = 1; i < n - 1; ++i) {
      const ON_3dPoint& p = (*this)[i];
      if (p.DistanceTo(first) > tolerance && p.DistanceTo(last) > tolerance) return true;
    }
    return false;
  }
  // Exact comparison here: an end off by 1e-15 is open.
  if (first != last) return false;
  for (int i = 1; i < n - 1; ++i) {
    if ((*this)[i] != first) return true;  // first == last here
  }
  return false;
}

// Needs at least two valid points, one of them farther than tolerance from the first; four equal
// points fail.
bool ON_Polyline::IsValid(double tolerance) const {
  const int n = Count();
  if (n < 2) return false;
  bool spread = false;
  for (int i = 0; i < n; ++i) {
    if (!(*this)[i].IsValid()) return false;
    if (i > 0 && (*this)[i].DistanceTo((*this)[0]) > tolerance) spread = true;
  }
  return spread;
}

double ON_Polyline::Length() const {
  double len = 0.0;
  for (int i = 1; i < Count(); ++i) len += (*this)[i - 1].DistanceTo((*this)[i]);
  return len;
}

// The integer part of t picks the segment and the fraction picks the place on it: with three
// points, t = 1.25 is a quarter of the way from point 1 to point 2. A t past either end clamps to
// that end, and no points gives ON_3dPoint::UnsetPoint.
ON_3dPoint ON_Polyline::PointAt(double t) const {
  const int n = Count();
  if (n == 0) return ON_3dPoint::UnsetPoint;
  // !(t > 0.0) also sends NaN to the first point.
  if (n == 1 || !(t > 0.0)) return (*this)[0];
  if (t >= n - 1) return (*this)[n - 1];
  const int i = static_cast<int>(t);
  return ON_Line((*this)[i], (*this)[i + 1]).PointAt(t - i);
}
