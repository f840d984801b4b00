// Entities: 3D face, line, point, polyface mesh with its vertices and face
// records, 3D polyline with its vertices.
#ifndef ARX_DBENTS_H_
#define ARX_DBENTS_H_

#include <string>

#include "dbcurve.h"
#include "dbmain.h"
#include "gedblar.h"
#include "gept3dar.h"
#include "gescl3d.h"
#include "standin/positioned_entity.h"

class AcDb2dVertex;
class AcDb3dPolylineVertex;
class AcDbPolygonMeshVertex;

namespace standin {
// Stand-in only (not in the host SDK): marks a vertex as the host's fitting
// marks the vertices it adds (a spline frame's control vertex, a vertex made
// by fitting), for a file reader that keeps what the file says. The vertex
// must be open for write (else eNotOpenForWrite).
Acad::ErrorStatus SetVertexType(AcDb2dVertex* vertex, AcDb::Vertex2dType type);
Acad::ErrorStatus SetVertexType(AcDb3dPolylineVertex* vertex, AcDb::Vertex3dType type);
Acad::ErrorStatus SetVertexType(AcDbPolygonMeshVertex* vertex, AcDb::Vertex3dType type);
}  // namespace standin

// A 3D face of four corners (a triangle repeats its third corner), each
// edge visible or not.
class AcDbFace : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFace);
  AcDbFace();  // all corners at the origin, edges visible
  // A triangle: the fourth corner is pt2.
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           bool e0vis = true, bool e1vis = true, bool e2vis = true, bool e3vis = true);
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
           const AcGePoint3d& pt3, bool e0vis = true, bool e1vis = true, bool e2vis = true,
           bool e3vis = true);
  ~AcDbFace();

  // Corner 0..3; eInvalidIndex for a larger index.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);
  // Edge i runs from corner i to corner i+1 (edge 3 back to corner 0).
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 index);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 index);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The four corners.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Moves the corners by any matrix that is finite, affine and not singular
  // (else eInvalidInput); the entity must be open for write (eNotOpenForWrite).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d corners_[4];
  Adesk::UInt8 invisible_;  // bit i set: edge i invisible
};

class AcDbLine : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLine);
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~AcDbLine();

  AcGePoint3d startPoint() const { return start_; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  AcGePoint3d endPoint() const { return end_; }
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  AcGeVector3d normal() const { return AcGeVector3d::kZAxis; }
  double thickness() const { return 0.0; }

  // Parameters run from 0 at the start to the length at the end.
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Start, midpoint, end.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Moves both ends; matrices as AcDbFace::transformBy.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d start_;
  AcGePoint3d end_;
};

// position(), setPosition(), getGeomExtents() and transformBy() come from
// standin::PositionedEntity.
class AcDbPoint : public standin::PositionedEntity<AcDbEntity> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPoint);
  AcDbPoint();
  explicit AcDbPoint(const AcGePoint3d& position);
  ~AcDbPoint();

  // The position.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
};

// Base of the sub-objects of polylines and meshes.
class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
  ~AcDbVertex();

 protected:
  AcDbVertex();
};

#if __cplusplus >= 201103L
extern template class standin::PositionedEntity<AcDbVertex>;
#endif

// position(), setPosition(), getGeomExtents() and transformBy() as AcDbPoint.
class AcDbPolyFaceMeshVertex : public standin::PositionedEntity<AcDbVertex> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
  AcDbPolyFaceMeshVertex();
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
  ~AcDbPolyFaceMeshVertex();
};

// A face of a polyface mesh: four vertex numbers (1-based, in the order the
// vertices were appended). A negative number names the vertex |n| and makes
// the edge that starts there invisible; 0 in the fourth place makes a
// triangle.
class AcDbFaceRecord : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
  AcDbFaceRecord();
  AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
  ~AcDbFaceRecord();

  // faceIndex 0..3; eInvalidIndex for a larger one.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vtxIndex) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex);
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIndex);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIndex);

 private:
  Adesk::Int16 vertices_[4];
};

