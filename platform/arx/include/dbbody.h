// AcDbBody: modeler geometry that is neither a closed solid nor a planar
// region (sheets, open shells, single curved faces).
#ifndef ARX_DBBODY_H_
#define ARX_DBBODY_H_

#include "dbmain.h"
#include "standin/modeler_entity.h"

class AcDbBody : public standin::ModelerEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBody);
  AcDbBody();
  ~AcDbBody() override;

  // As AcDb3dSolid::explode: one region per planar face and one body per
  // other face. eInvalidInput while null.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
};

#endif  // ARX_DBBODY_H_
