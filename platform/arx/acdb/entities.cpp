// Entities: curves, 3D face, line, point, polyface mesh and 3D polyline with
// their sub-objects; and the registration of every class of the library.
#include <cmath>
#include <cstdlib>

#include "acdb_internal.h"

// ---------------------------------------------------------------- AcDbCurve

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

// The base curve answers every geometry query with eNotYetImplemented. AcDbLine and AcDb3dPolyline
// define all eight queries with their own geometry.
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return Acad::eNotYetImplemented; }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const {
  return Acad::eNotYetImplemented;
}
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotYetImplemented;
}

namespace {

// Polyline geometry shared by lines and 3D polylines: parameter i lies at
// points[i]; segment i runs from points[i] to points[i + 1].
struct Path {
  // Holds the caller's vector by reference, so a Path is a short view over a local vector and must
  // not outlive it.
  const std::vector<AcGePoint3d>& pts;

  // For n points the parameter runs from 0 to n-1, so 4 points give an end parameter of 3. An
  // empty path gives 0, but pointAt and distAt refuse it before using this.
  double endParam() const { return pts.empty() ? 0.0 : static_cast<double>(pts.size() - 1); }

  // Accepts a parameter up to the equal-point tolerance outside [0, endParam] and rejects NaN and
  // infinities. Callers then clamp any slight overshoot.
  bool paramInRange(double param) const {
    double tol = AcGeContext::gTol.equalPoint();
    return std::isfinite(param) && param >= -tol && param <= endParam() + tol;
  }

  Acad::ErrorStatus pointAt(double param, AcGePoint3d& point) const {
    if (pts.empty()) return Acad::eDegenerateGeometry;
    if (!paramInRange(param)) return Acad::eInvalidInput;
    // A single point, or any parameter at or below zero including small negatives, maps to the
    // first point.
    if (pts.size() == 1 || param <= 0.0) {
      point = pts.front();
      return Acad::eOk;
    }
    // The segment is floor(param), clamped to the last one, so param == endParam lands at t=1 of
    // the last segment. With 3 points and param 2.0, floor gives 2, which clamps to 1, and t=1
    // yields pts[2].
    size_t seg = static_cast<size_t>(std::floor(param));
    if (seg >= pts.size() - 1) seg = pts.size() - 2;
    double t = param - static_cast<double>(seg);
    // t passes 1 only when param overshoots the end by up to the tolerance, and the clamp stops
    // the point running past the end.
    if (t > 1.0) t = 1.0;
    point = pts[seg] + (pts[seg + 1] - pts[seg]) * t;
    return Acad::eOk;
  }

  // Adds whole segment lengths below param, plus the covered fraction of the segment param falls
  // in. For points (0,0,0), (3,0,0), (3,4,0) and param 1.5, the result is 3 + 4*0.5 = 5.
  Acad::ErrorStatus distAt(double param, double& dist) const {
    if (pts.empty()) return Acad::eDegenerateGeometry;
    if (!paramInRange(param)) return Acad::eInvalidInput;
    double d = 0.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      double len = pts[i].distanceTo(pts[i + 1]);
      double t = param - static_cast<double>(i);
      // The sum stops at the first segment starting at or past param, so a slightly negative param
      // gives distance 0.
      if (t <= 0.0) break;
      d += len * (t < 1.0 ? t : 1.0);
    }
    dist = d;
    return Acad::eOk;
  }

  // Projects the point onto each segment in turn, clamped to its ends, and returns i + t for the
  // first segment within tolerance. (1,0,0) on (0,0,0)-(2,0,0) gives 0.5. A point at a shared
  // vertex matches the earlier segment at t=1.
  Acad::ErrorStatus paramAt(const AcGePoint3d& point, double& param) const {
    if (pts.empty()) return Acad::eDegenerateGeometry;
    double tol = AcGeContext::gTol.equalPoint();
    if (pts.size() == 1) {
      if (!point.isEqualTo(pts[0])) return Acad::ePointNotOnEntity;
      param = 0.0;
      return Acad::eOk;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      AcGeVector3d d = pts[i + 1] - pts[i];
      double len2 = d.lengthSqrd();
      // A zero-length segment gets t=0, so only its start point can match it.
      double t = len2 > 0.0 ? (point - pts[i]).dotProduct(d) / len2 : 0.0;
      if (t < 0.0) t = 0.0;
      if (t > 1.0) t = 1.0;
      if ((pts[i] + d * t).distanceTo(point) <= tol) {
        param = static_cast<double>(i) + t;
        return Acad::eOk;
      }
    }
    return Acad::ePointNotOnEntity;
  }
};

}  // namespace

