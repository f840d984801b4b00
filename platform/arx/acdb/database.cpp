// The database core: the registry of live databases, object slots and
// handles, opening and closing, AcDbObject and AcDbEntity, entity names and
// the working database.
//
// An id is (database number, slot). Databases are numbered from 1 in a
// process-wide table whose entry becomes nullptr when the database is
// destroyed, so a stale id resolves to nothing instead of to freed memory.
// Opening is two array lookups: no map, no allocation.
#include <cmath>
#include <cstring>
#include <cwchar>

#include "acdb_internal.h"
#include "acdbads.h"
#include "standin/acdb.h"

namespace {

// Process-wide table of databases, index = number - 1. Never destroyed:
// objects of any module may be closed during static destruction.
std::vector<AcDbDatabase*>& databases() {
  // Entries are only appended and never removed; a destroyed database leaves nullptr in its place,
  // so the number of every later database stays the same.
  static auto* dbs = new std::vector<AcDbDatabase*>();
  return *dbs;
}

// Services installed through acdbSetHostApplicationServices; while it is nullptr,
// acdbHostApplicationServices falls back to the built-in instance. An installed instance resets it
// to nullptr in its destructor.
AcDbHostApplicationServices* g_services = nullptr;
// Returned by workingDatabase; a database's destructor clears it when that database is the working
// one, so a destroyed working database is not handed out afterwards.
AcDbDatabase* g_workingDatabase = nullptr;

AcDbHostApplicationServices& builtInServices() {
  // Created on first use and not freed, like the database table, so the fallback services stay
  // reachable during static destruction.
  static auto* services = new AcDbHostApplicationServices();
  return *services;
}

}  // namespace

// A null input becomes an empty copy rather than a null result, so callers such as layer() and
// linetype() hand back a string in both cases.
ACHAR* acdbStandinDupString(const ACHAR* s) {
  return standin::NewHostString(s != nullptr ? s : L"");
}

// ------------------------------------------------------------------ AcDbImpl

AcDbDatabase* AcDbImpl::databaseOf(Adesk::UInt32 serial) {
  // Database numbers start at 1, so 0 and any number past the table size give nullptr, and a
  // destroyed database's entry is already nullptr. Example: with three databases made, number 3
  // reads index 2, number 4 returns nullptr.
  auto& dbs = databases();
  if (serial == 0 || serial > dbs.size()) return nullptr;
  return dbs[serial - 1];
}

// Two array lookups: database number to database, then slot to object. Either being unknown gives
// nullptr, so an id whose database was destroyed, or whose slot was never handed out, resolves to
// nothing.
AcDbObject* AcDbImpl::resolve(AcDbObjectId id) {
  AcDbDatabase* db = databaseOf(AcDbIdAccess::db(id));
  if (db == nullptr) return nullptr;
  auto& objects = db->impl_->objects;
  Adesk::UInt32 slot = AcDbIdAccess::slot(id);
  return slot < objects.size() ? objects[slot] : nullptr;
}

// Gives obj the next free slot, records its owner and counts one change, then makes each
// sub-object resident in turn with obj as owner. Because the recursion runs after the push,
// children always get higher slots than their parent.
void AcDbImpl::makeResident(AcDbDatabase* db, AcDbObject* obj, AcDbObject* owner) {
  AcDbDatabase::Impl& d = *db->impl_;
  // The slot is the object count read before push_back, so it equals the index the object lands
  // at; slots run 0, 1, 2 in arrival order.
  obj->id_ = AcDbIdAccess::make(d.serial, static_cast<Adesk::UInt32>(d.objects.size()));
  obj->owner_ = owner;
  d.objects.push_back(obj);
  ++d.changes;
  // Entities without a layer or linetype inherit them from an entity parent, or else from the
  // database's current layer and linetype; values already set are kept.
  if (obj->isKindOf(AcDbEntity::desc())) {
    auto* ent = static_cast<AcDbEntity*>(obj);
    AcDbEntity* parent = (owner != nullptr && owner->isKindOf(AcDbEntity::desc()))
                             ? static_cast<AcDbEntity*>(owner)
                             : nullptr;
    if (ent->layer_.isNull()) ent->layer_ = parent != nullptr ? parent->layer_ : d.clayer;
    if (ent->linetype_.isNull()) ent->linetype_ = parent != nullptr ? parent->linetype_ : d.celtype;
  }
  // Sub-objects join with their parent, closed: one appended while the
  // parent was in no database was left to the parent, not closed.
  if (auto* children = obj->subObjectList())
    for (AcDbObject* child : *children) {
      makeResident(db, child, obj);
      // Only kWrite is cleared and readers_ is untouched; a child built and appended outside a
      // database still carries the write flag its constructor set until it gets here.
      child->flags_ &= static_cast<Adesk::UInt8>(~kWrite);
    }
}

