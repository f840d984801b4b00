// Entities: properties (layer, linetype, colour) and their statuses, 3D
// faces, lines, points, polyface meshes with their limits, 3D polylines,
// extents and grip points of every kind, and the test hooks that make
// appending fail.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_util.h"

namespace {

using Entities = DbTest;

// A new face in no database: colour ByLayer (index 256), a null layer id with an empty layer name,
// linetype "ByLayer" with a null id, and no block, owner or database.
TEST_F(Entities, NewEntityDefaults) {
  auto* face = new AcDbFace();
  EXPECT_TRUE(face->color().isByLayer());
  EXPECT_EQ(face->colorIndex(), 256);
  EXPECT_TRUE(face->layerId().isNull());
  EXPECT_EQ(take(face->layer()), L"");
  EXPECT_TRUE(face->linetypeId().isNull());
  EXPECT_EQ(take(face->linetype()), L"ByLayer");
  EXPECT_TRUE(face->blockId().isNull());
  EXPECT_TRUE(face->ownerId().isNull());
  EXPECT_EQ(face->database(), nullptr);
  closeOrDelete(face);
}

TEST_F(Entities, LayerSetterStatuses) {
  AcDbObjectId walls = addLayer(L"Walls");
  AcDbObjectId erased = addLayer(L"Gone");
  AcDbObject* obj = nullptr;
  // Opening "Gone" for write and erasing it leaves an id that still resolves but is erased, which
  // setLayer reports as eWasErased.
  ASSERT_EQ(acdbOpenAcDbObject(obj, erased, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  closeOrDelete(obj);
  auto* other = new AcDbDatabase();
  // The current layer of a second database, so the id belongs to the wrong database.
  AcDbObjectId foreign = other->clayer();
  AcDbObjectId faceId = addFace();

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, faceId, AcDb::kForWrite), Acad::eOk);
  struct Case {
    AcDbObjectId id;
    Acad::ErrorStatus expected;
  } cases[] = {
      {walls, Acad::eOk},
      {AcDbObjectId::kNull, Acad::eNullObjectId},
      {db_->continuousLinetype(), Acad::eInvalidInput},  // not a layer
      {faceId, Acad::eInvalidInput},
      {erased, Acad::eWasErased},
      {foreign, Acad::eWrongDatabase},
  };
  // The eOk case comes first, so every refused id after it must leave the layer on Walls.
  for (const Case& c : cases) {
    EXPECT_EQ(ent->setLayer(c.id), c.expected) << c.expected;
    EXPECT_EQ(ent->layerId(), walls);  // a refused id changes nothing
  }
  // Name lookup ignores case: "WALLS" finds "Walls". An unknown name gives eKeyNotFound.
  EXPECT_EQ(ent->setLayer(L"WALLS"), Acad::eOk);
  EXPECT_EQ(ent->setLayer(L"Missing"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->setLayer(L"0"), Acad::eOk);
  EXPECT_EQ(take(ent->layer()), L"0");
  // The lookup ignores case, but the stored name comes back in the table's own spelling.
  EXPECT_EQ(ent->setLinetype(L"continuous"), Acad::eOk);
  EXPECT_EQ(take(ent->linetype()), L"Continuous");
  // A layer id passed as a linetype is the wrong kind of record.
  EXPECT_EQ(ent->setLinetype(walls), Acad::eInvalidInput);
  EXPECT_EQ(ent->setLinetype(L"Dashed"), Acad::eKeyNotFound);
  closeOrDelete(ent);
  // The foreign database is deleted only after the entity that was given its id is closed.
  delete other;

  // Open for read: the setters refuse.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, faceId, AcDb::kForRead), Acad::eOk);
  // Open for read, each of these setters returns eNotOpenForWrite, even though the same arguments
  // would be accepted on a write-open entity.
  EXPECT_EQ(ent->setLayer(walls), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setLayer(L"Walls"), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setColorIndex(1), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setColor(AcCmColor()), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setLinetype(db_->byBlockLinetype()), Acad::eNotOpenForWrite);
  closeOrDelete(ent);
}

TEST_F(Entities, ColourSetters) {
  auto* line = new AcDbLine();
  struct Case {
    Adesk::UInt16 index;
    Acad::ErrorStatus expected;
    AcCmEntityColor::ColorMethod method;
  } cases[] = {
      {1, Acad::eOk, AcCmEntityColor::kByACI},
      {255, Acad::eOk, AcCmEntityColor::kByACI},
      {0, Acad::eOk, AcCmEntityColor::kByBlock},
      {256, Acad::eOk, AcCmEntityColor::kByLayer},
      {257, Acad::eOutOfRange, AcCmEntityColor::kByLayer},
      {1000, Acad::eOutOfRange, AcCmEntityColor::kByLayer},
  };
  // The cases run in order on one line. The out-of-range indices follow the 256 case, so their
  // expected method, ByLayer, shows that a refused index leaves the colour as it was.
  for (const Case& c : cases) {
    EXPECT_EQ(line->setColorIndex(c.index), c.expected) << c.index;
    EXPECT_EQ(line->color().colorMethod(), c.method) << c.index;
  }
  AcCmColor rgb;
  // A true colour set by RGB is kept whole; equality compares the full colour, not just its
  // method.
  rgb.setRGB(10, 20, 30);
  EXPECT_EQ(line->setColor(rgb), Acad::eOk);
  EXPECT_EQ(line->color(), rgb);
  EXPECT_EQ(line->color().red(), 10);
  closeOrDelete(line);
}

TEST_F(Entities, FaceCornersAndEdges) {
  // The fifth argument is edge 1's visibility: the check below finds edge 1 invisible from the
  // start.
  AcDbFace tri(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), true, false);
  AcGePoint3d p;
  // Corners are indexed 0 to 3; index 4 is refused by both get and set.
  ASSERT_EQ(tri.getVertexAt(3, p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(0, 1, 0));  // a triangle repeats its third corner
  EXPECT_EQ(tri.getVertexAt(4, p), Acad::eInvalidIndex);
  EXPECT_EQ(tri.setVertexAt(4, p), Acad::eInvalidIndex);
  // Setting corner 3 separates it from corner 2, turning the triangle into a quadrilateral.
  EXPECT_EQ(tri.setVertexAt(3, AcGePoint3d(1, 1, 0)), Acad::eOk);
  tri.getVertexAt(3, p);
  EXPECT_EQ(p, AcGePoint3d(1, 1, 0));
  Adesk::Boolean visible = false;
  tri.isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
  // Each edge keeps its own visibility, so showing edge 1 and hiding edge 3 affect only those
  // edges.
  tri.makeEdgeVisibleAt(1);
  tri.makeEdgeInvisibleAt(3);
  tri.isEdgeVisibleAt(1, visible);
  EXPECT_TRUE(visible);
  tri.isEdgeVisibleAt(3, visible);
  EXPECT_FALSE(visible);
  EXPECT_EQ(tri.isEdgeVisibleAt(9, visible), Acad::eInvalidIndex);
  // (a stack object never closes; it is simply destroyed)

  AcDbObjectId id = addFace();
  AcDbFace* face = nullptr;
  ASSERT_EQ(acdbOpenObject(face, id, AcDb::kForRead), Acad::eOk);
  // A face open for read refuses corner changes just as the generic setters do.
  EXPECT_EQ(face->setVertexAt(0, p), Acad::eNotOpenForWrite);
  closeOrDelete(face);
}

// The parameter is the distance from the start. The line spans (3,4,0), so it is 5 long and the
// end parameter is 5. Parameter 2.5 is the midpoint (2.5,3,1), and 5.5 lies past the end.
TEST_F(Entities, LineAndPointGeometry) {
  AcDbLine line(AcGePoint3d(1, 1, 1), AcGePoint3d(4, 5, 1));
  double start = -1, end = -1, dist = -1;
  line.getStartParam(start);
  line.getEndParam(end);
  EXPECT_EQ(start, 0.0);
  EXPECT_DOUBLE_EQ(end, 5.0);
  AcGePoint3d p;
  ASSERT_EQ(line.getPointAtParam(2.5, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2.5, 3, 1)));
  EXPECT_EQ(line.getPointAtParam(5.5, p), Acad::eInvalidInput);
  ASSERT_EQ(line.getDistAtParam(2.5, dist), Acad::eOk);
  EXPECT_DOUBLE_EQ(dist, 2.5);
  double param = -1;
  ASSERT_EQ(line.getParamAtPoint(AcGePoint3d(4, 5, 1), param), Acad::eOk);
  EXPECT_DOUBLE_EQ(param, 5.0);
  // (0,5,1) is off the line, so no parameter exists for it.
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(0, 5, 1), param), Acad::ePointNotOnEntity);

  // A point on the stack, in no database, can be read and moved freely.
  AcDbPoint point(AcGePoint3d(7, 8, 9));
  EXPECT_EQ(point.position(), AcGePoint3d(7, 8, 9));
  EXPECT_EQ(point.setPosition(AcGePoint3d(1, 2, 3)), Acad::eOk);
  EXPECT_EQ(point.position(), AcGePoint3d(1, 2, 3));
}