// ----------------------------------------------------------------- AcDbFace

ACRX_DXF_DEFINE_MEMBERS(AcDbFace, AcDbEntity, 0, 0, 0, 3DFACE, AutoCAD)

AcDbFace::AcDbFace() = default;

// The three-point form repeats pt2 as the fourth corner.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis) {}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3, bool e0vis, bool e1vis, bool e2vis, bool e3vis)
    : corners_{pt0, pt1, pt2, pt3} {
  // invisible_ keeps one bit per edge, with bit i set when edge i is hidden. For example, only
  // e1vis false gives 2, and all four false give 15.
  invisible_ = static_cast<Adesk::UInt8>((e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) |
                                         (e3vis ? 0 : 8));
}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  // The index is unsigned, so rejecting values above 3 covers every bad index.
  if (index > 3) return Acad::eInvalidIndex;
  point = corners_[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  // The write check comes before the index check, so a face open only for read reports that first,
  // even for a bad index.
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  corners_[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const {
  if (index > 3) return Acad::eInvalidIndex;
  // An edge is visible when its bit is clear, so index 2 tests mask 4.
  visible = (invisible_ & (1u << index)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  invisible_ = static_cast<Adesk::UInt8>(invisible_ & ~(1u << index));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (index > 3) return Acad::eInvalidIndex;
  invisible_ = static_cast<Adesk::UInt8>(invisible_ | (1u << index));
  return Acad::eOk;
}

// ----------------------------------------------------------------- AcDbLine

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, 0, 0, 0, LINE, AutoCAD)

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  start_ = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  end_ = point;
  return Acad::eOk;
}

// A line's parameter is the distance from its start: the path is scaled so
// that parameter = length along the line.
Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
  // The end parameter equals the line's length, so (0,0,0) to (3,4,0) gives 5.
  param = start_.distanceTo(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = start_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = end_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const {
  double len = start_.distanceTo(end_);
  double tol = AcGeContext::gTol.equalPoint();
  // Only finite parameters within [0, length], widened by the tolerance, are accepted.
  if (!std::isfinite(param) || param < -tol || param > len + tol) return Acad::eInvalidInput;
  point = len > 0.0 ? start_ + (end_ - start_) * (param / len) : start_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  // Reuses Path over the two end points to find a fraction t in [0,1], then scales it by the
  // length into a distance parameter. The midpoint of a 5-long line gives 2.5.
  std::vector<AcGePoint3d> pts{start_, end_};
  double t = 0.0;
  if (Acad::ErrorStatus es = Path{pts}.paramAt(point, t)) return es;
  param = t * start_.distanceTo(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const {
  AcGePoint3d p;
  if (Acad::ErrorStatus es = getPointAtParam(param, p)) return es;
  // The parameter is already a distance, so it is returned as is once getPointAtParam has checked
  // its range. A small in-tolerance negative is reported as 0.
  dist = param < 0.0 ? 0.0 : param;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  // For a line, parameter and distance coincide, so the parameter query answers both.
  return getParamAtPoint(point, dist);
}

// ---------------------------------------------------------------- AcDbPoint

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, 0, 0, 0, POINT, AutoCAD)

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : position_(position) {}
AcDbPoint::~AcDbPoint() = default;

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

// ----------------------------------------------------------------- vertices

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : position_(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

ACRX_DXF_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDbFaceRecord::AcDbFaceRecord() = default;

// Entries are 1-based mesh vertex numbers whose sign carries edge visibility. appendFaceRecord
// lets only the fourth entry be zero.
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2,
                               Adesk::Int16 vtx3)
    : vertices_{vtx0, vtx1, vtx2, vtx3} {}

AcDbFaceRecord::~AcDbFaceRecord() = default;

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIndex,
                                              Adesk::Int16& vtxIndex) const {
  if (faceIndex > 3) return Acad::eInvalidIndex;
  vtxIndex = vertices_[faceIndex];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (faceIndex > 3) return Acad::eInvalidIndex;
  vertices_[faceIndex] = vtxIndex;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 faceIndex,
                                                  Adesk::Boolean& visible) const {
  if (faceIndex > 3) return Acad::eInvalidIndex;
  // An edge is visible when its entry is not negative, so zero counts as visible.
  visible = vertices_[faceIndex] >= 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 faceIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (faceIndex > 3) return Acad::eInvalidIndex;
  // -32768 has no positive twin; it names no vertex anyway.
  if (vertices_[faceIndex] < 0 && vertices_[faceIndex] != -32768)
    vertices_[faceIndex] = static_cast<Adesk::Int16>(-vertices_[faceIndex]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 faceIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (faceIndex > 3) return Acad::eInvalidIndex;
  // Only positive entries are negated. Zero cannot be marked hidden, and an entry that is already
  // negative stays as it is.
  if (vertices_[faceIndex] > 0)
    vertices_[faceIndex] = static_cast<Adesk::Int16>(-vertices_[faceIndex]);
  return Acad::eOk;
}

// --------------------------------------------------------- AcDbPolyFaceMesh

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, 0, 0, 0, POLYLINE, AutoCAD)

namespace {
constexpr int kPolyFaceLimit = 32767;  // vertices, and face records
}  // namespace

AcDbPolyFaceMesh::AcDbPolyFaceMesh() = default;

// subObjects_ holds the vertices and face records in append order. A mesh that never joined a
// database (null id) deletes them all with itself.
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() {
  // A resident mesh leaves its (resident) sub-objects to the database.
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

// Forwards to the id-returning overload and discards the id.
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& objId,
                                                 AcDbPolyFaceMeshVertex* pVertex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (pVertex == nullptr) return Acad::eNullObjectPointer;
  // Refuses a vertex that already has an id or an owner, so one vertex cannot be appended twice or
  // belong to two parents.
  if (!pVertex->objectId().isNull() || AcDbImpl::owner(pVertex) != nullptr)
    return Acad::eAlreadyInDb;
  // Vertices must all come before any face record, because face records are checked against the
  // vertex count so far.
  if (numFaces_ > 0) return Acad::eVertexAfterFace;
  if (numVertices_ >= kPolyFaceLimit) return Acad::eInvalidMeshVertexIndex;
  // The count rises only after appendSubObject succeeds, so a failed append leaves numVertices_
  // unchanged.
  if (Acad::ErrorStatus es = appendSubObject(objId, pVertex)) return es;
  ++numVertices_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* pFaceRec) {
  AcDbObjectId id;
  return appendFaceRecord(id, pFaceRec);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& objId,
                                                     AcDbFaceRecord* pFaceRec) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (pFaceRec == nullptr) return Acad::eNullObjectPointer;
  if (!pFaceRec->objectId().isNull() || AcDbImpl::owner(pFaceRec) != nullptr)
    return Acad::eAlreadyInDb;
  if (numFaces_ >= kPolyFaceLimit) return Acad::eInvalidFaceVertexIndex;
  // Checks all four entries by magnitude, ignoring the visibility sign. The first three must be
  // from 1 to numVertices_, and the fourth may also be 0. With 3 vertices, (1,-2,3,0) passes and
  // (1,2,4,0) fails.
  for (Adesk::UInt16 k = 0; k < 4; ++k) {
    Adesk::Int16 n = 0;
    // k never exceeds 3 here, so getVertexAt's status is not checked.
    pFaceRec->getVertexAt(k, n);
    int number = std::abs(static_cast<int>(n));
    if ((number == 0 && k < 3) || number > numVertices_) return Acad::eInvalidFaceVertexIndex;
  }
  if (Acad::ErrorStatus es = appendSubObject(objId, pFaceRec)) return es;
  ++numFaces_;
  return Acad::eOk;
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const { return newSubObjectIterator(); }

// ------------------------------------------------------------- 3D polylines

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : position_(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  position_ = position;
  return Acad::eOk;
}

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, AutoCAD)

AcDb3dPolyline::AcDb3dPolyline() = default;

// The type argument is unused. Each point becomes a vertex that is appended and then closed, which
// its parent allows.
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType, const AcGePoint3dArray& vertices, bool closed)
    : closed_(closed) {
  for (int i = 0; i < vertices.length(); ++i) {
    auto* v = new AcDb3dPolylineVertex(vertices[i]);
    appendVertex(v);
    v->close();
  }
}