// A polyface mesh: at most 32,767 vertices and 32,767 face records. Append
// all vertices first, then the face records.
class AcDbPolyFaceMesh : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  AcDbPolyFaceMesh();
  ~AcDbPolyFaceMesh();

  // The mesh must be open for write. eNullObjectPointer, eAlreadyInDb
  // (vertex in a database or owned), eVertexAfterFace (a face record was
  // appended already), eInvalidMeshVertexIndex (the 32,768th vertex). A
  // refused vertex stays its caller's, who deletes it.
  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* pVertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbPolyFaceMeshVertex* pVertex);
  // eInvalidFaceVertexIndex for the 32,768th face record and for a record
  // whose numbers do not name appended vertices (|n| > numVertices(), or 0
  // in one of the first three places). Otherwise as appendVertex.
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* pFaceRec);
  Acad::ErrorStatus appendFaceRecord(AcDbObjectId& objId, AcDbFaceRecord* pFaceRec);
  Adesk::Int16 numVertices() const { return numVertices_; }
  Adesk::Int16 numFaces() const { return numFaces_; }
  // Vertices, then face records; the caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;

  // The box of the live vertices.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Moves every vertex (face records stay); matrices as
  // AcDbFace::transformBy.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  std::vector<AcDbObject*>* subObjectList() { return &subObjects_; }

 private:
  std::vector<AcDbObject*> subObjects_;
  Adesk::Int16 numVertices_;
  Adesk::Int16 numFaces_;
};

// position(), setPosition(), getGeomExtents() and transformBy() as AcDbPoint.
class AcDb3dPolylineVertex : public standin::PositionedEntity<AcDbVertex> {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  AcDb3dPolylineVertex();
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
  ~AcDb3dPolylineVertex();

  // Simple, or of a spline-fit polyline: a control vertex of its frame
  // (not on the curve) or a fit vertex (on it).
  AcDb::Vertex3dType vertexType() const { return type_; }

 private:
  friend Acad::ErrorStatus standin::SetVertexType(AcDb3dPolylineVertex*, AcDb::Vertex3dType);
  AcDb::Vertex3dType type_;
};

// A 3D polyline of straight segments. Parameters: vertex i (counting the
// live vertices from 0) is at parameter i; a closed polyline ends at
// parameter n back at its first vertex. A spline-fit polyline (quadratic or
// cubic) also holds its frame's control vertices, which the curve queries
// and extents pass over: the curve runs through its fit vertices. The stand-in fits nothing itself:
// the vertices are as given.
class AcDb3dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline();
  // Vertices made from the points (k3dSimplePoly only; other types are
  // taken as simple).
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);
  ~AcDb3dPolyline();

  // The polyline must be open for write. eNullObjectPointer, eAlreadyInDb.
  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* pVertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDb3dPolylineVertex* pVertex);
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(bool closed) { return closed ? makeClosed() : makeOpen(); }
  AcDb::Poly3dType polyType() const { return type_; }
  // Sets the type alone (the vertices stay as they are); eInvalidInput for
  // a value that is not a Poly3dType.
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);

  bool isClosed() const { return closed_; }
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;

  // The box of the live vertices.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Moves every vertex; matrices as AcDbFace::transformBy.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  std::vector<AcDbObject*>* subObjectList() { return &subObjects_; }

 private:
  // Positions of the live vertices, closing vertex repeated when closed.
  void path(std::vector<AcGePoint3d>& points) const;
  std::vector<AcDbObject*> subObjects_;
  bool closed_;
  AcDb::Poly3dType type_;
};

// A circle about its centre in the plane of its normal. Parameters are
// angles from the x axis of the circle's own coordinate system (the host's
// arbitrary-axis rule applied to the normal), counter-clockwise about the
// normal: 0 to 2 pi, the distance at a parameter is radius times it.
class AcDbCircle : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle();  // centre at the origin, radius 0, normal (0, 0, 1)
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~AcDbCircle();

  AcGePoint3d center() const { return center_; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return radius_; }
  // eInvalidInput for a radius that is not positive and finite.
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const { return normal_; }
  // Stored as a unit vector; eInvalidInput for a zero or non-finite one.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return 0.0; }

  bool isClosed() const { return true; }
  bool isPeriodic() const { return true; }
  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;

  // The box of the circle itself.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The centre and the points at parameters 0, pi/2, pi and 3 pi/2.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Centre, radius and normal. A matrix that does not scale the circle's
  // plane uniformly gives eCannotScaleNonUniformly; a mirror within the
  // plane keeps the normal. Otherwise as AcDbFace::transformBy; a refused
  // matrix changes nothing.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d center_;
  double radius_;
  AcGeVector3d normal_;
};