// A mesh with n vertices appended (and closed).
AcDbPolyFaceMesh* meshWithVertices(int n) {
  // Vertex i is placed at (i,0,0). The mesh itself stays open and is returned to the caller, who
  // closes or deletes it.
  auto* mesh = new AcDbPolyFaceMesh();
  for (int i = 0; i < n; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, 0, 0));
    EXPECT_EQ(mesh->appendVertex(v), Acad::eOk);
    closeOrDelete(v);
  }
  return mesh;
}

TEST_F(Entities, PolyFaceMeshRefusesTheVertexBeyondTheLimit) {
  // Heap blocks are counted before and after, to show that deleting the mesh frees its vertices
  // and that nothing refused is kept.
  long long before = standin::LiveHeapBlocks();
  AcDbPolyFaceMesh* mesh = meshWithVertices(32767);
  EXPECT_EQ(mesh->numVertices(), 32767);
  auto* extra = new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 1));
  // The mesh holds at most 32767 vertices; the next one is refused, and the count stays the same.
  EXPECT_EQ(mesh->appendVertex(extra), Acad::eInvalidMeshVertexIndex);
  EXPECT_EQ(mesh->numVertices(), 32767);
  EXPECT_TRUE(extra->ownerId().isNull());
  // A refused vertex has no owner and no database, so close cannot free it and it has to be
  // deleted.
  EXPECT_EQ(extra->close(), Acad::eNotInDatabase);  // refused: the caller's to delete
  delete extra;
  delete mesh;  // in no database: the caller's, with its sub-objects
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

