// Points and vectors of openNURBS in double (ON_2dPoint, ON_3dPoint,
// ON_3dVector) and single precision (ON_3fPoint, ON_3fVector).
//
// Plain values: x, y (, z) are public; default construction gives the origin /
// zero vector. Widening float -> double converts implicitly and exactly;
// narrowing double -> float needs an explicit conversion. Point - point is a
// vector, point + vector a point, vector * vector the dot product.
#ifndef OPENNURBS_POINT_INC_
#define OPENNURBS_POINT_INC_

#include "opennurbs_defines.h"

// Declared ahead because ON_2dPoint and ON_3dPoint take one another, and ON_3dPoint and
// ON_3dVector take the float types, before those classes are complete. Those constructors and
// operators are defined inline at the end of the file.
class ON_2dPoint;
class ON_3dPoint;
class ON_3dVector;
class ON_3fPoint;
class ON_3fVector;

class ON_CLASS ON_2dPoint {
 public:
  double x, y;

  ON_2dPoint() : x(0.0), y(0.0) {}
  ON_2dPoint(double xx, double yy) : x(xx), y(yy) {}
  // A null pointer gives the origin. Otherwise p must point to at least two doubles.
  explicit ON_2dPoint(const double* p) : x(p ? p[0] : 0.0), y(p ? p[1] : 0.0) {}
  // Explicit because it drops z; (1, 2, 3) becomes (1, 2).
  explicit ON_2dPoint(const ON_3dPoint& p);

  static const ON_2dPoint Origin;

  // Every index at or below 0 selects x and every other index selects y, so -3 gives x and 5 gives
  // y. Nothing is ever out of range.
  double& operator[](int i) { return i <= 0 ? x : y; }
  double operator[](int i) const { return i <= 0 ? x : y; }

  ON_2dPoint& operator+=(const ON_2dPoint& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  ON_2dPoint& operator-=(const ON_2dPoint& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  ON_2dPoint& operator*=(double d) {
    x *= d;
    y *= d;
    return *this;
  }
  // There is no check for zero: dividing by 0.0 gives infinities or NaN under IEEE rules.
  ON_2dPoint& operator/=(double d) {
    x /= d;
    y /= d;
    return *this;
  }
  ON_2dPoint operator+(const ON_2dPoint& p) const { return ON_2dPoint(x + p.x, y + p.y); }
  ON_2dPoint operator-(const ON_2dPoint& p) const { return ON_2dPoint(x - p.x, y - p.y); }
  ON_2dPoint operator*(double d) const { return ON_2dPoint(x * d, y * d); }
  ON_2dPoint operator/(double d) const { return ON_2dPoint(x / d, y / d); }
  ON_2dPoint operator-() const { return ON_2dPoint(-x, -y); }
  // An exact comparison with no tolerance, so points that differ by rounding compare unequal.
  bool operator==(const ON_2dPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const ON_2dPoint& p) const { return !(*this == p); }

  void Set(double xx, double yy) {
    x = xx;
    y = yy;
  }
  double DistanceTo(const ON_2dPoint& p) const;
  bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y); }
};

class ON_CLASS ON_3dPoint {
 public:
  double x, y, z;

  ON_3dPoint() : x(0.0), y(0.0), z(0.0) {}
  ON_3dPoint(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // A null pointer gives the origin. Otherwise p must point to at least three doubles.
  explicit ON_3dPoint(const double* p) : x(p ? p[0] : 0.0), y(p ? p[1] : 0.0), z(p ? p[2] : 0.0) {}
  // Implicit, with z = 0, so an ON_2dPoint can be passed wherever an ON_3dPoint is expected.
  ON_3dPoint(const ON_2dPoint& p) : x(p.x), y(p.y), z(0.0) {}
  ON_3dPoint(const ON_3fPoint& p);  // exact widening
  // Explicit so that a vector never turns into a point without being asked.
  explicit ON_3dPoint(const ON_3dVector& v);

  static const ON_3dPoint Origin;
  static const ON_3dPoint UnsetPoint;

  // Index 0 or below selects x, 1 selects y, and 2 or above selects z.
  double& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }

