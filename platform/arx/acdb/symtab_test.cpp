// Symbol tables: name checks, add and lookup, duplicates, erased records,
// renaming, layer records and iteration.
#include <string>
#include <vector>

#include "test_util.h"

namespace {

using SymbolTable = DbTest;

// Checks setName's accepted and refused names on a layer record that never joins a database, so
// closeOrDelete deletes it once close refuses it as not in a database.
TEST_F(SymbolTable, NamesAreCheckedAsTheHostChecksThem) {
  // The 255-character name is the longest accepted; the refused list below starts with the empty
  // name and the 256-character one.
  const std::wstring valid[] = {L"Walls",   L"A-1",        L"with spaces",
                                L"L$0_x.y", L"\u00c4rger", std::wstring(255, L'n')};
  // Each refused entry differs from a plain name by one punctuation character or a tab; "*star" is
  // refused here, although a block record accepts a leading '*'.
  const std::wstring invalid[] = {L"",         std::wstring(256, L'n'),
                                  L"a<b",      L"a>b",
                                  L"a/b",      L"a\\b",
                                  L"a\"b",     L"a:b",
                                  L"a;b",      L"a?b",
                                  L"a*b",      L"*star",
                                  L"a|b",      L"a,b",
                                  L"a=b",      L"a`b",
                                  L"tab\there"};
  auto* rec = new AcDbLayerTableRecord();
  for (const std::wstring& name : valid) {
    // Streaming the size rather than the wide string still tells which entry failed.
    EXPECT_EQ(rec->setName(name.c_str()), Acad::eOk) << name.size();
    const ACHAR* got = nullptr;
    // This overload hands back the record's own text, compared in place and never freed, unlike
    // the ACHAR* overload whose copy goes through take.
    rec->getName(got);
    EXPECT_EQ(got, name);
  }
  // A known name set first lets the loop show that each refused name leaves the previous one in
  // place.
  ASSERT_EQ(rec->setName(L"Kept"), Acad::eOk);
  for (const std::wstring& name : invalid) {
    EXPECT_EQ(rec->setName(name.c_str()), Acad::eInvalidSymbolTableName) << name.size();
    const ACHAR* got = nullptr;
    rec->getName(got);
    EXPECT_STREQ(got, L"Kept");
  }
  // A null name is refused with the same status as a malformed one.
  EXPECT_EQ(rec->setName(nullptr), Acad::eInvalidSymbolTableName);
  closeOrDelete(rec);

  // Block names may begin with '*', as the layout blocks do.
  auto* block = new AcDbBlockTableRecord();
  // A leading '*' is allowed for block records, but only at the start, as the next refusal of
  // "A*B" shows.
  EXPECT_EQ(block->setName(L"*U1"), Acad::eOk);
  EXPECT_EQ(block->setName(L"A*B"), Acad::eInvalidSymbolTableName);
  closeOrDelete(block);
}

// Lookup and the duplicate check both ignore case, and add refuses unnamed records, records of
// another table's type, and a table open only for read.
TEST_F(SymbolTable, AddLookUpAndDuplicatesIgnoreCase) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(L"Walls");
  AcDbObjectId id;
  // add fills id, makes the table the owner and leaves the record open for write, so the caller
  // must still close it.
  ASSERT_EQ(table->add(id, rec), Acad::eOk);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(rec->ownerId(), table->objectId());
  EXPECT_TRUE(rec->isWriteEnabled());
  // The record now belongs to the database, so the helper closes it rather than deleting it.
  closeOrDelete(rec);

  AcDbObjectId found;
  // All three spellings resolve to the one id added above.
  for (const ACHAR* name : {L"Walls", L"WALLS", L"walls"}) {
    EXPECT_EQ(table->getAt(name, found), Acad::eOk) << name;
    EXPECT_EQ(found, id);
    EXPECT_TRUE(table->has(name));
  }
  EXPECT_TRUE(table->has(id));
  EXPECT_EQ(table->getAt(L"Missing", found), Acad::eKeyNotFound);
  EXPECT_FALSE(table->has(L"Missing"));