TEST_F(Entities, PolyFaceMeshRefusesTheFaceRecordBeyondTheLimit) {
  long long before = standin::LiveHeapBlocks();
  AcDbPolyFaceMesh* mesh = meshWithVertices(3);
  // ASSERT stops at the first refused record, and the streamed i shows which one it was.
  for (int i = 0; i < 32767; ++i) {
    auto* f = new AcDbFaceRecord(1, 2, 3, 0);
    ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk) << i;
    closeOrDelete(f);
  }
  EXPECT_EQ(mesh->numFaces(), 32767);
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  // Face records share the 32767 limit, reported with the face-index status.
  EXPECT_EQ(mesh->appendFaceRecord(f), Acad::eInvalidFaceVertexIndex);
  delete f;  // refused: the caller's
  EXPECT_EQ(mesh->numFaces(), 32767);
  delete mesh;
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

TEST_F(Entities, FaceRecordNumbersMustNameAppendedVertices) {
  struct Case {
    Adesk::Int16 v[4];
    Acad::ErrorStatus expected;
  } cases[] = {
      {{1, 2, 3, 0}, Acad::eOk},    // triangle
      {{1, 2, 3, 4}, Acad::eOk},    // quadrilateral
      {{-1, 2, -3, 4}, Acad::eOk},  // invisible edges
      {{4, 3, 2, 1}, Acad::eOk},
      {{1, 2, 5, 0}, Acad::eInvalidFaceVertexIndex},  // beyond the vertices
      {{1, 2, 3, -5}, Acad::eInvalidFaceVertexIndex},
      {{0, 1, 2, 3}, Acad::eInvalidFaceVertexIndex},  // 0 in the first three places
      {{1, 0, 2, 3}, Acad::eInvalidFaceVertexIndex},
      {{1, 2, 0, 0}, Acad::eInvalidFaceVertexIndex},
      {{-32768, 1, 2, 3}, Acad::eInvalidFaceVertexIndex},
  };
  // With four vertices, a face record's numbers must have a magnitude from 1 to 4. A minus sign
  // marks a hidden edge, the first three numbers must not be zero, and a zero in fourth place
  // makes a triangle. -32768 exceeds every vertex count.
  AcDbPolyFaceMesh* mesh = meshWithVertices(4);
  int accepted = 0;
  for (const Case& c : cases) {
    auto* f = new AcDbFaceRecord(c.v[0], c.v[1], c.v[2], c.v[3]);
    EXPECT_EQ(mesh->appendFaceRecord(f), c.expected)
        << c.v[0] << " " << c.v[1] << " " << c.v[2] << " " << c.v[3];
    if (c.expected == Acad::eOk) ++accepted;
    closeOrDelete(f);
  }
  // Only the accepted records are counted, so a refused record added nothing.
  EXPECT_EQ(mesh->numFaces(), accepted);

  // Vertices come first.
  auto* late = new AcDbPolyFaceMeshVertex(AcGePoint3d(9, 9, 9));
  // Once any face record is appended, further vertices are refused.
  EXPECT_EQ(mesh->appendVertex(late), Acad::eVertexAfterFace);
  closeOrDelete(late);
  // A null vertex gets its own status, distinct from the ordering error.
  EXPECT_EQ(mesh->appendVertex(nullptr), Acad::eNullObjectPointer);
  closeOrDelete(mesh);
}

TEST_F(Entities, FaceRecordVertexNumbers) {
  // The sign of each number is its edge's visibility: -8 means edge 1 is hidden. Making the edge
  // visible or invisible flips the sign without changing the magnitude.
  AcDbFaceRecord f(5, -8, 10, 0);
  Adesk::Int16 n = 0;
  ASSERT_EQ(f.getVertexAt(1, n), Acad::eOk);
  EXPECT_EQ(n, -8);
  Adesk::Boolean visible = true;
  f.isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
  f.makeEdgeVisibleAt(1);
  f.getVertexAt(1, n);
  EXPECT_EQ(n, 8);
  f.makeEdgeInvisibleAt(0);
  f.getVertexAt(0, n);
  EXPECT_EQ(n, -5);
  // A record holds four numbers, so index 4 is out of range.
  EXPECT_EQ(f.getVertexAt(4, n), Acad::eInvalidIndex);
  // A record on its own has no vertex count to check against, so 7 is accepted here.
  EXPECT_EQ(f.setVertexAt(3, 7), Acad::eOk);
  f.getVertexAt(3, n);
  EXPECT_EQ(n, 7);
}