// An object open for write refuses any further open. A write open needs zero readers and sets
// kWrite; a read open only increments the reader count. A write open on a resident object counts
// one change even if nothing is then modified.
Acad::ErrorStatus AcDbImpl::open(AcDbObject* obj, AcDb::OpenMode mode) {
  if (obj->flags_ & kWrite) return Acad::eWasOpenForWrite;
  if (mode == AcDb::kForWrite) {
    if (obj->readers_ != 0) return Acad::eWasOpenForRead;
    obj->flags_ |= kWrite;
    if (AcDbDatabase* db = obj->database()) ++db->impl_->changes;
  } else {
    // Example: after 256 read opens with no close, the 257th returns eAtMaxReaders.
    if (obj->readers_ >= 256) return Acad::eAtMaxReaders;
    ++obj->readers_;
  }
  return Acad::eOk;
}

// Compares the object's id with the nine ids buildDefaultDrawing stores; erase refuses to erase
// any of them.
bool AcDbImpl::isBuiltIn(const AcDbObject* obj) {
  AcDbDatabase* db = obj->database();
  if (db == nullptr) return false;
  const AcDbDatabase::Impl& d = *db->impl_;
  AcDbObjectId id = obj->objectId();
  return id == d.blockTable || id == d.layerTable || id == d.linetypeTable || id == d.modelSpace ||
         id == d.paperSpace || id == d.layerZero || id == d.ltByLayer || id == d.ltByBlock ||
         id == d.ltContinuous;
}

// Each table and record is made resident and then marked closed, so a new database starts with
// nothing open. The order fixes the slots: the three tables take 0 to 2, then ByBlock, ByLayer,
// Continuous, layer 0, model space and paper space take 3 to 8.
void AcDbImpl::buildDefaultDrawing(AcDbDatabase* db) {
  AcDbDatabase::Impl& d = *db->impl_;
  auto addTable = [&](int kind) {
    AcDbSymbolTable* t = newTable(kind);
    makeResident(db, t, nullptr);
    markClosed(t);
    return t;
  };
  AcDbSymbolTable* blocks = addTable(0);
  AcDbSymbolTable* layers = addTable(1);
  AcDbSymbolTable* linetypes = addTable(2);
  d.blockTable = blocks->objectId();
  d.layerTable = layers->objectId();
  d.linetypeTable = linetypes->objectId();

  auto addRecord = [&](AcDbSymbolTable* table, AcDbSymbolTableRecord* rec, const ACHAR* name) {
    rec->name_ = name;
    makeResident(db, rec, table);
    indexRecord(table, rec);
    markClosed(rec);
    return rec->objectId();
  };
  d.ltByBlock = addRecord(linetypes, new AcDbLinetypeTableRecord(), L"ByBlock");
  d.ltByLayer = addRecord(linetypes, new AcDbLinetypeTableRecord(), L"ByLayer");
  auto* continuous = new AcDbLinetypeTableRecord();
  continuous->setComments(L"Solid line");
  d.ltContinuous = addRecord(linetypes, continuous, L"Continuous");
  auto* zero = new AcDbLayerTableRecord();
  // Layer 0 gets Continuous before it becomes resident, which is why the linetype records are
  // added before the layer record.
  zero->linetype_ = d.ltContinuous;
  d.layerZero = addRecord(layers, zero, L"0");
  d.modelSpace = addRecord(blocks, new AcDbBlockTableRecord(), ACDB_MODEL_SPACE);
  d.paperSpace = addRecord(blocks, new AcDbBlockTableRecord(), ACDB_PAPER_SPACE);
  // A new database draws on layer 0 with linetype ByLayer; makeResident copies these into entities
  // that arrive without their own.
  d.clayer = d.layerZero;
  d.celtype = d.ltByLayer;
}

// -------------------------------------------------------------- AcDbObject

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObject::AcDbObject() : owner_(nullptr), readers_(0), flags_(AcDbImpl::kWrite) {}

AcDbObject::~AcDbObject() = default;

AcDbObjectId AcDbObject::ownerId() const {
  // The owner is kept as a pointer, so a sub-object appended outside a database has an owner whose
  // id can still be null.
  return owner_ != nullptr ? owner_->objectId() : AcDbObjectId::kNull;
}

