// AcDb3dSolid: a closed volume bounded by planar and conical faces.
#ifndef ARX_DBSOL3D_H_
#define ARX_DBSOL3D_H_

#include "dbmain.h"
#include "standin/modeler_entity.h"

class AcDbRegion;

class AcDb3dSolid : public standin::ModelerEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dSolid);
  AcDb3dSolid();
  ~AcDb3dSolid();

  // The constructors replace the solid's body; the solid must be open for
  // write. Lengths must be positive and finite (else eInvalidInput and the
  // solid unchanged).
  // A box with edges along the axes, centred on the origin.
  virtual Acad::ErrorStatus createBox(double xLen, double yLen, double zLen);
  // A wedge over the box that createBox makes: its full height stands at
  // x = -xLen/2 and its top slopes down to the base at x = +xLen/2.
  virtual Acad::ErrorStatus createWedge(double xLen, double yLen, double zLen);
  // The region (of one face) swept along its normal by height (negative:
  // the other way). A taper angle other than 0 gives eNotYetImplemented in
  // the stand-in; a null region or a height of 0 eInvalidInput.
  virtual Acad::ErrorStatus extrude(const AcDbRegion* region, double height,
                                    double taperAngle = 0.0);

  // One region per planar face (and one body per other face), in face
  // order, each with the solid's properties. eInvalidInput while null.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
};

#endif  // ARX_DBSOL3D_H_
