// Symbol tables and records. Each table keeps its records in the order they
// were added and an open-addressing hash index over their case-folded names,
// so a lookup by name costs one hash and (usually) one comparison.
#include <cwctype>

#include "acdb_internal.h"

namespace {

// For ASCII, the unsigned subtraction wraps for characters below 'A', so one comparison selects
// 'A'..'Z'. For example, 'Q' becomes 'q', while '@' gives 0xFFFFFFFF and stays as it is. Other
// characters go to towlower, which depends on the C locale.
inline wchar_t foldChar(wchar_t c) {
  if (static_cast<unsigned>(c) < 128u)
    return static_cast<unsigned>(c - L'A') < 26u ? static_cast<wchar_t>(c + 32) : c;
  return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

Adesk::UInt32 hashName(const ACHAR* s) {
  // The hash is taken over folded characters, so names that differ only in case hash alike.
  // findRecord relies on this, because sameName treats such names as equal.
  Adesk::UInt32 h = 2166136261u;  // FNV-1a over the folded characters
  for (; *s != 0; ++s) {
    h ^= static_cast<Adesk::UInt32>(foldChar(*s));
    h *= 16777619u;
  }
  return h;
}

// Tries the raw characters first and folds only on a mismatch. It matches only when both strings
// end together, so "Layer" against "LAYER1" is false.
bool sameName(const std::wstring& a, const ACHAR* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i)
    if (a[i] != b[i] && foldChar(a[i]) != foldChar(b[i])) return false;
  return i == a.size() && b[i] == 0;
}

}  // namespace

// records and hashes run in parallel by record index. buckets is an open-addressing table whose
// size is a power of two; each bucket holds a record index plus one, with 0 meaning empty. Erased
// records stay in all three.
struct AcDbSymbolTable::Index {
  std::vector<AcDbSymbolTableRecord*> records;  // in order added
  std::vector<Adesk::UInt32> hashes;            // hash of each record's name
  std::vector<Adesk::UInt32> buckets;           // record index + 1; 0 = empty

  // Uses linear probing from the hash's slot. It needs a power-of-two size and at least one empty
  // bucket, or the loop never ends; rebuild keeps the table at most half full.
  void insert(Adesk::UInt32 recordIndex) {
    size_t mask = buckets.size() - 1;
    size_t i = hashes[recordIndex] & mask;
    while (buckets[i] != 0) i = (i + 1) & mask;
    buckets[i] = recordIndex + 1;
  }
  void rebuild() {
    // Picks the smallest power of two that is at least 16 and at least twice the record count. For
    // example, 20 records need 40, which gives 16, then 32, then 64 buckets.
    size_t size = 16;
    while (size < records.size() * 2) size *= 2;
    buckets.assign(size, 0);
    // Refills in record order, so the probe chains follow the order in which records were added.
    for (Adesk::UInt32 r = 0; r < records.size(); ++r) insert(r);
  }
};

// ------------------------------------------------------------ index helpers

const std::vector<AcDbSymbolTableRecord*>& AcDbImpl::tableRecords(const AcDbSymbolTable* table) {
  // Includes erased records; the iterators skip them only when asked to.
  return table->index_->records;
}

// Probes from the hash's slot up to the first empty bucket. The stored hash is compared first, so
// most colliding entries are skipped without comparing strings. A live match is returned at once.
// Otherwise the first erased match seen is kept and returned only when getErased is set.
AcDbSymbolTableRecord* AcDbImpl::findRecord(const AcDbSymbolTable* table, const ACHAR* name,
                                            bool getErased) {
  if (table == nullptr || name == nullptr) return nullptr;
  const AcDbSymbolTable::Index& idx = *table->index_;
  // A table that has never had a record has no buckets; without this return, size() - 1 would wrap
  // and the probe would index an empty vector.
  if (idx.buckets.empty()) return nullptr;
  Adesk::UInt32 h = hashName(name);
  size_t mask = idx.buckets.size() - 1;
  AcDbSymbolTableRecord* erasedMatch = nullptr;
  for (size_t i = h & mask; idx.buckets[i] != 0; i = (i + 1) & mask) {
    Adesk::UInt32 r = idx.buckets[i] - 1;
    if (idx.hashes[r] != h) continue;
    AcDbSymbolTableRecord* rec = idx.records[r];
    if (!sameName(rec->name_, name)) continue;
    if (!rec->isErased()) return rec;
    if (erasedMatch == nullptr) erasedMatch = rec;
  }
  return getErased ? erasedMatch : nullptr;
}

