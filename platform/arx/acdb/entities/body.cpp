// AcDbBody: modeler geometry held as an ACIS body (standin::ModelerEntity).
#include "../acdb_internal.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBody, AcDbEntity, 0, 0, 0, BODY, AutoCAD)

AcDbBody::AcDbBody() = default;
AcDbBody::~AcDbBody() = default;

Acad::ErrorStatus AcDbBody::explode(AcDbVoidPtrArray& entitySet) const {
  return explodeFaces(entitySet);
}
