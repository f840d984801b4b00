// AcDbEllipse: an ellipse or elliptical arc about a centre, with a major
// axis vector (its length the major radius), a unit normal and the ratio
// minor radius / major radius (0 < ratio <= 1). The minor axis is
// ratio * (normal x major axis).
//
// Angles are measured about the normal from the major axis to the point's
// direction; the ellipse parameter p is the one of the point
// centre + cos(p) major + sin(p) minor. Curve queries use the parameter,
// start below end (end up to 2 pi above start); distances are the length
// along the ellipse.
#ifndef ARX_DBELIPSE_H_
#define ARX_DBELIPSE_H_

#include "dbcurve.h"

class AcDbEllipse : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEllipse);
  AcDbEllipse();  // the unit circle about the origin in the XY plane
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
              const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
              double endAngle = 6.28318530717958647692);
  ~AcDbEllipse();

  // eInvalidInput (nothing changed) for a zero normal or major axis, a major
  // axis not perpendicular to the normal, or a ratio outside (0, 1].
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                        const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                        double endAngle = 6.28318530717958647692);

  AcGePoint3d center() const { return center_; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  AcGeVector3d normal() const { return normal_; }
  AcGeVector3d majorAxis() const { return major_; }
  AcGeVector3d minorAxis() const { return normal_.crossProduct(major_) * ratio_; }
  double radiusRatio() const { return ratio_; }
  Acad::ErrorStatus setRadiusRatio(double ratio);
  double startAngle() const { return start_; }
  double endAngle() const { return end_; }
  Acad::ErrorStatus setStartAngle(double angle);
  Acad::ErrorStatus setEndAngle(double angle);
  // DXF keeps parameters: these set the angle of the point at the parameter.
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);

  // The parameter of the point at the angle, in the angle's turn: an angle
  // of 2 pi gives 2 pi, not 0.
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;

  // Closed when the angles span a whole turn.
  bool isClosed() const;
  bool isPeriodic() const { return isClosed(); }
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

  // The box of the arc (its extreme points, not its control points).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Centre, then the ends of the axes.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Centre, axes and normal; a matrix that does not scale the ellipse's plane
  // uniformly gives eCannotScaleNonUniformly. Under a mirror within the
  // plane the angles are negated and swapped, so that the arc still runs
  // counter-clockwise about its normal.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d pointAt(double param) const;
  // [start parameter, end parameter], end above start.
  void paramRange(double& start, double& end) const;

  AcGePoint3d center_;
  AcGeVector3d normal_;
  AcGeVector3d major_;
  double ratio_;
  double start_;
  double end_;
};

#endif  // ARX_DBELIPSE_H_