  auto* dup = new AcDbLayerTableRecord();
  dup->setName(L"wALLS");
  // "wALLS" clashes with "Walls" because names compare without case.
  EXPECT_EQ(table->add(dup), Acad::eDuplicateRecordName);
  delete dup;  // refused: the caller deletes it (ASan checks it)

  auto* unnamed = new AcDbLayerTableRecord();
  // An unnamed record is refused when added, not when created.
  EXPECT_EQ(table->add(unnamed), Acad::eInvalidSymbolTableName);
  closeOrDelete(unnamed);

  auto* block = new AcDbBlockTableRecord();
  block->setName(L"Blk");
  // The layer table refuses a block record by its type even though "Blk" is a valid name.
  EXPECT_EQ(table->add(block), Acad::eWrongObjectType);
  closeOrDelete(block);
  closeOrDelete(table);

  // Reopened for read only: add must now fail, while getAt can still open a record for write.
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  auto* late = new AcDbLayerTableRecord();
  late->setName(L"Late");
  EXPECT_EQ(table->add(late), Acad::eNotOpenForWrite);
  closeOrDelete(late);
  AcDbLayerTableRecord* opened = nullptr;
  // The record's open mode is independent of the table's: a read-open table still hands out a
  // write-open record.
  ASSERT_EQ(table->getAt(L"walls", opened, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(opened->objectId(), id);
  closeOrDelete(opened);
  closeOrDelete(table);
  // The second close must report something other than eNotInDatabase, or the helper would delete a
  // table the database owns.
  closeOrDelete(table);  // not open any more
}

// An erased record drops out of plain lookups but stays findable when erased records are asked
// for.
TEST_F(SymbolTable, ErasedRecordsAreFoundOnlyWhenAsked) {
  AcDbObjectId old = addLayer(L"Temp");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, old, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  closeOrDelete(obj);

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId found;
  EXPECT_EQ(table->getAt(L"Temp", found), Acad::eKeyNotFound);
  // The third argument true includes erased records, so "Temp" resolves to the erased id.
  ASSERT_EQ(table->getAt(L"Temp", found, true), Acad::eOk);
  EXPECT_EQ(found, old);
  AcDbLayerTableRecord* rec = nullptr;
  // The opening overload has no such flag: it reports the name missing and leaves rec null.
  EXPECT_EQ(table->getAt(L"Temp", rec, AcDb::kForRead), Acad::eKeyNotFound);
  EXPECT_EQ(rec, nullptr);
  closeOrDelete(table);

  // The name is free again; the live record wins over the erased one.
  AcDbObjectId fresh = addLayer(L"temp");
  // Both an erased "Temp" and a live "temp" now exist; the lookup that includes erased records
  // must return the live one.
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(table->getAt(L"TEMP", found, true), Acad::eOk);
  EXPECT_EQ(found, fresh);
  closeOrDelete(table);
}

// Renaming goes through the table's case-blind index: clashes are refused, the record's own name
// in other case is allowed, and the old name stops resolving.
TEST_F(SymbolTable, RenameKeepsTheIndexAndRefusesClashes) {
  AcDbObjectId a = addLayer(L"Alpha");
  addLayer(L"Beta");
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, a, AcDb::kForWrite), Acad::eOk);
  // "BETA" clashes with the existing "Beta" record.
  EXPECT_EQ(rec->setName(L"BETA"), Acad::eDuplicateRecordName);
  EXPECT_EQ(rec->setName(L"ALPHA"), Acad::eOk);  // itself, in other case
  EXPECT_EQ(rec->setName(L"Gamma"), Acad::eOk);
  closeOrDelete(rec);
  ASSERT_EQ(acdbOpenObject(rec, a, AcDb::kForRead), Acad::eOk);
  // setName needs the record open for write.
  EXPECT_EQ(rec->setName(L"Delta"), Acad::eNotOpenForWrite);
  ACHAR* copy = nullptr;
  // This overload returns a copy that take frees.
  ASSERT_EQ(rec->getName(copy), Acad::eOk);
  EXPECT_EQ(take(copy), L"Gamma");
  closeOrDelete(rec);

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId found;
  // After the rename the old key is gone from the index and the new one points to the same id.
  EXPECT_EQ(table->getAt(L"Alpha", found), Acad::eKeyNotFound);
  EXPECT_EQ(table->getAt(L"gamma", found), Acad::eOk);
  EXPECT_EQ(found, a);
  closeOrDelete(table);

