// AcDbPolygonMesh with its sub-objects AcDbPolygonMeshVertex: a grid of M
// rows of N vertices, appended row by row, open or closed in each
// direction.
#include <vector>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"

// ------------------------------------------------------------------- vertex

ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex, 0, 0, 0, VERTEX, AutoCAD)

AcDbPolygonMeshVertex::AcDbPolygonMeshVertex() : type_(AcDb::k3dSimpleVertex) {}
AcDbPolygonMeshVertex::AcDbPolygonMeshVertex(const AcGePoint3d& position)
    : PositionedEntity(position), type_(AcDb::k3dSimpleVertex) {}

// Checks that the vertex itself, not its mesh, is open for write. The type is then stored without
// checking its value.
Acad::ErrorStatus standin::SetVertexType(AcDbPolygonMeshVertex* vertex, AcDb::Vertex3dType type) {
  if (Acad::ErrorStatus es = vertex->checkWriteEnabled()) return es;
  vertex->type_ = type;
  return Acad::eOk;
}
AcDbPolygonMeshVertex::~AcDbPolygonMeshVertex() = default;

// --------------------------------------------------------------------- mesh

ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, 0, 0, 0, POLYLINE, AutoCAD)

AcDbPolygonMesh::AcDbPolygonMesh()
    : type_(AcDb::kSimpleMesh),
      mSize_(0),
      nSize_(0),
      mClosed_(false),
      nClosed_(false),
      mDensity_(0),
      nDensity_(0) {}

// A negative size is stored as 0. The number of points is not compared with mSize times nSize, so
// sizes and vertices are set independently.
AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType pType, Adesk::Int16 mSize, Adesk::Int16 nSize,
                                 const AcGePoint3dArray& vertices, Adesk::Boolean mClose,
                                 Adesk::Boolean nClose)
    : type_(pType),
      mSize_(mSize > 0 ? mSize : Adesk::Int16{0}),
      nSize_(nSize > 0 ? nSize : Adesk::Int16{0}),
      mClosed_(mClose),
      nClosed_(nClose),
      mDensity_(0),
      nDensity_(0) {
  // Points become vertices in array order, so the caller must lay them out row by row.
  for (int i = 0; i < vertices.length(); ++i) {
    auto* v = new AcDbPolygonMeshVertex(vertices[i]);
    if (appendVertex(v) != Acad::eOk) delete v;  // left to the mesh when appended
  }
}

AcDbPolygonMesh::~AcDbPolygonMesh() {
  // A resident mesh leaves its (resident) sub-objects to the database.
  if (objectId().isNull())
    for (AcDbObject* child : subObjects_) delete child;
}

// Only the four listed types are accepted. Any other value returns eInvalidInput and leaves type_
// unchanged.
Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (type != AcDb::kSimpleMesh && type != AcDb::kQuadSurfaceMesh &&
      type != AcDb::kCubicSurfaceMesh && type != AcDb::kBezierSurfaceMesh)
    return Acad::eInvalidInput;
  type_ = type;
  return Acad::eOk;
}

// Zero is accepted and a negative size is refused. The vertices already appended are neither
// rearranged nor compared with the new size.
Acad::ErrorStatus AcDbPolygonMesh::setMSize(Adesk::Int16 size) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (size < 0) return Acad::eInvalidInput;
  mSize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSize(Adesk::Int16 size) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (size < 0) return Acad::eInvalidInput;
  nSize_ = size;
  return Acad::eOk;
}

// Densities follow the same rule as sizes: zero or more, with a negative value refused.
Acad::ErrorStatus AcDbPolygonMesh::setMSurfaceDensity(Adesk::Int16 density) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (density < 0) return Acad::eInvalidInput;
  mDensity_ = density;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSurfaceDensity(Adesk::Int16 density) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (density < 0) return Acad::eInvalidInput;
  nDensity_ = density;
  return Acad::eOk;
}

namespace {

// Tests isWriteEnabled directly and returns eNotOpenForWrite, instead of going through
// checkWriteEnabled as the setters above do.
Acad::ErrorStatus SetFlag(const AcDbPolygonMesh& mesh, bool& flag, bool value) {
  if (!mesh.isWriteEnabled()) return Acad::eNotOpenForWrite;
  flag = value;
  return Acad::eOk;
}

}  // namespace

// These four calls only set a flag; no vertex is added or removed.
Acad::ErrorStatus AcDbPolygonMesh::makeMClosed() { return SetFlag(*this, mClosed_, true); }
Acad::ErrorStatus AcDbPolygonMesh::makeMOpen() { return SetFlag(*this, mClosed_, false); }
Acad::ErrorStatus AcDbPolygonMesh::makeNClosed() { return SetFlag(*this, nClosed_, true); }
Acad::ErrorStatus AcDbPolygonMesh::makeNOpen() { return SetFlag(*this, nClosed_, false); }

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* pVertex) {
  AcDbObjectId id;
  return appendVertex(id, pVertex);
}

// Unlike the polyface mesh, there is no count limit or order check here. Any failure comes from
// appendSubObject.
Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbObjectId& objId,
                                                AcDbPolygonMeshVertex* pVertex) {
  return appendSubObject(objId, pVertex);
}

AcDbObjectIterator* AcDbPolygonMesh::vertexIterator() const { return newSubObjectIterator(); }

namespace {

// Relies on every child being an AcDbPolygonMeshVertex, the only type appendVertex takes. Erased
// vertices are skipped, and the rest keep the order of subObjects_.
std::vector<AcGePoint3d> LiveVertices(const std::vector<AcDbObject*>& children) {
  std::vector<AcGePoint3d> points;
  // Reserves room for every child, erased ones included, so reserve is an upper bound.
  points.reserve(children.size());
  for (const AcDbObject* child : children)
    if (!child->isErased()) points.push_back(AcDbPolygonMeshVertex::cast(child)->position());
  return points;
}

}  // namespace

// With no live vertex, ExtentsOf returns eInvalidExtents.
Acad::ErrorStatus AcDbPolygonMesh::getGeomExtents(AcDbExtents& extents) const {
  return acdb_entities::ExtentsOf(LiveVertices(subObjects_), extents);
}

// Gives one grip per live vertex, in the same order as LiveVertices. The index arrays are left
// untouched.
Acad::ErrorStatus AcDbPolygonMesh::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                 AcDbIntArray&) const {
  for (const AcGePoint3d& p : LiveVertices(subObjects_)) gripPoints.append(p);
  return Acad::eOk;
}

// Any matrix that passes CheckTransform goes to TransformVertices. Sizes, flags, densities and
// type are not changed.
Acad::ErrorStatus AcDbPolygonMesh::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  acdb_entities::TransformVertices(this, xform);
  return Acad::eOk;
}
