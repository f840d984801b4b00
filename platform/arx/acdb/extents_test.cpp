// Extents: each kind's box, and the drawing's stored extents that grow as
// entities are drawn and that updateExt sets to those of model space.
#include <gtest/gtest.h>

#include "test_util.h"

namespace {

// The empty extents have every min coordinate above every max coordinate, so any real box added to
// them replaces them; a fresh database and a default AcDbExtents both report these values.
const AcGePoint3d kEmptyMin(1e20, 1e20, 1e20);
const AcGePoint3d kEmptyMax(-1e20, -1e20, -1e20);

class ExtentsTest : public DbTest {
 protected:
  // Appends and closes; returns the id.
  AcDbObjectId draw(AcDbEntity* ent) {
    AcDbObjectId id;
    EXPECT_EQ(appendToModelSpace(ent, id), Acad::eOk);
    closeOrDelete(ent);
    return id;
  }
  void expectExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
    // The streamed x,y show the value actually held when a check fails.
    EXPECT_EQ(min, db_->extmin()) << db_->extmin().x << "," << db_->extmin().y;
    EXPECT_EQ(max, db_->extmax()) << db_->extmax().x << "," << db_->extmax().y;
  }
};

TEST_F(ExtentsTest, EachKindGivesTheBoxOfItsPoints) {
  AcDbExtents box;
  AcDbFace face(AcGePoint3d(1, 2, 3), AcGePoint3d(-1, 5, 0), AcGePoint3d(0, 0, 7));
  ASSERT_EQ(Acad::eOk, face.getGeomExtents(box));  // three corners: the fourth repeats the third
  // Per axis: x from 1, -1, 0 gives -1..1; y from 2, 5, 0 gives 0..5; z from 3, 0, 7 gives 0..7.
  EXPECT_EQ(AcGePoint3d(-1, 0, 0), box.minPoint());
  EXPECT_EQ(AcGePoint3d(1, 5, 7), box.maxPoint());
  AcDbLine line(AcGePoint3d(3, -4, 0), AcGePoint3d(-3, 4, 1));
  ASSERT_EQ(Acad::eOk, line.getGeomExtents(box));
  EXPECT_EQ(AcGePoint3d(-3, -4, 0), box.minPoint());
  AcDbPoint point(AcGePoint3d(2, 2, 2));
  ASSERT_EQ(Acad::eOk, point.getGeomExtents(box));
  // Min equals max only if getGeomExtents replaces the box's contents; had it added to the line's
  // box, min would still be (-3,-4,0).
  EXPECT_EQ(box.minPoint(), box.maxPoint());

  auto* mesh = new AcDbPolyFaceMesh();
  AcDbExtents meshBox;
  EXPECT_EQ(Acad::eInvalidExtents, mesh->getGeomExtents(meshBox));  // no vertex yet
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 1, 0), AcGePoint3d(2, 9, -2)}) {
    auto* v = new AcDbPolyFaceMeshVertex(p);
    ASSERT_EQ(Acad::eOk, mesh->appendVertex(v));
    closeOrDelete(v);
  }
  auto* record = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(Acad::eOk, mesh->appendFaceRecord(record));
  closeOrDelete(record);
  ASSERT_EQ(Acad::eOk, mesh->getGeomExtents(meshBox));
  // x from 0, 4, 2 gives 0..4; y from 0, 1, 9 gives 0..9; z from 0, 0, -2 gives -2..0.
  EXPECT_EQ(AcGePoint3d(0, 0, -2), meshBox.minPoint());
  EXPECT_EQ(AcGePoint3d(4, 9, 0), meshBox.maxPoint());
  closeOrDelete(mesh);

  AcDbExtents bad;
  // Min x 1 is above max x 0, so set refuses and leaves bad empty.
  EXPECT_EQ(Acad::eInvalidExtents, bad.set(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 1)));
  bad.addExt(AcDbExtents());  // an empty box adds nothing
  EXPECT_EQ(kEmptyMin, bad.minPoint());
}

TEST_F(ExtentsTest, DrawingGrowsTheExtentsAndUpdateExtAlsoShrinksThem) {
  expectExtents(kEmptyMin, kEmptyMax);
  const AcDbObjectId lineId = draw(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)));
  draw(new AcDbPoint(AcGePoint3d(1, 1, 1)));
  // The point's z of 1 lifts max z from the line's 0.
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 1));

  // Shortening the line does not shrink them until updateExt.
  AcDbLine* line = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForWrite));
  line->setEndPoint(AcGePoint3d(2, 2, 0));
  closeOrDelete(line);
  // The line was counted, so writing it marks the drawing stale, but its new box (0,0,0)-(2,2,0)
  // lies inside the stored one and adding it changes nothing.
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 1));
  ASSERT_EQ(Acad::eOk, db_->updateExt());
  // The recount takes the line's (0,0,0)-(2,2,0) and the point's (1,1,1), giving (0,0,0)-(2,2,1).
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 1));

  // Erasing counts as well; with nothing left the extents are empty.
  ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForWrite));
  line->erase();
  closeOrDelete(line);
  ASSERT_EQ(Acad::eOk, db_->updateExt());
  // updateExt skips the erased line, so only the point's one-point box is left.
  expectExtents(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
}

TEST_F(ExtentsTest, AChangedVertexAndPaperSpaceAreSeen) {
  auto* mesh = new AcDbPolyFaceMesh();
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(8, 8, 8)}) {
    auto* v = new AcDbPolyFaceMeshVertex(p);
    ASSERT_EQ(Acad::eOk, mesh->appendVertex(v));
    closeOrDelete(v);
  }
  const AcDbObjectId meshId = draw(mesh);
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 8, 8));
  ASSERT_EQ(Acad::eOk, acdbOpenObject(mesh, meshId, AcDb::kForRead));
  AcDbObjectIterator* it = mesh->vertexIterator();
  // One step lands on the vertex at (8,8,8); the expected (0,0,0)-(1,1,1) below holds only if that
  // is the vertex moved.
  it->step();
  const AcDbObjectId vertexId = it->objectId();
  delete it;
  closeOrDelete(mesh);
  AcDbPolyFaceMeshVertex* vertex = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(vertex, vertexId, AcDb::kForWrite));
  // The vertex's owner is the mesh, an entity outside model space, so writing it marks the drawing
  // stale without growing anything.
  vertex->setPosition(AcGePoint3d(1, 1, 1));
  closeOrDelete(vertex);
  ASSERT_EQ(Acad::eOk, db_->updateExt());
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));

  // Paper space is not the drawing's extents.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(Acad::eOk, db_->getBlockTable(table, AcDb::kForRead));
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(Acad::eOk, table->getAt(ACDB_PAPER_SPACE, paper, AcDb::kForWrite));
  closeOrDelete(table);
  auto* far = new AcDbPoint(AcGePoint3d(500, 500, 0));
  // The point's owner is not model space, so entityWritten does not grow the stored extents, and
  // updateExt walks model space only: the point at 500 never counts.
  ASSERT_EQ(Acad::eOk, paper->appendAcDbEntity(far));
  closeOrDelete(far);
  closeOrDelete(paper);
  ASSERT_EQ(Acad::eOk, db_->updateExt());
  expectExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
}

}  // namespace
