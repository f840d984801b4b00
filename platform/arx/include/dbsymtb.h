// Symbol tables and their records: the block, layer and linetype tables.
//
// Record names are compared without regard to case, as the host does. A
// name is refused (eInvalidSymbolTableName) when it is empty, longer than
// 255 characters, or contains any of < > / \ " : ; ? * | , = `
// (block names may begin with '*', as "*Model_Space" does).
#ifndef ARX_DBSYMTB_H_
#define ARX_DBSYMTB_H_

#include <string>
#include <vector>

#include "dbmain.h"

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecord;
class AcDbBlockTableRecordIterator;
class AcDbLayerTableRecord;
class AcDbLinetypeTableRecord;

class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  ~AcDbSymbolTable();

  // The id of the record named entryName: eKeyNotFound when there is none
  // (erased records count only with getErasedRecord, and a live record wins
  // over an erased one of the same name).
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                          bool getErasedRecord = false) const;
  // Opens the record named entryName; pRec is NULL on failure.
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec,
                          AcDb::OpenMode openMode, bool openErasedRec = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a new record (the table must be open for write): eNotOpenForWrite,
  // eNullObjectPointer, eAlreadyInDb (the record is in a database or owned),
  // eWrongObjectType (a record of another table), eInvalidSymbolTableName
  // (the record's name is refused or empty), eDuplicateRecordName (a live
  // record has the name). On success the database owns the record, which
  // stays open for write in the caller's hands.
  Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);
  Acad::ErrorStatus add(AcDbSymbolTableRecord* pRecord);
  // Records in the order they were added; the caller deletes the iterator.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

 protected:
  AcDbSymbolTable();
  // The record class this table holds.
  virtual AcRxClass* recordClass() const = 0;

 private:
  friend struct AcDbImpl;
  friend class AcDbSymbolTableRecord;
  struct Index;
  Index* index_;
};

class AcDbSymbolTableIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableIterator);
  ~AcDbSymbolTableIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode,
                              bool openErasedRec = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);

 protected:
  friend class AcDbSymbolTable;
  explicit AcDbSymbolTableIterator(const AcDbSymbolTable* table);
  const AcDbSymbolTable* table_;
  Adesk::Int64 pos_;
};

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  ~AcDbSymbolTableRecord();

  // A copy of the name (caller frees it with acutDelString).
  Acad::ErrorStatus getName(ACHAR*& pName) const;
  // The record's own string, valid until the name changes.
  Acad::ErrorStatus getName(const ACHAR*& pName) const;
  // Renames: eNotOpenForWrite, eInvalidSymbolTableName (the old name stays)
  // or eDuplicateRecordName (another live record of its table has it).
  Acad::ErrorStatus setName(const ACHAR* pName);
  bool isDependent() const { return false; }
  bool isResolved() const { return true; }

 protected:
  AcDbSymbolTableRecord();

 private:
  friend struct AcDbImpl;
  friend class AcDbSymbolTable;
  std::wstring name_;
};

// The stand-in's one implementation of the typed tables and iterators
// (these templates are not SDK names): AcDbLayerTable, AcDbLinetypeTable and
// AcDbBlockTable derive from SymbolTableOf<their record, their iterator>,
// their iterators from SymbolTableIteratorOf<their record>. The run-time
// classes keep the SDK's parents (AcDbSymbolTable, AcDbSymbolTableIterator).
namespace standin {

template <class RecordT>
class SymbolTableIteratorOf : public AcDbSymbolTableIterator {
 public:
  Acad::ErrorStatus getRecord(RecordT*& pRecord, AcDb::OpenMode openMode = AcDb::kForRead,
                              bool openErasedRec = false) const {
    AcDbSymbolTableRecord* rec = NULL;
    Acad::ErrorStatus es = AcDbSymbolTableIterator::getRecord(rec, openMode, openErasedRec);
    pRecord = static_cast<RecordT*>(rec);
    return es;
  }

 protected:
  explicit SymbolTableIteratorOf(const AcDbSymbolTable* table) : AcDbSymbolTableIterator(table) {}
};

template <class RecordT, class IteratorT>
class SymbolTableOf : public AcDbSymbolTable {
 public:
  using AcDbSymbolTable::add;
  using AcDbSymbolTable::getAt;
  using AcDbSymbolTable::newIterator;
  Acad::ErrorStatus getAt(const ACHAR* entryName, RecordT*& pRec, AcDb::OpenMode openMode,
                          bool openErasedRec = false) const {
    AcDbSymbolTableRecord* rec = NULL;
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, rec, openMode, openErasedRec);
    pRec = static_cast<RecordT*>(rec);
    return es;
  }
  Acad::ErrorStatus add(AcDbObjectId& recordId, RecordT* pRecord) {
    return AcDbSymbolTable::add(recordId, pRecord);
  }
  Acad::ErrorStatus add(RecordT* pRecord) { return AcDbSymbolTable::add(pRecord); }
  Acad::ErrorStatus newIterator(IteratorT*& pIterator, bool atBeginning = true,
                                bool skipDeleted = true) const {
    pIterator = new IteratorT(this);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
  }