// Appends and inserts in place, unless that would make the table more than half full. For example,
// the 9th record finds 16 < 18 and triggers a rebuild to 32 buckets.
void AcDbImpl::indexRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec) {
  AcDbSymbolTable::Index& idx = *table->index_;
  idx.records.push_back(rec);
  idx.hashes.push_back(hashName(rec->name_.c_str()));
  if (idx.buckets.size() < idx.records.size() * 2)
    idx.rebuild();
  else
    idx.insert(static_cast<Adesk::UInt32>(idx.records.size() - 1));
}

// Used after a rename. Every hash is recomputed and every bucket refilled, because linear probing
// cannot move a single entry without breaking other chains, so a rename costs time in proportion
// to the table size.
void AcDbImpl::reindex(AcDbSymbolTable* table) {
  AcDbSymbolTable::Index& idx = *table->index_;
  for (size_t r = 0; r < idx.records.size(); ++r)
    idx.hashes[r] = hashName(idx.records[r]->name_.c_str());
  idx.rebuild();
}

namespace {
// Open standin::FileNames scopes: names are checked as a file's.
int g_fileNames = 0;
}  // namespace

// Scopes nest: names are checked as file names while at least one FileNames object is alive.
standin::FileNames::FileNames() { ++g_fileNames; }

standin::FileNames::~FileNames() { --g_fileNames; }

// Rejects null, empty, control characters and DEL. Unless a FileNames scope is open, it also
// rejects the listed punctuation. A '*' is allowed only as the first character and only when
// allowStar is set, so "*U2" passes for a block record but "A*B" never does.
Acad::ErrorStatus AcDbImpl::checkName(const ACHAR* name, bool allowStar) {
  if (name == nullptr || *name == 0) return Acad::eInvalidSymbolTableName;
  size_t n = 0;
  for (const ACHAR* p = name; *p != 0; ++p, ++n) {
    ACHAR c = *p;
    if (c < 32 || c == 127) return Acad::eInvalidSymbolTableName;
    // Inside a FileNames scope only the control-character check and the length limit apply.
    if (g_fileNames > 0) continue;
    if (c == L'*' && allowStar && p == name) continue;
    switch (c) {
      case L'<':
      case L'>':
      case L'/':
      case L'\\':
      case L'"':
      case L':':
      case L';':
      case L'?':
      case L'*':
      case L'|':
      case L',':
      case L'=':
      case L'`':
        return Acad::eInvalidSymbolTableName;
      default:
        break;
    }
  }
  // n counts characters: 255 passes, 256 fails.
  return n > 255 ? Acad::eInvalidSymbolTableName : Acad::eOk;
}

// Kind 0 gives a block table and 1 a layer table; any other value gives a linetype table.
AcDbSymbolTable* AcDbImpl::newTable(int kind) {
  switch (kind) {
    case 0:
      return new AcDbBlockTable();
    case 1:
      return new AcDbLayerTable();
    default:
      return new AcDbLinetypeTable();
  }
}

// ---------------------------------------------------------- AcDbSymbolTable

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() : index_(new Index) {}

AcDbSymbolTable::~AcDbSymbolTable() { delete index_; }

// The table must be open for read. recordId is written only on success; a missing name gives
// eKeyNotFound.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                                         bool getErasedRecord) const {
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  if (entryName == nullptr) return Acad::eInvalidInput;
  AcDbSymbolTableRecord* rec = AcDbImpl::findRecord(this, entryName, getErasedRecord);
  if (rec == nullptr) return Acad::eKeyNotFound;
  recordId = rec->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec,
                                         AcDb::OpenMode openMode, bool openErasedRec) const {
  // pRec is cleared first, so every early return leaves it null.
  pRec = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getAt(entryName, id, openErasedRec)) return es;
  AcDbObject* obj = nullptr;
  // The erased flag is passed on to both the lookup and the open, and the open's status is
  // returned. pRec receives whatever the open left in obj.
  Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, openMode, openErasedRec);
  pRec = static_cast<AcDbSymbolTableRecord*>(obj);
  return es;
}

