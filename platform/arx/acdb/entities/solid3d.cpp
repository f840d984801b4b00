// AcDb3dSolid: a closed volume held as an ACIS body, made as a box, a wedge
// or the extrusion of a region.
#include <cmath>

#include "../acdb_internal.h"
#include "acis/body.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, 0, 0, 0, 3DSOLID, AutoCAD)

namespace {

// Zero, negative, NaN and infinite lengths are all rejected.
bool ValidLength(double v) { return std::isfinite(v) && v > 0.0; }

Acad::ErrorStatus StatusOf(acis::Status st) {
  return static_cast<Acad::ErrorStatus>(acis::errorStatusCode(st));
}

using MakeBlock = acis::Status (*)(acis::Vec3 corner, acis::Vec3 size, acis::Body* body);

// A box-shaped primitive of the given size centred on the origin.
Acad::ErrorStatus MakeCentred(AcDb3dSolid* solid, MakeBlock make, double x, double y, double z) {
  if (!ValidLength(x) || !ValidLength(y) || !ValidLength(z)) return Acad::eInvalidInput;
  acis::Body body;
  // The corner is minus half the size. Lengths 2, 4, 6 give corner (-1, -2, -3) and a span to (1,
  // 2, 3).
  acis::Status st = make({-x / 2, -y / 2, -z / 2}, {x, y, z}, &body);
  // On failure the solid keeps its previous body; the new body is set only after success.
  if (st != acis::Status::kOk) return StatusOf(st);
  return solid->setAcisBody(std::move(body));
}

}  // namespace

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::~AcDb3dSolid() = default;

Acad::ErrorStatus AcDb3dSolid::createBox(double xLen, double yLen, double zLen) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return MakeCentred(this, acis::makeBox, xLen, yLen, zLen);
}

Acad::ErrorStatus AcDb3dSolid::createWedge(double xLen, double yLen, double zLen) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return MakeCentred(this, acis::makeWedge, xLen, yLen, zLen);
}

Acad::ErrorStatus AcDb3dSolid::extrude(const AcDbRegion* region, double height, double taperAngle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Zero or non-finite heights are rejected. A negative height extrudes against the face normal.
  if (region == nullptr || !std::isfinite(height) || height == 0.0) return Acad::eInvalidInput;
  // Any nonzero taper is refused before the region is examined.
  if (taperAngle != 0.0) return Acad::eNotYetImplemented;
  const acis::Body& source = region->acisBody();
  // Only a region of exactly one face can be extruded.
  if (source.faces().size() != 1) return Acad::eInvalidInput;
  acis::Body body;
  acis::Status st =
      acis::makeExtrusion(source.faceBoundary(0), source.faceNormal(0) * height, &body);
  if (st != acis::Status::kOk) return StatusOf(st);
  return setAcisBody(std::move(body));
}

Acad::ErrorStatus AcDb3dSolid::explode(AcDbVoidPtrArray& entitySet) const {
  // A solid is always exploded into its faces.
  return explodeFaces(entitySet);
}
