// AcDbPoint: a single position (standin::PositionedEntity holds it).
#include "../acdb_internal.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, 0, 0, 0, POINT, AutoCAD)

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : PositionedEntity(position) {}
AcDbPoint::~AcDbPoint() = default;

// The only grip is the position. The two index arrays are left untouched, and the call returns eOk
// whatever the position holds.
Acad::ErrorStatus AcDbPoint::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                           AcDbIntArray&) const {
  gripPoints.append(position());
  return Acad::eOk;
}
