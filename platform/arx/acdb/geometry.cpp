// Geometry constants and the non-inline parts of points, vectors and
// matrices.
#include <cmath>

#include "gegbl.h"
#include "gemat3d.h"
#include "gescl3d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

// Default-constructed; the tests expect equalPoint 1e-10 and equalVector 1e-12.
AcGeTol AcGeContext::gTol;
const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
// Holds the zero vector.
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
// Relies on the default constructor giving the identity; inverse also returns a default matrix
// when it cannot invert.
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& leftSide) {
  return *this = leftSide * *this;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& leftSide) {
  return *this = leftSide * *this;
}

// The host's arbitrary-axis rule: for a vector close to the Z axis take the
// cross product with Y, otherwise with Z.
AcGeVector3d AcGeVector3d::perpVector() const {
  const double limit = 1.0 / 64.0;
  AcGeVector3d n = normal();
  // Example: for kZAxis, n is (0,0,1) and Y cross Z gives (1,0,0).
  if (std::fabs(n.x) < limit && std::fabs(n.y) < limit) return kYAxis.crossProduct(n).normal();
  return kZAxis.crossProduct(n).normal();
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
  AcGeVector3d z = normal.normal();
  // x is already unit length from perpVector, and y = z cross x completes a right-handed frame;
  // for a Z normal this gives the identity.
  AcGeVector3d x = normal.perpVector();
  return AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, x, z.crossProduct(x), z);
}

namespace {

// Determinant of the 3x3 minor without row r and column c.
double minor3(const double m[4][4], int r, int c) {
  // rows and cols list the three indices kept, in order; r = 0 gives rows 1, 2, 3.
  int rows[3], cols[3];
  for (int i = 0, k = 0; i < 4; ++i)
    if (i != r) rows[k++] = i;
  for (int i = 0, k = 0; i < 4; ++i)
    if (i != c) cols[k++] = i;
  auto e = [&](int i, int j) { return m[rows[i]][cols[j]]; };
  return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
         e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

double AcGeMatrix3d::det() const {
  double d = 0.0;
  // Expands along row 0 with signs +, -, +, -.
  for (int c = 0; c < 4; ++c) d += ((c % 2) ? -1.0 : 1.0) * entry[0][c] * minor3(entry, 0, c);
  return d;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  // Compares against the vector tolerance, 1e-12 by default, while inverse refuses only an exactly
  // zero or non-finite determinant.
  return std::fabs(det()) <= tol.equalVector();
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  double d = det();
  AcGeMatrix3d out;
  // The identity is returned then, which a caller cannot tell apart from a real inverse of the
  // identity.
  if (d == 0.0 || !std::isfinite(d)) return out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out.entry[c][r] = (((r + c) % 2) ? -1.0 : 1.0) * minor3(entry, r, c) / d;
  return out;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis,
                                          const AcGePoint3d& center) {
  setToIdentity();
  AcGeVector3d u = axis.normal();
  // A zero axis normalizes to zero length, leaving the identity.
  if (u.isZeroLength()) return *this;
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // Rotation of angle about the unit axis u in Rodrigues form, with t = 1 - cos.
  double r[3][3] = {{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
                    {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
                    {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) entry[i][j] = r[i][j];
    // translation so that center stays fixed: center - R * center
    entry[i][3] = center[static_cast<unsigned>(i)] -
                  (r[i][0] * center.x + r[i][1] * center.y + r[i][2] * center.z);
  }
  return *this;
}
