// AcDbText: a line of text with its insertion point, height, rotation and
// style name.
#include <cmath>
#include <cstring>

#include "../acdb_internal.h"
#include "circular.h"
#include "transform.h"
#include "path.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, 0, 0, 0, TEXT, AutoCAD)

AcDbText::AcDbText()
    : style_(L"Standard"), normal_(AcGeVector3d::kZAxis), height_(0.0), rotation_(0.0) {}
// Null text becomes an empty string. The style starts as "Standard" and the normal as the Z axis.
// Height and rotation are stored as given, without the checks that setHeight and setRotation make.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, double height, double rotation)
    : text_(text != nullptr ? text : L""),
      style_(L"Standard"),
      position_(position),
      normal_(AcGeVector3d::kZAxis),
      height_(height),
      rotation_(rotation) {}
AcDbText::~AcDbText() = default;

ACHAR* AcDbText::textString() const { return acdbStandinDupString(text_.c_str()); }

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  // Every setter checks the open mode first, so an object open for read returns that status before
  // its argument is even looked at.
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Null is refused, but an empty string is accepted; getGeomExtents then reports eInvalidExtents.
  if (text == nullptr) return Acad::eInvalidInput;
  text_ = text;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // NaN, infinities and negative heights are refused; zero is accepted.
  if (!std::isfinite(height) || height < 0.0) return Acad::eInvalidInput;
  height_ = height;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setRotation(double rotation) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Any finite angle is kept as given, unreduced; only transformBy reduces the angle.
  if (!std::isfinite(rotation)) return Acad::eInvalidInput;
  rotation_ = rotation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // UnitDirection either stores the normalised vector or refuses it and keeps the old normal:
  // (0,0,-2) is stored as (0,0,-1), while a zero, NaN or infinite vector is refused.
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbText::setTextStyleName(const ACHAR* name) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (name == nullptr || *name == 0) return Acad::eInvalidInput;
  style_ = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
  // The extents are only the insertion point, a box of zero size, not the area the glyphs cover.
  if (text_.empty()) return Acad::eInvalidExtents;
  extents = AcDbExtents(position_, position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                          AcDbIntArray&) const {
  // Appended after whatever the caller's array already holds; the snap-mode and geometry-id arrays
  // are left untouched.
  gripPoints.append(position_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Both checks come before any field changes, so a refused matrix leaves the text as it was.
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  // A stretch within the text's plane, such as doubling x only, is refused here, still before any
  // field changes.
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  position_ = xform * position_;
  // For example, a uniform scale of 3 turns a height of 2 into 6.
  height_ *= plane.scale();
  // The baseline's image; a mirrored text has no flag to show it, and so
  // keeps reading forwards along it.
  rotation_ = acdb_entities::ReduceAngle(plane.angle(rotation_));
  // Set last, because the angle above is worked out in the frame of the old normal.
  normal_ = plane.normal();
  return Acad::eOk;
}