  // Declared here but defined after ON_3dVector is complete, at the end of the file.
  ON_3dPoint& operator+=(const ON_3dVector& v);
  ON_3dPoint& operator-=(const ON_3dVector& v);
  // Adding a point to a point sums the coordinates as they are, with no vector in between.
  ON_3dPoint& operator+=(const ON_3dPoint& p) {
    x += p.x;
    y += p.y;
    z += p.z;
    return *this;
  }
  ON_3dPoint& operator*=(double d) {
    x *= d;
    y *= d;
    z *= d;
    return *this;
  }
  ON_3dPoint& operator/=(double d) {
    x /= d;
    y /= d;
    z /= d;
    return *this;
  }
  ON_3dPoint operator+(const ON_3dPoint& p) const { return ON_3dPoint(x + p.x, y + p.y, z + p.z); }
  ON_3dPoint operator+(const ON_3dVector& v) const;
  // Point minus point is the vector from p to this point; see the inline body below.
  ON_3dVector operator-(const ON_3dPoint& p) const;
  ON_3dPoint operator-(const ON_3dVector& v) const;
  ON_3dPoint operator*(double d) const { return ON_3dPoint(x * d, y * d, z * d); }
  ON_3dPoint operator/(double d) const { return ON_3dPoint(x / d, y / d, z / d); }
  ON_3dPoint operator-() const { return ON_3dPoint(-x, -y, -z); }
  bool operator==(const ON_3dPoint& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const ON_3dPoint& p) const { return !(*this == p); }

  void Set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
  }
  double DistanceTo(const ON_3dPoint& p) const;
  bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z); }
};

class ON_CLASS ON_3dVector {
 public:
  double x, y, z;

  ON_3dVector() : x(0.0), y(0.0), z(0.0) {}
  ON_3dVector(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  explicit ON_3dVector(const double* p) : x(p ? p[0] : 0.0), y(p ? p[1] : 0.0), z(p ? p[2] : 0.0) {}
  // Explicit, as its counterpart in ON_3dPoint, so point and vector stay distinct unless converted
  // on purpose.
  explicit ON_3dVector(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z) {}
  ON_3dVector(const ON_3fVector& v);  // exact widening

  static const ON_3dVector ZeroVector;
  static const ON_3dVector XAxis;
  static const ON_3dVector YAxis;
  static const ON_3dVector ZAxis;

  double& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }

  ON_3dVector& operator+=(const ON_3dVector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  ON_3dVector& operator-=(const ON_3dVector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  ON_3dVector& operator*=(double d) {
    x *= d;
    y *= d;
    z *= d;
    return *this;
  }
  ON_3dVector& operator/=(double d) {
    x /= d;
    y /= d;
    z /= d;
    return *this;
  }
  ON_3dVector operator+(const ON_3dVector& v) const {
    return ON_3dVector(x + v.x, y + v.y, z + v.z);
  }
  ON_3dVector operator-(const ON_3dVector& v) const {
    return ON_3dVector(x - v.x, y - v.y, z - v.z);
  }
  ON_3dVector operator*(double d) const { return ON_3dVector(x * d, y * d, z * d); }
  ON_3dVector operator/(double d) const { return ON_3dVector(x / d, y / d, z / d); }
  // Because operator* is overloaded, v * w is a double while v * 2.0 is a vector.
  double operator*(const ON_3dVector& v) const {
    return x * v.x + y * v.y + z * v.z;
  }  // dot product
  ON_3dVector operator-() const { return ON_3dVector(-x, -y, -z); }
  bool operator==(const ON_3dVector& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const ON_3dVector& v) const { return !(*this == v); }

  void Set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
  }
  // Returns the Euclidean length as a double; the body is not inline.
  double Length() const;
  // Scales to length 1; false (and unchanged) for a zero or invalid vector.
  bool Unitize();
  // Sets this vector perpendicular to v, as openNURBS chooses it: the
  // component of v of least magnitude becomes 0 and the other two swap
  // places, the one of greater magnitude negated. Ties are broken in a fixed
  // order, so (0,0,1) gives (1,0,0) and (1,0,0) gives (0,1,0). False when v is
  // zero (this vector is then zero).
  bool PerpendicularTo(const ON_3dVector& v);
  ON_3dVector UnitVector() const;
  // An exact test: -0.0 compares equal to 0.0, so a vector of negative zeros counts as zero, while
  // a tiny non-zero component does not.
  bool IsZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
  bool IsValid() const { return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z); }
};

