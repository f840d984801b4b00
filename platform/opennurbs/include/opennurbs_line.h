// ON_Line: the straight segment from `from` to `to`, parameter 0 at from and
// 1 at to.
#ifndef OPENNURBS_LINE_INC_
#define OPENNURBS_LINE_INC_

#include "opennurbs_defines.h"
#include "opennurbs_point.h"

class ON_CLASS ON_Line {
 public:
  ON_3dPoint from;
  ON_3dPoint to;

  ON_Line() {}
  ON_Line(const ON_3dPoint& start, const ON_3dPoint& end) : from(start), to(end) {}

  ON_3dPoint& operator[](int i) { return i <= 0 ? from : to; }
  const ON_3dPoint& operator[](int i) const { return i <= 0 ? from : to; }

  bool Create(const ON_3dPoint& start, const ON_3dPoint& end) {
    from = start;
    to = end;
    return IsValid();
  }
  // Valid when both points are valid and differ.
  bool IsValid() const { return from.IsValid() && to.IsValid() && from != to; }
  double Length() const { return from.DistanceTo(to); }
  ON_3dVector Direction() const { return to - from; }
  ON_3dVector Tangent() const { return Direction().UnitVector(); }
  ON_3dPoint PointAt(double t) const;
};

#endif  // OPENNURBS_LINE_INC_
