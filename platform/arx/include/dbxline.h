// AcDbXline: a construction line, infinite both ways, through a base point
// along a unit direction. Parameter t is the point base + t * direction.
#ifndef ARX_DBXLINE_H_
#define ARX_DBXLINE_H_

#include "dbcurve.h"

class AcDbXline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXline);
  AcDbXline();  // through the origin along x
  ~AcDbXline();

  AcGePoint3d basePoint() const { return base_; }
  void setBasePoint(const AcGePoint3d& point);
  AcGeVector3d unitDir() const { return dir_; }
  // The direction is unitised; a zero vector is refused (eInvalidInput).
  Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);
  AcGePoint3d secondPoint() const { return base_ + dir_; }

  // No start or end (eNotApplicable); distances are signed from the base.
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

  // An infinite entity has no box (eInvalidExtents).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Base point and (unitised) direction by any matrix that is finite,
  // affine and not singular (else eInvalidInput); open for write.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d base_;
  AcGeVector3d dir_;
};

#endif  // ARX_DBXLINE_H_