  // Renaming the current layer of the fresh database is refused with eIllegalReplacement rather
  // than a name error.
  ASSERT_EQ(acdbOpenObject(rec, db_->clayer(), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(rec->setName(L"Zero"), Acad::eIllegalReplacement);
  closeOrDelete(rec);
}

// A new layer record starts with ACI colour 7 and none of frozen, locked or off set.
TEST_F(SymbolTable, LayerRecordDefaultsAndSetters) {
  auto* rec = new AcDbLayerTableRecord();
  EXPECT_TRUE(rec->color().isByACI());
  EXPECT_EQ(rec->color().colorIndex(), 7);
  EXPECT_FALSE(rec->isFrozen() || rec->isLocked() || rec->isOff());
  rec->setName(L"Styled");
  AcCmColor red;
  red.setRGB(255, 0, 0);
  rec->setColor(red);
  rec->setIsFrozen(true);
  rec->setIsLocked(true);
  rec->setIsOff(true);
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  // Nothing set a linetype, yet add leaves the record on the database's continuous linetype.
  ASSERT_EQ(table->add(id, rec), Acad::eOk);
  EXPECT_EQ(rec->linetypeObjectId(), db_->continuousLinetype());
  closeOrDelete(rec);
  closeOrDelete(table);

  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color(), red);
  EXPECT_TRUE(rec->isFrozen() && rec->isLocked() && rec->isOff());
  rec->setIsOff(false);  // open for read: nothing changes
  // The colour setter is ignored on a read-open record just like setIsOff.
  rec->setColor(AcCmColor());
  EXPECT_TRUE(rec->isOff());
  EXPECT_EQ(rec->color(), red);
  closeOrDelete(rec);
}

// Iterators return records in insertion order after the database's own layer "0", skipping erased
// ones by default.
TEST_F(SymbolTable, IteratorsWalkRecordsInOrderSkippingErased) {
  addLayer(L"One");
  AcDbObjectId two = addLayer(L"Two");
  addLayer(L"Three");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, two, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  closeOrDelete(obj);

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Acad::eOk);
  std::vector<std::wstring> names;
  for (; !it->done(); it->step()) {
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(it->getRecord(rec, AcDb::kForRead), Acad::eOk);
    const ACHAR* name = nullptr;
    rec->getName(name);
    names.emplace_back(name);
    closeOrDelete(rec);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"One", L"Three"}));
  AcDbObjectId id;
  // Once done, the iterator refuses to report an id with eIteratorDone.
  EXPECT_EQ(it->getRecordId(id), Acad::eIteratorDone);
  // Iterators are deleted by their caller, not closed.
  delete it;

  AcDbSymbolTableIterator* all = nullptr;
  // Starting at the beginning without skipping erased records gives 4: "0", "One", the erased
  // "Two" and "Three".
  ASSERT_EQ(table->newIterator(all, true, false), Acad::eOk);
  int count = 0;
  for (; !all->done(); all->step(true, false)) ++count;
  EXPECT_EQ(count, 4);
  delete all;
  closeOrDelete(table);

  // A fresh block table holds exactly the model and paper space blocks, in that order, both
  // layouts.
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db_->getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableIterator* bit = nullptr;
  ASSERT_EQ(blocks->newIterator(bit), Acad::eOk);
  names.clear();
  for (; !bit->done(); bit->step()) {
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(bit->getRecord(rec), Acad::eOk);
    ACHAR* name = nullptr;
    rec->getName(name);
    names.push_back(take(name));
    EXPECT_TRUE(rec->isLayout());
    closeOrDelete(rec);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));
  delete bit;
  closeOrDelete(blocks);
}

