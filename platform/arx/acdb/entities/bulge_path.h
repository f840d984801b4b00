// The path of the lightweight and the 2D polyline: vertices (x, y, bulge)
// in the plane of a normal at an elevation, joined by straight segments
// (bulge 0) and circular arcs (bulge = tan of a quarter of the included
// angle, positive counter-clockwise about the normal). Vertex i lies at
// parameter i; along a line the parameter grows with the distance, along an
// arc with the angle.
#ifndef ARX_ACDB_ENTITIES_BULGE_PATH_H_
#define ARX_ACDB_ENTITIES_BULGE_PATH_H_

#include <cstddef>

#include "acadstrc.h"
#include "dbmain.h"
#include "gearc3d.h"
#include "gelnsg3d.h"

namespace acdb_entities {

// The world frame of a plane's coordinates: the host's arbitrary-axis rule
// for the x axis, y = normal x x.
struct PlaneFrame {
  explicit PlaneFrame(const AcGeVector3d& normal, double elevation = 0.0);
  AcGePoint3d toWorld(double x, double y) const { return origin + xAxis * x + yAxis * y; }
  AcGePoint3d toWorld(const AcGePoint3d& p) const { return toWorld(p.x, p.y) + zAxis * p.z; }
  // Coordinates of a world point in the frame (z along the normal, from
  // the world origin).
  AcGePoint3d toPlane(const AcGePoint3d& p) const;

  AcGeVector3d zAxis, xAxis, yAxis;
  AcGePoint3d origin;  // the elevation along the normal
};

class BulgePath {
 public:
  // count vertices, vertex i at x = xyb[i * stride], y = xyb[i * stride + 1],
  // bulge = xyb[i * stride + 2]. The array must outlive the path.
  BulgePath(const double* xyb, size_t stride, size_t count, bool closed, const AcGeVector3d& normal,
            double elevation);

  size_t vertexCount() const { return count_; }
  size_t segmentCount() const;
  AcGePoint3d vertex(size_t i) const { return frame_.toWorld(x(i), y(i)); }

  // The values of AcDbPolyline::SegType.
  enum Kind { kLine, kArc, kCoincident, kPoint, kEmpty };
  Kind kind(size_t i) const;
  // Segment i as a line or arc in world coordinates (the arc counter-
  // clockwise about its normal, the plane's reversed for a negative bulge).
  void lineSeg(size_t i, AcGeLineSeg3d& line) const;
  void arcSeg(size_t i, AcGeCircArc3d& arc) const;

  // The curve queries; eDegenerateGeometry without vertices, eInvalidInput
  // for a parameter outside 0..endParam().
  double endParam() const { return static_cast<double>(segmentCount()); }
  Acad::ErrorStatus pointAt(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus distAt(double param, double& dist) const;
  // ePointNotOnEntity when the point is farther than the global tolerance.
  Acad::ErrorStatus paramAt(const AcGePoint3d& point, double& param) const;
  // The box of the segments; eInvalidExtents without vertices.
  Acad::ErrorStatus extents(AcDbExtents& box) const;

 private:
  // Segment i in the plane: from (x0, y0); a line to (x1, y1) or an arc
  // about (cx, cy) of radius r from angle a0 through the signed sweep.
  struct Seg {
    double x0, y0, x1, y1;
    bool arc;
    double cx, cy, r, a0, sweep;
    double length() const;
    void at(double t, double& px, double& py) const;
  };
  Seg seg(size_t i) const;
  double x(size_t i) const { return xyb_[i * stride_]; }
  double y(size_t i) const { return xyb_[i * stride_ + 1]; }
  double bulge(size_t i) const { return xyb_[i * stride_ + 2]; }

  const double* xyb_;
  size_t stride_;
  size_t count_;
  bool closed_;
  PlaneFrame frame_;
};

}  // namespace acdb_entities

#endif  // ARX_ACDB_ENTITIES_BULGE_PATH_H_