TEST_F(Entities, VertexIteratorGivesVerticesThenFacesSkippingErased) {
  AcDbPolyFaceMesh* mesh = meshWithVertices(3);
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk);
  closeOrDelete(f);
  AcDbObjectId meshId;
  // Appending gives the mesh and its sub-objects ids; until then the iterator's ids are null.
  ASSERT_EQ(appendToModelSpace(mesh, meshId), Acad::eOk);
  closeOrDelete(mesh);

  AcDbPolyFaceMesh* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, meshId, AcDb::kForRead), Acad::eOk);
  AcDbObjectIterator* it = read->vertexIterator();
  std::vector<AcDbObjectId> ids;
  std::vector<std::wstring> classes;
  // The iterator yields vertices in append order, then face records.
  for (it->start(); !it->done(); it->step()) {
    ids.push_back(it->objectId());
    classes.emplace_back(it->entity()->isA()->name());
  }
  delete it;
  closeOrDelete(read);
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(classes,
            (std::vector<std::wstring>{L"AcDbPolyFaceMeshVertex", L"AcDbPolyFaceMeshVertex",
                                       L"AcDbPolyFaceMeshVertex", L"AcDbFaceRecord"}));
  // Vertices and face records are told apart by the class filter.
  AcDbObject* obj = nullptr;
  // The class filter refuses the face record when a vertex is asked for, which is how the two
  // kinds of sub-object are told apart.
  EXPECT_EQ(acdbOpenAcDbObject(obj, ids[3], AcDb::kForRead, AcDbPolyFaceMeshVertex::desc()),
            Acad::eNotThatKindOfClass);
  ASSERT_EQ(acdbOpenAcDbObject(obj, ids[1], AcDb::kForWrite, AcDbPolyFaceMeshVertex::desc()),
            Acad::eOk);
  obj->erase();
  closeOrDelete(obj);

  ASSERT_EQ(acdbOpenObject(read, meshId, AcDb::kForRead), Acad::eOk);
  it = read->vertexIterator();
  std::vector<AcDbObjectId> live;
  // A fresh iterator already stands at the first item, so this loop makes no start() call.
  for (; !it->done(); it->step()) live.push_back(it->objectId());
  delete it;
  closeOrDelete(read);
  // The erased second vertex is skipped, and the face record still comes last.
  EXPECT_EQ(live, (std::vector<AcDbObjectId>{ids[0], ids[2], ids[3]}));
}

TEST_F(Entities, PropertiesReachSubObjectsWhenAsked) {
  AcDbObjectId walls = addLayer(L"Walls");
  AcDbPolyFaceMesh* mesh = meshWithVertices(2);
  AcDbObjectIterator* it = mesh->vertexIterator();
  // The pointer outlives the iterator, because the mesh, not the iterator, owns the vertex.
  AcDbEntity* first = it->entity();
  EXPECT_TRUE(it->objectId().isNull());  // not in a database yet
  delete it;

  // With false, only the mesh changes. With the default argument, as in the next calls, the colour
  // and the layer reach the sub-objects too.
  ASSERT_EQ(mesh->setColorIndex(3, false), Acad::eOk);
  EXPECT_TRUE(first->color().isByLayer());
  ASSERT_EQ(mesh->setColorIndex(5), Acad::eOk);
  EXPECT_EQ(first->colorIndex(), 5);
  ASSERT_EQ(mesh->setLayer(walls), Acad::eOk);
  EXPECT_EQ(first->layerId(), walls);
  closeOrDelete(mesh);
}