// Derived from the id's database number, so an object not yet resident, or whose database was
// destroyed, gives nullptr.
AcDbDatabase* AcDbObject::database() const { return AcDbImpl::databaseOf(AcDbIdAccess::db(id_)); }

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = id_.handle(); }

Acad::ErrorStatus AcDbObject::close() {
  // As on the host: an object that never joined a database or a parent is
  // not closed but deleted by its maker.
  if (id_.isNull() && owner_ == nullptr) return Acad::eNotInDatabase;
  // A write open is checked first: closing it clears kWrite and, for a resident object, calls
  // blockWritten and, for entities, entityWritten. Otherwise one reader is dropped.
  if (flags_ & AcDbImpl::kWrite) {
    flags_ &= static_cast<Adesk::UInt8>(~AcDbImpl::kWrite);
    if (!id_.isNull()) AcDbImpl::blockWritten(this);
    if (!id_.isNull() && isKindOf(AcDbEntity::desc()))
      AcDbImpl::entityWritten(database(), static_cast<AcDbEntity*>(this));
  } else if (readers_ != 0) {
    --readers_;
  } else {
    // Neither open: a close beyond the opens reports eNotOpenForRead and changes nothing.
    return Acad::eNotOpenForRead;
  }
  return Acad::eOk;
}

// Needs a write open. Erasing only sets a flag, so the object keeps its slot and still resolves.
// The built-in tables and records and the database's current layer refuse erasing; unerasing has
// no such check.
Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Example: erase(false) on a live object returns eOk at once, and erase(true) on an erased one
  // returns eWasErased.
  if (erasing == isErased()) return erasing ? Acad::eWasErased : Acad::eOk;
  if (erasing && AcDbImpl::isBuiltIn(this)) return Acad::eCannotBeErasedByCaller;
  if (erasing) {
    AcDbDatabase* db = database();
    if (db != nullptr && db->clayer() == id_) return Acad::eCannotBeErasedByCaller;
    flags_ |= AcDbImpl::kErased;
  } else {
    flags_ &= static_cast<Adesk::UInt8>(~AcDbImpl::kErased);
  }
  return Acad::eOk;
}

bool AcDbObject::isErased() const { return (flags_ & AcDbImpl::kErased) != 0; }

// A write open also counts as read-enabled, so highlight works on an object open for write.
bool AcDbObject::isReadEnabled() const { return readers_ != 0 || (flags_ & AcDbImpl::kWrite) != 0; }

bool AcDbObject::isWriteEnabled() const { return (flags_ & AcDbImpl::kWrite) != 0; }

// Only a sole reader can become the writer: readers drop to 0 and kWrite is set, with no change
// counted, unlike a fresh write open.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (flags_ & AcDbImpl::kWrite) return Acad::eWasOpenForWrite;
  if (readers_ == 0) return Acad::eNotOpenForRead;
  if (readers_ > 1) return Acad::eHadMultipleReaders;
  readers_ = 0;
  flags_ |= AcDbImpl::kWrite;
  return Acad::eOk;
}

