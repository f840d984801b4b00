// The matrix checks and the plane map that every kind's transformBy uses
// (transform.h).
#include "transform.h"

#include <cmath>

#include "../acdb_internal.h"

namespace acdb_entities {

namespace {

AcGeVector3d Column(const AcGeMatrix3d& m, unsigned c) { return {m(0, c), m(1, c), m(2, c)}; }

}  // namespace

Acad::ErrorStatus CheckTransform(const AcGeMatrix3d& m) {
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c)
      if (!std::isfinite(m(r, c))) return Acad::eInvalidInput;
  if (m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0 || m(3, 3) != 1.0)
    return Acad::eInvalidInput;
  const AcGeVector3d c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
  // |det| reaches the product of the column lengths only for right angles;
  // a tiny ratio means the columns nearly lie in a plane.
  const double volume = std::fabs(c0.crossProduct(c1).dotProduct(c2));
  if (!(volume > 1e-12 * c0.length() * c1.length() * c2.length())) return Acad::eInvalidInput;
  return Acad::eOk;
}

bool IsSimilarity(const AcGeMatrix3d& m) {
  AcGeVector3d c[3];
  for (unsigned k = 0; k < 3; ++k) c[k] = Column(m, k);
  const double s = c[0].lengthSqrd();
  const double tol = 1e-9 * (s + c[1].lengthSqrd() + c[2].lengthSqrd());
  return std::fabs(c[1].lengthSqrd() - s) <= tol && std::fabs(c[2].lengthSqrd() - s) <= tol &&
         std::fabs(c[0].dotProduct(c[1])) <= tol && std::fabs(c[1].dotProduct(c[2])) <= tol &&
         std::fabs(c[2].dotProduct(c[0])) <= tol;
}

namespace {

// The image of the normal n as a normal: the inverse transpose of m's 3x3
// part applied to n, whose columns are the cross products of m's columns
// over the determinant.
AcGeVector3d NormalImage(const AcGeMatrix3d& m, const AcGeVector3d& n) {
  const AcGeVector3d c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
  const double det = c0.crossProduct(c1).dotProduct(c2);
  AcGeVector3d v =
      c1.crossProduct(c2) * n.x + c2.crossProduct(c0) * n.y + c0.crossProduct(c1) * n.z;
  return (det < 0.0 ? -v : v).normal();
}

}  // namespace

PlaneTransform::PlaneTransform(const AcGeVector3d& normal, const AcGeMatrix3d& m)
    : m_(m), from_(normal), to_(NormalImage(m, normal.normal())) {
  const AcGeVector3d x = m * from_.xAxis, y = m * from_.yAxis;
  const double xx = x.lengthSqrd(), yy = y.lengthSqrd();
  const double tol = 1e-9 * (xx + yy);
  conformal_ = std::fabs(xx - yy) <= tol && std::fabs(x.dotProduct(y)) <= tol;
  mirrored_ = x.crossProduct(y).dotProduct(to_.zAxis) < 0.0;
  scale_ = std::sqrt((xx + yy) / 2.0);
  rotation_ = std::atan2(x.dotProduct(to_.yAxis), x.dotProduct(to_.xAxis));
}

void PlaneTransform::vector(double& x, double& y) const {
  const AcGeVector3d v = m_ * (from_.xAxis * x + from_.yAxis * y);
  x = v.dotProduct(to_.xAxis);
  y = v.dotProduct(to_.yAxis);
}

double PlaneTransform::elevation(double oldElevation) const {
  return point(AcGePoint3d(0.0, 0.0, oldElevation)).z;
}

}  // namespace acdb_entities

// ----------------------------------------------------- positioned entities

namespace standin {

template <class Parent>
Acad::ErrorStatus PositionedEntity<Parent>::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = this->checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  position_ = xform * position_;
  return Acad::eOk;
}

template class PositionedEntity<AcDbEntity>;
template class PositionedEntity<AcDbVertex>;

}  // namespace standin

namespace acdb_entities {

void TransformVertices(AcDbObject* parent, const AcGeMatrix3d& m) {
  for (AcDbObject* child : *AcDbImpl::subObjects(parent)) {
    if (child->isKindOf(AcDbPolyFaceMeshVertex::desc()) ||
        child->isKindOf(AcDb3dPolylineVertex::desc()) ||
        child->isKindOf(AcDbPolygonMeshVertex::desc())) {
      AcGePoint3d& p = AcDbImpl::position(
          static_cast<standin::PositionedEntity<AcDbVertex>*>(static_cast<AcDbVertex*>(child)));
      p = m * p;
    }
  }
}

}  // namespace acdb_entities