TEST_F(Entities, ThreeDPolylineVerticesAndParameters) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(3, 0, 0));
  pts.append(AcGePoint3d(3, 4, 0));
  // Segments of length 3, then 4, then 3 (the appended vertex at (0,4,0)). The parameter counts
  // vertices, so the end parameter is 3.
  auto* pline = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts);
  auto* v = new AcDb3dPolylineVertex(AcGePoint3d(0, 4, 0));
  ASSERT_EQ(pline->appendVertex(v), Acad::eOk);
  closeOrDelete(v);
  EXPECT_FALSE(pline->isClosed());

  double end = 0, dist = 0;
  ASSERT_EQ(pline->getEndParam(end), Acad::eOk);
  EXPECT_EQ(end, 3.0);
  // Parameter 1.5 lies halfway along the 4-long second segment: 3 + 2 = 5.
  ASSERT_EQ(pline->getDistAtParam(1.5, dist), Acad::eOk);
  EXPECT_DOUBLE_EQ(dist, 5.0);
  AcGePoint3d p;
  // Parameter 2.5 lies halfway along the third segment, from (3,4,0) to (0,4,0).
  ASSERT_EQ(pline->getPointAtParam(2.5, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1.5, 4, 0)));
  // Closing adds a 4-long segment back to the start: the end parameter becomes 4, the total length
  // 14, and the end point the first vertex. (0,2,0) lies halfway along that segment, at parameter
  // 3.5.
  ASSERT_EQ(pline->makeClosed(), Acad::eOk);
  ASSERT_EQ(pline->getEndParam(end), Acad::eOk);
  EXPECT_EQ(end, 4.0);
  ASSERT_EQ(pline->getDistAtParam(end, dist), Acad::eOk);
  EXPECT_DOUBLE_EQ(dist, 14.0);
  ASSERT_EQ(pline->getEndPoint(p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
  double param = 0;
  ASSERT_EQ(pline->getParamAtPoint(AcGePoint3d(0, 2, 0), param), Acad::eOk);
  EXPECT_DOUBLE_EQ(param, 3.5);
  EXPECT_EQ(pline->getPointAtParam(4.5, p), Acad::eInvalidInput);

  AcDbObjectId id;
  ASSERT_EQ(appendToModelSpace(pline, id), Acad::eOk);
  closeOrDelete(pline);
  AcDb3dPolyline* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  // The read-only open refuses even the change back to open.
  EXPECT_EQ(read->makeOpen(), Acad::eNotOpenForWrite);
  AcDbObjectIterator* it = read->vertexIterator();
  int count = 0;
  for (; !it->done(); it->step()) {
    AcDb3dPolylineVertex* vert = nullptr;
    ASSERT_EQ(acdbOpenObject(vert, it->objectId(), AcDb::kForRead), Acad::eOk);
    // The vertices reopened by id hold the constructor's three points, then the appended one.
    EXPECT_EQ(vert->position(), (count < 3 ? pts[count] : AcGePoint3d(0, 4, 0)));
    closeOrDelete(vert);
    ++count;
  }
  EXPECT_EQ(count, 4);
  delete it;
  closeOrDelete(read);
}

// For a point and the two vertex kinds: each class keeps its own runtime parent, none passes as
// either of the others, and each gives extents of zero size at its position.
TEST_F(Entities, PositionOnlyClassesKeepTheirRunTimeParents) {
  AcDbPoint point(AcGePoint3d(1, 2, 3));
  AcDbPolyFaceMeshVertex meshVertex(AcGePoint3d(4, 5, 6));
  AcDb3dPolylineVertex polylineVertex(AcGePoint3d(7, 8, 9));
  struct Case {
    AcDbEntity* entity;
    AcRxClass* parent;
    AcGePoint3d position;
  } cases[] = {
      {&point, AcDbEntity::desc(), AcGePoint3d(1, 2, 3)},
      {&meshVertex, AcDbVertex::desc(), AcGePoint3d(4, 5, 6)},
      {&polylineVertex, AcDbVertex::desc(), AcGePoint3d(7, 8, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entity->isA()->name());
    EXPECT_EQ(c.entity->isA()->myParent(), c.parent);
    // None of the three passes as another.
    for (const Case& other : cases)
      EXPECT_EQ(c.entity->isKindOf(other.entity->isA()), c.entity == other.entity)
          << other.entity->isA()->name();
    AcDbExtents box;
    ASSERT_EQ(c.entity->getGeomExtents(box), Acad::eOk);
    EXPECT_EQ(box.minPoint(), c.position);
    EXPECT_EQ(box.maxPoint(), c.position);
  }
  // cast returns null whenever the class differs, even between the two vertex kinds.
  EXPECT_EQ(AcDbPolyFaceMeshVertex::cast(&polylineVertex), nullptr);
  EXPECT_EQ(AcDb3dPolylineVertex::cast(&meshVertex), nullptr);
  EXPECT_EQ(AcDbVertex::cast(&point), nullptr);
  EXPECT_EQ(meshVertex.setPosition(AcGePoint3d(0, 0, 1)), Acad::eOk);
  EXPECT_EQ(meshVertex.position(), AcGePoint3d(0, 0, 1));
  EXPECT_EQ(polylineVertex.vertexType(), AcDb::k3dSimpleVertex);

  // Setters refuse while the vertex is open for read only.
  AcDbObjectId id;
  auto* stored = new AcDbPoint(AcGePoint3d(1, 1, 1));
  ASSERT_EQ(appendToModelSpace(stored, id), Acad::eOk);
  closeOrDelete(stored);
  AcDbPoint* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->setPosition(AcGePoint3d(2, 2, 2)), Acad::eNotOpenForWrite);
  EXPECT_EQ(read->position(), AcGePoint3d(1, 1, 1));
  closeOrDelete(read);
}

TEST_F(Entities, ExtentsBoxTakesPointsAndOtherBoxes) {
  AcDbExtents box;
  // An empty box has min 1e20 and max -1e20, so the first point added becomes both corners.
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1e20, 1e20, 1e20));  // empty until a point comes
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(-1e20, -1e20, -1e20));
  box.addExt(AcDbExtents());  // an empty box adds nothing
  EXPECT_EQ(box.minPoint(), AcGePoint3d(1e20, 1e20, 1e20));
  box.addPoint(AcGePoint3d(1, -2, 3));
  box.addPoint(AcGePoint3d(-1, 2, 0));
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, 0));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 2, 3));
  // Union: (-1,-2,0)-(1,2,3) with (0,0,-5)-(9,0,0) gives (-1,-2,-5)-(9,2,3).
  box.addExt(AcDbExtents(AcGePoint3d(0, 0, -5), AcGePoint3d(9, 0, 0)));
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, -5));
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(9, 2, 3));

  // A minimum above the maximum in any coordinate is refused.
  EXPECT_EQ(box.set(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 0, 1)), Acad::eInvalidExtents);
  EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, -5));
  // The constructor does not refuse inverted corners; it leaves the box empty instead.
  AcDbExtents unordered(AcGePoint3d(0, 0, 1), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(unordered.minPoint(), AcGePoint3d(1e20, 1e20, 1e20));
  // Equal corners are accepted, giving a box of zero size.
  EXPECT_EQ(box.set(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)), Acad::eOk);
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(0, 0, 0));
}

