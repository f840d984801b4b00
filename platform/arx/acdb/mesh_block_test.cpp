// Polygon meshes (sizes, closed flags, vertices row by row, extents and
// grips) and block references (a block of its own with entities, the
// block transform against ezdxf-independent hand-worked points, extents).
#include <cmath>

#include "test_util.h"

namespace {

using MeshesAndBlocks = DbTest;

TEST_F(MeshesAndBlocks, PolygonMeshHoldsItsGridRowByRow) {
  AcGePoint3dArray pts;
  for (int i = 0; i < 6; ++i) pts.append(AcGePoint3d(i % 3, i / 3, i));
  auto* mesh = new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, pts, false, true);
  EXPECT_EQ(mesh->mSize(), 2);
  EXPECT_EQ(mesh->nSize(), 3);
  EXPECT_FALSE(mesh->isMClosed());
  EXPECT_TRUE(mesh->isNClosed());
  EXPECT_EQ(mesh->setMSize(-1), Acad::eInvalidInput);
  EXPECT_EQ(mesh->makeMClosed(), Acad::eOk);
  EXPECT_TRUE(mesh->isMClosed());
  AcDbObjectId id;
  ASSERT_EQ(appendToModelSpace(mesh, id), Acad::eOk);
  mesh->close();

  AcDbPolygonMesh* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->makeNOpen(), Acad::eNotOpenForWrite);
  AcDbObjectIterator* it = read->vertexIterator();
  int n = 0;
  for (; !it->done(); it->step(), ++n) {
    AcDbPolygonMeshVertex* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(v->position().z, n);
    v->close();
  }
  delete it;
  EXPECT_EQ(n, 6);
  AcDbExtents box;
  ASSERT_EQ(read->getGeomExtents(box), Acad::eOk);
  EXPECT_EQ(box.maxPoint(), AcGePoint3d(2, 1, 5));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(read->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 6);
  read->close();
}

TEST_F(MeshesAndBlocks, BlockReferencePlacesItsBlock) {
  // A block "Peg" with its base point at (1, 0, 0) and one line.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db_->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName(L"Peg");
  record->setOrigin(AcGePoint3d(1, 0, 0));
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, record), Acad::eOk);
  table->close();
  auto* line = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
  ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
  line->close();
  record->close();

  // Scaled by 2 in x, turned a quarter about z, placed at (10, 20, 30):
  // the line runs from the position 4 units along y.
  auto* ref = new AcDbBlockReference(AcGePoint3d(10, 20, 30), blockId);
  EXPECT_EQ(ref->setScaleFactors(AcGeScale3d(2, 1, 1)), Acad::eOk);
  EXPECT_EQ(ref->setScaleFactors(AcGeScale3d(0, 1, 1)), Acad::eInvalidInput);
  EXPECT_EQ(ref->setRotation(M_PI / 2), Acad::eOk);
  const AcGeMatrix3d xform = ref->blockTransform();
  EXPECT_TRUE((xform * AcGePoint3d(1, 0, 0)).isEqualTo(AcGePoint3d(10, 20, 30)));
  EXPECT_TRUE((xform * AcGePoint3d(3, 0, 0)).isEqualTo(AcGePoint3d(10, 24, 30)));
  AcDbExtents box;
  ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(10, 20, 30)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(10, 24, 30)));

  // Upside down (normal -z): x turns to -x by the arbitrary-axis rule.
  EXPECT_EQ(ref->setRotation(0), Acad::eOk);
  EXPECT_EQ(ref->setNormal(AcGeVector3d(0, 0, -2)), Acad::eOk);
  EXPECT_EQ(ref->normal(), AcGeVector3d(0, 0, -1));
  EXPECT_TRUE((ref->blockTransform() * AcGePoint3d(3, 0, 0)).isEqualTo(AcGePoint3d(6, 20, 30)));
  AcDbObjectId refId;
  ASSERT_EQ(appendToModelSpace(ref, refId), Acad::eOk);
  EXPECT_EQ(ref->blockTableRecord(), blockId);
  ref->close();
}

}  // namespace
