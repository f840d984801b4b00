// AcDbCurve: the base of curve entities, with parameter queries. A curve
// class answers the queries it implements; the others give
// eNotYetImplemented.
#ifndef ARX_DBCURVE_H_
#define ARX_DBCURVE_H_

#include "dbmain.h"

class AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);
  ~AcDbCurve();

  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  // eInvalidInput for a parameter outside start..end.
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  // ePointNotOnEntity when the point is farther than the global tolerance.
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  // Length along the curve from its start to the parameter.
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

 protected:
  AcDbCurve();
};

#endif  // ARX_DBCURVE_H_
