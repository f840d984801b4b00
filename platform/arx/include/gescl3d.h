// AcGeScale3d: scale factors along x, y and z.
#ifndef ARX_GESCL3D_H_
#define ARX_GESCL3D_H_

#include "gemat3d.h"

class AcGeScale3d {
 public:
  AcGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  AcGeScale3d(double xFactor, double yFactor, double zFactor)
      : sx(xFactor), sy(yFactor), sz(zFactor) {}

  bool operator==(const AcGeScale3d& s) const { return sx == s.sx && sy == s.sy && sz == s.sz; }
  bool operator!=(const AcGeScale3d& s) const { return !(*this == s); }
  // The scaling matrix about the origin.
  void getMatrix(AcGeMatrix3d& m) const {
    m.setToIdentity();
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
  }

  static const AcGeScale3d kIdentity;

  double sx;
  double sy;
  double sz;
};

#endif  // ARX_GESCL3D_H_
