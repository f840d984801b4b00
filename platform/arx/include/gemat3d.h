// AcGeMatrix3d: a 4x4 transform of 3D points and vectors (row-major,
// entry[row][column], points as columns: p' = M * p).
#ifndef ARX_GEMAT3D_H_
#define ARX_GEMAT3D_H_

#include "gepnt3d.h"
#include "gevec3d.h"

// Entries are public and read directly by the free operators at the end of this file; the shown
// setTo methods reset to the identity first, so earlier contents never leak into their result.
class AcGeMatrix3d {
 public:
  AcGeMatrix3d() { setToIdentity(); }

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity() {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
  }
  bool isIdentity(const AcGeTol& tol = AcGeContext::gTol) const {
    return isEqualTo(kIdentity, tol);
  }

  // Row-by-column product: out[r][c] is row r of this dotted with column c of m; because points
  // are columns, (A * B) * p applies B first and A second.
  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const {
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double s = 0.0;
        for (int k = 0; k < 4; ++k) s += entry[r][k] * m.entry[k][c];
        out.entry[r][c] = s;
      }
    return out;
  }
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
  // Because points are columns, left acts after the current transform; postMultBy and operator*=
  // make their argument act before it.
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return *this = a * b; }

  // The inverse; the identity when the matrix is singular.
  AcGeMatrix3d inverse() const;
  // Follows inverse(), so a singular matrix becomes the identity instead of reporting failure.
  AcGeMatrix3d& invert() { return *this = inverse(); }
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  double det() const;
  AcGeMatrix3d transpose() const {
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out.entry[r][c] = entry[c][r];
    return out;
  }

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v) {
    setToIdentity();
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
  }
  // Keeps center fixed: the translation column is (1 - scale) * center, so center maps to scale *
  // center + (1 - scale) * center. Example: scale 2 about (1,0,0) gives entry[0][3] = -1, and
  // (3,0,0) maps to 6 - 1 = 5.
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin) {
    setToIdentity();
    for (int i = 0; i < 3; ++i) {
      entry[i][i] = scale;
      entry[i][3] = (1.0 - scale) * center[static_cast<unsigned>(i)];
    }
    return *this;
  }
  // Right-handed rotation by angle (radians) about axis through center.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Maps the world coordinate system onto (origin, xAxis, yAxis, zAxis).
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    // The axes become columns 0 to 2 and origin becomes column 3, so the local point (1,0,0) maps
    // to origin + xAxis; axes are stored as given, neither unitised nor checked for orthogonality.
    setToIdentity();
    const AcGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) entry[r][c] = (*axes[c])[static_cast<unsigned>(r)];
    entry[0][3] = origin.x;
    entry[1][3] = origin.y;
    entry[2][3] = origin.z;
    return *this;
  }
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const {
    // Reads back exactly the columns setCoordSystem writes, without normalising them.
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
    xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
    yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
    zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
  }
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    AcGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    // from.inverse() takes world points into the from-system's local coordinates, and to places
    // those coordinates in the to-system; a singular from frame inverts to the identity, leaving
    // just the to frame.
    return *this = to * from.inverse();
  }
  // The plane (object) coordinate system of a normal, by the host's
  // arbitrary-axis rule (AcGeVector3d::perpVector for the x axis), to the
  // world, and back.
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  // The transpose is the inverse only when planeToWorld yields orthonormal axes and no
  // translation; any translation it held would end up in the bottom row here.
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal) {
    return planeToWorld(normal).transpose();
  }
  // Column 3; it is where the origin lands when the bottom row is 0 0 0 1.
  AcGeVector3d translation() const { return AcGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

  static AcGeMatrix3d translation(const AcGeVector3d& v) {
    return AcGeMatrix3d().setToTranslation(v);
  }
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin) {
    return AcGeMatrix3d().setToScaling(scale, center);
  }
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin) {
    return AcGeMatrix3d().setToRotation(angle, axis, center);
  }
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin,
                                             toXAxis, toYAxis, toZAxis);
  }

  // Every entry, the translation column included, is held to tol.equalVector(), not the point
  // tolerance.
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double d = entry[r][c] - m.entry[r][c];
        if (d > tol.equalVector() || -d > tol.equalVector()) return false;
      }
    return true;
  }
  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
  // No bounds check: row and column must each be 0 to 3.
  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

  double entry[4][4];
};

// Treats p as (x, y, z, 1) and divides by the resulting fourth coordinate w unless it is 1 or 0.
// Example: identity with bottom row (0,0,1,0) and p = (2,4,2) gives w = 2 and the point (1,2,1);
// with w = 0, x, y and z come back undivided.
inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  double v[4];
  for (int r = 0; r < 4; ++r)
    v[r] = m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
  if (v[3] != 1.0 && v[3] != 0.0) return AcGePoint3d(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
  return AcGePoint3d(v[0], v[1], v[2]);
}

// Vectors carry w = 0: only the upper-left 3x3 block applies, so translation never moves a vector
// and the bottom row is ignored.
inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& p) {
  return AcGeVector3d(m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z,
                      m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z,
                      m.entry[2][0] * p.x + m.entry[2][1] * p.y + m.entry[2][2] * p.z);
}

#endif  // ARX_GEMAT3D_H_
