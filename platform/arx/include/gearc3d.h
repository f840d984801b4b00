// AcGeCircArc3d: a circular arc about a centre in the plane of its normal.
// Angles are measured counter-clockwise about the normal from the
// reference vector; the arc runs from the start angle to the end angle
// (above it).
#ifndef ARX_GEARC3D_H_
#define ARX_GEARC3D_H_

#include <cmath>

#include "gepnt3d.h"

class AcGeCircArc3d {
 public:
  // The unit circle in the XY plane.
  AcGeCircArc3d()
      : normal_(0.0, 0.0, 1.0),
        ref_(1.0, 0.0, 0.0),
        radius_(1.0),
        start_(0.0),
        end_(6.283185307179586) {}
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                double radius, double startAngle, double endAngle)
      : radius_(1.0), start_(0.0), end_(0.0) {
    set(center, normal, refVec, radius, startAngle, endAngle);
  }

  // The normal is unitised; the reference vector is made perpendicular to
  // it and unitised.
  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal,
                     const AcGeVector3d& refVec, double radius, double startAngle,
                     double endAngle) {
    center_ = center;
    normal_ = normal.normal();
    ref_ = (refVec - normal_ * refVec.dotProduct(normal_)).normal();
    radius_ = radius;
    start_ = startAngle;
    end_ = endAngle;
    return *this;
  }

  AcGePoint3d center() const { return center_; }
  AcGeVector3d normal() const { return normal_; }
  AcGeVector3d refVec() const { return ref_; }
  double radius() const { return radius_; }
  double startAng() const { return start_; }
  double endAng() const { return end_; }
  AcGePoint3d pointAtAngle(double angle) const {
    AcGeVector3d y = normal_.crossProduct(ref_);
    return center_ + (ref_ * std::cos(angle) + y * std::sin(angle)) * radius_;
  }
  AcGePoint3d startPoint() const { return pointAtAngle(start_); }
  AcGePoint3d endPoint() const { return pointAtAngle(end_); }

 private:
  AcGePoint3d center_;
  AcGeVector3d normal_;
  AcGeVector3d ref_;
  double radius_;
  double start_;
  double end_;
};

#endif  // ARX_GEARC3D_H_
