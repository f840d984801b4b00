// Opening and closing, erased objects, class filters, ownership and
// freeing, appending, handles, entity names and the working database.
#include <vector>

#include "test_util.h"

namespace {

// A class of the test's own, derived from a library entity.
class TestMarker : public AcDbPoint {
 public:
  ACRX_DECLARE_MEMBERS(TestMarker);
  TestMarker() = default;
};

}  // namespace

ACRX_NO_CONS_DEFINE_MEMBERS(TestMarker, AcDbPoint)

namespace {

using Database = DbTest;

// Checks the drawing a new fixture database starts with. Layer "0" uses ACI colour 7. It is
// thawed, on, unlocked, uses the Continuous linetype and is the current layer. The three standard
// linetypes are present. The model and paper space blocks exist, and model space is the current
// space.
TEST_F(Database, DefaultDrawingHasStandardTablesAndRecords) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* zero = nullptr;
  // This getAt overload opens the record itself, so both the record and its table are closed
  // before the later tables are opened.
  ASSERT_EQ(layers->getAt(L"0", zero, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zero->color().colorIndex(), 7);
  EXPECT_TRUE(zero->color().isByACI());
  EXPECT_FALSE(zero->isFrozen() || zero->isOff() || zero->isLocked());
  EXPECT_EQ(zero->linetypeObjectId(), db_->continuousLinetype());
  EXPECT_EQ(db_->clayer(), zero->objectId());
  zero->close();
  layers->close();

  AcDbLinetypeTable* linetypes = nullptr;
  // has() checks names only and opens no record, so only the table needs closing.
  ASSERT_EQ(db_->getLinetypeTable(linetypes), Acad::eOk);
  for (const ACHAR* name : {L"ByLayer", L"ByBlock", L"Continuous"})
    EXPECT_TRUE(linetypes->has(name)) << name;
  linetypes->close();

  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db_->getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
  // This getAt overload only looks up the id and opens nothing, so no record close follows.
  AcDbObjectId ms, ps;
  EXPECT_EQ(blocks->getAt(L"*Model_Space", ms), Acad::eOk);
  EXPECT_EQ(blocks->getAt(L"*Paper_Space", ps), Acad::eOk);
  EXPECT_EQ(ms, db_->currentSpaceId());
  blocks->close();
}

// Each row opens the same face twice and checks the second open's status. Readers share the
// object, and a write open excludes any other open. A kForNotify open counts as a reader against a
// later writer, so that writer gets eWasOpenForRead.
TEST_F(Database, OpenConflictsFollowOneWriterOrManyReaders) {
  AcDbObjectId id = addFace();
  struct Case {
    AcDb::OpenMode first, second;
    Acad::ErrorStatus expected;
  } cases[] = {
      {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
      {AcDb::kForNotify, AcDb::kForWrite, Acad::eWasOpenForRead},
  };
  for (const Case& c : cases) {
    // The loop body is shared by every row, so the trace tags each failure with its mode pair.
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(a, id, c.first), Acad::eOk);
    EXPECT_EQ(acdbOpenAcDbObject(b, id, c.second), c.expected);
    // Two read opens return the same pointer, and each must be closed: every close drops one
    // reader.
    if (c.expected == Acad::eOk) {
      EXPECT_EQ(a, b);
      EXPECT_EQ(b->close(), Acad::eOk);
    } else {
      // A refused open writes nullptr into the out pointer rather than leaving it untouched.
      EXPECT_EQ(b, nullptr);
    }
    EXPECT_EQ(a->close(), Acad::eOk);
    // Once its last reader closes, the object is no longer read-enabled, and a write open succeeds
    // again.
    EXPECT_FALSE(a->isReadEnabled());
    // Everything closed: a writer gets in again.
    ASSERT_EQ(acdbOpenAcDbObject(a, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(a->isWriteEnabled());
    a->close();
  }
}

// 256 read opens of one face succeed, and the 257th returns eAtMaxReaders. Every stored pointer is
// the same object, so the loop of closes counts its readers down from 256 to 0. The extra close
// then fails.
TEST_F(Database, TwoHundredFiftySeventhReaderIsRefused) {
  AcDbObjectId id = addFace();
  std::vector<AcDbObject*> readers;
  for (int i = 0; i < 256; ++i) {
    AcDbObject* p = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(p, id, AcDb::kForRead), Acad::eOk) << i;
    readers.push_back(p);
  }
  AcDbObject* extra = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(extra, id, AcDb::kForRead), Acad::eAtMaxReaders);
  for (AcDbObject* p : readers) EXPECT_EQ(p->close(), Acad::eOk);
  EXPECT_EQ(readers[0]->close(), Acad::eNotOpenForRead);  // one close too many
}

// upgradeOpen needs the caller to be the only reader, so it returns eHadMultipleReaders while b is
// open. After b closes, the upgrade succeeds. downgradeOpen then turns the write open back into a
// read open, which close() ends.
TEST_F(Database, UpgradeAndDowngrade) {
  AcDbObjectId id = addFace();
  AcDbObject* a = nullptr;
  AcDbObject* b = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(a, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(b, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(a->upgradeOpen(), Acad::eHadMultipleReaders);
  b->close();
  EXPECT_EQ(a->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(a->isWriteEnabled());
  EXPECT_EQ(a->downgradeOpen(), Acad::eOk);
  EXPECT_FALSE(a->isWriteEnabled());
  EXPECT_TRUE(a->isReadEnabled());
  a->close();
}

TEST_F(Database, NullStaleAndForeignIdsNeverCrash) {
  // obj starts as a non-null value so the test can see a failed open overwrite it with nullptr.
  AcDbObject* obj = reinterpret_cast<AcDbObject*>(0x1);
  EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  EXPECT_EQ(obj, nullptr);

  // Ids from a second database stay valid only while it lives. Deleting it makes them stale:
  // invalid, with no database and a null handle.
  auto* other = new AcDbDatabase();
  AcDbObjectId stale = other->layerTableId();
  AcDbObjectId beyond;
  beyond.setFromOldId(stale.asOldId() + 100000);  // a slot the database never had
  EXPECT_TRUE(stale.isValid());
  EXPECT_EQ(stale.database(), other);
  // An id belonging to a live database but past its object slots is refused with eInvalidInput.
  EXPECT_EQ(acdbOpenAcDbObject(obj, beyond, AcDb::kForRead), Acad::eInvalidInput);
  delete other;
  EXPECT_FALSE(stale.isValid());
  EXPECT_EQ(stale.database(), nullptr);
  EXPECT_TRUE(stale.handle().isNull());
  // A stale id is refused with eInvalidInput by both the generic open and the entity open, in read
  // and write mode alike.
  EXPECT_EQ(acdbOpenAcDbObject(obj, stale, AcDb::kForRead), Acad::eInvalidInput);
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(ent, stale, AcDb::kForWrite), Acad::eInvalidInput);
}

// erase needs a write open, and a second erase reports eWasErased. Once erased, plain opens fail
// with eWasErased. Passing openErased as true opens the object anyway, and erase(false) restores
// it so plain opens work again.
TEST_F(Database, ErasedObjectsOpenOnlyWhenAsked) {
  AcDbObjectId id = addFace();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->erase(), Acad::eNotOpenForWrite);
  ent->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(ent->erase(), Acad::eOk);
  EXPECT_EQ(ent->erase(), Acad::eWasErased);
  ent->close();

  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(ent, nullptr);
  // Both overloads take openErased last; the filtered one still filters.
  AcDbObject* obj = nullptr;
  // A matching class filter alone does not get past erasure. With openErased set, a wrong filter
  // is still refused with eNotThatKindOfClass.
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, AcDbFace::desc()), Acad::eWasErased);
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, AcDbLine::desc(), true),
            Acad::eNotThatKindOfClass);
  EXPECT_EQ(obj, nullptr);
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, AcDbFace::desc(), true), Acad::eOk);
  obj->close();
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, true), Acad::eOk);
  obj->close();
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_TRUE(ent->isErased());
  EXPECT_EQ(ent->erase(false), Acad::eOk);
  ent->close();
  EXPECT_FALSE(id.isErased());
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  ent->close();
}

