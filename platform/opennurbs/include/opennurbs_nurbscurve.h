// ON_NurbsCurve: a non-uniform rational B-spline curve in openNURBS's form.
//
// - m_dim coordinates per point (1 to 3 here), m_is_rat 1 for a rational
//   curve, m_order = degree + 1 (at least 2), m_cv_count >= m_order.
// - Control points: m_cv_count of them, m_cv_stride doubles apart in m_cv.
//   A rational control point is stored homogeneously: (w x, w y, w z, w).
// - Knots: m_order + m_cv_count - 2 of them in m_knot, non-decreasing. This
//   is the standard knot vector (order + count knots) without its first and
//   last knot, which never affect the curve. The domain is
//   [m_knot[m_order - 2], m_knot[m_cv_count - 1]].
//
// m_cv and m_knot point into storage that the curve owns; they stay valid
// until the curve is created anew, copied over or destroyed.
//
// Evaluation is de Boor's algorithm on the homogeneous control points,
// followed by the division by w (The NURBS Book, Piegl and Tiller, ch. 2-4).
#ifndef OPENNURBS_NURBSCURVE_INC_
#define OPENNURBS_NURBSCURVE_INC_

#include <vector>

#include "opennurbs_curve.h"

class ON_CLASS ON_NurbsCurve : public ON_Curve {
 public:
  int m_dim;
  int m_is_rat;
  int m_order;
  int m_cv_count;
  int m_cv_stride;
  double* m_knot;
  double* m_cv;

  // An empty curve (not valid).
  ON_NurbsCurve()
      : m_dim(0),
        m_is_rat(0),
        m_order(0),
        m_cv_count(0),
        m_cv_stride(0),
        m_knot(NULL),
        m_cv(NULL) {}
  // Create(dimension, is_rational, order, cv_count).
  ON_NurbsCurve(int dimension, bool is_rational, int order, int cv_count);
  ON_NurbsCurve(const ON_NurbsCurve& src);
  ON_NurbsCurve& operator=(const ON_NurbsCurve& src);
#if __cplusplus >= 201103L
  ON_NurbsCurve(ON_NurbsCurve&& src) noexcept;
  ON_NurbsCurve& operator=(ON_NurbsCurve&& src) noexcept;
#endif

  // Makes room for the curve's control points (zero, weights 1) and knots
  // (zero). False, and the curve as it was, when dimension is not 1-3,
  // order below 2 or cv_count below order.
  bool Create(int dimension, bool is_rational, int order, int cv_count);
  // Creates a non-rational curve on the points with the clamped uniform
  // knot vector of spacing knot_delta (see MakeClampedUniformKnotVector).
  bool CreateClampedUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                 double knot_delta = 1.0);
  // Empties the curve.
  void Destroy();

  int Order() const { return m_order; }
  int Degree() const { return m_order > 1 ? m_order - 1 : 0; }
  int CVCount() const { return m_cv_count; }
  int KnotCount() const { return m_order >= 2 ? m_order + m_cv_count - 2 : 0; }
  int CVSize() const { return m_dim > 0 ? m_dim + (m_is_rat ? 1 : 0) : 0; }
  bool IsRational() const { return m_is_rat != 0; }

  // Control point i as stored (homogeneous when rational); null outside
  // 0..CVCount()-1.
  double* CV(int i);
  const double* CV(int i) const;
  // Sets control point i. The 3d form gives a rational curve weight 1; the
  // 4d form takes a homogeneous point (for a non-rational curve it is
  // divided by its w first). Coordinates beyond the dimension are dropped.
  bool SetCV(int i, const ON_3dPoint& point);
  bool SetCV(int i, const ON_4dPoint& point);
  // Control point i in Euclidean form (divided by its weight) or
  // homogeneous form (weight 1 for a non-rational curve); missing
  // coordinates are 0.
  bool GetCV(int i, ON_3dPoint& point) const;
  bool GetCV(int i, ON_4dPoint& point) const;
  // Weight of control point i (1 for a non-rational curve).
  double Weight(int i) const;
  // Sets the weight, keeping the Euclidean point: the homogeneous
  // coordinates are scaled. A non-rational curve is made rational first
  // unless w is 1. False for a zero or non-finite weight.
  bool SetWeight(int i, double w);

  double Knot(int i) const { return (i >= 0 && i < KnotCount()) ? m_knot[i] : ON_UNSET_VALUE; }
  bool SetKnot(int i, double value);
  // Knot multiplicity at index i (the number of equal knots around it).
  int KnotMultiplicity(int i) const;
  // order - 1 knots at 0, then 1, 2, ... (times delta), then order - 1
  // knots at the end: the clamped uniform vector. False for delta <= 0.
  bool MakeClampedUniformKnotVector(double delta = 1.0);

  // Inserts the knot value (strictly inside the domain or at one of its
  // ends) until it occurs knot_multiplicity times, without changing the
  // curve (Boehm's algorithm on the homogeneous control points). False
  // (nothing changed) for a value outside the domain or a multiplicity
  // outside 1..degree; true when the knot already occurs that often.
  bool InsertKnot(double knot_value, int knot_multiplicity);
  // Makes a closed curve start at parameter t, keeping its shape: the part
  // from t to the end followed by the part from the start to t, on the
  // domain [t, t + the old domain's length]. False (nothing changed) when
  // the curve is not closed or t is not inside the domain; true and no
  // change when t is the domain's start.
  bool ChangeClosedCurveSeam(double t);

  // Adds weights of 1 / drops the weights. MakeNonRational refuses (false)
  // when the weights are not all equal, since that would change the curve.
  bool MakeRational();
  bool MakeNonRational();

  // Valid when the dimension, order and counts fit, every knot and control
  // point is finite, the knots never decrease, no knot repeats more than
  // order - 1 times, the domain is increasing, and no weight is zero.
  bool IsValid() const;
  int Dimension() const { return m_dim; }
  ON_Interval Domain() const;
  bool SetDomain(double t0, double t1);
  ON_3dPoint PointAt(double t) const;
  // Evaluates the homogeneous point (w x, w y, w z, w) at t; false when the
  // curve is not valid.
  bool Evaluate4d(double t, ON_4dPoint& point) const;
  bool IsClosed() const;
  // True when the curve wraps onto itself smoothly: order at least 3, the
  // last order - 1 control points repeat the first ones and the knot spacing
  // repeats across the seam.
  bool IsPeriodic() const;
  int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0,
                  const ON_Interval* subdomain = NULL) const;
  // Clamps the curve at both ends of the new domain (knots inserted to
  // full multiplicity) and drops what lies outside.
  bool Trim(const ON_Interval& domain);
  ON_Curve* DuplicateCurve() const { return new ON_NurbsCurve(*this); }

 private:
  void Bind();  // points m_knot and m_cv at the storage
  std::vector<double> m_knot_store;
  std::vector<double> m_cv_store;
};

#endif  // OPENNURBS_NURBSCURVE_INC_