// Closes (and so frees) a new entity when the test is done with it.
struct Closer {
  void operator()(AcDbEntity* e) const { closeOrDelete(e); }
};

TEST_F(Entities, EveryKindGivesItsExtents) {
  // Every box starts at this mark. A refused kind must leave the mark in place, and a successful
  // one must replace it rather than add to it: the line's max is (4,6,1), not (7,7,7).
  const AcGePoint3d mark(7, 7, 7);  // left in place when there are none
  struct Case {
    std::string kind;
    std::function<AcDbEntity*()> make;
    Acad::ErrorStatus expected;
    AcGePoint3d min, max;
  } cases[] = {
      {"line", [] { return new AcDbLine(AcGePoint3d(4, 5, 1), AcGePoint3d(1, 6, -1)); }, Acad::eOk,
       AcGePoint3d(1, 5, -1), AcGePoint3d(4, 6, 1)},
      {"face",
       [] {
         return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(3, -1, 0), AcGePoint3d(2, 2, 4),
                             AcGePoint3d(-1, 1, 2));
       },
       Acad::eOk, AcGePoint3d(-1, -1, 0), AcGePoint3d(3, 2, 4)},
      {"polyface mesh",
       [] {
         // A face record adds no point to the extents, so they span only the vertices.
         AcDbPolyFaceMesh* mesh = meshWithVertices(3);  // (0,0,0) (1,0,0) (2,0,0)
         auto* f = new AcDbFaceRecord(1, 2, 3, 0);      // adds no point
         mesh->appendFaceRecord(f);
         closeOrDelete(f);
         return mesh;
       },
       Acad::eOk, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)},
      {"empty polyface mesh", [] { return new AcDbPolyFaceMesh(); }, Acad::eInvalidExtents, mark,
       mark},
      {"3D polyline",
       [] {
         AcGePoint3dArray pts;
         pts.append(AcGePoint3d(0, 0, 0));
         pts.append(AcGePoint3d(3, 0, -2));
         pts.append(AcGePoint3d(3, 4, 0));
         // The closed flag adds no point, so the extents come from the three vertices alone.
         return new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, true);
       },
       Acad::eOk, AcGePoint3d(0, 0, -2), AcGePoint3d(3, 4, 0)},
      {"empty 3D polyline", [] { return new AcDb3dPolyline(); }, Acad::eInvalidExtents, mark, mark},
      {"face record", [] { return new AcDbFaceRecord(1, 2, 3, 0); }, Acad::eNotYetImplemented, mark,
       mark},
  };
  for (const Case& c : cases) {
    // The entity is closed at the end of each pass, even when an EXPECT above fails.
    std::unique_ptr<AcDbEntity, Closer> entity(c.make());
    AcDbExtents box(mark, mark);
    EXPECT_EQ(entity->getGeomExtents(box), c.expected) << c.kind;
    EXPECT_EQ(box.minPoint(), c.min) << c.kind;
    EXPECT_EQ(box.maxPoint(), c.max) << c.kind;
  }
}

// A kind keeps its normal (or direction) as a unit vector: a zero, NaN or
// infinite one is refused and leaves the one it had.
template <class Kind>
void ExpectUnitVectorChecked(const char* kind, Acad::ErrorStatus (Kind::*set)(const AcGeVector3d&),
                             AcGeVector3d (Kind::*get)() const) {
  std::unique_ptr<Kind, Closer> entity(new Kind());
  const AcGeVector3d down(0, 0, -1);
  // The setter stores a unit vector: (0,0,-2) comes back as (0,0,-1).
  ASSERT_EQ((entity.get()->*set)(AcGeVector3d(0, 0, -2)), Acad::eOk) << kind;
  EXPECT_EQ((entity.get()->*get)(), down) << kind;
  for (const AcGeVector3d& bad :
       {AcGeVector3d(), AcGeVector3d(NAN, 0, 1), AcGeVector3d(0, INFINITY, 1)}) {
    EXPECT_EQ((entity.get()->*set)(bad), Acad::eInvalidInput) << kind;
    EXPECT_EQ((entity.get()->*get)(), down) << kind;
  }
}

