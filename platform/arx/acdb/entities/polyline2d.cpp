// AcDb2dPolyline with its sub-objects AcDb2dVertex: the line-and-arc path of
// bulge_path.h through the live vertices.
#include <memory>
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "bulge_path.h"

using acdb_entities::BulgePath;

namespace {

// The path through a 2D polyline's live vertices, with their x, y and bulge.
struct LivePath {
  // xyb is declared before path, so it is built first and xyb.data() is valid when path takes it.
  // Each vertex adds three doubles, so the count is xyb.size() / 3; for example, 12 doubles give 4
  // vertices.
  explicit LivePath(const AcDb2dPolyline& pl)
      : xyb(vertices(pl)),
        path(xyb.data(), 3, xyb.size() / 3, pl.isClosed(), pl.normal(), pl.elevation()) {}
  // Each vertex contributes its x, y and bulge. Its z is dropped because the path takes its
  // elevation and normal from the polyline. The static_cast assumes the iterator yields only
  // AcDb2dVertex objects.
  static std::vector<double> vertices(const AcDb2dPolyline& pl) {
    std::vector<double> xyb;
    std::unique_ptr<AcDbObjectIterator> it(pl.vertexIterator());
    for (; !it->done(); it->step()) {
      const auto* v = static_cast<const AcDb2dVertex*>(it->entity());
      // A spline frame's control vertices are not on the curve.
      if (v->vertexType() == AcDb::k2dSplineCtlVertex) continue;
      xyb.insert(xyb.end(), {v->position().x, v->position().y, v->bulge()});
    }
    return xyb;
  }
  LivePath(const LivePath&) = delete;  // path points into xyb
  LivePath& operator=(const LivePath&) = delete;
  std::vector<double> xyb;
  BulgePath path;
};

}  // namespace

// ------------------------------------------------------------------- vertex

ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDb2dVertex::AcDb2dVertex()
    : type_(AcDb::k2dVertex), bulge_(0.0), startWidth_(0.0), endWidth_(0.0) {}
// The unnamed last argument is accepted and ignored, and every new vertex starts as a plain
// k2dVertex.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth,
                           double endWidth, double)
    : type_(AcDb::k2dVertex),
      position_(position),
      bulge_(bulge),
      startWidth_(startWidth),
      endWidth_(endWidth) {}

// Checks the vertex's own write state, then stores the type without checking its value.
Acad::ErrorStatus standin::SetVertexType(AcDb2dVertex* vertex, AcDb::Vertex2dType type) {
  if (Acad::ErrorStatus es = vertex->checkWriteEnabled()) return es;
  vertex->type_ = type;
  return Acad::eOk;
}
AcDb2dVertex::~AcDb2dVertex() = default;

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  bulge_ = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  startWidth_ = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  endWidth_ = width;
  return Acad::eOk;
}

// ----------------------------------------------------------------- polyline

ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, AutoCAD)

AcDb2dPolyline::AcDb2dPolyline()
    : normal_(0.0, 0.0, 1.0),
      elevation_(0.0),
      defStartWidth_(0.0),
      defEndWidth_(0.0),
      closed_(false),
      type_(AcDb::k2dSimplePoly) {}

// The Poly2dType argument is ignored, so type_ starts as a simple polyline whatever is passed.
// Each point keeps its x and y but takes the given elevation as z. A missing or short bulges array
// leaves the remaining bulges at 0; for example, 3 points with 2 bulges give the third vertex
// bulge 0.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType, const AcGePoint3dArray& vertices, double elevation,
                               bool closed, double defStartWidth, double defEndWidth,
                               const AcGeDoubleArray* bulges)
    : normal_(0.0, 0.0, 1.0),
      elevation_(elevation),
      defStartWidth_(defStartWidth),
      defEndWidth_(defEndWidth),
      closed_(closed),
      type_(AcDb::k2dSimplePoly) {
  for (int i = 0; i < vertices.length(); ++i) {
    double bulge = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
    AcGePoint3d p(vertices[i].x, vertices[i].y, elevation);
    auto* v = new AcDb2dVertex(p, bulge, defStartWidth, defEndWidth);
    if (appendVertex(v) != Acad::eOk) delete v;  // left to the polyline when appended
  }
}

