// Shared fixture of the acdb tests: a fresh working database per test.
#ifndef ARX_ACDB_TEST_UTIL_H_
#define ARX_ACDB_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <string>

#include "acdb_all.h"
#include "standin/acdb.h"

// Closes a test's object, or deletes it when the close is refused because it
// never joined a database or a parent (its maker owns it then).
inline void closeOrDelete(AcDbObject* object) {
  if (object != nullptr && object->close() == Acad::eNotInDatabase) delete object;
}

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db_);
  }
  void TearDown() override {
    delete db_;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  }

  // Appends ent to model space as the host's writers do, closing table and
  // record; the entity stays open for write.
  Acad::ErrorStatus appendToModelSpace(AcDbEntity* ent, AcDbObjectId& id) {
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db_->getSymbolTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* ms = nullptr;
    es = table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return es;
    es = ms->appendAcDbEntity(id, ent);
    ms->close();
    return es;
  }

  // A closed face in model space.
  AcDbObjectId addFace() {
    auto* face = new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    AcDbObjectId id;
    EXPECT_EQ(appendToModelSpace(face, id), Acad::eOk);
    face->close();
    return id;
  }

  // Adds a layer (closed) and returns its id.
  AcDbObjectId addLayer(const ACHAR* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    EXPECT_EQ(rec->setName(name), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }

  // Takes over a string the database handed out (freed as acutDelString
  // frees it: acdb's tests do not link the editor).
  static std::wstring take(ACHAR* s) {
    std::wstring out = s != nullptr ? s : L"<null>";
    standin::FreeHostString(s);
    return out;
  }

  AcDbDatabase* db_ = nullptr;
};

#endif  // ARX_ACDB_TEST_UTIL_H_