// As with the mesh, only a polyline that never joined a database deletes its vertices.
AcDb3dPolyline::~AcDb3dPolyline() {
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& objId, AcDb3dPolylineVertex* pVertex) {
  return appendSubObject(objId, pVertex);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const { return newSubObjectIterator(); }

Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = false;
  return Acad::eOk;
}

// Builds the point list from unerased vertices in append order, so erased vertices drop out of
// every geometry query. A closed polyline repeats its first point to add the closing segment, so a
// closed square of 4 vertices gives 5 points and an end parameter of 4.
void AcDb3dPolyline::path(std::vector<AcGePoint3d>& points) const {
  points.clear();
  for (const AcDbObject* child : subObjects_)
    if (!child->isErased())
      points.push_back(static_cast<const AcDb3dPolylineVertex*>(child)->position());
  // The repeat needs more than one point, so a closed one-vertex polyline stays a single point.
  if (closed_ && points.size() > 1) points.push_back(points.front());
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

// Each query rebuilds the path from the current vertices, so there is no stored geometry to keep
// in step.
Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  // With no unerased vertices there is no end parameter, so the call fails with
  // eDegenerateGeometry.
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

// Finds the parameter first, then measures along the path. On (0,0,0), (3,0,0), (3,4,0), the point
// (3,2,0) misses segment 0 by 2, matches segment 1 at t=0.5 for param 1.5, and yields 3 + 2 = 5.
Acad::ErrorStatus AcDb3dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  std::vector<AcGePoint3d> pts;
  path(pts);
  Path p{pts};
  double param = 0.0;
  if (Acad::ErrorStatus es = p.paramAt(point, param)) return es;
  return p.distAt(param, dist);
}