// Turns the write open into exactly one read open, so a later close drops that reader.
// blockWritten runs here as on close, but entityWritten does not.
Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!(flags_ & AcDbImpl::kWrite)) return Acad::eNotOpenForWrite;
  flags_ &= static_cast<Adesk::UInt8>(~AcDbImpl::kWrite);
  readers_ = 1;
  if (!id_.isNull()) AcDbImpl::blockWritten(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::checkWriteEnabled() const {
  return (flags_ & AcDbImpl::kWrite) ? Acad::eOk : Acad::eNotOpenForWrite;
}

// A child must be fresh: not this object, not resident, not owned. Example: appending the same
// child twice fails the second time with eAlreadyInDb, because the first append set its owner.
Acad::ErrorStatus AcDbObject::checkNewSubObject(const AcDbObject* child) const {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (child == nullptr) return Acad::eNullObjectPointer;
  if (child == this || !child->id_.isNull() || child->owner_ != nullptr) return Acad::eAlreadyInDb;
  return Acad::eOk;
}

// The child is listed and owned first; it gets a slot only when this object is already in a
// database, so id stays null for a parent outside any database until makeResident reaches the
// child through the parent. Kinds without a sub-object list return eNotApplicable after the
// checks.
Acad::ErrorStatus AcDbObject::appendSubObject(AcDbObjectId& id, AcDbObject* child) {
  if (Acad::ErrorStatus es = checkNewSubObject(child)) return es;
  std::vector<AcDbObject*>* list = subObjectList();
  if (list == nullptr) return Acad::eNotApplicable;
  list->push_back(child);
  child->owner_ = this;
  if (AcDbDatabase* db = database()) AcDbImpl::makeResident(db, child, this);
  id = child->id_;
  return Acad::eOk;
}

AcDbObjectIterator* AcDbObject::newSubObjectIterator() const {
  // Allocated with new and handed to the caller, already positioned by start() on the first
  // sub-object that is not erased.
  auto* it = new AcDbObjectIterator(this);
  it->start();
  return it;
}

// --------------------------------------------------------------- AcDbEntity

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() = default;

AcDbEntity::~AcDbEntity() = default;

// Only a block table record as direct owner counts; an entity inside another entity gets a null
// block id, which acdbEntDel uses to refuse it.
AcDbObjectId AcDbEntity::blockId() const {
  AcDbObject* owner = AcDbImpl::owner(this);
  if (owner != nullptr && owner->isKindOf(AcDbBlockTableRecord::desc())) return owner->objectId();
  return AcDbObjectId::kNull;
}

namespace {

// Applies fn to direct sub-objects that are entities, one level deep; a parent without a list does
// nothing. Sub-entities are written directly, without being opened.
template <class Fn>
void forSubEntities(AcDbObject* parent, Fn fn) {
  if (auto* children = AcDbImpl::subObjects(parent))
    for (AcDbObject* child : *children)
      if (child->isKindOf(AcDbEntity::desc())) fn(static_cast<AcDbEntity*>(child));
}

// Checks that id names a live record of the class, usable by ent.
Acad::ErrorStatus checkRecordId(const AcDbEntity* ent, AcDbObjectId id, AcRxClass* recordClass) {
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* target = AcDbImpl::resolve(id);
  if (target == nullptr || !target->isKindOf(recordClass)) return Acad::eInvalidInput;
  if (target->isErased()) return Acad::eWasErased;
  // Only a resident entity is held to its own database; an entity outside any database may take a
  // record from any database.
  AcDbDatabase* db = ent->database();
  if (db != nullptr && target->database() != db) return Acad::eWrongDatabase;
  return Acad::eOk;
}

// The database where a name given to ent is looked up.
AcDbDatabase* lookupDatabase(const AcDbEntity* ent) {
  AcDbDatabase* db = ent->database();
  // The working database may itself be nullptr, which the name setters report as eNoDatabase.
  return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool doSubents) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  color_ = color;
  // Sub-entities take the same colour without their own write open; the check above covers this
  // entity only.
  if (doSubents) forSubEntities(this, [&](AcDbEntity* e) { e->color_ = color; });
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // Indices 0 to 256 pass; 257 and above give eOutOfRange before anything changes.
  if (color > 256) return Acad::eOutOfRange;
  AcCmColor c;
  c.setColorIndex(color);
  return setColor(c, doSubents);
}

// Returns a new string to the caller; an unset or unresolvable layer reads as an empty string
// rather than null.
ACHAR* AcDbEntity::layer() const {
  AcDbObject* rec = AcDbImpl::resolve(layer_);
  if (rec == nullptr) return acdbStandinDupString(L"");
  return acdbStandinDupString(AcDbImpl::name(static_cast<AcDbSymbolTableRecord*>(rec)).c_str());
}

// Looks the name up in the layer table of the entity's database, or of the working database for an
// entity outside one, then defers to the id overload for validation and sub-entities. A name with
// no record gives eKeyNotFound.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, bool doSubents, bool allowHiddenLayer) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (newVal == nullptr) return Acad::eInvalidInput;
  AcDbDatabase* db = lookupDatabase(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObject* table = AcDbImpl::resolve(db->layerTableId());
  AcDbSymbolTableRecord* rec =
      AcDbImpl::findRecord(static_cast<AcDbSymbolTable*>(table), newVal, false);
  if (rec == nullptr) return Acad::eKeyNotFound;
  return setLayer(rec->objectId(), doSubents, allowHiddenLayer);
}

// The third argument is ignored, so hidden layers get no separate handling here.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool doSubents, bool) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = checkRecordId(this, newVal, AcDbLayerTableRecord::desc())) return es;
  layer_ = newVal;
  if (doSubents) forSubEntities(this, [&](AcDbEntity* e) { e->layer_ = newVal; });
  return Acad::eOk;
}