// Ignores erased records and does not require the table to be open.
bool AcDbSymbolTable::has(const ACHAR* name) const {
  return AcDbImpl::findRecord(this, name, false) != nullptr;
}

// True only for a live object whose owner is this table.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  AcDbObject* obj = AcDbImpl::resolve(id);
  return obj != nullptr && !obj->isErased() && AcDbImpl::owner(obj) == this;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (pRecord == nullptr) return Acad::eNullObjectPointer;
  // A record that already has an id or an owner belongs elsewhere and is refused before any name
  // checks.
  if (!pRecord->objectId().isNull() || AcDbImpl::owner(pRecord) != nullptr)
    return Acad::eAlreadyInDb;
  // recordClass() decides which record kind this table accepts.
  if (!pRecord->isKindOf(recordClass())) return Acad::eWrongObjectType;
  AcDbDatabase* db = database();
  if (db == nullptr) return Acad::eNoDatabase;
  const std::wstring& name = AcDbImpl::name(pRecord);
  bool allowStar = pRecord->isKindOf(AcDbBlockTableRecord::desc());
  if (Acad::ErrorStatus es = AcDbImpl::checkName(name.c_str(), allowStar)) return es;
  // Only live records count, so a name held by an erased record can be added again; findRecord
  // then prefers the live one.
  if (AcDbImpl::findRecord(this, name.c_str(), false) != nullptr) return Acad::eDuplicateRecordName;
  if (pRecord->isKindOf(AcDbLayerTableRecord::desc())) {
    AcDbObjectId& lt = AcDbImpl::layerLinetype(static_cast<AcDbLayerTableRecord*>(pRecord));
    // A layer without a linetype gets the database's continuous linetype. A linetype it already
    // has must resolve in this same database.
    if (lt.isNull()) {
      lt = db->continuousLinetype();
    } else {
      AcDbObject* ltObj = AcDbImpl::resolve(lt);
      if (ltObj == nullptr || ltObj->database() != db) return Acad::eWrongDatabase;
    }
  }
  // The record is made resident before it is indexed, and recordId is read only after that, so the
  // caller gets the newly assigned id.
  AcDbImpl::makeResident(db, pRecord, this);
  AcDbImpl::indexRecord(this, pRecord);
  recordId = pRecord->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRecord) {
  AcDbObjectId id;
  return add(id, pRecord);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator,
                                               bool atBeginning, bool skipDeleted) const {
  // Always succeeds and allocates with new; the caller deletes the iterator.
  pIterator = new AcDbSymbolTableIterator(this);
  pIterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

// -------------------------------------------------- AcDbSymbolTableIterator

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableIterator, AcRxObject)

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbSymbolTable* table)
    : table_(table), pos_(0) {}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

namespace {
const std::vector<AcDbSymbolTableRecord*>& recordsOf(const AcDbSymbolTable* table) {
  return AcDbImpl::tableRecords(table);
}
}  // namespace

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  const auto& recs = recordsOf(table_);
  // Starting at the end of an empty table gives -1 and starting at the front gives 0; done() is
  // true in both cases.
  pos_ = atBeginning ? 0 : static_cast<long long>(recs.size()) - 1;
  while (skipDeleted && !done() && recs[static_cast<size_t>(pos_)]->isErased())
    pos_ += atBeginning ? 1 : -1;
}

bool AcDbSymbolTableIterator::done() const {
  // Reads the record vector live, so records added during iteration are reached by stepping
  // forward.
  return pos_ < 0 || pos_ >= static_cast<long long>(recordsOf(table_).size());
}

// Does nothing once done, so the position never moves more than one step past either end.
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  const auto& recs = recordsOf(table_);
  if (done()) return;
  do {
    pos_ += forward ? 1 : -1;
  } while (skipDeleted && !done() && recs[static_cast<size_t>(pos_)]->isErased());
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eIteratorDone;
  id = recordsOf(table_)[static_cast<size_t>(pos_)]->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord,
                                                     AcDb::OpenMode openMode,
                                                     bool openErasedRec) const {
  pRecord = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getRecordId(id)) return es;
  AcDbObject* obj = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, openMode, openErasedRec);
  pRecord = static_cast<AcDbSymbolTableRecord*>(obj);
  return es;
}

