// AcGeLineSeg3d: a bounded straight segment from a start to an end point.
#ifndef ARX_GELNSG3D_H_
#define ARX_GELNSG3D_H_

#include "gepnt3d.h"

class AcGeLineSeg3d {
 public:
  AcGeLineSeg3d() : end_(1.0, 0.0, 0.0) {}
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}

  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
    start_ = start;
    end_ = end;
    return *this;
  }
  AcGePoint3d startPoint() const { return start_; }
  AcGePoint3d endPoint() const { return end_; }
  double length() const { return start_.distanceTo(end_); }

 private:
  AcGePoint3d start_;
  AcGePoint3d end_;
};

#endif  // ARX_GELNSG3D_H_