// The layer table, the Continuous linetype, the current space block and the current layer all
// refuse erase with eCannotBeErasedByCaller, even when open for write. Making Custom current is
// what protects that ordinary layer.
TEST_F(Database, StandardRecordsAndCurrentLayerCannotBeErased) {
  AcDbObjectId custom = addLayer(L"Custom");
  ASSERT_EQ(db_->setClayer(custom), Acad::eOk);
  for (AcDbObjectId id :
       {db_->layerTableId(), db_->continuousLinetype(), db_->currentSpaceId(), custom}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eCannotBeErasedByCaller);
    obj->close();
  }
}

// A class filter passes when the object's class is the filter class or derives from it. A face
// passes AcDbFace, AcDbEntity and AcDbObject, but not AcDbLine or AcDbBlockTableRecord.
TEST_F(Database, ClassFilterAcceptsTheClassAndItsDerivedClasses) {
  AcDbObjectId face = addFace();
  struct Case {
    AcRxClass* filter;
    Acad::ErrorStatus expected;
  } cases[] = {
      {AcDbFace::desc(), Acad::eOk},
      {AcDbEntity::desc(), Acad::eOk},
      {AcDbObject::desc(), Acad::eOk},
      {AcDbLine::desc(), Acad::eNotThatKindOfClass},
      {AcDbBlockTableRecord::desc(), Acad::eNotThatKindOfClass},
  };
  for (const Case& c : cases) {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, face, AcDb::kForRead, c.filter), c.expected)
        << c.filter->name();
    // A refused open leaves obj null, so only successful opens are closed.
    if (obj != nullptr) obj->close();
  }
  AcDbFace* typed = nullptr;
  // The typed acdbOpenObject takes its class check from the pointer's type, here AcDbFace.
  ASSERT_EQ(acdbOpenObject(typed, face, AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(typed->isA()->name(), L"AcDbFace");
  // The DXF name comes from the 3DFACE argument given to ACRX_DXF_DEFINE_MEMBERS for AcDbFace.
  EXPECT_STREQ(typed->isA()->dxfName(), L"3DFACE");
  EXPECT_EQ(AcDbFace::cast(typed), typed);
  EXPECT_EQ(AcDbLine::cast(typed), nullptr);
  typed->close();

  AcDbEntity* ent = nullptr;
  // The current layer's id is valid but names a layer record, so the entity open refuses it with
  // eNotAnEntity.
  EXPECT_EQ(acdbOpenAcDbEntity(ent, db_->clayer(), AcDb::kForRead), Acad::eNotAnEntity);
}

TEST_F(Database, TestDefinedClassHasItsOwnRunTimeName) {
  auto* marker = new TestMarker();
  marker->setPosition(AcGePoint3d(1, 2, 3));
  AcDbObjectId id;
  // appendToModelSpace leaves the appended entity open for write, so the test closes it itself.
  ASSERT_EQ(appendToModelSpace(marker, id), Acad::eOk);
  marker->close();

  EXPECT_STREQ(TestMarker::desc()->name(), L"TestMarker");
  EXPECT_EQ(TestMarker::desc()->myParent(), AcDbPoint::desc());
  EXPECT_EQ(standin::FindRxClass(L"TestMarker"), TestMarker::desc());
  AcDbObject* obj = nullptr;
  // The AcDbPoint filter accepts the marker because TestMarker derives from AcDbPoint, yet isA()
  // still reports the derived class.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, AcDbPoint::desc()), Acad::eOk);
  EXPECT_STREQ(obj->isA()->name(), L"TestMarker");
  EXPECT_TRUE(obj->isKindOf(TestMarker::desc()));
  obj->close();
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, TestMarker::desc()), Acad::eOk);
  obj->close();

  // Other points do not pass under the test class's name.
  auto* plain = new AcDbPoint(AcGePoint3d(0, 0, 0));
  AcDbObjectId plainId;
  ASSERT_EQ(appendToModelSpace(plain, plainId), Acad::eOk);
  plain->close();
  // Filtering works one way only: a plain AcDbPoint is not a TestMarker, so the filter refuses it.
  EXPECT_EQ(acdbOpenAcDbObject(obj, plainId, AcDb::kForRead, TestMarker::desc()),
            Acad::eNotThatKindOfClass);
}