// An unresolvable linetype reads as ByLayer, unlike layer(), which reads as empty.
ACHAR* AcDbEntity::linetype() const {
  AcDbObject* rec = AcDbImpl::resolve(linetype_);
  if (rec == nullptr) return acdbStandinDupString(L"ByLayer");
  return acdbStandinDupString(AcDbImpl::name(static_cast<AcDbSymbolTableRecord*>(rec)).c_str());
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, bool doSubents) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (newVal == nullptr) return Acad::eInvalidInput;
  AcDbDatabase* db = lookupDatabase(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObject* table = AcDbImpl::resolve(db->linetypeTableId());
  AcDbSymbolTableRecord* rec =
      AcDbImpl::findRecord(static_cast<AcDbSymbolTable*>(table), newVal, false);
  if (rec == nullptr) return Acad::eKeyNotFound;
  return setLinetype(rec->objectId(), doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, bool doSubents) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = checkRecordId(this, newVal, AcDbLinetypeTableRecord::desc()))
    return es;
  linetype_ = newVal;
  if (doSubents) forSubEntities(this, [&](AcDbEntity* e) { e->linetype_ = newVal; });
  return Acad::eOk;
}

// Copies layer, then linetype, then colour, stopping at the first failure, so an error from
// setLinetype keeps the new layer but the old linetype and colour. A null layer or linetype on the
// source is skipped rather than clearing this entity's.
Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* pEntity, bool doSubents) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (pEntity == nullptr) return Acad::eNullEntityPointer;
  if (!pEntity->layer_.isNull()) {
    if (Acad::ErrorStatus es = setLayer(pEntity->layer_, doSubents)) return es;
  }
  if (!pEntity->linetype_.isNull()) {
    if (Acad::ErrorStatus es = setLinetype(pEntity->linetype_, doSubents)) return es;
  }
  return setColor(pEntity->color_, doSubents);
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, bool) const {
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  // Highlighting is just a flag, set through a const method by way of AcDbImpl::flags; the path
  // and the bool are ignored, and IsHighlighted reads the flag back.
  AcDbImpl::flags(this) |= AcDbImpl::kHighlighted;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, bool) const {
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  AcDbImpl::flags(this) &= static_cast<Adesk::UInt8>(~AcDbImpl::kHighlighted);
  return Acad::eOk;
}

// Kinds override these in their own files (entities/).
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const {
  return Acad::eNotYetImplemented;
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eNotYetImplemented;
}

// The base entity cannot explode or move, so both report eNotApplicable rather than
// eNotYetImplemented.
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

unsigned long long standin::ChangeCount(const AcDbDatabase* db) {
  // In this file the count grows with makeResident, write opens and setClayer; a null database
  // reads 0.
  return db != nullptr ? AcDbImpl::impl(const_cast<AcDbDatabase*>(db)).changes : 0;
}

std::wstring standin::CodePage(const AcDbDatabase* db) {
  return db != nullptr ? AcDbImpl::impl(const_cast<AcDbDatabase*>(db)).codePage : std::wstring();
}

void standin::SetCodePage(AcDbDatabase* db, const std::wstring& name) {
  if (db != nullptr) AcDbImpl::impl(db).codePage = name;
}

bool standin::IsHighlighted(const AcDbEntity* entity) {
  return entity != nullptr && (entity->flags_ & AcDbImpl::kHighlighted) != 0;
}

// -------------------------------------------------------------- AcDbExtents

namespace {
// Empty extents hold min at +1e20 and max at -1e20, so min above max marks them empty and the
// first addPoint replaces both corners.
constexpr double kEmptyExtent = 1e20;

// A NaN coordinate fails every comparison, so extents holding NaN count as not ordered.
bool ordered(const AcGePoint3d& min, const AcGePoint3d& max) {
  return min.x <= max.x && min.y <= max.y && min.z <= max.z;
}

// std::fmin and std::fmax as the C library computes them (the other
// operand when one is NaN; the second on a tie, so -0 against +0 as well),
// inline: extents grow by every entity drawn.
inline double lower(double a, double b) { return a < b || b != b ? a : b; }
// Example: upper(-1e20, NaN) keeps -1e20, so a point with a NaN coordinate leaves an empty axis
// empty.
inline double upper(double a, double b) { return a > b || b != b ? a : b; }
}  // namespace

AcDbExtents::AcDbExtents()
    : min_(kEmptyExtent, kEmptyExtent, kEmptyExtent),
      max_(-kEmptyExtent, -kEmptyExtent, -kEmptyExtent) {}

