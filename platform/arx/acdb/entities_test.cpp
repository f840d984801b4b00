// Entities: properties (layer, linetype, colour) and their statuses, 3D
// faces, lines, points, polyface meshes with their limits, 3D polylines.
#include <vector>

#include "test_util.h"

namespace {

using Entities = DbTest;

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
  face->close();
}

TEST_F(Entities, LayerSetterStatuses) {
  AcDbObjectId walls = addLayer(L"Walls");
  AcDbObjectId erased = addLayer(L"Gone");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, erased, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
  auto* other = new AcDbDatabase();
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
  for (const Case& c : cases) {
    EXPECT_EQ(ent->setLayer(c.id), c.expected) << c.expected;
    EXPECT_EQ(ent->layerId(), walls);  // a refused id changes nothing
  }
  EXPECT_EQ(ent->setLayer(L"WALLS"), Acad::eOk);
  EXPECT_EQ(ent->setLayer(L"Missing"), Acad::eKeyNotFound);
  EXPECT_EQ(ent->setLayer(L"0"), Acad::eOk);
  EXPECT_EQ(take(ent->layer()), L"0");
  EXPECT_EQ(ent->setLinetype(L"continuous"), Acad::eOk);
  EXPECT_EQ(take(ent->linetype()), L"Continuous");
  EXPECT_EQ(ent->setLinetype(walls), Acad::eInvalidInput);
  EXPECT_EQ(ent->setLinetype(L"Dashed"), Acad::eKeyNotFound);
  ent->close();
  delete other;

  // Open for read: the setters refuse.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, faceId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->setLayer(walls), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setLayer(L"Walls"), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setColorIndex(1), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setColor(AcCmColor()), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->setLinetype(db_->byBlockLinetype()), Acad::eNotOpenForWrite);
  ent->close();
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
  for (const Case& c : cases) {
    EXPECT_EQ(line->setColorIndex(c.index), c.expected) << c.index;
    EXPECT_EQ(line->color().colorMethod(), c.method) << c.index;
  }
  AcCmColor rgb;
  rgb.setRGB(10, 20, 30);
  EXPECT_EQ(line->setColor(rgb), Acad::eOk);
  EXPECT_EQ(line->color(), rgb);
  EXPECT_EQ(line->color().red(), 10);
  line->close();
}

TEST_F(Entities, FaceCornersAndEdges) {
  AcDbFace tri(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), true, false);
  AcGePoint3d p;
  ASSERT_EQ(tri.getVertexAt(3, p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(0, 1, 0));  // a triangle repeats its third corner
  EXPECT_EQ(tri.getVertexAt(4, p), Acad::eInvalidIndex);
  EXPECT_EQ(tri.setVertexAt(4, p), Acad::eInvalidIndex);
  EXPECT_EQ(tri.setVertexAt(3, AcGePoint3d(1, 1, 0)), Acad::eOk);
  tri.getVertexAt(3, p);
  EXPECT_EQ(p, AcGePoint3d(1, 1, 0));
  Adesk::Boolean visible = false;
  tri.isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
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
  EXPECT_EQ(face->setVertexAt(0, p), Acad::eNotOpenForWrite);
  face->close();
}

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
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(0, 5, 1), param), Acad::ePointNotOnEntity);

  AcDbPoint point(AcGePoint3d(7, 8, 9));
  EXPECT_EQ(point.position(), AcGePoint3d(7, 8, 9));
  EXPECT_EQ(point.setPosition(AcGePoint3d(1, 2, 3)), Acad::eOk);
  EXPECT_EQ(point.position(), AcGePoint3d(1, 2, 3));
}

// A mesh with n vertices appended (and closed).
AcDbPolyFaceMesh* meshWithVertices(int n) {
  auto* mesh = new AcDbPolyFaceMesh();
  for (int i = 0; i < n; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, 0, 0));
    EXPECT_EQ(mesh->appendVertex(v), Acad::eOk);
    v->close();
  }
  return mesh;
}

TEST_F(Entities, PolyFaceMeshRefusesTheVertexBeyondTheLimit) {
  long long before = standin::LiveHeapBlocks();
  AcDbPolyFaceMesh* mesh = meshWithVertices(32767);
  EXPECT_EQ(mesh->numVertices(), 32767);
  auto* extra = new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 1));
  EXPECT_EQ(mesh->appendVertex(extra), Acad::eInvalidMeshVertexIndex);
  EXPECT_EQ(mesh->numVertices(), 32767);
  EXPECT_TRUE(extra->ownerId().isNull());
  extra->close();  // refused: the caller's close frees it
  mesh->close();
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