// newAcRxClass registers a class under a parent named by string and returns nullptr for an unknown
// parent. A class made this way has no constructor, so create() yields nullptr. deleteAcRxClass
// removes it, so the name lookup fails afterwards.
TEST_F(Database, ClassesCanBeRegisteredByParentName) {
  AcRxClass* c = newAcRxClass(L"TestByName", L"AcDbEntity");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isDerivedFrom(AcDbObject::desc()));
  EXPECT_EQ(c->create(), nullptr);
  EXPECT_EQ(newAcRxClass(L"Orphan", L"NoSuchParent"), nullptr);
  deleteAcRxClass(c);
  EXPECT_EQ(standin::FindRxClass(L"TestByName"), nullptr);
  // A class with a pseudo-constructor makes objects.
  AcRxObject* line = AcDbLine::desc()->create();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isKindOf(AcDbCurve::desc()));
  delete line;  // new, in no database: the maker's to delete
}

// As on the host: an object in no database is not closed but deleted by
// its maker; close() refuses it and frees nothing.
TEST_F(Database, ANewOwnerlessObjectIsDeletedNotClosed) {
  // The test uses the live block count as a baseline. It rises by one for the new face, is
  // unchanged by the refused close and returns to the baseline after delete.
  long long before = standin::LiveHeapBlocks();
  auto* face = new AcDbFace();
  EXPECT_TRUE(face->isWriteEnabled());
  EXPECT_TRUE(face->isNewObject());
  EXPECT_EQ(standin::LiveHeapBlocks(), before + 1);
  // close() refuses an object in no database with eNotInDatabase and leaves it open for write, so
  // edits still succeed and the caller must delete it.
  EXPECT_EQ(face->close(), Acad::eNotInDatabase);
  EXPECT_EQ(standin::LiveHeapBlocks(), before + 1);
  EXPECT_TRUE(face->isWriteEnabled());  // as it was
  EXPECT_EQ(face->setVertexAt(0, AcGePoint3d(1, 2, 3)), Acad::eOk);
  delete face;
  EXPECT_EQ(standin::LiveHeapBlocks(), before);

  // Storage from allocRawMem, as the host's writers take it.
  void* raw = AcHeapOperators::allocRawMem(sizeof(AcDbLine));
  // The line is built with placement new in raw storage, and a plain delete must still return the
  // count to the baseline.
  auto* line = new (raw) AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
  EXPECT_EQ(line->close(), Acad::eNotInDatabase);
  delete line;
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

// Three vertices and a face record go into a mesh that never enters a database. The count rises by
// 5, for the mesh plus 4 sub-objects. The mesh's close is refused, and deleting the mesh frees all
// five.
TEST_F(Database, SubObjectsBelongToTheirParent) {
  long long before = standin::LiveHeapBlocks();
  auto* mesh = new AcDbPolyFaceMesh();
  for (int i = 1; i <= 3; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, 0, 0));
    ASSERT_EQ(mesh->appendVertex(v), Acad::eOk);
    if (i == 1) {
      EXPECT_EQ(v->close(), Acad::eOk);  // allowed: it has a parent
    }
    // After its close the vertex is still held by its mesh, so reading it stays valid.
    EXPECT_EQ(v->position().x, i);
  }
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk);
  EXPECT_EQ(standin::LiveHeapBlocks(), before + 5);
  EXPECT_EQ(mesh->close(), Acad::eNotInDatabase);
  EXPECT_EQ(standin::LiveHeapBlocks(), before + 5);
  delete mesh;  // never entered the drawing: deletes its sub-objects too
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

