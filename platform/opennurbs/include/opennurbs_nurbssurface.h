// ON_Surface and ON_NurbsSurface: a tensor-product NURBS surface in
// openNURBS's form.
//
// Direction 0 is the s parameter, direction 1 the t parameter. In each
// direction dir: m_order[dir] >= 2, m_cv_count[dir] >= m_order[dir] and
// m_order[dir] + m_cv_count[dir] - 2 knots in m_knot[dir] (the standard
// vector without its first and last knot, as for ON_NurbsCurve). Control
// point (i, j) lies at m_cv + i * m_cv_stride[0] + j * m_cv_stride[1],
// homogeneous (w x, w y, w z, w) when rational.
//
// Evaluation: de Boor in t for the order[0] rows that the s span needs,
// then de Boor in s on those results, then the division by w.
#ifndef OPENNURBS_NURBSSURFACE_INC_
#define OPENNURBS_NURBSSURFACE_INC_

#include <vector>

#include "opennurbs_interval.h"
#include "opennurbs_object.h"

class ON_CLASS ON_Surface : public ON_Geometry {
 public:
  virtual ON_Interval Domain(int dir) const = 0;
  // The point at (s, t); an invalid surface gives ON_3dPoint::UnsetPoint.
  virtual ON_3dPoint PointAt(double s, double t) const = 0;
};

class ON_CLASS ON_NurbsSurface : public ON_Surface {
 public:
  int m_dim;
  int m_is_rat;
  int m_order[2];
  int m_cv_count[2];
  int m_cv_stride[2];
  double* m_knot[2];
  double* m_cv;

  ON_NurbsSurface() : m_dim(0), m_is_rat(0), m_cv(NULL) {
    for (int dir = 0; dir < 2; ++dir) {
      m_order[dir] = m_cv_count[dir] = m_cv_stride[dir] = 0;
      m_knot[dir] = NULL;
    }
  }
  ON_NurbsSurface(int dimension, bool is_rational, int order0, int order1, int cv_count0,
                  int cv_count1);
  ON_NurbsSurface(const ON_NurbsSurface& src);
  ON_NurbsSurface& operator=(const ON_NurbsSurface& src);
#if __cplusplus >= 201103L
  ON_NurbsSurface(ON_NurbsSurface&& src) noexcept;
  ON_NurbsSurface& operator=(ON_NurbsSurface&& src) noexcept;
#endif

  // Makes room for the control points (zero, weights 1) and knots (zero).
  // False, and the surface as it was, for a dimension outside 1-3, an
  // order below 2 or a count below its order.
  bool Create(int dimension, bool is_rational, int order0, int order1, int cv_count0,
              int cv_count1);
  void Destroy();

  int Order(int dir) const { return m_order[dir ? 1 : 0]; }
  int Degree(int dir) const { return Order(dir) > 1 ? Order(dir) - 1 : 0; }
  int CVCount(int dir) const { return m_cv_count[dir ? 1 : 0]; }
  int KnotCount(int dir) const;
  int CVSize() const { return m_dim > 0 ? m_dim + (m_is_rat ? 1 : 0) : 0; }
  bool IsRational() const { return m_is_rat != 0; }

  // Control point (i, j) as stored; null outside the grid.
  double* CV(int i, int j);
  const double* CV(int i, int j) const;
  bool SetCV(int i, int j, const ON_3dPoint& point);  // weight 1 when rational
  bool SetCV(int i, int j, const ON_4dPoint& point);  // homogeneous
  bool GetCV(int i, int j, ON_3dPoint& point) const;  // Euclidean
  double Weight(int i, int j) const;
  double Knot(int dir, int i) const;
  bool SetKnot(int dir, int i, double value);
  // The clamped uniform knot vector of spacing delta in direction dir.
  bool MakeClampedUniformKnotVector(int dir, double delta = 1.0);

  // Valid when each direction is valid as an ON_NurbsCurve's would be and
  // every control point is finite with a non-zero weight.
  bool IsValid() const;
  int Dimension() const { return m_dim; }
  ON_Interval Domain(int dir) const;
  bool SetDomain(int dir, double t0, double t1);
  ON_3dPoint PointAt(double s, double t) const;

 private:
  void Bind();
  std::vector<double> m_knot_store[2];
  std::vector<double> m_cv_store;
};

#endif  // OPENNURBS_NURBSSURFACE_INC_
