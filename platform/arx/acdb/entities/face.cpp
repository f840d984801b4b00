// AcDbFace: a 3D face of four corners with visible or invisible edges.
#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbFace, AcDbEntity, 0, 0, 0, 3DFACE, AutoCAD)

AcDbFace::AcDbFace() : invisible_(0) {}

// The three-corner form repeats pt2 as the fourth corner, which makes a triangle.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis) {}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : corners_{pt0, pt1, pt2, pt3}, invisible_(0) {
  // Bit i set marks edge i invisible: if only e1vis is false the value is 2, and if all edges are
  // visible it is 0.
  invisible_ = static_cast<Adesk::UInt8>((e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) |
                                         (e3vis ? 0 : 8));
}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  // index is unsigned, so only values above 3 need refusing.
  if (index > 3) return Acad::eInvalidIndex;
  point = corners_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  corners_[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const {
  if (index > 3) return Acad::eInvalidIndex;
  // An edge is visible when its bit is clear.
  visible = (invisible_ & (1u << index)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  // Clears bit index; the cast brings the unsigned result back to eight bits.
  invisible_ = static_cast<Adesk::UInt8>(invisible_ & ~(1u << index));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  // Sets bit index, marking the edge invisible.
  invisible_ = static_cast<Adesk::UInt8>(invisible_ | (1u << index));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  // The count is always 4, so this never returns eInvalidExtents.
  return acdb_entities::ExtentsOf(corners_, 4, extents);
}

Acad::ErrorStatus AcDbFace::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                          AcDbIntArray&) const {
  // The four corners in order; a triangle repeats its third corner.
  for (const AcGePoint3d& corner : corners_) gripPoints.append(corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  // Corners are mapped as plain points, so unlike the curves no conformal check is made and uneven
  // scaling is accepted once CheckTransform passes.
  for (AcGePoint3d& corner : corners_) corner = xform * corner;
  return Acad::eOk;
}