// Appending the mesh gives the mesh a handle and hands the next handles to its vertices and face
// record, in append order. Each is owned by the mesh and left closed.
TEST_F(Database, AppendedParentMakesItsSubObjectsResidentInOrder) {
  auto* mesh = new AcDbPolyFaceMesh();
  std::vector<AcDbPolyFaceMeshVertex*> vertices;
  for (int i = 0; i < 3; ++i) {
    auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, i, 0));
    ASSERT_EQ(mesh->appendVertex(v), Acad::eOk);
    vertices.push_back(v);  // left to the mesh, not closed
  }
  auto* f = new AcDbFaceRecord(1, 2, 3, 0);
  ASSERT_EQ(mesh->appendFaceRecord(f), Acad::eOk);
  // Before the parent joins the database, its sub-objects have no id.
  EXPECT_TRUE(vertices[0]->objectId().isNull());

  AcDbObjectId meshId;
  ASSERT_EQ(appendToModelSpace(mesh, meshId), Acad::eOk);
  EXPECT_TRUE(mesh->isWriteEnabled());  // still the caller's to close
  // If the mesh gets handle h, the three vertices get h+1 to h+3 and the face record gets h+4.
  Adesk::UInt64 last = meshId.handle();
  for (AcDbObject* sub :
       {static_cast<AcDbObject*>(vertices[0]), static_cast<AcDbObject*>(vertices[1]),
        static_cast<AcDbObject*>(vertices[2]), static_cast<AcDbObject*>(f)}) {
    ASSERT_FALSE(sub->objectId().isNull());
    EXPECT_EQ(sub->ownerId(), meshId);
    EXPECT_EQ(static_cast<Adesk::UInt64>(sub->objectId().handle()), last + 1);
    EXPECT_FALSE(sub->isWriteEnabled());  // joined closed, with the mesh
    last = sub->objectId().handle();
  }
  // A sub-object added to a resident parent is resident at once.
  EXPECT_EQ(mesh->numVertices(), 3);
  mesh->close();

  AcDbPolyFaceMeshVertex* v = nullptr;
  // Reopening a vertex by its own id after the mesh closes shows it is a database object in its
  // own right, and that it took the current layer on append.
  ASSERT_EQ(acdbOpenObject(v, vertices[1]->objectId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(v->position().y, 1.0);
  EXPECT_EQ(v->layerId(), db_->clayer());
  v->close();
}

// The fixture database is deleted first, so the baseline leaves it out. A new database gets a
// face, a mesh with one vertex and an extra layer, and one entity is left open. Deleting the
// database must bring the count back to the baseline and clear the working database.
TEST_F(Database, DestroyingTheDatabaseFreesEverything) {
  delete db_;
  // db_ is set to null right after each delete so that no later use of db_ reaches a freed
  // database.
  db_ = nullptr;
  long long before = standin::LiveHeapBlocks();
  db_ = new AcDbDatabase();
  // It is made the working database so the final check can show that deleting it clears the
  // working database.
  acdbHostApplicationServices()->setWorkingDatabase(db_);
  addFace();
  auto* mesh = new AcDbPolyFaceMesh();
  auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0));
  mesh->appendVertex(v);
  v->close();
  AcDbObjectId id;
  ASSERT_EQ(appendToModelSpace(mesh, id), Acad::eOk);
  mesh->close();
  addLayer(L"Extra");
  // Open objects are freed as well.
  AcDbEntity* open = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(open, id, AcDb::kForRead), Acad::eOk);
  delete db_;
  db_ = nullptr;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_EQ(standin::LiveHeapBlocks(), before);
}

