// The boxes of nested blocks: a reference's extents follow every change of
// the blocks it places, at any depth; nesting tens of thousands deep, a
// fan-out that would take 2^50 visits, and blocks that place themselves
// give their boxes at once.
#include <cstdio>
#include <string>

#include "test_util.h"

namespace {

class BlockBoxes : public DbTest {
 protected:
  // A new block of that name and base point, closed.
  AcDbObjectId addBlock(const std::wstring& name, const AcGePoint3d& base = AcGePoint3d::kOrigin) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db_->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    EXPECT_EQ(record->setName(name.c_str()), Acad::eOk);
    record->setOrigin(base);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // Appends ent to the block and closes both; the entity's id.
  AcDbObjectId append(AcDbObjectId block, AcDbEntity* ent) {
    AcDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    record->close();
    return id;
  }

  AcDbObjectId place(AcDbObjectId in, AcDbObjectId block, const AcGePoint3d& at) {
    return append(in, new AcDbBlockReference(at, block));
  }

  AcDbObjectId modelSpace() {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db_->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, id), Acad::eOk);
    table->close();
    return id;
  }

  // The extents of the entity of id, as min and max corners.
  std::string box(AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    if (ent == nullptr) return "<not opened>";
    AcDbExtents ext;
    const Acad::ErrorStatus es = ent->getGeomExtents(ext);
    ent->close();
    if (es != Acad::eOk) return "<status " + std::to_string(static_cast<int>(es)) + ">";
    auto text = [](const AcGePoint3d& p) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "(%.17g %.17g %.17g)", p.x, p.y, p.z);
      return std::string(buf);
    };
    return text(ext.minPoint()) + "-" + text(ext.maxPoint());
  }
};

// Outer places Inner at (10, 0, 0); model space places Outer at (0, 100,
// 0). Each change inside Inner, and Inner's base point, moves the box of
// the reference in model space.
TEST_F(BlockBoxes, ReferenceFollowsChangesOfTheBlocksItPlaces) {
  const AcDbObjectId inner = addBlock(L"Inner");
  const AcDbObjectId line = append(inner, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0)));
  const AcDbObjectId outer = addBlock(L"Outer");
  place(outer, inner, AcGePoint3d(10, 0, 0));
  const AcDbObjectId ref = place(modelSpace(), outer, AcGePoint3d(0, 100, 0));
  EXPECT_EQ(box(ref), "(10 100 0)-(11 102 0)");

  // An entity of Inner changed.
  AcDbLine* written = nullptr;
  ASSERT_EQ(acdbOpenObject(written, line, AcDb::kForWrite), Acad::eOk);
  written->setEndPoint(AcGePoint3d(3, 2, 5));
  written->close();
  EXPECT_EQ(box(ref), "(10 100 0)-(13 102 5)");

  // Changed and downgraded to read instead of closed.
  ASSERT_EQ(acdbOpenObject(written, line, AcDb::kForWrite), Acad::eOk);
  written->setEndPoint(AcGePoint3d(4, 2, 5));
  written->downgradeOpen();
  EXPECT_EQ(box(ref), "(10 100 0)-(14 102 5)");
  written->close();

  // An entity appended to Inner.
  const AcDbObjectId point = append(inner, new AcDbPoint(AcGePoint3d(-1, 0, 0)));
  EXPECT_EQ(box(ref), "(9 100 0)-(14 102 5)");

  // Inner's base point moved: the block moves the other way.
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, inner, AcDb::kForWrite), Acad::eOk);
  record->setOrigin(AcGePoint3d(1, 0, 0));
  record->close();
  EXPECT_EQ(box(ref), "(8 100 0)-(13 102 5)");

  // Erased: the line, then the point (Inner empty: the inner reference's
  // position alone).
  for (AcDbObjectId id : {line, point}) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
  }
  EXPECT_EQ(box(ref), "(10 100 0)-(10 100 0)");
}

// A chain of 30,000 blocks, each a unit line and the next block placed one
// unit along x, and 50 levels of a fan-out (each block placing the next
// twice): the boxes are those of the whole nesting.
TEST_F(BlockBoxes, DeepAndWideNestingGiveTheirBoxes) {
  const struct {
    int levels;
    int copies;
    const char* expected;
  } kCases[] = {
      {30000, 1, "(0 0 0)-(30000 1 0)"}, {50, 2, "(0 0 0)-(1125899906842623 1 0)"},  // 2^50 - 1
  };
  for (const auto& c : kCases) {
    // From the innermost block out: width(i) = 1 + copies * width(i + 1).
    AcDbObjectId below;
    double width = 0;
    for (int level = c.levels - 1; level >= 0; --level) {
      const AcDbObjectId block =
          addBlock(L"L" + std::to_wstring(c.copies) + L"_" + std::to_wstring(level));
      append(block, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
      for (int k = 0; k < c.copies && !below.isNull(); ++k)
        place(block, below, AcGePoint3d(1 + k * width, 0, 0));
      width = below.isNull() ? 1 : 1 + c.copies * width;
      below = block;
    }
    const AcDbObjectId ref = place(modelSpace(), below, AcGePoint3d::kOrigin);
    EXPECT_EQ(box(ref), c.expected) << c.levels;
    EXPECT_EQ(db_->extmax(), AcGePoint3d(width, 1, 0)) << c.levels;
  }
}

// Blocks that place themselves, directly or through another block, or a
// reference that places model space in model space: the reference that
// closes the loop adds its position alone.
TEST_F(BlockBoxes, BlocksPlacingThemselvesGiveABox) {
  const AcDbObjectId self = addBlock(L"Self");
  append(self, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  place(self, self, AcGePoint3d(5, 0, 0));
  EXPECT_EQ(box(place(modelSpace(), self, AcGePoint3d(0, 0, 0))), "(0 0 0)-(5 1 0)");

  const AcDbObjectId a = addBlock(L"A"), b = addBlock(L"B");
  append(a, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  place(a, b, AcGePoint3d(0, 10, 0));
  place(b, a, AcGePoint3d(0, 20, 0));  // B's box: the point (0, 20, 0)
  EXPECT_EQ(box(place(modelSpace(), a, AcGePoint3d(0, 0, 0))), "(0 0 0)-(1 30 0)");

  // Model space's box is that of the two references above and the
  // looping reference's position; placed 7 units along -x.
  const AcDbObjectId looped = place(modelSpace(), modelSpace(), AcGePoint3d(-7, 0, 0));
  EXPECT_EQ(box(looped), "(-14 0 0)-(-2 30 0)");
}

}  // namespace
