// The roots of openNURBS's object classes: ON_Object, ON_Geometry (an
// object with a dimension) and ON_Point. Every class derived from them has
// a virtual destructor, so a list of base pointers may own its elements.
#ifndef OPENNURBS_OBJECT_INC_
#define OPENNURBS_OBJECT_INC_

#include "opennurbs_defines.h"
#include "opennurbs_point.h"

class ON_CLASS ON_Object {
 public:
  ON_Object() {}
  virtual ~ON_Object() {}

  virtual bool IsValid() const { return false; }
};

class ON_CLASS ON_Geometry : public ON_Object {
 public:
  // Number of coordinates of a point of the object (3 for everything here).
  virtual int Dimension() const { return 3; }
};

class ON_CLASS ON_Point : public ON_Geometry {
 public:
  ON_3dPoint point;

  ON_Point() {}
  ON_Point(const ON_3dPoint& p) : point(p) {}
  ON_Point(double x, double y, double z) : point(x, y, z) {}
  ON_Point& operator=(const ON_3dPoint& p) {
    point = p;
    return *this;
  }
  operator ON_3dPoint() const { return point; }

  bool IsValid() const { return point.IsValid(); }
};

#endif  // OPENNURBS_OBJECT_INC_
