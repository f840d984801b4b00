// ON_Xform: a 4 x 4 transformation matrix of openNURBS, stored row by row
// (m_xform[row][column]); a point is a column vector multiplied from the
// right, so a translation sits in column 3 of rows 0-2.
#ifndef OPENNURBS_XFORM_INC_
#define OPENNURBS_XFORM_INC_

#include "opennurbs_defines.h"
#include "opennurbs_point.h"

class ON_CLASS ON_Xform {
 public:
  double m_xform[4][4];

  // The zero matrix (as openNURBS's default constructor leaves no garbage
  // here: every entry is 0).
  ON_Xform();
  // d on the diagonal of rows 0-2, 1 at (3, 3), 0 elsewhere.
  explicit ON_Xform(double d);
  explicit ON_Xform(const double m[4][4]);

  static const ON_Xform IdentityTransformation;
  static const ON_Xform ZeroTransformation;

  double* operator[](int i) { return m_xform[i]; }
  const double* operator[](int i) const { return m_xform[i]; }
  bool operator==(const ON_Xform& o) const;
  bool operator!=(const ON_Xform& o) const { return !(*this == o); }

  void Identity();
  void Zero();
  bool IsIdentity() const;
  // This matrix becomes the translation by v.
  void Translation(const ON_3dVector& v);

  ON_Xform operator*(const ON_Xform& rhs) const;
  // The transformed point, divided by the homogeneous w (which must not be 0).
  ON_3dPoint operator*(const ON_3dPoint& p) const;
};

#endif  // OPENNURBS_XFORM_INC_
