// AcDbPolyline: the lightweight polyline. Its vertices are 2D points in the
// plane of its normal (the arbitrary-axis frame of the normal) at its
// elevation; each has a bulge (tan of a quarter of the included angle of
// the segment that starts there: 0 straight, positive counter-clockwise
// about the normal, negative clockwise) and a start and end width.
//
// Parameters: vertex i lies at parameter i; along a line segment the
// parameter grows with the distance, along an arc with the angle; a closed
// polyline ends at parameter numVerts() back at vertex 0.
#ifndef ARX_DBPL_H_
#define ARX_DBPL_H_

#include <vector>

#include "dbcurve.h"
#include "gearc3d.h"
#include "gelnsg3d.h"
#include "gepnt2d.h"
#include "standin/heap_vector.h"

class AcDbPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  // Room for num_verts vertices; none yet.
  explicit AcDbPolyline(unsigned int num_verts = 0);
  ~AcDbPolyline();

  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

  // Inserts a vertex before index (index numVerts() appends); widths below
  // 0 take the constant width. eInvalidIndex for an index beyond numVerts().
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  unsigned int numVerts() const { return static_cast<unsigned int>(verts_.size()); }

  // Every query by index gives eInvalidIndex for an index at or beyond
  // numVerts(). The 3D point is in world coordinates, the 2D one in the
  // polyline's plane.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // The segment that starts at vertex index: kEmpty without vertices (or
  // beyond the last), kPoint for a single vertex and for the last vertex of
  // an open polyline, kCoincident when its ends meet, else kLine or kArc.
  SegType segType(unsigned int index) const;
  // The segment in world coordinates; eWrongSubentityType when it is not of
  // that type. An arc runs counter-clockwise about its normal, which is the
  // polyline's for a positive bulge and the reverse for a negative one.
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;

  double elevation() const { return elevation_; }
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double thickness);
  // The constant width (group 43); eInvalidInput when the vertices'
  // widths differ from it.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);
  Acad::ErrorStatus setClosed(bool closed);

  bool isClosed() const { return closed_; }
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

  // The box of the segments (arcs by their extreme points).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The vertices in world coordinates.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;

  // Stand-in only: x, y, bulge, start width, end width of each vertex, in
  // that order, one vertex after another (what the geometry helpers read).
  struct Vertex {
    double x, y, bulge, startWidth, endWidth;
  };
  const standin::HeapVector<Vertex>& vertices() const { return verts_; }
  // Vertices, normal, elevation, thickness, widths and bulges. A matrix that
  // does not scale the plane uniformly gives eCannotScaleNonUniformly when a
  // vertex has a bulge or a width (a straight, thin polyline takes any
  // matrix). A mirror within the plane keeps the normal and negates the
  // bulges. A singular matrix gives eInvalidInput; a refusal changes nothing.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  bool validIndex(unsigned int index) const { return index < verts_.size(); }

  standin::HeapVector<Vertex> verts_;
  AcGeVector3d normal_;
  double elevation_;
  double thickness_;
  double constantWidth_;
  bool closed_;
};

#endif  // ARX_DBPL_H_