// A new line has a null layer id and the ByLayer linetype name. On append it takes the current
// layer (Walls), the ByLayer linetype record and the current space block. A line whose layer was
// set before append keeps it (Doors).
TEST_F(Database, NewEntityTakesTheCurrentLayerUnlessItHasOne) {
  AcDbObjectId walls = addLayer(L"Walls");
  AcDbObjectId doors = addLayer(L"Doors");
  ASSERT_EQ(db_->setClayer(walls), Acad::eOk);

  auto* a = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_TRUE(a->layerId().isNull());
  EXPECT_EQ(take(a->linetype()), L"ByLayer");
  AcDbObjectId aId;
  ASSERT_EQ(appendToModelSpace(a, aId), Acad::eOk);
  EXPECT_EQ(a->layerId(), walls);
  EXPECT_EQ(take(a->layer()), L"Walls");
  EXPECT_EQ(a->linetypeId(), db_->byLayerLinetype());
  EXPECT_EQ(a->blockId(), db_->currentSpaceId());
  a->close();

  auto* b = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(b->setLayer(doors), Acad::eOk);
  AcDbObjectId bId;
  ASSERT_EQ(appendToModelSpace(b, bId), Acad::eOk);
  EXPECT_EQ(b->layerId(), doors);
  b->close();

  // setClayer refuses a null id with eNullObjectId, and refuses an id that names a line rather
  // than a layer with eInvalidInput.
  EXPECT_EQ(db_->setClayer(AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(db_->setClayer(aId), Acad::eInvalidInput);
}

// Checks each refusal of appendAcDbEntity in turn. A block open only for read gives
// eNotOpenForWrite, and a null entity gives eNullEntityPointer. A second append of the same face
// gives eAlreadyInDb. A layer from another drawing gives eWrongDatabase, and a block record never
// added to a database gives eMustFirstAddBlockToDb.
TEST_F(Database, AppendStatuses) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForRead), Acad::eOk);
  table->close();
  auto* face = new AcDbFace();
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, face), Acad::eNotOpenForWrite);
  ASSERT_EQ(ms->upgradeOpen(), Acad::eOk);
  EXPECT_EQ(ms->appendAcDbEntity(id, nullptr), Acad::eNullEntityPointer);
  ASSERT_EQ(ms->appendAcDbEntity(id, face), Acad::eOk);
  EXPECT_EQ(ms->appendAcDbEntity(id, face), Acad::eAlreadyInDb);
  face->close();

  // A layer of another drawing cannot come along.
  auto* other = new AcDbDatabase();
  auto* line = new AcDbLine();
  ASSERT_EQ(line->setLayer(other->clayer()), Acad::eOk);  // not in a database yet: allowed
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eWrongDatabase);
  EXPECT_EQ(line->close(), Acad::eNotInDatabase);  // refused: the caller's
  // A refused entity stays the caller's, so it is deleted here along with the other database.
  delete line;
  delete other;

  auto* lonely = new AcDbBlockTableRecord();
  auto* point = new AcDbPoint();
  EXPECT_EQ(lonely->appendAcDbEntity(id, point), Acad::eMustFirstAddBlockToDb);
  // Neither object ever joined a database, so both are deleted directly.
  delete point;
  delete lonely;
  ms->close();
}