// A circular arc: centre, radius, normal and two angles, measured as a
// circle's parameters (from the arbitrary-axis x axis, counter-clockwise
// about the normal) and kept in 0 to 2 pi. The arc runs counter-clockwise
// from the start angle to the end angle; its parameters run from the start
// angle to the end angle, plus 2 pi when that is not larger.
class AcDbArc : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc();  // centre at the origin, radius 0, normal (0, 0, 1), angles 0
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~AcDbArc();

  AcGePoint3d center() const { return center_; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return radius_; }
  // eInvalidInput for a radius that is not positive and finite.
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const { return normal_; }
  // Stored as a unit vector; eInvalidInput for a zero or non-finite one.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double startAngle() const { return startAngle_; }
  // Any finite angle, stored reduced to 0..2 pi; eInvalidInput otherwise.
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return endAngle_; }
  Acad::ErrorStatus setEndAngle(double angle);
  double thickness() const { return 0.0; }

  Acad::ErrorStatus getStartParam(double& param) const;
  Acad::ErrorStatus getEndParam(double& param) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const;

  // The box of the arc itself (its ends and the extreme points it passes).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The centre, start, middle and end.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // As AcDbCircle::transformBy; under a mirror the angles are swapped so
  // that the arc still runs counter-clockwise about its normal.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  double sweep() const;  // end parameter minus start parameter, in (0, 2 pi]

  AcGePoint3d center_;
  double radius_;
  AcGeVector3d normal_;
  double startAngle_;
  double endAngle_;
};

// A vertex of a 2D polyline: its position in the polyline's plane (x, y;
// z is the polyline's elevation), the bulge of the segment that starts
// there and its widths.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex();
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0, double tangent = 0.0);
  ~AcDb2dVertex();

  // A plain vertex, or of a fitted polyline: a spline frame's control
  // vertex (not on the curve), a spline-fit or curve-fit vertex (on it).
  AcDb::Vertex2dType vertexType() const { return type_; }
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double bulge() const { return bulge_; }
  Acad::ErrorStatus setBulge(double bulge);
  double startWidth() const { return startWidth_; }
  double endWidth() const { return endWidth_; }
  Acad::ErrorStatus setStartWidth(double width);
  Acad::ErrorStatus setEndWidth(double width);

 private:
  friend class AcDb2dPolyline;  // moves its vertices with itself
  friend Acad::ErrorStatus standin::SetVertexType(AcDb2dVertex*, AcDb::Vertex2dType);
  AcDb::Vertex2dType type_;
  AcGePoint3d position_;
  double bulge_;
  double startWidth_;
  double endWidth_;
};

// A 2D polyline: vertices in the plane of its normal at its elevation,
// with bulges, as the lightweight polyline (dbpl.h) but each vertex a
// sub-object. Parameters as the lightweight polyline's, over the live
// vertices. A spline-fit polyline (quadratic or cubic) also holds its
// frame's control vertices, which the curve queries and extents pass over;
// a curve-fit one holds the vertices fitting added. The stand-in fits
// nothing itself: the vertices are as given.
class AcDb2dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline();
  // Vertices made from the points (x and y; z is replaced by the elevation)
  // with the bulges when given (missing ones are 0) and the default widths.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                 bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                 const AcGeDoubleArray* bulges = NULL);
  ~AcDb2dPolyline();

  // The polyline must be open for write. eNullObjectPointer, eAlreadyInDb.
  Acad::ErrorStatus appendVertex(AcDb2dVertex* pVertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDb2dVertex* pVertex);
  AcDbObjectIterator* vertexIterator() const;
  AcDb::Poly2dType polyType() const { return type_; }
  // Sets the type alone (the vertices stay as they are); eInvalidInput for
  // a value that is not a Poly2dType.
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  double elevation() const { return elevation_; }
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double defaultStartWidth() const { return defStartWidth_; }
  double defaultEndWidth() const { return defEndWidth_; }
  Acad::ErrorStatus setDefaultStartWidth(double width);
  Acad::ErrorStatus setDefaultEndWidth(double width);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  // The vertex position in world coordinates.
  Acad::ErrorStatus vertexPosition(const AcDb2dVertex& vertex, AcGePoint3d& point) const;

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
  // Vertices, normal, elevation, widths and bulges. A matrix that does not
  // scale the plane uniformly gives eCannotScaleNonUniformly when a vertex
  // has a bulge or a width (a straight, thin polyline takes any matrix). A
  // mirror within the plane keeps the normal and negates the bulges.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  std::vector<AcDbObject*>* subObjectList() { return &subObjects_; }

 private:
  std::vector<AcDbObject*> subObjects_;
  AcGeVector3d normal_;
  double elevation_;
  double defStartWidth_;
  double defEndWidth_;
  bool closed_;
  AcDb::Poly2dType type_;
};