// Linear search by id, erased records included. An unknown id leaves the position unchanged.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
  const auto& recs = recordsOf(table_);
  for (size_t i = 0; i < recs.size(); ++i)
    if (recs[i]->objectId() == id) {
      pos_ = static_cast<long long>(i);
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

// ---------------------------------------------------- AcDbSymbolTableRecord

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;

AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

// Returns the result of acdbStandinDupString. The const overload below instead points into name_,
// which setName replaces.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& pName) const {
  pName = acdbStandinDupString(name_.c_str());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& pName) const {
  pName = name_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* pName) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  bool allowStar = isKindOf(AcDbBlockTableRecord::desc());
  if (Acad::ErrorStatus es = AcDbImpl::checkName(pName, allowStar)) return es;
  AcDbObject* owner = AcDbImpl::owner(this);
  // A record not yet in a table takes any valid name; duplicates are checked only once it has an
  // owner.
  if (owner == nullptr) {
    name_ = pName;
    return Acad::eOk;
  }
  // The comparison is exact, so a change of case only goes on to the duplicate check, which then
  // finds this record itself and allows it.
  if (name_ == pName) return Acad::eOk;
  // The standard records keep their names, as the host's do.
  if (AcDbImpl::isBuiltIn(this)) return Acad::eIllegalReplacement;
  auto* table = static_cast<AcDbSymbolTable*>(owner);
  // Only live records block a rename; an erased record with the same name does not.
  AcDbSymbolTableRecord* other = AcDbImpl::findRecord(table, pName, false);
  if (other != nullptr && other != this) return Acad::eDuplicateRecordName;
  name_ = pName;
  // The name change moves this record's hash, so the index is rebuilt before the next lookup.
  AcDbImpl::reindex(table);
  return Acad::eOk;
}

// ------------------------------------------------------------------- layers

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LAYER, AutoCAD)

AcDbLayerTableRecord::AcDbLayerTableRecord() : frozen_(false), off_(false), locked_(false) {
  // New layers are on, thawed and unlocked, with colour index 7.
  color_.setColorIndex(7);
}

AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

// These setters return nothing, so a layer that is not open for write is silently left unchanged.
void AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (checkWriteEnabled() == Acad::eOk) frozen_ = frozen;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
  if (checkWriteEnabled() == Acad::eOk) off_ = off;
}

void AcDbLayerTableRecord::setIsLocked(bool locked) {
  if (checkWriteEnabled() == Acad::eOk) locked_ = locked;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  if (checkWriteEnabled() == Acad::eOk) color_ = color;
}

// Ignores ids that do not resolve or are not linetype records. Once the layer is in a database, it
// also ignores linetypes from other databases; before that, any linetype is accepted.
void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  if (checkWriteEnabled() != Acad::eOk) return;
  AcDbObject* lt = AcDbImpl::resolve(id);
  if (lt == nullptr || !lt->isKindOf(AcDbLinetypeTableRecord::desc())) return;
  AcDbDatabase* db = database();
  if (db != nullptr && lt->database() != db) return;
  linetype_ = id;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbLayerTableIterator, AcDbSymbolTableIterator)

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)

// ---------------------------------------------------------------- linetypes

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LTYPE, AutoCAD)

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;

AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(ACHAR*& pString) const {
  pString = acdbStandinDupString(comments_.c_str());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& pString) const {
  pString = comments_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* pString) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // A null string is stored as empty.
  comments_ = pString != nullptr ? pString : L"";
  return Acad::eOk;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbLinetypeTableIterator, AcDbSymbolTableIterator)

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable)

// ------------------------------------------------------------------- blocks

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, 0, 0, 0, BLOCK_RECORD, AutoCAD)

AcDbBlockTableRecord::AcDbBlockTableRecord() : entities_(new Entities) {}