// Covers the kinds that hold a normal and the two that hold a direction.
TEST_F(Entities, KindsRefuseANormalOrDirectionTheyCannotUse) {
  ExpectUnitVectorChecked<AcDbCircle>("circle", &AcDbCircle::setNormal, &AcDbCircle::normal);
  ExpectUnitVectorChecked<AcDbArc>("arc", &AcDbArc::setNormal, &AcDbArc::normal);
  ExpectUnitVectorChecked<AcDbSolid>("solid", &AcDbSolid::setNormal, &AcDbSolid::normal);
  ExpectUnitVectorChecked<AcDbPolyline>("lightweight polyline", &AcDbPolyline::setNormal,
                                        &AcDbPolyline::normal);
  ExpectUnitVectorChecked<AcDb2dPolyline>("2D polyline", &AcDb2dPolyline::setNormal,
                                          &AcDb2dPolyline::normal);
  ExpectUnitVectorChecked<AcDbHatch>("hatch", &AcDbHatch::setNormal, &AcDbHatch::normal);
  ExpectUnitVectorChecked<AcDbMline>("mline", &AcDbMline::setNormal, &AcDbMline::normal);
  ExpectUnitVectorChecked<AcDbText>("text", &AcDbText::setNormal, &AcDbText::normal);
  ExpectUnitVectorChecked<AcDbBlockReference>("block reference", &AcDbBlockReference::setNormal,
                                              &AcDbBlockReference::normal);
  ExpectUnitVectorChecked<AcDbRay>("ray", &AcDbRay::setUnitDir, &AcDbRay::unitDir);
  ExpectUnitVectorChecked<AcDbXline>("xline", &AcDbXline::setUnitDir, &AcDbXline::unitDir);
}

TEST_F(Entities, MeshExtentsSkipErasedVertices) {
  AcDbPolyFaceMesh* mesh = meshWithVertices(3);
  AcDbObjectId meshId;
  ASSERT_EQ(appendToModelSpace(mesh, meshId), Acad::eOk);
  AcDbObjectIterator* it = mesh->vertexIterator();
  // Two steps from the first vertex reach the third.
  it->step();
  it->step();
  AcDbObjectId last = it->objectId();  // the vertex at (2, 0, 0)
  delete it;
  closeOrDelete(mesh);
  AcDbObject* vertex = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(vertex, last, AcDb::kForWrite), Acad::eOk);
  vertex->erase();
  closeOrDelete(vertex);

  AcDbEntity* read = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(read, meshId, AcDb::kForRead), Acad::eOk);
  AcDbExtents box;
  EXPECT_EQ(read->getGeomExtents(box), Acad::eOk);
  // With the vertex at (2,0,0) erased, the max falls back to (1,0,0).
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 0, 0));
  closeOrDelete(read);
}

TEST_F(Entities, GripPointsOfThePickableKinds) {
  // Every case starts its array with this point, which must survive, so grips are appended, not
  // overwritten.
  const AcGePoint3d kept(9, 9, 9);  // grip points are appended after it
  struct Case {
    std::string kind;
    std::function<AcDbEntity*()> make;
    Acad::ErrorStatus expected;
    std::vector<AcGePoint3d> grips;
  } cases[] = {
      {"point",
       [] { return new AcDbPoint(AcGePoint3d(1, 2, 3)); },
       Acad::eOk,
       {AcGePoint3d(1, 2, 3)}},
      {"line",
       [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, -6)); },
       Acad::eOk,
       {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, -3), AcGePoint3d(4, 2, -6)}},
      {"triangular face",
       [] {
         return new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
       },
       Acad::eOk,
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 1, 0)}},
      // Picked by handle only.
      {"polyface mesh", [] { return meshWithVertices(3); }, Acad::eNotYetImplemented, {}},
      {"3D polyline vertex",
       [] { return new AcDb3dPolylineVertex(AcGePoint3d(1, 1, 1)); },
       Acad::eNotYetImplemented,
       {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity, Closer> entity(c.make());
    AcGePoint3dArray grips;
    grips.append(kept);
    AcDbIntArray osnapModes, geomIds;
    EXPECT_EQ(entity->getGripPoints(grips, osnapModes, geomIds), c.expected) << c.kind;
    std::vector<AcGePoint3d> expected{kept};
    expected.insert(expected.end(), c.grips.begin(), c.grips.end());
    ASSERT_EQ(grips.length(), static_cast<int>(expected.size())) << c.kind;
    for (int i = 0; i < grips.length(); ++i)
      EXPECT_TRUE(grips[i].isEqualTo(expected[static_cast<size_t>(i)])) << c.kind << " " << i;
    // No kind fills the snap-mode or geometry-id arrays.
    EXPECT_TRUE(osnapModes.isEmpty());
    EXPECT_TRUE(geomIds.isEmpty());
  }
}

