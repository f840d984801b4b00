// AcDbPolyFaceMesh with its sub-objects AcDbPolyFaceMeshVertex and
// AcDbFaceRecord: at most 32,767 vertices, then at most 32,767 face records.
#include <cstdlib>
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "standin/acdb.h"

// ------------------------------------------------------------------- vertex

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position)
    : PositionedEntity(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

// -------------------------------------------------------------- face record

ACRX_DXF_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDbFaceRecord::AcDbFaceRecord() : vertices_{0, 0, 0, 0} {}

// Each index is a one-based vertex number, and a negative one marks that corner's edge as
// invisible. appendFaceRecord refuses zero in the first three corners but lets a zero fourth
// corner through.
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2,
                               Adesk::Int16 vtx3)
    : vertices_{vtx0, vtx1, vtx2, vtx3} {}

AcDbFaceRecord::~AcDbFaceRecord() = default;

// faceIndex is the corner, 0 to 3. The index comes back with its sign, so an invisible edge reads
// back negative.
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

// An edge is visible when its stored index is zero or positive. For example, -3 gives false, while
// 3 and 0 give true.
Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 faceIndex,
                                                  Adesk::Boolean& visible) const {
  if (faceIndex > 3) return Acad::eInvalidIndex;
  visible = vertices_[faceIndex] >= 0;
  return Acad::eOk;
}

// A negative index turns positive, so -5 becomes 5. Zero and positive indices are left as they
// are.
Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 faceIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (faceIndex > 3) return Acad::eInvalidIndex;
  // -32768 has no positive twin; it names no vertex anyway.
  if (vertices_[faceIndex] < 0 && vertices_[faceIndex] != -32768)
    vertices_[faceIndex] = static_cast<Adesk::Int16>(-vertices_[faceIndex]);
  return Acad::eOk;
}

// A positive index is negated, so 5 becomes -5. A zero index has no negative form, so
// isEdgeVisibleAt keeps reporting that corner as visible.
Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 faceIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (faceIndex > 3) return Acad::eInvalidIndex;
  if (vertices_[faceIndex] > 0)
    vertices_[faceIndex] = static_cast<Adesk::Int16>(-vertices_[faceIndex]);
  return Acad::eOk;
}

// --------------------------------------------------------------------- mesh

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, 0, 0, 0, POLYLINE, AutoCAD)

namespace {
// 32,767 is the largest Int16, so every vertex number that can be appended fits in a face record's
// index.
constexpr int kPolyFaceLimit = 32767;  // vertices, and face records
}  // namespace

AcDbPolyFaceMesh::AcDbPolyFaceMesh() : numVertices_(0), numFaces_(0) {}

AcDbPolyFaceMesh::~AcDbPolyFaceMesh() {
  // A resident mesh leaves its (resident) sub-objects to the database.
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

// Drops the new vertex's object id; the two-argument form below applies every check.
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& objId,
                                                 AcDbPolyFaceMeshVertex* pVertex) {
  // Any status acdbStandinTakeFailure gives for this call comes back before any other check runs,
  // leaving the mesh unchanged.
  if (Acad::ErrorStatus es = acdbStandinTakeFailure(standin::AcDbCall::kAppendMeshVertex))
    return es;
  if (Acad::ErrorStatus es = checkNewSubObject(pVertex)) return es;
  // All vertices must come before the first face record. Once a face exists, no further vertex is
  // accepted.
  if (numFaces_ > 0) return Acad::eVertexAfterFace;
  // With 32,767 vertices already counted, the next append fails with eInvalidMeshVertexIndex.
  if (numVertices_ >= kPolyFaceLimit) return Acad::eInvalidMeshVertexIndex;
  if (Acad::ErrorStatus es = appendSubObject(objId, pVertex)) return es;
  // The count rises only after appendSubObject succeeds, so a failed append leaves it as it was.
  ++numVertices_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* pFaceRec) {
  AcDbObjectId id;
  return appendFaceRecord(id, pFaceRec);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& objId,
                                                     AcDbFaceRecord* pFaceRec) {
  if (Acad::ErrorStatus es = acdbStandinTakeFailure(standin::AcDbCall::kAppendFaceRecord))
    return es;
  if (Acad::ErrorStatus es = checkNewSubObject(pFaceRec)) return es;
  if (numFaces_ >= kPolyFaceLimit) return Acad::eInvalidFaceVertexIndex;
  // Each corner is checked by magnitude, so an invisible edge still has to name an existing
  // vertex. With 4 vertices, -4 passes, while 5 and -5 fail; 0 fails in corners 0 to 2 but passes
  // in corner 3. Widening to int before std::abs makes -32768 become 32768, which is larger than
  // any count, so it fails.
  for (Adesk::UInt16 k = 0; k < 4; ++k) {
    Adesk::Int16 n = 0;
    // The status is ignored because k only runs from 0 to 3, which getVertexAt always accepts.
    pFaceRec->getVertexAt(k, n);
    int number = std::abs(static_cast<int>(n));
    if ((number == 0 && k < 3) || number > numVertices_) return Acad::eInvalidFaceVertexIndex;
  }
  if (Acad::ErrorStatus es = appendSubObject(objId, pFaceRec)) return es;
  ++numFaces_;
  return Acad::eOk;
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const { return newSubObjectIterator(); }

// Only non-erased vertices give points; face records are passed over because the cast gives null
// for them. With no vertex at all, ExtentsOf returns eInvalidExtents and extents is left
// unchanged.
Acad::ErrorStatus AcDbPolyFaceMesh::getGeomExtents(AcDbExtents& extents) const {
  std::vector<AcGePoint3d> points;
  for (const AcDbObject* child : subObjects_)
    if (!child->isErased())
      if (const AcDbPolyFaceMeshVertex* v = AcDbPolyFaceMeshVertex::cast(child))
        points.push_back(v->position());
  return acdb_entities::ExtentsOf(points, extents);
}

// There is no similarity check, so any matrix that passes CheckTransform is handed to
// TransformVertices.
Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  acdb_entities::TransformVertices(this, xform);
  return Acad::eOk;
}