// ------------------------------------------------------------- registration

namespace {
// Registers every class of the library at load, so that classes can be
// found by name (and derived from by name) before first use.
struct RegisterClasses {
  // Calls each class's desc() once during this file's static initialisation, so these classes are
  // registered before later name lookups. Each parent appears before the classes derived from it.
  RegisterClasses() {
    AcRxObject::desc();
    AcRxClass::desc();
    AcDbObject::desc();
    AcDbEntity::desc();
    AcDbCurve::desc();
    AcDbFace::desc();
    AcDbLine::desc();
    AcDbPoint::desc();
    AcDbVertex::desc();
    AcDbPolyFaceMeshVertex::desc();
    AcDbFaceRecord::desc();
    AcDbPolyFaceMesh::desc();
    AcDb3dPolylineVertex::desc();
    AcDb3dPolyline::desc();
    AcDbSymbolTable::desc();
    AcDbSymbolTableRecord::desc();
    AcDbBlockTable::desc();
    AcDbBlockTableRecord::desc();
    AcDbLayerTable::desc();
    AcDbLayerTableRecord::desc();
    AcDbLinetypeTable::desc();
    AcDbLinetypeTableRecord::desc();
    AcDbObjectIterator::desc();
    AcDbSymbolTableIterator::desc();
    AcDbBlockTableIterator::desc();
    AcDbLayerTableIterator::desc();
    AcDbLinetypeTableIterator::desc();
    AcDbBlockTableRecordIterator::desc();
    AcDbDatabase::desc();
    AcDbHostApplicationServices::desc();
  }
} g_registerClasses;
}  // namespace