// --------------------------------------------------------------- test hooks

TEST_F(Entities, HookedCallFailsOnlyTheNthTimeAndLeavesTheObjectToItsCaller) {
  using standin::AcDbCall;
  // Each case appends one new object through the hooked call, closes it
  // (which frees it when refused) and counts what its parent holds.
  struct Case {
    AcDbCall call;
    const char* name;
    std::function<Acad::ErrorStatus()> append;
    std::function<int()> count;
  };
  AcDbPolyFaceMesh* vertexMesh = new AcDbPolyFaceMesh();
  AcDbPolyFaceMesh* faceMesh = meshWithVertices(3);
  auto* pline = new AcDb3dPolyline();
  // Counts sub-objects by walking the iterator, for a parent whose count is not read otherwise.
  auto countSubObjects = [](const auto* parent) {
    int n = 0;
    AcDbObjectIterator* it = parent->vertexIterator();
    for (; !it->done(); it->step()) ++n;
    delete it;
    return n;
  };
  Case cases[] = {
      {AcDbCall::kAppendMeshVertex, "mesh vertex",
       [&] {
         auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(1, 2, 3));
         Acad::ErrorStatus es = vertexMesh->appendVertex(v);
         // The refused object is deleted here, so the heap check below sees only the accepted
         // ones.
         if (es != Acad::eOk) delete v;  // refused: the caller's
         return es;
       },
       [&] { return static_cast<int>(vertexMesh->numVertices()); }},
      {AcDbCall::kAppendFaceRecord, "face record",
       [&] {
         auto* f = new AcDbFaceRecord(1, 2, 3, 0);
         Acad::ErrorStatus es = faceMesh->appendFaceRecord(f);
         if (es != Acad::eOk) delete f;  // refused: the caller's
         return es;
       },
       [&] { return static_cast<int>(faceMesh->numFaces()); }},
      {AcDbCall::kAppendPolylineVertex, "polyline vertex",
       [&] {
         auto* v = new AcDb3dPolylineVertex(AcGePoint3d(1, 2, 3));
         Acad::ErrorStatus es = pline->appendVertex(v);
         if (es != Acad::eOk) delete v;  // refused: the caller's
         return es;
       },
       [&] { return countSubObjects(pline); }},
      {AcDbCall::kAppendEntity, "entity",
       [&] {
         auto* p = new AcDbPoint(AcGePoint3d(1, 2, 3));
         AcDbObjectId id;
         Acad::ErrorStatus es = appendToModelSpace(p, id);
         // An accepted entity belongs to the database and is closed; a refused one is deleted.
         if (es == Acad::eOk)
           closeOrDelete(p);
         else
           delete p;  // refused: the caller's
         return es;
       },
       [&] { return static_cast<int>(db_->approxNumObjects()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long long before = standin::LiveHeapBlocks();
    int held = c.count();
    // Failing the second call leaves the first and third to succeed, so the count rises by 2, and
    // the heap by the 2 objects kept.
    standin::FailNthCall(c.call, 2, Acad::eOutOfMemory);
    EXPECT_EQ(c.append(), Acad::eOk);
    EXPECT_EQ(c.append(), Acad::eOutOfMemory);
    EXPECT_EQ(c.append(), Acad::eOk);
    EXPECT_EQ(c.count(), held + 2);
    EXPECT_EQ(standin::LiveHeapBlocks(), before + 2) << "the refused object was deleted";

    // Forgotten failures, and requests for none, leave the calls alone.
    standin::FailNthCall(c.call, 1, Acad::eOutOfMemory);
    standin::ClearCallFailures();
    EXPECT_EQ(c.append(), Acad::eOk);
    standin::FailNthCall(c.call, 0, Acad::eOutOfMemory);
    EXPECT_EQ(c.append(), Acad::eOk);
    standin::FailNthCall(c.call, 1, Acad::eOk);
    EXPECT_EQ(c.append(), Acad::eOk);
    EXPECT_EQ(c.count(), held + 5);
  }
  // One kind's failure does not touch another kind's calls.
  standin::FailNthCall(AcDbCall::kAppendFaceRecord, 1, Acad::eOutOfMemory);
  EXPECT_EQ(cases[0].append(), Acad::eOk);
  EXPECT_EQ(cases[1].append(), Acad::eOutOfMemory);
  // Cleared, so that no requested failure is left over after this test.
  standin::ClearCallFailures();
  // None of these three is in a database, so deleting them frees them along with their
  // sub-objects.
  delete vertexMesh;  // in no database: the caller's
  delete faceMesh;
  delete pline;
}

}  // namespace