// Five appended faces get strictly increasing handles, each at least the handseed read beforehand.
// Each handle maps back to its own id, and afterwards the handseed lies past the last handle.
TEST_F(Database, HandlesAreUniqueIncreasingAndFindTheirObjects) {
  AcDbHandle seed = db_->handseed();
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(addFace());
  Adesk::UInt64 previous = 0;
  for (AcDbObjectId id : ids) {
    Adesk::UInt64 h = id.handle();
    EXPECT_GT(h, previous);
    EXPECT_GE(h, static_cast<Adesk::UInt64>(seed));
    previous = h;
    AcDbObjectId found;
    ASSERT_EQ(db_->getAcDbObjectId(found, false, id.handle()), Acad::eOk);
    EXPECT_EQ(found, id);
  }
  EXPECT_GT(static_cast<Adesk::UInt64>(db_->handseed()), previous);
  AcDbObjectId none;
  // The handseed is above every handle given out so far, so looking it up finds nothing.
  EXPECT_EQ(db_->getAcDbObjectId(none, false, db_->handseed()), Acad::eUnknownHandle);
  // A null handle is refused with eNullHandle whatever the second argument, and the out id stays
  // null.
  EXPECT_EQ(db_->getAcDbObjectId(none, true, AcDbHandle()), Acad::eNullHandle);
  EXPECT_TRUE(none.isNull());
}

