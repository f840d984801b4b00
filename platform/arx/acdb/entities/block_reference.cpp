// AcDbBlockReference: a block table record placed in the drawing by
// position, scale factors, rotation and normal.
#include <cmath>

#include "../acdb_internal.h"
#include "circular.h"
#include "transform.h"
#include "path.h"
#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, 0, 0, 0, INSERT, AutoCAD)

AcDbBlockReference::AcDbBlockReference() : rotation_(0.0), normal_(0.0, 0.0, 1.0) {}

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec)
    : block_(blockTableRec), position_(position), rotation_(0.0), normal_(0.0, 0.0, 1.0) {}

AcDbBlockReference::~AcDbBlockReference() = default;

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockTableRec) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  block_ = blockTableRec;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Negative factors pass, so mirroring is allowed. A zero factor would collapse an axis and make
  // the placement matrix singular, so it is refused along with NaN and infinities.
  for (double f : {scale.sx, scale.sy, scale.sz})
    if (f == 0.0 || !std::isfinite(f)) return Acad::eInvalidInput;
  scale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!std::isfinite(rotation)) return Acad::eInvalidInput;
  // The angle is stored as given; only transformBy reduces it.
  rotation_ = rotation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return acdb_entities::UnitDirection(normal, normal_);
}

// If the block table record cannot be opened for read, the base point stays at the origin and no
// base offset is applied.
AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  AcGePoint3d base;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block_, AcDb::kForRead) == Acad::eOk) {
    base = record->origin();
    record->close();
  }
  AcGeMatrix3d scale;
  scale_.getMatrix(scale);
  // Read right to left: move the block's base point to the origin, scale, rotate about the block's
  // z axis, tilt into the plane of the normal, then move to the position.
  return AcGeMatrix3d::translation(position_.asVector()) * AcGeMatrix3d::planeToWorld(normal_) *
         AcGeMatrix3d::rotation(rotation_, AcGeVector3d::kZAxis) * scale *
         AcGeMatrix3d::translation(-base.asVector());
}

// The block's box (kept by its record, block_box.cpp), placed.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
  AcDbExtents box;
  AcDbImpl::placeBlock(this, nullptr, box);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                    AcDbIntArray&) const {
  gripPoints.append(position_);
  return Acad::eOk;
}

// The new placement is read off the composed matrix A = xform * (the old
// placement without the base point): its origin is the position; its
// columns are the block's axes scaled, and must stay at right angles.
Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  AcGeMatrix3d scale;
  scale_.getMatrix(scale);
  // Without the base translation, column 3 of a is the transformed position and columns 0 to 2 are
  // the block's scaled x, y and z axes after xform.
  const AcGeMatrix3d a = xform * AcGeMatrix3d::translation(position_.asVector()) *
                         AcGeMatrix3d::planeToWorld(normal_) *
                         AcGeMatrix3d::rotation(rotation_, AcGeVector3d::kZAxis) * scale;
  AcGeVector3d c[3];
  for (unsigned k = 0; k < 3; ++k) c[k].set(a(0, k), a(1, k), a(2, k));
  // Each pair of axis columns, (0,1), (1,2) and (2,0), must be perpendicular within a tolerance
  // relative to their lengths. A shear, or a scale not along the block's axes, breaks this and is
  // refused.
  for (unsigned k = 0; k < 3; ++k) {
    const AcGeVector3d& u = c[k];
    const AcGeVector3d& v = c[(k + 1) % 3];
    if (std::fabs(u.dotProduct(v)) > 1e-10 * u.length() * v.length())
      return Acad::eCannotScaleNonUniformly;
  }
  const acdb_entities::PlaneTransform plane(normal_, xform);
  const AcGeVector3d n = plane.normal();
  const acdb_entities::PlaneFrame frame(n);
  const AcGeVector3d x = c[0].normal();
  position_ = AcGePoint3d(a(0, 3), a(1, 3), a(2, 3));
  // The rotation is the angle of the new x axis, measured from the x axis of the frame of the new
  // normal.
  rotation_ =
      acdb_entities::ReduceAngle(std::atan2(x.dotProduct(frame.yAxis), x.dotProduct(frame.xAxis)));
  // sx is a length and so never negative, while sy and sz are signed projections onto n x x and n,
  // so a change of handedness shows up as a negative sy or sz.
  scale_ = AcGeScale3d(c[0].length(), c[1].dotProduct(n.crossProduct(x)), c[2].dotProduct(n));
  normal_ = n;
  return Acad::eOk;
}
