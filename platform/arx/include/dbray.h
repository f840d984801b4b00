// AcDbRay: a half-infinite line from a base point along a unit direction.
// Parameter t is the point base + t * direction, t >= 0.
#ifndef ARX_DBRAY_H_
#define ARX_DBRAY_H_

#include "dbcurve.h"

class AcDbRay : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRay);
  AcDbRay();  // at the origin along x
  ~AcDbRay();

  AcGePoint3d basePoint() const { return base_; }
  void setBasePoint(const AcGePoint3d& point);
  AcGeVector3d unitDir() const { return dir_; }
  // The direction is unitised; a zero vector is refused (eInvalidInput).
  Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);
  AcGePoint3d secondPoint() const { return base_ + dir_; }

  // Start parameter 0 at the base point; there is no end (eNotApplicable).
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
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

#endif  // ARX_DBRAY_H_
