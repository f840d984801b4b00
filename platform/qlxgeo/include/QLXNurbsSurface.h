// QLXNurbsSurface: flat patches through three or four corners.
#ifndef QLXGEO_QLXNURBSSURFACE_H_
#define QLXGEO_QLXNURBSSURFACE_H_

#include <opennurbs.h>

class QLXNurbsSurface {
 public:
  // Replaces the surface with the degree-1 (bilinear) patch, order 2 by 2,
  // domain [0, 1] x [0, 1], whose corners are exactly the given points:
  // S(0,0) = a, S(1,0) = b, S(1,1) = c and S(0,1) = d (a quadrilateral given
  // around its boundary), or S(0,1) = c for a triangle (its last edge
  // collapsed into the corner c).
  // Returns 1, or 0 with the surface unchanged when a corner is not finite
  // or the corners span no area: every triangle of three corners has an
  // area of at most (kDegenerateRatio * the largest corner distance)^2 / 2.
  static int CreateTriangle(ON_NurbsSurface& surface, const ON_3dPoint& a, const ON_3dPoint& b,
                            const ON_3dPoint& c);
  static int CreateQuad(ON_NurbsSurface& surface, const ON_3dPoint& a, const ON_3dPoint& b,
                        const ON_3dPoint& c, const ON_3dPoint& d);

  static const double kDegenerateRatio;  // 1e-12

 private:
  QLXNurbsSurface();  // static functions only; never defined
};

#endif  // QLXGEO_QLXNURBSSURFACE_H_