// Follows the same ownership rule as the meshes: only a polyline with no object id deletes its
// vertices.
AcDb2dPolyline::~AcDb2dPolyline() {
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& objId, AcDb2dVertex* pVertex) {
  return appendSubObject(objId, pVertex);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const { return newSubObjectIterator(); }

// Only the four listed types are accepted; any other value leaves type_ unchanged.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (type != AcDb::k2dSimplePoly && type != AcDb::k2dFitCurvePoly &&
      type != AcDb::k2dQuadSplinePoly && type != AcDb::k2dCubicSplinePoly)
    return Acad::eInvalidInput;
  type_ = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  elevation_ = elevation;
  return Acad::eOk;
}

// Stores the unit form of the normal. A zero or non-finite normal returns eInvalidInput and keeps
// the old one. The vertices are not moved.
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  defStartWidth_ = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  defEndWidth_ = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = false;
  return Acad::eOk;
}

// Reads only the vertex's x and y, taken in the polyline's plane, and maps them to world through
// normal_ and elevation_. The vertex's own z is ignored. Always returns eOk.
Acad::ErrorStatus AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex,
                                                 AcGePoint3d& point) const {
  AcGePoint3d p = vertex.position();
  point = acdb_entities::PlaneFrame(normal_, elevation_).toWorld(p.x, p.y);
  return Acad::eOk;
}

// Every query rebuilds LivePath from the current vertices, so one walk over the vertices happens
// per call. A polyline with no vertex, or with only spline control vertices, gives
// eDegenerateGeometry; otherwise the start parameter is 0.
Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  if (path.vertexCount() == 0) return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  if (path.vertexCount() == 0) return Acad::eDegenerateGeometry;
  param = path.endParam();
  return Acad::eOk;
}

// The start is the point at parameter 0 and the end is the point at endParam(); any error comes
// from BulgePath::pointAt.
Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.pointAt(0.0, point);
}

Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.pointAt(path.endParam(), point);
}

Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.pointAt(param, point);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.paramAt(point, param);
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.distAt(param, dist);
}

// Converts the point to a parameter, then the parameter to a distance. A point off the path stops
// at the first step and returns that status.
Acad::ErrorStatus AcDb2dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  double param = 0.0;
  if (Acad::ErrorStatus es = path.paramAt(point, param)) return es;
  return path.distAt(param, dist);
}

// Extents come from the path, so spline control vertices, which the path skips, do not widen the
// box.
Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& extents) const {
  LivePath live(*this);
  const BulgePath& path = live.path;
  return path.extents(extents);
}

// As AcDbPolyline::transformBy; the vertices are sub-objects, moved with the
// polyline whatever they are open for.
Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  // Vertices are gathered by kind without checking isErased, so erased vertices move too.
  std::vector<AcDb2dVertex*> vertices;
  for (AcDbObject* child : subObjects_)
    if (child->isKindOf(AcDb2dVertex::desc()))
      vertices.push_back(static_cast<AcDb2dVertex*>(child));
  // A non-conformal transform is checked before any vertex changes, so a refusal leaves the
  // polyline untouched. Straight, zero-width polylines pass.
  if (!plane.conformal()) {
    // Arcs and widths would need an ellipse and varying widths.
    if (defStartWidth_ != 0.0 || defEndWidth_ != 0.0) return Acad::eCannotScaleNonUniformly;
    for (const AcDb2dVertex* v : vertices)
      if (v->bulge_ != 0.0 || v->startWidth_ != 0.0 || v->endWidth_ != 0.0)
        return Acad::eCannotScaleNonUniformly;
  }
  // scale multiplies every width; for example, scaling by 2 turns a width of 0.5 into 1.0.
  const double scale = plane.scale();
  const double elevation = plane.elevation(elevation_);
  for (AcDb2dVertex* v : vertices) {
    // Each point is placed in the old plane at the old elevation, then mapped. It is stored with
    // the new plane's elevation as z.
    const AcGePoint3d p = plane.point(AcGePoint3d(v->position_.x, v->position_.y, elevation_));
    v->position_.set(p.x, p.y, elevation);
    // A mirroring transform reverses the direction each arc turns, so the bulge changes sign: 0.5
    // becomes -0.5.
    if (plane.mirrored()) v->bulge_ = -v->bulge_;
    v->startWidth_ *= scale;
    v->endWidth_ *= scale;
  }
  defStartWidth_ *= scale;
  defEndWidth_ *= scale;
  // elevation_ and normal_ are replaced only after the loop, because the loop reads the old
  // elevation_ for each vertex.
  elevation_ = elevation;
  normal_ = plane.normal();
  return Acad::eOk;
}
