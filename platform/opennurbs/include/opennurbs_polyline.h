// ON_3dPointArray (openNURBS's counted array of double points) and
// ON_Polyline, the points of a polyline in order.
#ifndef OPENNURBS_POLYLINE_INC_
#define OPENNURBS_POLYLINE_INC_

#include "opennurbs_array.h"
#include "opennurbs_defines.h"
#include "opennurbs_point.h"

class ON_CLASS ON_3dPointArray : public ON_SimpleArray<ON_3dPoint> {
 public:
  ON_3dPointArray() {}
  explicit ON_3dPointArray(int initial_capacity) : ON_SimpleArray<ON_3dPoint>(initial_capacity) {}
};

class ON_CLASS ON_Polyline : public ON_3dPointArray {
 public:
  ON_Polyline() {}
  ON_Polyline(const ON_3dPointArray& points) : ON_3dPointArray(points) {}

  int PointCount() const { return Count(); }
  int SegmentCount() const { return Count() > 0 ? Count() - 1 : 0; }

  // openNURBS's closed test: at least four points, the last within
  // `tolerance` of the first (exactly equal when tolerance is 0 or less),
  // and at least one other point farther than `tolerance` from both (a
  // different point when tolerance is 0).
  bool IsClosed(double tolerance = 0.0) const;
  // At least two points, all valid, and not all equal.
  bool IsValid(double tolerance = 0.0) const;
  double Length() const;
  // The point at parameter t: t = i is point i, segments are linear in
  // between; t is clamped to [0, SegmentCount()].
  ON_3dPoint PointAt(double t) const;
};

#endif  // OPENNURBS_POLYLINE_INC_
