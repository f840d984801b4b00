// Curves of openNURBS: the base ON_Curve and the line, arc and polyline
// curves. Each curve maps a parameter interval, its domain, onto points.
//
// Domains as openNURBS's constructors set them:
// - ON_LineCurve: [0, length], or [0, 1] when the length is 1e-12 or less;
//   the parameter is the distance from the start.
// - ON_ArcCurve: [0, arc length], or [0, 1] when that length is 0 or less;
//   the parameter grows in proportion to the angle.
// - ON_PolylineCurve: parameter i at point i (0, 1, 2, ... when made from a
//   point list), linear along each segment.
// SetDomain maps the domain linearly onto a new increasing interval.
#ifndef OPENNURBS_CURVE_INC_
#define OPENNURBS_CURVE_INC_

#include "opennurbs_array.h"
#include "opennurbs_circle.h"
#include "opennurbs_interval.h"
#include "opennurbs_line.h"
#include "opennurbs_object.h"
#include "opennurbs_polyline.h"

class ON_NurbsCurve;

class ON_CLASS ON_Curve : public ON_Geometry {
 public:
  virtual ON_Interval Domain() const = 0;
  // Maps the domain linearly onto [t0, t1]; false (nothing changed) unless
  // t0 < t1, both finite.
  virtual bool SetDomain(double t0, double t1) = 0;
  bool SetDomain(ON_Interval domain) { return SetDomain(domain[0], domain[1]); }
  // The point at parameter t; outside the domain the curve is extended as
  // its end pieces run. An invalid curve gives ON_3dPoint::UnsetPoint.
  virtual ON_3dPoint PointAt(double t) const = 0;
  ON_3dPoint PointAtStart() const { return PointAt(Domain()[0]); }
  ON_3dPoint PointAtEnd() const { return PointAt(Domain()[1]); }
  // True when the curve ends where it starts and is not a single point
  // (points at a third and at two thirds of the domain are tested as well).
  virtual bool IsClosed() const;
  // The NURBS form of the curve over its own domain. Returns 1 when the
  // NURBS curve has the same points at the same parameters, 2 when it is the
  // same curve with another parameterisation, 0 when there is none (the
  // NURBS curve is then unchanged). The tolerance is not used (every form
  // here is exact); a subdomain other than the whole domain is refused (0).
  virtual int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                          const ON_Interval* subdomain = NULL) const;
  // Keeps only the part of the curve over `domain`, which must be an
  // increasing interval inside the domain; false (nothing changed)
  // otherwise, or when the curve kind cannot be trimmed.
  virtual bool Trim(const ON_Interval& domain);
  // A copy allocated with new, owned by the caller.
  virtual ON_Curve* DuplicateCurve() const = 0;
};

class ON_CLASS ON_LineCurve : public ON_Curve {
 public:
  ON_Line m_line;
  ON_Interval m_t;
  int m_dim;

  ON_LineCurve() : m_t(0.0, 1.0), m_dim(3) {}
  ON_LineCurve(const ON_3dPoint& a, const ON_3dPoint& b);
  explicit ON_LineCurve(const ON_Line& line);
  ON_LineCurve(const ON_Line& line, double t0, double t1);

  bool IsValid() const;
  int Dimension() const { return m_dim; }
  ON_Interval Domain() const { return m_t; }
  bool SetDomain(double t0, double t1);
  ON_3dPoint PointAt(double t) const;
  bool IsClosed() const { return false; }
  int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                  const ON_Interval* subdomain = NULL) const;
  ON_Curve* DuplicateCurve() const { return new ON_LineCurve(*this); }
};

class ON_CLASS ON_ArcCurve : public ON_Curve {
 public:
  ON_Arc m_arc;
  ON_Interval m_t;
  int m_dim;

  ON_ArcCurve() : m_t(0.0, 1.0), m_dim(3) {}
  explicit ON_ArcCurve(const ON_Arc& arc);
  ON_ArcCurve(const ON_Arc& arc, double t0, double t1);
  explicit ON_ArcCurve(const ON_Circle& circle);
  ON_ArcCurve(const ON_Circle& circle, double t0, double t1);

  ON_ArcCurve& operator=(const ON_Arc& arc);

  bool IsValid() const;
  int Dimension() const { return m_dim; }
  ON_Interval Domain() const { return m_t; }
  bool SetDomain(double t0, double t1);
  ON_3dPoint PointAt(double t) const;
  bool IsClosed() const { return m_arc.IsCircle(); }
  bool IsCircle() const { return m_arc.IsCircle(); }
  double Radius() const { return m_arc.Radius(); }
  double AngleRadians() const { return m_arc.AngleRadians(); }
  // The arc's NURBS form (ON_Arc::GetNurbForm) on this curve's domain.
  int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                  const ON_Interval* subdomain = NULL) const;
  ON_Curve* DuplicateCurve() const { return new ON_ArcCurve(*this); }
};

class ON_CLASS ON_PolylineCurve : public ON_Curve {
 public:
  ON_Polyline m_pline;
  ON_SimpleArray<double> m_t;  // parameter of each point, increasing
  int m_dim;

  ON_PolylineCurve() : m_dim(3) {}
  // The points in order with parameters 0, 1, 2, ...
  ON_PolylineCurve(const ON_3dPointArray& points);
  ON_PolylineCurve& operator=(const ON_3dPointArray& points);

  int PointCount() const { return m_pline.Count(); }
  ON_3dPoint Point(int i) const { return m_pline[i]; }

  // At least two points and strictly increasing parameters, one per point.
  bool IsValid() const;
  int Dimension() const { return m_dim; }
  // [first parameter, last parameter]; [0, 0] without points.
  ON_Interval Domain() const;
  bool SetDomain(double t0, double t1);
  ON_3dPoint PointAt(double t) const;
  bool IsClosed() const { return m_pline.IsClosed(0.0); }
  // Degree 1 with the points as control points and the parameters as knots.
  int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                  const ON_Interval* subdomain = NULL) const;
  ON_Curve* DuplicateCurve() const { return new ON_PolylineCurve(*this); }
};

#endif  // OPENNURBS_CURVE_INC_
