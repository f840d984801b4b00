// AcGeVector3d: a 3D vector of doubles.
#ifndef ARX_GEVEC3D_H_
#define ARX_GEVEC3D_H_

#include <cmath>

#include "gegbl.h"

class AcGeMatrix3d;

// Fields are public; the zero-length, equality, parallel and perpendicular tests all compare
// against tol.equalVector(), by default from AcGeContext::gTol.
class AcGeVector3d {
 public:
  AcGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // the zero vector, as in the SDK
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d operator+(const AcGeVector3d& v) const {
    return AcGeVector3d(x + v.x, y + v.y, z + v.z);
  }
  AcGeVector3d operator-(const AcGeVector3d& v) const {
    return AcGeVector3d(x - v.x, y - v.y, z - v.z);
  }
  AcGeVector3d operator-() const { return AcGeVector3d(-x, -y, -z); }
  AcGeVector3d operator*(double s) const { return AcGeVector3d(x * s, y * s, z * s); }
  AcGeVector3d operator/(double s) const { return AcGeVector3d(x / s, y / s, z / s); }
  AcGeVector3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGeVector3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGeVector3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  AcGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }
  AcGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  // Any index other than 0 or 1 reads z.
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return AcGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double length() const { return std::sqrt(lengthSqrd()); }
  // A length at most equalVector counts as zero; normal() uses the same cutoff, so a vector that
  // passes here normalises to zero.
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const {
    return length() <= tol.equalVector();
  }
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }
  // The unit vector; the zero vector when this one is of zero length.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const {
    double len = length();
    // Zero-length input gives the zero vector instead of dividing by a tiny length, so callers
    // such as AcGeCircArc3d::set, with refVec along the normal, get a zero vector back.
    return len <= tol.equalVector() ? AcGeVector3d() : *this / len;
  }
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }
  // The angle to v, 0 to pi.
  double angleTo(const AcGeVector3d& v) const {
    // atan2 of the cross length and the dot stays accurate near 0 and pi; (1,0,0) to (0,1,0) gives
    // atan2(1, 0) = pi/2.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
  }
  // The angle to v counter-clockwise about refVec, 0 to 2 pi: the angle
  // above when this x v points along refVec, 2 pi minus it when against.
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const {
    double a = angleTo(v);
    // Example: x axis to y axis about +z has cross +z and a positive dot with refVec, so pi/2;
    // about -z the dot is negative, giving 2 pi - pi/2 = 3 pi/2.
    return crossProduct(v).dotProduct(refVec) < 0.0 ? 6.283185307179586476925286766559 - a : a;
  }
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // The tolerance scales with both lengths, so this bounds the sine of the angle; a zero-length
    // vector counts as parallel to any vector.
    return crossProduct(v).length() <= tol.equalVector() * length() * v.length() ||
           isZeroLength(tol) || v.isZeroLength(tol);
  }
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    // Bounds the cosine the same way; with a zero vector both sides are 0, so it counts as
    // perpendicular to any vector.
    return std::fabs(dotProduct(v)) <= tol.equalVector() * length() * v.length();
  }
  // Some vector perpendicular to this one (the SDK's arbitrary-axis choice).
  AcGeVector3d perpVector() const;
  AcGeVector3d& transformBy(const AcGeMatrix3d& leftSide);

  // Tolerant comparison through isEqualTo, not exact equality of x, y and z.
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

  double x, y, z;
};

// Lets a scalar multiply from the left, as in 2.0 * v.
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }

#endif  // ARX_GEVEC3D_H_