AcDbBlockTableRecord::~AcDbBlockTableRecord() { delete entities_; }

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId,
                                                         AcDbEntity* pEntity) {
  // Comes before every other check, so a scheduled test failure counts every call, even calls that
  // would fail anyway.
  if (Acad::ErrorStatus es = acdbStandinTakeFailure(standin::AcDbCall::kAppendEntity)) return es;
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  AcDbDatabase* db = database();
  // The block itself must already be in a database before entities can be added to it.
  if (db == nullptr) return Acad::eMustFirstAddBlockToDb;
  if (pEntity == nullptr) return Acad::eNullEntityPointer;
  if (!pEntity->objectId().isNull() || AcDbImpl::owner(pEntity) != nullptr)
    return Acad::eAlreadyInDb;
  // Null layer and linetype ids pass. Set ones must resolve in this block's database.
  for (AcDbObjectId ref : {pEntity->layerId(), pEntity->linetypeId()}) {
    if (ref.isNull()) continue;
    AcDbObject* target = AcDbImpl::resolve(ref);
    if (target == nullptr || target->database() != db) return Acad::eWrongDatabase;
  }
  // After this the entity has its id and owner, so a second append of the same entity is refused
  // as eAlreadyInDb.
  AcDbImpl::makeResident(db, pEntity, this);
  entities_->list.push_back(pEntity);
  AcDbImpl::blockWritten(this);
  pOutputId = pEntity->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator,
                                                    bool atBeginning, bool skipDeleted) const {
  pIterator = new AcDbBlockTableRecordIterator(this);
  pIterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

// Erased entities do not count, so a block whose entities are all erased reports false.
bool AcDbBlockTableRecord::hasEntities() const {
  for (const AcDbEntity* e : entities_->list)
    if (!e->isErased()) return true;
  return false;
}

// substr(0, 12) cuts the name, and the part is compared, folded, with the whole constant. A name
// whose first 12 characters match therefore counts as a layout, whatever follows.
bool AcDbBlockTableRecord::isLayout() const {
  const std::wstring& n = AcDbImpl::name(this);
  return sameName(n.substr(0, 12), ACDB_MODEL_SPACE) || sameName(n.substr(0, 12), ACDB_PAPER_SPACE);
}

// Needs a leading '*', and layouts are excluded even though their names may start with '*'.
bool AcDbBlockTableRecord::isAnonymous() const {
  const std::wstring& n = AcDbImpl::name(this);
  return !n.empty() && n[0] == L'*' && !isLayout();
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  origin_ = pt;
  return Acad::eOk;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbBlockTableRecordIterator, AcRxObject)

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* record)
    : record_(record), pos_(0) {}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

// Same scheme as the symbol table iterator, but over this block's entity list, erased entities
// included unless skipped.
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  const auto& ents = record_->entities_->list;
  pos_ = atBeginning ? 0 : static_cast<long long>(ents.size()) - 1;
  while (skipDeleted && !done() && ents[static_cast<size_t>(pos_)]->isErased())
    pos_ += atBeginning ? 1 : -1;
}

bool AcDbBlockTableRecordIterator::done() const {
  return pos_ < 0 || pos_ >= static_cast<long long>(record_->entities_->list.size());
}

// Does nothing once done; when skipping, it keeps moving past erased entities in the chosen
// direction.
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  const auto& ents = record_->entities_->list;
  if (done()) return;
  do {
    pos_ += forward ? 1 : -1;
  } while (skipDeleted && !done() && ents[static_cast<size_t>(pos_)]->isErased());
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const {
  if (done()) return Acad::eIteratorDone;
  entityId = record_->entities_->list[static_cast<size_t>(pos_)]->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity,
                                                          AcDb::OpenMode openMode,
                                                          bool openErasedEntity) const {
  // Cleared first, so a done iterator leaves pEntity null.
  pEntity = nullptr;
  AcDbObjectId id;
  if (Acad::ErrorStatus es = getEntityId(id)) return es;
  return acdbOpenAcDbEntity(pEntity, id, openMode, openErasedEntity);
}

// Linear search by id, erased entities included; a miss leaves the position unchanged.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
  const auto& ents = record_->entities_->list;
  for (size_t i = 0; i < ents.size(); ++i)
    if (ents[i]->objectId() == id) {
      pos_ = static_cast<long long>(i);
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbBlockTableIterator, AcDbSymbolTableIterator)

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)
