// AcDb3dPolyline with its sub-objects AcDb3dPolylineVertex: straight
// segments through the live vertices, closed back to the first on request.
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "standin/acdb.h"

using acdb_entities::Path;

// ------------------------------------------------------------------- vertex

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDb3dPolylineVertex::AcDb3dPolylineVertex() : type_(AcDb::k3dSimpleVertex) {}
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position)
    : PositionedEntity(position), type_(AcDb::k3dSimpleVertex) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

// ----------------------------------------------------------------- polyline

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, AutoCAD)

Acad::ErrorStatus standin::SetVertexType(AcDb3dPolylineVertex* vertex, AcDb::Vertex3dType type) {
  // When the vertex is not open for write, that status is returned at once and the vertex keeps
  // its old type.
  if (Acad::ErrorStatus es = vertex->checkWriteEnabled()) return es;
  vertex->type_ = type;
  return Acad::eOk;
}

AcDb3dPolyline::AcDb3dPolyline() : closed_(false), type_(AcDb::k3dSimplePoly) {}

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType, const AcGePoint3dArray& vertices, bool closed)
    : closed_(closed), type_(AcDb::k3dSimplePoly) {
  for (int i = 0; i < vertices.length(); ++i) {
    auto* v = new AcDb3dPolylineVertex(vertices[i]);
    // If the append fails, the polyline has not taken the vertex, so it is deleted here. On
    // success the polyline owns it.
    if (appendVertex(v) != Acad::eOk) delete v;  // left to the polyline when appended
  }
}

AcDb3dPolyline::~AcDb3dPolyline() {
  // The polyline deletes its sub-objects itself only while it has no object id. Once an id is set,
  // they are not deleted here.
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* pVertex) {
  // The id given to the new vertex is discarded. Callers that need it use the two-argument
  // overload.
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& objId, AcDb3dPolylineVertex* pVertex) {
  // A failure reported for kAppendPolylineVertex is returned before the vertex is attached, so the
  // caller still owns it.
  if (Acad::ErrorStatus es = acdbStandinTakeFailure(standin::AcDbCall::kAppendPolylineVertex))
    return es;
  return appendSubObject(objId, pVertex);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const { return newSubObjectIterator(); }

// Only the flag changes. path() applies it by repeating the first point at the end.
Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Only the three listed types are accepted. The write check comes first, so a read-only polyline
  // reports its write error even for a bad type. An unlisted type leaves type_ unchanged.
  if (type != AcDb::k3dSimplePoly && type != AcDb::k3dQuadSplinePoly &&
      type != AcDb::k3dCubicSplinePoly)
    return Acad::eInvalidInput;
  type_ = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = false;
  return Acad::eOk;
}

// The point list is rebuilt from the current vertices on every call, and every curve query below
// goes through it. Erased vertices and control vertices are skipped.
void AcDb3dPolyline::path(std::vector<AcGePoint3d>& points) const {
  points.clear();
  // A spline frame's control vertices are not on the curve.
  for (const AcDbObject* child : subObjects_) {
    const auto* v = static_cast<const AcDb3dPolylineVertex*>(child);
    if (!child->isErased() && v->vertexType() != AcDb::k3dControlVertex)
      points.push_back(v->position());
  }
  // The closing point is added only when more than one point remains. Closed A, B, C gives A, B,
  // C, A; a closed polyline with one live vertex gives just A.
  if (closed_ && points.size() > 1) points.push_back(points.front());
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const {
  // The start parameter is 0 even with no vertices. The point and end-parameter queries below
  // report eDegenerateGeometry in that case.
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  if (pts.empty()) return Acad::eDegenerateGeometry;
  param = Path{pts}.endParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  if (pts.empty()) return Acad::eDegenerateGeometry;
  point = pts.front();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  if (pts.empty()) return Acad::eDegenerateGeometry;
  // On a closed path this equals the start point, because path() appended the first point again.
  point = pts.back();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  return Path{pts}.pointAt(param, point);
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  return Path{pts}.paramAt(point, param);
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  return Path{pts}.distAt(param, dist);
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  // One Path serves both steps, and a paramAt failure is returned before any distance is computed.
  Path p{pts};
  double param = 0.0;
  if (Acad::ErrorStatus es = p.paramAt(point, param)) return es;
  return p.distAt(param, dist);
}

Acad::ErrorStatus AcDb3dPolyline::getGeomExtents(AcDbExtents& extents) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  // The extents cover only the points path() keeps, so erased and control vertices do not widen
  // the box.
  return acdb_entities::ExtentsOf(pts, extents);
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // The matrix is checked before any vertex moves, so a rejected matrix leaves every vertex where
  // it was.
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  acdb_entities::TransformVertices(this, xform);
  return Acad::eOk;
}
