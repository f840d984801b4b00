// What the entity kinds share to transform themselves (transformBy in
// entities/*.cpp): the check of a matrix, the similarity test, and how a
// plane (a normal with its arbitrary-axis coordinate system) maps.
#ifndef ARX_ACDB_ENTITIES_TRANSFORM_H_
#define ARX_ACDB_ENTITIES_TRANSFORM_H_

#include "acadstrc.h"
#include "bulge_path.h"
#include "gemat3d.h"

namespace acdb_entities {

// eOk for a matrix an entity can take: finite, affine (last row 0 0 0 1)
// and not singular (its 3x3 part keeps volume, relative to the lengths of
// its columns); else eInvalidInput.
Acad::ErrorStatus CheckTransform(const AcGeMatrix3d& m);

// True when the 3x3 part maps every direction to the same length: a
// rotation, possibly mirrored, times one scale factor.
bool IsSimilarity(const AcGeMatrix3d& m);

// How the plane of a unit normal (coordinates in its arbitrary-axis frame)
// maps under a checked matrix m. The new normal is the image of the normal
// as a normal (m's inverse transpose), so that a mirror within the plane
// keeps it; the plane then looks mirrored from that normal.
class PlaneTransform {
 public:
  PlaneTransform(const AcGeVector3d& normal, const AcGeMatrix3d& m);

  // True when the plane's image is a scaled copy of it (equal lengths and
  // right angles in the plane); scale() and angle() need it.
  bool conformal() const { return conformal_; }
  // True when the plane's image looks mirrored from the new normal.
  bool mirrored() const { return mirrored_; }
  // The factor of lengths in the plane.
  double scale() const { return scale_; }
  const AcGeVector3d& normal() const { return to_.zAxis; }
  // Where a direction at angle a (counter-clockwise about the old normal,
  // from the old x axis) ends up, as an angle about the new normal.
  double angle(double a) const { return mirrored_ ? rotation_ - a : rotation_ + a; }
  // A point given in the old plane's coordinates (z along the old normal),
  // in the new plane's coordinates.
  AcGePoint3d point(const AcGePoint3d& p) const { return to_.toPlane(m_ * from_.toWorld(p)); }
  // A vector of the old plane (x, y) in the new plane.
  void vector(double& x, double& y) const;
  // The elevation of the plane's image: the new z of the old plane's points.
  double elevation(double oldElevation) const;
  // A thickness along the old normal, along the new one.
  double thickness(double t) const { return (m_ * (from_.zAxis * t)).dotProduct(to_.zAxis); }

 private:
  AcGeMatrix3d m_;
  PlaneFrame from_, to_;
  bool conformal_ = false;
  bool mirrored_ = false;
  double scale_ = 1.0;
  double rotation_ = 0.0;  // the angle of the old x axis's image
};

// Moves every vertex (position) sub-object of a polyface mesh, 3D polyline
// or polygon mesh by a checked matrix, whatever the vertex is open for: the
// parent, open for write, moves what it owns.
void TransformVertices(AcDbObject* parent, const AcGeMatrix3d& m);

}  // namespace acdb_entities

#endif  // ARX_ACDB_ENTITIES_TRANSFORM_H_