// Handles print as uppercase hex with no leading zeros and parse back, and lowercase input parses
// too. Empty, non-hex and 17-digit strings give a null handle. A 2-character buffer cannot hold
// "100" plus its terminator, so the call fails and leaves an empty string.
TEST(Handle, HexTextRoundTrips) {
  struct Case {
    Adesk::UInt64 value;
    const wchar_t* text;
  } cases[] = {{0, L"0"}, {0x1F, L"1F"}, {0xABCDEF0123456789ull, L"ABCDEF0123456789"}};
  for (const Case& c : cases) {
    // 17 characters fit the 16 hex digits of a 64-bit value plus the terminator.
    ACHAR buf[17];
    ASSERT_TRUE(AcDbHandle(c.value).getIntoAsciiBuffer(buf, 17));
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(static_cast<Adesk::UInt64>(AcDbHandle(c.text)), c.value);
  }
  EXPECT_EQ(static_cast<Adesk::UInt64>(AcDbHandle(L"1f")), 0x1Fu);
  for (const wchar_t* bad : {L"", L"xyz", L"12G", L"11112222333344445"})
    EXPECT_TRUE(AcDbHandle(bad).isNull()) << bad;
  ACHAR small[2];
  EXPECT_FALSE(AcDbHandle(0x100).getIntoAsciiBuffer(small, 2));
  EXPECT_STREQ(small, L"");
}

// An ads_name converts to an id and back to the same id. acdbEntDel erases and then restores the
// entity. It returns RTERROR while the entity is open, for an unset name, for a layer, and for a
// name from a deleted database.
TEST_F(Database, EntDelTogglesErasureAndRefusesWhatItCannot) {
  AcDbObjectId id = addFace();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, id);

  EXPECT_EQ(acdbEntDel(name), RTNORM);
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(acdbEntDel(name), RTNORM);  // the host's entdel toggles
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(acdbEntDel(name), RTERROR);  // open
  ent->close();

  ads_name nothing = {0, 0};
  EXPECT_EQ(acdbEntDel(nothing), RTERROR);
  ads_name layer;
  ASSERT_EQ(acdbGetAdsName(layer, db_->clayer()), Acad::eOk);
  EXPECT_EQ(acdbEntDel(layer), RTERROR);  // not an entity
  EXPECT_EQ(acdbGetAdsName(name, AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(acdbGetObjectId(back, nothing), Acad::eInvalidAdsName);

  ads_name stale;
  {
    auto* other = new AcDbDatabase();
    ASSERT_EQ(acdbGetAdsName(stale, other->clayer()), Acad::eOk);
    delete other;
  }
  EXPECT_EQ(acdbEntDel(stale), RTERROR);
}

// A highlight set while open for read persists after close. unhighlight on the closed pointer
// fails with eNotOpenForRead, and after a reopen it clears the flag.
TEST_F(Database, HighlightIsRecordedOnTheEntity) {
  AcDbObjectId id = addFace();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(standin::IsHighlighted(ent));
  EXPECT_EQ(ent->highlight(kNullSubent, false), Acad::eOk);
  ent->close();
  EXPECT_TRUE(standin::IsHighlighted(ent));  // survives the close
  EXPECT_EQ(ent->unhighlight(), Acad::eNotOpenForRead);
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->unhighlight(), Acad::eOk);
  EXPECT_FALSE(standin::IsHighlighted(ent));
  ent->close();
}

// Setting another database as working makes it current, and deleting it resets the working
// database to null. The fixture database is restored as working at the end.
TEST_F(Database, WorkingDatabaseFollowsTheHost) {
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db_);
  auto* other = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), other);
  delete other;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(db_);
}

}  // namespace