// A homogeneous point (x, y, z, w): the Euclidean point is (x/w, y/w, z/w).
// Rational NURBS control points are stored this way, already multiplied by
// their weight. Default construction gives (0, 0, 0, 1).
class ON_CLASS ON_4dPoint {
 public:
  double x, y, z, w;

  ON_4dPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}
  // The constructor accepts w = 0; only IsValid rejects it.
  ON_4dPoint(double xx, double yy, double zz, double ww) : x(xx), y(yy), z(zz), w(ww) {}
  // The point with weight 1.
  explicit ON_4dPoint(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}

  // Index 0 or below selects x, 1 selects y, 2 selects z, and 3 or above selects w.
  double& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  double operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  bool operator==(const ON_4dPoint& p) const {
    return x == p.x && y == p.y && z == p.z && w == p.w;
  }
  bool operator!=(const ON_4dPoint& p) const { return !(*this == p); }
  // A zero w is invalid as well as a non-finite coordinate, since the Euclidean point divides by
  // w.
  bool IsValid() const {
    return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z) && ON_IsValid(w) && w != 0.0;
  }
};

// Lets the scalar come first, as in 2.0 * p, by forwarding to the member operator.
inline ON_3dPoint operator*(double d, const ON_3dPoint& p) { return p * d; }
inline ON_3dVector operator*(double d, const ON_3dVector& v) { return v * d; }
// The same value as a * b, written as a function.
inline double ON_DotProduct(const ON_3dVector& a, const ON_3dVector& b) { return a * b; }
// The right-handed cross product, so operand order matters: a x b = -(b x a). For example, a =
// (1,0,0) and b = (0,1,0) give (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0,0,1).
inline ON_3dVector ON_CrossProduct(const ON_3dVector& a, const ON_3dVector& b) {
  return ON_3dVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The single-precision point: it converts to ON_3dPoint implicitly, while ON_3dPoint converts to
// it only through the explicit constructor below.
class ON_CLASS ON_3fPoint {
 public:
  float x, y, z;

  ON_3fPoint() : x(0.0f), y(0.0f), z(0.0f) {}
  ON_3fPoint(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
  // A null pointer gives the origin. Otherwise p must point to at least three floats.
  explicit ON_3fPoint(const float* p)
      : x(p ? p[0] : 0.0f), y(p ? p[1] : 0.0f), z(p ? p[2] : 0.0f) {}
  explicit ON_3fPoint(const ON_3dPoint& p)  // rounds each coordinate to float
      : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)) {}

  float& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }

  ON_3fPoint& operator+=(const ON_3fVector& v);
  ON_3fPoint& operator-=(const ON_3fVector& v);
  ON_3fPoint& operator*=(float d) {
    x *= d;
    y *= d;
    z *= d;
    return *this;
  }
  ON_3fPoint operator+(const ON_3fVector& v) const;
  ON_3fPoint operator+(const ON_3fPoint& p) const { return ON_3fPoint(x + p.x, y + p.y, z + p.z); }
  ON_3fVector operator-(const ON_3fPoint& p) const;
  ON_3fPoint operator-(const ON_3fVector& v) const;
  ON_3fPoint operator*(float d) const { return ON_3fPoint(x * d, y * d, z * d); }
  ON_3fPoint operator-() const { return ON_3fPoint(-x, -y, -z); }
  // Exact comparison: -0.0f equals 0.0f, NaN equals nothing.
  bool operator==(const ON_3fPoint& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const ON_3fPoint& p) const { return !(*this == p); }

  void Set(float xx, float yy, float zz) {
    x = xx;
    y = yy;
    z = zz;
  }
  // Returns double even though the coordinates are float.
  double DistanceTo(const ON_3fPoint& p) const;
  // Each coordinate must pass ON_IsValidFloat, the float counterpart of the check used by the
  // double types.
  bool IsValid() const { return ON_IsValidFloat(x) && ON_IsValidFloat(y) && ON_IsValidFloat(z); }
};