// Starts empty, so unordered corners passed to set leave the extents empty, since a constructor
// cannot report the error.
AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents() {
  set(min, max);
}

// Min above max on any axis gives eInvalidExtents and no change; equal corners are a valid single
// point.
Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (!ordered(min, max)) return Acad::eInvalidExtents;
  min_ = min;
  max_ = max;
  return Acad::eOk;
}

// Example: empty extents plus (1,2,3) become min = max = (1,2,3); then adding (0,5,3) gives min
// (0,2,3) and max (1,5,3).
void AcDbExtents::addPoint(const AcGePoint3d& pt) {
  min_.set(lower(min_.x, pt.x), lower(min_.y, pt.y), lower(min_.z, pt.z));
  max_.set(upper(max_.x, pt.x), upper(max_.y, pt.y), upper(max_.z, pt.z));
}

void AcDbExtents::addExt(const AcDbExtents& src) {
  // Empty or NaN-bearing source extents are skipped; otherwise adding both corners yields the
  // union of the two boxes.
  if (!ordered(src.min_, src.max_)) return;
  addPoint(src.min_);
  addPoint(src.max_);
}

// ------------------------------------------------------- AcDbObjectIterator

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectIterator, AcRxObject)

AcDbObjectIterator::AcDbObjectIterator(const AcDbObject* parent) : parent_(parent), pos_(0) {}

AcDbObjectIterator::~AcDbObjectIterator() = default;

namespace {
// The parent's sub-objects, fetched once per call (a virtual call);
// nullptr when it has none.
const std::vector<AcDbObject*>* childrenOf(const AcDbObject* parent) {
  return AcDbImpl::subObjects(parent);
}
// Positions are signed so that stepping back from 0 reaches -1 and reads as done.
bool inside(const std::vector<AcDbObject*>* list, long long pos) {
  return list != nullptr && pos >= 0 && pos < static_cast<long long>(list->size());
}
}  // namespace

// Checked against the current list on each call, so children appended during a walk are reached.
bool AcDbObjectIterator::done() const { return !inside(childrenOf(parent_), pos_); }

void AcDbObjectIterator::start(bool atEnd) {
  const auto* list = childrenOf(parent_);
  // From the end the walk starts at size - 1 (or -1 with no list) and moves back past erased
  // children; otherwise forward from 0. Example: children [A erased, B, C erased] put the position
  // on B either way.
  pos_ = atEnd ? (list != nullptr ? static_cast<long long>(list->size()) : 0) - 1 : 0;
  while (inside(list, pos_) && (*list)[static_cast<size_t>(pos_)]->isErased())
    pos_ += atEnd ? -1 : 1;
}

void AcDbObjectIterator::step(bool backwards, bool skipDeleted) {
  const auto* list = childrenOf(parent_);
  // A position already outside the list stays where it is. With skipDeleted false, erased children
  // are visited, though start skips them.
  if (!inside(list, pos_)) return;
  do {
    pos_ += backwards ? -1 : 1;
  } while (skipDeleted && inside(list, pos_) && (*list)[static_cast<size_t>(pos_)]->isErased());
}

// A null id never matches. A miss puts the position at count, so done() is true afterwards; a
// match on an erased child is kept.
bool AcDbObjectIterator::seek(AcDbObjectId id) {
  const auto* list = childrenOf(parent_);
  const size_t count = list != nullptr ? list->size() : 0;
  for (size_t i = 0; i < count; ++i)
    if (!id.isNull() && (*list)[i]->objectId() == id) {
      pos_ = static_cast<long long>(i);
      return true;
    }
  pos_ = static_cast<long long>(count);
  return false;
}

// Matches by pointer, with the same end position on a miss.
bool AcDbObjectIterator::seek(AcDbEntity* pEnt) {
  const auto* list = childrenOf(parent_);
  const size_t count = list != nullptr ? list->size() : 0;
  for (size_t i = 0; i < count; ++i)
    if ((*list)[i] == pEnt) {
      pos_ = static_cast<long long>(i);
      return true;
    }
  pos_ = static_cast<long long>(count);
  return false;
}

AcDbObjectId AcDbObjectIterator::objectId() {
  const auto* list = childrenOf(parent_);
  // Outside the list gives a null id rather than an error.
  if (!inside(list, pos_)) return AcDbObjectId::kNull;
  return (*list)[static_cast<size_t>(pos_)]->objectId();
}

