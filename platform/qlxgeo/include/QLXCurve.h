// QLXCurve: what simple shape a curve has, for any ON_Curve (line, arc,
// polyline and NURBS curves; other kinds through their NURBS form).
//
// The tests look at the geometry itself, not at the curve's class:
// - Distances are compared with kRelativeTolerance times the curve's size,
//   the diagonal of the bounding box of its (Euclidean) control points, or
//   of its end points for a line curve and of its circle's square for an
//   arc curve. A curve of size 0 (a single point) is no shape.
// - Angles (the sweep of an arc, the full turn of a circle) are compared
//   with kAngleTolerance radians.
// - A straight segment: every control point lies on the segment from the
//   curve's start to its end (so the curve cannot leave it), and the start
//   and end are farther apart than the tolerance. Weights of a rational
//   curve must all have one sign.
// - A circular arc: a rational curve of degree 2 or more whose weights all
//   have one sign, every span on one circle, each step along it turning
//   forward by less than half a turn. A rational quadratic whose interior
//   knots are all double (the form CAD programs write arcs in) is checked
//   on its control points: each span's control triangle touches the circle
//   at both ends and its shoulder point (u = 1/2) lies on it, which fixes
//   the conic. Any other curve is sampled: in each knot span 2 * degree + 1
//   points lie on the circle; a curve of degree p and a circle that share
//   2p + 1 points coincide (Bezout). A non-rational curve (a polynomial) is
//   never a circle.
// - A full circle: such an arc whose sweep is a full turn.
// - A polyline: a curve of degree 1 (its control points are its corners;
//   rational ones too, with weights of one sign), a polyline curve or a line
//   curve. A closed one (last corner within the tolerance of the first) ends
//   exactly on its first point.
// Other curves, higher-degree curves that trace polylines included, are no
// shape: they stay free-form, which keeps them exactly.
//
// Every test returns 1 for yes and fills its second argument; 0 for no (a
// null or invalid curve included), leaving the second argument unchanged.
#ifndef QLXGEO_QLXCURVE_H_
#define QLXGEO_QLXCURVE_H_

#include <opennurbs.h>

class QLXCurve {
 public:
  // A straight segment: line.from = the curve's start, line.to = its end.
  static int IsLine(const ON_Curve* curve, ON_Line& line);
  // A full circle: plane origin = centre, z axis = the normal about which
  // the curve runs counter-clockwise, x axis towards the curve's start;
  // radius.
  static int IsCircle(const ON_Curve* curve, ON_Circle& circle);
  // A circular arc (a full turn included, then with angle 2 pi exactly):
  // the circle as for IsCircle, angle interval [0, sweep]. An arc curve
  // gives its own ON_Arc.
  static int IsArc(const ON_Curve* curve, ON_Arc& arc);
  // A polyline: its corners in order (at least two).
  static int IsPolyline(const ON_Curve* curve, ON_Polyline& polyline);

  static const double kRelativeTolerance;  // 1e-10
  static const double kAngleTolerance;     // 1e-10

 private:
  QLXCurve();  // static functions only; never defined
};

#endif  // QLXGEO_QLXCURVE_H_