TEST_F(Entities, PolyFaceMeshRefusesTheFaceRecordBeyondTheLimit) {
  long long before = standin::LiveHeapBlocks();
  AcDbPolyFaceMesh* mesh = meshWithVertices(3);
  for (int i = 0; i < 32767; ++i) {
    auto* f = new AcDbFaceRecord(1, 2, 3, 0);
    ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk) << i;
    f->close();
  }
  EXPECT_EQ(mesh->numFaces(), 32767);
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  EXPECT_EQ(mesh->appendFaceRecord(f), Acad::eInvalidFaceVertexIndex);
  f->close();
  EXPECT_EQ(mesh->numFaces(), 32767);
  mesh->close();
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
  AcDbPolyFaceMesh* mesh = meshWithVertices(4);
  int accepted = 0;
  for (const Case& c : cases) {
    auto* f = new AcDbFaceRecord(c.v[0], c.v[1], c.v[2], c.v[3]);
    EXPECT_EQ(mesh->appendFaceRecord(f), c.expected)
        << c.v[0] << " " << c.v[1] << " " << c.v[2] << " " << c.v[3];
    if (c.expected == Acad::eOk) ++accepted;
    f->close();
  }
  EXPECT_EQ(mesh->numFaces(), accepted);

  // Vertices come first.
  auto* late = new AcDbPolyFaceMeshVertex(AcGePoint3d(9, 9, 9));
  EXPECT_EQ(mesh->appendVertex(late), Acad::eVertexAfterFace);
  late->close();
  EXPECT_EQ(mesh->appendVertex(nullptr), Acad::eNullObjectPointer);
  mesh->close();
}

TEST_F(Entities, FaceRecordVertexNumbers) {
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
  EXPECT_EQ(f.getVertexAt(4, n), Acad::eInvalidIndex);
  EXPECT_EQ(f.setVertexAt(3, 7), Acad::eOk);
  f.getVertexAt(3, n);
  EXPECT_EQ(n, 7);
}

TEST_F(Entities, VertexIteratorGivesVerticesThenFacesSkippingErased) {
  AcDbPolyFaceMesh* mesh = meshWithVertices(3);
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk);
  f->close();
  AcDbObjectId meshId;
  ASSERT_EQ(appendToModelSpace(mesh, meshId), Acad::eOk);
  mesh->close();

  AcDbPolyFaceMesh* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, meshId, AcDb::kForRead), Acad::eOk);
  AcDbObjectIterator* it = read->vertexIterator();
  std::vector<AcDbObjectId> ids;
  std::vector<std::wstring> classes;
  for (it->start(); !it->done(); it->step()) {
    ids.push_back(it->objectId());
    classes.emplace_back(it->entity()->isA()->name());
  }
  delete it;
  read->close();
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(classes,
            (std::vector<std::wstring>{L"AcDbPolyFaceMeshVertex", L"AcDbPolyFaceMeshVertex",
                                       L"AcDbPolyFaceMeshVertex", L"AcDbFaceRecord"}));
  // Vertices and face records are told apart by the class filter.
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, ids[3], AcDb::kForRead, false, AcDbPolyFaceMeshVertex::desc()),
            Acad::eNotThatKindOfClass);
  ASSERT_EQ(acdbOpenAcDbObject(obj, ids[1], AcDb::kForWrite, false, AcDbPolyFaceMeshVertex::desc()),
            Acad::eOk);
  obj->erase();
  obj->close();

  ASSERT_EQ(acdbOpenObject(read, meshId, AcDb::kForRead), Acad::eOk);
  it = read->vertexIterator();
  std::vector<AcDbObjectId> live;
  for (; !it->done(); it->step()) live.push_back(it->objectId());
  delete it;
  read->close();
  EXPECT_EQ(live, (std::vector<AcDbObjectId>{ids[0], ids[2], ids[3]}));
}

TEST_F(Entities, PropertiesReachSubObjectsWhenAsked) {
  AcDbObjectId walls = addLayer(L"Walls");
  AcDbPolyFaceMesh* mesh = meshWithVertices(2);
  AcDbObjectIterator* it = mesh->vertexIterator();
  AcDbEntity* first = it->entity();
  EXPECT_TRUE(it->objectId().isNull());  // not in a database yet
  delete it;

  ASSERT_EQ(mesh->setColorIndex(3, false), Acad::eOk);
  EXPECT_TRUE(first->color().isByLayer());
  ASSERT_EQ(mesh->setColorIndex(5), Acad::eOk);
  EXPECT_EQ(first->colorIndex(), 5);
  ASSERT_EQ(mesh->setLayer(walls), Acad::eOk);
  EXPECT_EQ(first->layerId(), walls);
  mesh->close();
}

TEST_F(Entities, ThreeDPolylineVerticesAndParameters) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(3, 0, 0));
  pts.append(AcGePoint3d(3, 4, 0));
  auto* pline = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts);
  auto* v = new AcDb3dPolylineVertex(AcGePoint3d(0, 4, 0));
  ASSERT_EQ(pline->appendVertex(v), Acad::eOk);
  v->close();
  EXPECT_FALSE(pline->isClosed());

  double end = 0, dist = 0;
  ASSERT_EQ(pline->getEndParam(end), Acad::eOk);
  EXPECT_EQ(end, 3.0);
  ASSERT_EQ(pline->getDistAtParam(1.5, dist), Acad::eOk);
  EXPECT_DOUBLE_EQ(dist, 5.0);
  AcGePoint3d p;
  ASSERT_EQ(pline->getPointAtParam(2.5, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1.5, 4, 0)));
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
  pline->close();
  AcDb3dPolyline* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->makeOpen(), Acad::eNotOpenForWrite);
  AcDbObjectIterator* it = read->vertexIterator();
  int count = 0;
  for (; !it->done(); it->step()) {
    AcDb3dPolylineVertex* vert = nullptr;
    ASSERT_EQ(acdbOpenObject(vert, it->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vert->position(), (count < 3 ? pts[count] : AcGePoint3d(0, 4, 0)));
    vert->close();
    ++count;
  }
  EXPECT_EQ(count, 4);
  delete it;
  read->close();
}

}  // namespace
