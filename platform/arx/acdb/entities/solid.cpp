// AcDbSolid: a filled 2D solid of four corners.
#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, 0, 0, 0, SOLID, AutoCAD)

AcDbSolid::AcDbSolid() : normal_(0.0, 0.0, 1.0), thickness_(0.0) {}

// The three-point form repeats the third point as the fourth corner.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : AcDbSolid(pt0, pt1, pt2, pt2) {}

AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                     const AcGePoint3d& pt3)
    : corners_{pt0, pt1, pt2, pt3}, normal_(0.0, 0.0, 1.0), thickness_(0.0) {}

AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  // index is unsigned, so the upper bound is the only check needed.
  if (index > 3) return Acad::eInvalidIndex;
  point = corners_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // The write check comes before the index check, so a read-only solid reports that error even for
  // a bad index.
  if (index > 3) return Acad::eInvalidIndex;
  corners_[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // The normal is stored as a unit vector through UnitDirection, and its status is returned.
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbSolid::setThickness(double thickness) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  thickness_ = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::getGeomExtents(AcDbExtents& extents) const {
  // Only the four corners count; the thickness and normal do not widen the box.
  return acdb_entities::ExtentsOf(corners_, 4, extents);
}

Acad::ErrorStatus AcDbSolid::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                           AcDbIntArray&) const {
  // Four grips are always appended, so a three-point solid gives its last corner twice.
  for (const AcGePoint3d& corner : corners_) gripPoints.append(corner);
  return Acad::eOk;
}

// The corners are world points; the normal maps as a normal (transform.h).
Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  // The plane is built from the normal before the map. Thickness is derived from it before normal_
  // is replaced, so both come from the old normal.
  const acdb_entities::PlaneTransform plane(normal_, xform);
  for (AcGePoint3d& corner : corners_) corner = xform * corner;
  thickness_ = plane.thickness(thickness_);
  normal_ = plane.normal();
  return Acad::eOk;
}