 protected:
  SymbolTableOf() {}
  AcRxClass* recordClass() const { return RecordT::desc(); }
};

}  // namespace standin

// ---------------------------------------------------------------- layers

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
  // Colour index 7, not frozen, locked or off; linetype Continuous when added.
  AcDbLayerTableRecord();
  ~AcDbLayerTableRecord();

  bool isFrozen() const { return frozen_; }
  bool isOff() const { return off_; }
  bool isLocked() const { return locked_; }
  bool isHidden() const { return false; }
  // The void setters do nothing unless the record is open for write.
  void setIsFrozen(bool frozen);
  void setIsOff(bool off);
  void setIsLocked(bool locked);
  AcCmColor color() const { return color_; }
  void setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const { return linetype_; }
  void setLinetypeObjectId(AcDbObjectId id);

 private:
  friend struct AcDbImpl;
  AcCmColor color_;
  AcDbObjectId linetype_;
  bool frozen_;
  bool off_;
  bool locked_;
};

class AcDbLayerTableIterator : public standin::SymbolTableIteratorOf<AcDbLayerTableRecord> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTableIterator);

 private:
  friend class standin::SymbolTableOf<AcDbLayerTableRecord, AcDbLayerTableIterator>;
  explicit AcDbLayerTableIterator(const AcDbSymbolTable* table) : SymbolTableIteratorOf(table) {}
};

class AcDbLayerTable : public standin::SymbolTableOf<AcDbLayerTableRecord, AcDbLayerTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLayerTable);

 private:
  friend struct AcDbImpl;
  AcDbLayerTable() {}
};

// -------------------------------------------------------------- linetypes

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  AcDbLinetypeTableRecord();
  ~AcDbLinetypeTableRecord();

  // The description ("Solid line" for Continuous); caller frees a copy.
  Acad::ErrorStatus comments(ACHAR*& pString) const;
  Acad::ErrorStatus comments(const ACHAR*& pString) const;
  Acad::ErrorStatus setComments(const ACHAR* pString);
  double patternLength() const { return 0.0; }
  int numDashes() const { return 0; }

 private:
  std::wstring comments_;
};

class AcDbLinetypeTableIterator : public standin::SymbolTableIteratorOf<AcDbLinetypeTableRecord> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTableIterator);

 private:
  friend class standin::SymbolTableOf<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator>;
  explicit AcDbLinetypeTableIterator(const AcDbSymbolTable* table) : SymbolTableIteratorOf(table) {}
};

class AcDbLinetypeTable
    : public standin::SymbolTableOf<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);

 private:
  friend struct AcDbImpl;
  AcDbLinetypeTable() {}
};

// ----------------------------------------------------------------- blocks

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord();

  // Appends a new entity: eNotOpenForWrite (record not open for write),
  // eMustFirstAddBlockToDb (record in no database), eNullEntityPointer,
  // eAlreadyInDb (entity in a database or owned by a parent),
  // eWrongDatabase (its layer or linetype is of another database). On
  // success the database owns the entity (and its sub-objects); it takes
  // the current layer and linetype ByLayer when none was set, and stays
  // open for write in the caller's hands.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
  // Entities in the order they were appended; the caller deletes it.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  bool hasEntities() const;
  bool isLayout() const;
  bool isAnonymous() const;
  AcGePoint3d origin() const { return origin_; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);

 private:
  friend struct AcDbImpl;
  friend class AcDbBlockTableRecordIterator;
  struct Entities;
  Entities* entities_;  // in the order appended
  AcGePoint3d origin_;
};

class AcDbBlockTableRecordIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecordIterator);
  ~AcDbBlockTableRecordIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode = AcDb::kForRead,
                              bool openErasedEntity = false) const;
  AcDbBlockTableRecord* blockTableRecord() const {
    return const_cast<AcDbBlockTableRecord*>(record_);
  }
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  friend class AcDbBlockTableRecord;
  explicit AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* record);
  const AcDbBlockTableRecord* record_;
  Adesk::Int64 pos_;
};

class AcDbBlockTableIterator : public standin::SymbolTableIteratorOf<AcDbBlockTableRecord> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableIterator);

 private:
  friend class standin::SymbolTableOf<AcDbBlockTableRecord, AcDbBlockTableIterator>;
  explicit AcDbBlockTableIterator(const AcDbSymbolTable* table) : SymbolTableIteratorOf(table) {}
};

class AcDbBlockTable : public standin::SymbolTableOf<AcDbBlockTableRecord, AcDbBlockTableIterator> {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);

 private:
  friend struct AcDbImpl;
  AcDbBlockTable() {}
};

// The SDK's names of the two layout blocks.
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

#endif  // ARX_DBSYMTB_H_
