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
  ~AcDbBody();

  // As AcDb3dSolid::explode: one region per planar face and one body per
  // other face. eInvalidInput while null.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

  // Reads the ACIS SAT file fileName and appends one new entity (in no
  // database, open for write, the caller's) per body of the file: a closed
  // solid (every face single-sided, every edge between two faces) as
  // AcDb3dSolid, a single planar sheet face as AcDbRegion, anything else as
  // AcDbBody. A well-formed file without a body makes nothing and gives eOk.
  // A missing file gives eFileNotFound, an unreadable one eFileAccessErr,
  // data that cannot be restored eCannotRestoreFromAcisFile: nothing made.
  static Acad::ErrorStatus acisIn(const ACHAR* fileName, AcDbVoidPtrArray& entities);
  // Writes the bodies of the entities (regions, 3D solids and bodies, each
  // holding a body) to the SAT file fileName, in list order. Any other
  // entity, a null one or a null pointer gives eInvalidInput and writes
  // nothing; an empty list writes a file without bodies. The file is written beside its target and
  // renamed over it when complete: a failure (eFileAccessErr) leaves no partial file and keeps an
  // existing one.
  static Acad::ErrorStatus acisOut(const ACHAR* fileName, const AcDbVoidPtrArray& entities);
};

#endif  // ARX_DBBODY_H_
