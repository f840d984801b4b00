// AcGePoint2d: a 2D point of doubles (the vertices of lightweight
// polylines, in the polyline's own plane).
#ifndef ARX_GEPNT2D_H_
#define ARX_GEPNT2D_H_

class AcGePoint2d {
 public:
  AcGePoint2d() : x(0.0), y(0.0) {}
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  AcGePoint2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }

  double x, y;
};

#endif  // ARX_GEPNT2D_H_