class ON_CLASS ON_3fVector {
 public:
  float x, y, z;

  ON_3fVector() : x(0.0f), y(0.0f), z(0.0f) {}
  ON_3fVector(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
  // Explicit because each component is rounded to float.
  explicit ON_3fVector(const ON_3dVector& v)
      : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

  float& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }

  ON_3fVector& operator+=(const ON_3fVector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  ON_3fVector& operator-=(const ON_3fVector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  ON_3fVector& operator*=(float d) {
    x *= d;
    y *= d;
    z *= d;
    return *this;
  }
  ON_3fVector operator+(const ON_3fVector& v) const {
    return ON_3fVector(x + v.x, y + v.y, z + v.z);
  }
  ON_3fVector operator-(const ON_3fVector& v) const {
    return ON_3fVector(x - v.x, y - v.y, z - v.z);
  }
  ON_3fVector operator*(float d) const { return ON_3fVector(x * d, y * d, z * d); }
  // Computed and returned in float precision, unlike Length, which returns a double.
  float operator*(const ON_3fVector& v) const {
    return x * v.x + y * v.y + z * v.z;
  }  // dot product
  ON_3fVector operator-() const { return ON_3fVector(-x, -y, -z); }
  bool operator==(const ON_3fVector& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const ON_3fVector& v) const { return !(*this == v); }

  void Set(float xx, float yy, float zz) {
    x = xx;
    y = yy;
    z = zz;
  }
  double Length() const;
  bool Unitize();
  // An exact test, as in ON_3dVector: negative zeros count as zero.
  bool IsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

// Inline definitions that need the complete classes above.
inline ON_2dPoint::ON_2dPoint(const ON_3dPoint& p) : x(p.x), y(p.y) {}
// Implicit and exact, since every float value is representable as a double.
inline ON_3dPoint::ON_3dPoint(const ON_3fPoint& p) : x(p.x), y(p.y), z(p.z) {}
inline ON_3dPoint::ON_3dPoint(const ON_3dVector& v) : x(v.x), y(v.y), z(v.z) {}
inline ON_3dVector::ON_3dVector(const ON_3fVector& v) : x(v.x), y(v.y), z(v.z) {}
// Defined here because ON_3dVector had to be complete first.
inline ON_3dPoint& ON_3dPoint::operator+=(const ON_3dVector& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  return *this;
}
inline ON_3dPoint& ON_3dPoint::operator-=(const ON_3dVector& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  return *this;
}
inline ON_3dPoint ON_3dPoint::operator+(const ON_3dVector& v) const {
  return ON_3dPoint(x + v.x, y + v.y, z + v.z);
}
// The displacement from p to this point: (3,4,0) - (1,1,0) gives (2,3,0).
inline ON_3dVector ON_3dPoint::operator-(const ON_3dPoint& p) const {
  return ON_3dVector(x - p.x, y - p.y, z - p.z);
}
inline ON_3dPoint ON_3dPoint::operator-(const ON_3dVector& v) const {
  return ON_3dPoint(x - v.x, y - v.y, z - v.z);
}
// The float versions follow the same rules as the double operators above.
inline ON_3fPoint& ON_3fPoint::operator+=(const ON_3fVector& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  return *this;
}
inline ON_3fPoint& ON_3fPoint::operator-=(const ON_3fVector& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  return *this;
}
inline ON_3fPoint ON_3fPoint::operator+(const ON_3fVector& v) const {
  return ON_3fPoint(x + v.x, y + v.y, z + v.z);
}
inline ON_3fVector ON_3fPoint::operator-(const ON_3fPoint& p) const {
  return ON_3fVector(x - p.x, y - p.y, z - p.z);
}
inline ON_3fPoint ON_3fPoint::operator-(const ON_3fVector& v) const {
  return ON_3fPoint(x - v.x, y - v.y, z - v.z);
}

#endif  // OPENNURBS_POINT_INC_