// A 2D solid: four corners in world coordinates (a triangle repeats its
// third corner), filled; corners 2 and 3 are the far edge in the order
// 0, 1, 3, 2 around the outline.
class AcDbSolid : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSolid);
  AcDbSolid();  // all corners at the origin
  // A triangle: the fourth corner is pt2.
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
            const AcGePoint3d& pt3);
  ~AcDbSolid();

  // Corner 0..3; eInvalidIndex for a larger index.
  Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double thickness);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The four corners.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Corners, normal and thickness; matrices as AcDbFace::transformBy.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcGePoint3d corners_[4];
  AcGeVector3d normal_;
  double thickness_;
};

// A vertex of a polygon mesh. position(), setPosition(), getGeomExtents()
// and transformBy() as AcDbPoint.
class AcDbPolygonMeshVertex : public standin::PositionedEntity<AcDbVertex> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
  AcDbPolygonMeshVertex();
  explicit AcDbPolygonMeshVertex(const AcGePoint3d& position);
  ~AcDbPolygonMeshVertex();

  // Simple, or of a surface-fit mesh: a control vertex of its frame (the
  // M x N grid) or a fit vertex (of the surface grid).
  AcDb::Vertex3dType vertexType() const { return type_; }

 private:
  friend Acad::ErrorStatus standin::SetVertexType(AcDbPolygonMeshVertex*, AcDb::Vertex3dType);
  AcDb::Vertex3dType type_;
};

// A polygon mesh: a grid of M rows of N vertices, appended row by row
// (vertex m*N + n is row m, column n), each direction open or closed. As on
// the host, the sizes are not checked against the vertices appended. A
// surface-fit mesh (quadratic, cubic or Bezier) is drawn on its surface
// grid: M and N densities of fit vertices, held after the M x N control
// vertices of its frame. The stand-in fits nothing itself: the vertices are
// as given.
class AcDbPolygonMesh : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);
  AcDbPolygonMesh();
  // The vertices are appended in order; sizes of 0 or below are taken as 0.
  AcDbPolygonMesh(AcDb::PolyMeshType pType, Adesk::Int16 mSize, Adesk::Int16 nSize,
                  const AcGePoint3dArray& vertices, Adesk::Boolean mClose = true,
                  Adesk::Boolean nClose = true);
  ~AcDbPolygonMesh();

  AcDb::PolyMeshType polyMeshType() const { return type_; }
  Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);
  Adesk::Int16 mSize() const { return mSize_; }
  Adesk::Int16 nSize() const { return nSize_; }
  // eInvalidInput for a size below 0.
  Acad::ErrorStatus setMSize(Adesk::Int16 size);
  Acad::ErrorStatus setNSize(Adesk::Int16 size);
  // The surface grid of a surface-fit mesh (0 until set); eInvalidInput for
  // a density below 0.
  Adesk::Int16 mSurfaceDensity() const { return mDensity_; }
  Adesk::Int16 nSurfaceDensity() const { return nDensity_; }
  Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density);
  Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density);
  Adesk::Boolean isMClosed() const { return mClosed_; }
  Adesk::Boolean isNClosed() const { return nClosed_; }
  Acad::ErrorStatus makeMClosed();
  Acad::ErrorStatus makeMOpen();
  Acad::ErrorStatus makeNClosed();
  Acad::ErrorStatus makeNOpen();

  // The mesh must be open for write. eNullObjectPointer, eAlreadyInDb.
  Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* pVertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& objId, AcDbPolygonMeshVertex* pVertex);
  // The vertices row by row; the caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;

  // The box of the live vertices.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The live vertices in order.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Moves every vertex; matrices as AcDbFace::transformBy.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  std::vector<AcDbObject*>* subObjectList() { return &subObjects_; }

 private:
  std::vector<AcDbObject*> subObjects_;
  AcDb::PolyMeshType type_;
  Adesk::Int16 mSize_;
  Adesk::Int16 nSize_;
  bool mClosed_;
  bool nClosed_;
  Adesk::Int16 mDensity_;
  Adesk::Int16 nDensity_;
};