// A block record's iterator returns its entities in append order and skips those erased through
// the ads_name route.
TEST_F(SymbolTable, BlockRecordIteratorWalksEntities) {
  AcDbObjectId a = addFace();
  AcDbObjectId b = addFace();
  AcDbObjectId c = addFace();
  ads_name name;
  // acdbEntDel erases b through its ads_name and returns RTNORM on success.
  acdbGetAdsName(name, b);
  ASSERT_EQ(acdbEntDel(name), RTNORM);

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db_->currentSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ms->hasEntities());
  AcDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(ms->newIterator(it), Acad::eOk);
  std::vector<AcDbObjectId> seen;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    ASSERT_EQ(it->getEntityId(id), Acad::eOk);
    seen.push_back(id);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->objectId(), id);
    closeOrDelete(ent);
  }
  // The erased b is skipped: only a and c, in the order they were appended.
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{a, c}));
  // start(false) places the iterator on the last live entity, so the first id read is c.
  it->start(false);  // from the end, backwards
  AcDbObjectId last;
  it->getEntityId(last);
  EXPECT_EQ(last, c);
  delete it;
  closeOrDelete(ms);
}

// Each typed table opens its own records and iterators, and keeps the SDK's
// run-time classes (all three share one implementation).
template <class Table, class Record, class Iterator>
void checkTypedTable(AcDbDatabase* db, const ACHAR* tableClass, const ACHAR* recordName,
                     const ACHAR* iteratorClass) {
  // The template runs once per table, so the trace names the table in any failure.
  SCOPED_TRACE(tableClass);
  Table* table = nullptr;
  ASSERT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(table->isA()->name(), tableClass);
  EXPECT_EQ(table->isA()->myParent(), AcDbSymbolTable::desc());
  Record* rec = nullptr;
  ASSERT_EQ(table->getAt(recordName, rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->isA(), Record::desc());
  closeOrDelete(rec);
  // rec still held the closed record's address; expecting null shows a failed getAt clears its out
  // pointer.
  EXPECT_EQ(table->getAt(L"Missing", rec, AcDb::kForRead), Acad::eKeyNotFound);
  EXPECT_EQ(rec, nullptr);

  Iterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Acad::eOk);
  EXPECT_STREQ(it->isA()->name(), iteratorClass);
  EXPECT_EQ(it->isA()->myParent(), AcDbSymbolTableIterator::desc());
  // Each fresh table already holds the record checked above, so the iterator cannot start done.
  ASSERT_FALSE(it->done());
  ASSERT_EQ(it->getRecord(rec), Acad::eOk);
  EXPECT_TRUE(rec->isKindOf(Record::desc()));
  closeOrDelete(rec);
  delete it;
  closeOrDelete(table);
}

TEST_F(SymbolTable, TypedTablesKeepTheirRunTimeClasses) {
  checkTypedTable<AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator>(
      db_, L"AcDbLayerTable", L"0", L"AcDbLayerTableIterator");
  checkTypedTable<AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator>(
      db_, L"AcDbLinetypeTable", L"Continuous", L"AcDbLinetypeTableIterator");
  checkTypedTable<AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator>(
      db_, L"AcDbBlockTable", ACDB_MODEL_SPACE, L"AcDbBlockTableIterator");
  // One table's class is not another's.
  EXPECT_FALSE(AcDbLayerTable::desc()->isDerivedFrom(AcDbBlockTable::desc()));
  // Sibling classes stay unrelated, so isKindOf cannot confuse one table's iterator with
  // another's.
  EXPECT_FALSE(AcDbLayerTableIterator::desc()->isDerivedFrom(AcDbLinetypeTableIterator::desc()));
}

// 2000 adds stay findable by uppercase keys, each resolving to the id add returned for it.
TEST_F(SymbolTable, ManyRecordsStayFindable) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db_->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 2000; ++i) {
    auto* rec = new AcDbLayerTableRecord();
    rec->setName((L"Layer" + std::to_wstring(i)).c_str());
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, rec), Acad::eOk);
    // Each record is closed before the next add.
    closeOrDelete(rec);
    ids.push_back(id);
  }
  for (int i = 0; i < 2000; ++i) {
    AcDbObjectId id;
    ASSERT_EQ(table->getAt((L"LAYER" + std::to_wstring(i)).c_str(), id), Acad::eOk);
    EXPECT_EQ(id, ids[static_cast<size_t>(i)]);
  }
  closeOrDelete(table);
}

}  // namespace