AcDbEntity* AcDbObjectIterator::entity() {
  const auto* list = childrenOf(parent_);
  if (!inside(list, pos_)) return nullptr;
  AcDbObject* obj = (*list)[static_cast<size_t>(pos_)];
  // nullptr both when the walk is done and when the current child is not an entity.
  return obj->isKindOf(AcDbEntity::desc()) ? static_cast<AcDbEntity*>(obj) : nullptr;
}

// ------------------------------------------------------------- AcDbDatabase

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

AcDbDatabase::AcDbDatabase(bool, bool) : impl_(new Impl) {
  auto& dbs = databases();
  dbs.push_back(this);
  // The number is the table size after the push, so the first database is 1 and numbers are never
  // reused, because destroyed entries stay as nullptr.
  impl_->serial = static_cast<Adesk::UInt32>(dbs.size());
  impl_->objects.reserve(64);
  // The number must be set first, since makeResident writes it into every id.
  AcDbImpl::buildDefaultDrawing(this);
}

AcDbDatabase::~AcDbDatabase() {
  // Ids of this database go stale first, so that nothing below resolves them.
  databases()[impl_->serial - 1] = nullptr;
  if (g_workingDatabase == this) g_workingDatabase = nullptr;
  // Resident objects are freed here, sub-objects by slot like the rest (a
  // resident parent leaves its children to the database).
  for (size_t i = impl_->objects.size(); i-- > 0;) delete impl_->objects[i];
  delete impl_;
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode) {
  // Goes through acdbOpenObject, so the usual open rules and error codes apply to the table.
  return acdbOpenObject(pTable, impl_->blockTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) {
  return acdbOpenObject(pTable, impl_->layerTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode) {
  return acdbOpenObject(pTable, impl_->linetypeTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode) {
  return getSymbolTable(pTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) {
  return getSymbolTable(pTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode) {
  return getSymbolTable(pTable, mode);
}

AcDbObjectId AcDbDatabase::blockTableId() const { return impl_->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return impl_->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return impl_->linetypeTable; }
AcDbObjectId AcDbDatabase::clayer() const { return impl_->clayer; }
AcDbObjectId AcDbDatabase::celtype() const { return impl_->celtype; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return impl_->ltByLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return impl_->ltByBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return impl_->ltContinuous; }
// Returns model space in every case; no current-space switching exists here.
AcDbObjectId AcDbDatabase::currentSpaceId() const { return impl_->modelSpace; }

namespace {
// Unlike checkRecordId, the record must belong to this very database, and a wrong database is
// reported before an erased record.
Acad::ErrorStatus checkOwnRecord(AcDbDatabase* db, AcDbObjectId id, AcRxClass* cls) {
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* obj = AcDbImpl::resolve(id);
  if (obj == nullptr || !obj->isKindOf(cls)) return Acad::eInvalidInput;
  if (obj->database() != db) return Acad::eWrongDatabase;
  if (obj->isErased()) return Acad::eWasErased;
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  if (Acad::ErrorStatus es = checkOwnRecord(this, layerId, AcDbLayerTableRecord::desc())) return es;
  impl_->clayer = layerId;
  // setClayer counts as a change; setCeltype below does not.
  ++impl_->changes;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetypeId) {
  if (Acad::ErrorStatus es = checkOwnRecord(this, linetypeId, AcDbLinetypeTableRecord::desc()))
    return es;
  impl_->celtype = linetypeId;
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::pdmode() const { return impl_->pdmode; }

// The target's point styles: a figure 0-4, plus 32 (circle), 64 (square) or
// 96 (both).
Acad::ErrorStatus AcDbDatabase::setPdmode(Adesk::Int16 mode) {
  // Example: 35 = 32 + 3 passes, as does 100 = 96 + 4; 5 fails since 5 & 31 = 5 is above 4, and
  // 101 fails the upper bound.
  if (mode < 0 || mode > 100 || (mode & 31) > 4) return Acad::eInvalidInput;
  impl_->pdmode = mode;
  return Acad::eOk;
}

double AcDbDatabase::pdsize() const { return impl_->pdsize; }

Acad::ErrorStatus AcDbDatabase::setPdsize(double size) {
  // Infinity and NaN are refused; zero and negative sizes are accepted.
  if (!std::isfinite(size)) return Acad::eInvalidInput;
  impl_->pdsize = size;
  return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const {
  // Handles are slot + 1, so the next handle is the object count plus one; the nine default
  // objects give a fresh database 10.
  return AcDbHandle(static_cast<Adesk::UInt64>(impl_->objects.size()) + 1);
}

// Inverse of the handle scheme: handle h maps to slot h - 1 of this database. Only the range is
// checked, so an erased object's slot still yields an id; the bool and the last argument are
// ignored.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool,
                                                const AcDbHandle& objHandle, Adesk::UInt32) {
  Adesk::UInt64 h = objHandle;
  if (h == 0) return Acad::eNullHandle;
  if (h > impl_->objects.size()) return Acad::eUnknownHandle;
  retId = AcDbIdAccess::make(impl_->serial, static_cast<Adesk::UInt32>(h - 1));
  return Acad::eOk;
}

Adesk::Int32 AcDbDatabase::approxNumObjects() const {
  // Counts every slot, erased objects included.
  return static_cast<Adesk::Int32>(impl_->objects.size());
}

// ------------------------------------------------------------------ opening

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  // Forwards with no class check.
  return acdbOpenAcDbObject(pObj, id, mode, nullptr, openErased);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     const AcRxClass* pClass, bool openErased) {
  // pObj is nulled first so every failure leaves it null. Checks run null id, unresolvable, erased
  // unless openErased, class, then open conflicts.
  pObj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* obj = AcDbImpl::resolve(id);
  if (obj == nullptr) return Acad::eInvalidInput;
  if (obj->isErased() && !openErased) return Acad::eWasErased;
  if (pClass != nullptr && !obj->isKindOf(pClass)) return Acad::eNotThatKindOfClass;
  if (Acad::ErrorStatus es = AcDbImpl::open(obj, mode)) return es;
  pObj = obj;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  pEnt = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  AcDbObject* obj = AcDbImpl::resolve(id);
  if (obj == nullptr) return Acad::eInvalidInput;
  // The entity check runs before the open, so a non-entity is never opened; on an open failure
  // pEnt ends null because opened stays null.
  if (!obj->isKindOf(AcDbEntity::desc())) return Acad::eNotAnEntity;
  AcDbObject* opened = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased);
  pEnt = static_cast<AcDbEntity*>(opened);
  return es;
}

// ------------------------------------------------------------ entity names

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
  if (objId.isNull()) return Acad::eNullObjectId;
  if (AcDbImpl::resolve(objId) == nullptr) return Acad::eInvalidInput;
  // The first word carries the id's old-id form and the second 0, which acdbGetObjectId requires
  // on the way back.
  objName[0] = static_cast<Adesk::LongPtr>(objId.asOldId());
  objName[1] = 0;
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
  if (objName == nullptr) return Acad::eInvalidAdsName;
  AcDbObjectId id;
  id.setFromOldId(static_cast<Adesk::IntPtr>(objName[0]));
  // A second word other than 0, or an id that no longer resolves, makes the name invalid, so names
  // from a destroyed database are refused.
  if (objName[1] != 0 || id.isNull() || AcDbImpl::resolve(id) == nullptr)
    return Acad::eInvalidAdsName;
  objId = id;
  return Acad::eOk;
}

// Toggles erasure: a live entity is erased and an erased one unerased, which is why the open
// passes openErased. An entity already open elsewhere fails the write open and gives RTERROR.
int acdbEntDel(const ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
  // acdbGetObjectId has just resolved this id, so obj is not null here.
  AcDbObject* obj = AcDbImpl::resolve(id);
  // Only entities that lie in a block (not vertices of a parent).
  if (!obj->isKindOf(AcDbEntity::desc()) || static_cast<AcDbEntity*>(obj)->blockId().isNull())
    return RTERROR;
  AcDbObject* opened = nullptr;
  if (acdbOpenAcDbObject(opened, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
  Acad::ErrorStatus es = opened->erase(!opened->isErased());
  // The close runs even when erase failed, so no write open is left behind.
  opened->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

// ---------------------------------------------------- application services

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject)

AcDbHostApplicationServices::AcDbHostApplicationServices() = default;

AcDbHostApplicationServices::~AcDbHostApplicationServices() {
  // Only clears the global when this is the installed instance.
  if (g_services == this) g_services = nullptr;
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const { return g_workingDatabase; }

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* pDatabase) {
  // The database's destructor resets this when it is the working one.
  g_workingDatabase = pDatabase;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
  // Falls back to the built-in instance, so the result is not null.
  return g_services != nullptr ? g_services : &builtInServices();
}

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* pServices) {
  // Passing nullptr restores the built-in instance; the pointer is stored, not deleted here.
  g_services = pServices;
  return Acad::eOk;
}