// A block reference (INSERT): the block table record it shows, placed at a
// position (world coordinates) in the plane of its normal, rotated about
// the normal and scaled along the block's axes.
class AcDbBlockReference : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec);
  ~AcDbBlockReference();

  AcDbObjectId blockTableRecord() const { return block_; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockTableRec);
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeScale3d scaleFactors() const { return scale_; }
  // eInvalidInput for a factor of 0 (or not finite).
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
  double rotation() const { return rotation_; }
  Acad::ErrorStatus setRotation(double rotation);
  AcGeVector3d normal() const { return normal_; }
  // Unitised; eInvalidInput for a zero vector.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // Block coordinates to world: the block's base point moves to the
  // origin, then scale, rotation about z, the plane of the normal and the
  // move to the position. The base point is read from the block table
  // record (the origin when it cannot be opened).
  AcGeMatrix3d blockTransform() const;

  // The box of the block's entities, in block coordinates, with its eight
  // corners placed (the position alone when the block holds none with
  // extents). The block's box is worked out once and kept until the block
  // changes; nested blocks of any depth cost no stack.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // The position.
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Position, scale factors, rotation and normal such that blockTransform()
  // becomes xform times the old one. Scaling along the block's axes makes
  // new scale factors; a matrix that would skew the block's axes gives
  // eCannotScaleNonUniformly, nothing changed.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  AcDbObjectId block_;
  AcGePoint3d position_;
  AcGeScale3d scale_;
  double rotation_;
  AcGeVector3d normal_;
};

// A line of text: its string, insertion point, height and rotation (about
// the normal, from the plane's x axis), and the name of its text style (the
// stand-in has no text style table: the name is kept as given).
class AcDbText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText();  // empty, at the origin, height 0, rotation 0, style "Standard"
  AcDbText(const AcGePoint3d& position, const ACHAR* text, double height = 0.0,
           double rotation = 0.0);
  ~AcDbText();

  // A new copy that the caller frees with acutDelString.
  ACHAR* textString() const;
  const ACHAR* textStringConst() const { return text_.c_str(); }
  // eInvalidInput for a null string.
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double height() const { return height_; }
  // eInvalidInput unless finite and not negative.
  Acad::ErrorStatus setHeight(double height);
  double rotation() const { return rotation_; }
  Acad::ErrorStatus setRotation(double rotation);
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // Stand-in only: the style's name.
  const ACHAR* textStyleName() const { return style_.c_str(); }
  Acad::ErrorStatus setTextStyleName(const ACHAR* name);

  // The insertion point (the stand-in does not measure glyphs);
  // eInvalidExtents for an empty string.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  // Position, normal, rotation and height. A matrix that does not scale the
  // text's plane uniformly gives eCannotScaleNonUniformly. The stand-in keeps
  // no mirror flags: a mirrored text keeps reading forwards along the image
  // of its baseline.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 private:
  std::basic_string<ACHAR> text_;
  std::basic_string<ACHAR> style_;
  AcGePoint3d position_;
  AcGeVector3d normal_;
  double height_;
  double rotation_;
};

#endif  // ARX_DBENTS_H_
