// Internal access to the database's private state, shared by the sources of
// acdb (the public classes befriend AcDbImpl).
#ifndef ARX_ACDB_ACDB_INTERNAL_H_
#define ARX_ACDB_ACDB_INTERNAL_H_

#include <map>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "dbapserv.h"
#include "dbbody.h"
#include "dbregion.h"
#include "dbsol3d.h"
#include "dbelipse.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmain.h"
#include "dbpl.h"
#include "dbray.h"
#include "dbspline.h"
#include "dbproxy.h"
#include "dbmline.h"
#include "dbpl.h"
#include "dbray.h"
#include "dbspline.h"
#include "dbsymtb.h"
#include "dbxline.h"
#include "standin/acdb.h"

// Allocator for the database's large arrays (object slots, entity lists):
// blocks of 1 MB and more are mapped with transparent huge pages, so that
// growing to millions of entries costs few page faults.
void* acdbStandinLargeAlloc(size_t bytes);
void acdbStandinLargeFree(void* p, size_t bytes);

template <class T>
struct AcDbLargeAllocator {
  typedef T value_type;
  AcDbLargeAllocator() = default;
  template <class U>
  AcDbLargeAllocator(const AcDbLargeAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(acdbStandinLargeAlloc(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { acdbStandinLargeFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const AcDbLargeAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const AcDbLargeAllocator<U>&) const {
    return false;
  }
};

template <class T>
using AcDbLargeVector = std::vector<T, AcDbLargeAllocator<T>>;

// The box of a block's entities in block coordinates, worked out once
// (block_box.cpp) and kept until the block changes. A block whose box took
// another block's box (through a reference) is that block's dependent, and
// goes stale with it; an entry counts while its block is still in the
// computation (epoch) it was noted in.
struct AcDbBlockBox {
  enum State : Adesk::UInt8 { kStale, kWorking, kValid };
  State state = kStale;
  Adesk::UInt32 epoch = 0;
  AcDbExtents box;  // empty when no entity has extents
  std::vector<std::pair<AcDbBlockTableRecord*, Adesk::UInt32>> dependents;
};

struct AcDbBlockTableRecord::Entities {
  AcDbLargeVector<AcDbEntity*> list;
  AcDbBlockBox box;
};

struct AcDbIdAccess {
  static Adesk::UInt32 db(AcDbObjectId id) { return id.db_; }
  static Adesk::UInt32 slot(AcDbObjectId id) { return id.slot_; }
  static AcDbObjectId make(Adesk::UInt32 db, Adesk::UInt32 slot) { return AcDbObjectId(db, slot); }
};

struct AcDbDatabase::Impl {
  Adesk::UInt32 serial = 0;
  // slot -> object; the object of slot i has handle i + 1.
  AcDbLargeVector<AcDbObject*> objects;
  AcDbObjectId blockTable, layerTable, linetypeTable;
  AcDbObjectId modelSpace, paperSpace, layerZero;
  AcDbObjectId ltByLayer, ltByBlock, ltContinuous;
  AcDbObjectId clayer, celtype;
  // Rises with every change that may alter the drawing: an object added,
  // opened for write, the current layer set.
  unsigned long long changes = 0;
  // The stored extents ($EXTMIN, $EXTMAX) grow as entities are drawn and
  // shrink only in updateExt. drawn holds the extents of the model-space
  // entities counted so far; it is exact until an entity counted in it is
  // changed or erased (drawnStale), and updateExt then counts them anew.
  AcGePoint3d extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};
  AcDbExtents drawn;
  bool drawnStale = false;
  Adesk::Int16 pdmode = 0;
  double pdsize = 0.0;
  std::wstring codePage = L"ANSI_1252";
  // Groups of the drawing file kept with objects, by slot, and with the
  // drawing by part (standin/acdb.h).
  std::unordered_map<Adesk::UInt32, standin::KeptGroups> kept;
  std::map<std::string, std::string> keptParts;
};

struct AcDbImpl {
  // kCounted: the entity's extents are in its database's drawn extents.
  enum Flags : Adesk::UInt8 { kWrite = 1, kErased = 2, kHighlighted = 4, kCounted = 8 };

  // The live database of number serial, or nullptr.
  static AcDbDatabase* databaseOf(Adesk::UInt32 serial);
  // The object of id, or nullptr for a null or stale id.
  static AcDbObject* resolve(AcDbObjectId id);

  static Adesk::UInt8& flags(const AcDbObject* o) { return o->flags_; }
  static Adesk::UInt16& readers(AcDbObject* o) { return o->readers_; }
  static AcDbObject*& owner(AcDbObject* o) { return o->owner_; }
  static AcDbObject* owner(const AcDbObject* o) { return o->owner_; }
  static std::vector<AcDbObject*>* subObjects(AcDbObject* o) { return o->subObjectList(); }
  static const std::vector<AcDbObject*>* subObjects(const AcDbObject* o) {
    return o->subObjectList();
  }
  static AcDbDatabase::Impl& impl(AcDbDatabase* db) { return *db->impl_; }
  static std::wstring& name(AcDbSymbolTableRecord* r) { return r->name_; }
  static const std::wstring& name(const AcDbSymbolTableRecord* r) { return r->name_; }
  static AcDbObjectId& layer(AcDbEntity* e) { return e->layer_; }
  static AcDbObjectId& linetype(AcDbEntity* e) { return e->linetype_; }
  static AcCmColor& color(AcDbEntity* e) { return e->color_; }
  static AcDbLargeVector<AcDbEntity*>& entities(AcDbBlockTableRecord* r) {
    return r->entities_->list;
  }
  static AcDbBlockBox& blockBoxOf(AcDbBlockTableRecord* r) { return r->entities_->box; }
  static AcDbObjectId& layerLinetype(AcDbLayerTableRecord* r) { return r->linetype_; }
  template <class Parent>
  static AcGePoint3d& position(standin::PositionedEntity<Parent>* e) {
    return e->position_;
  }

  // Gives obj (and its sub-objects, in order) a slot in db, owned by owner.
  // An entity without layer or linetype takes its parent's, or the
  // database's current layer and ByLayer.
  static void makeResident(AcDbDatabase* db, AcDbObject* obj, AcDbObject* owner);
  // Opens obj in the mode (conflict statuses as acdbOpenAcDbObject).
  static Acad::ErrorStatus open(AcDbObject* obj, AcDb::OpenMode mode);
  // An entity of db open for write is being closed: its extents join the
  // drawing's (extents.cpp).
  static void entityWritten(AcDbDatabase* db, AcDbEntity* entity);
  // obj (an entity, a sub-object of one, or a block table record) was
  // written: the box of the block it lies in goes stale, and with it the
  // boxes of the blocks that place that block, at any depth (block_box.cpp).
  static void blockWritten(AcDbObject* obj);
  // The box of rec's entities in block coordinates, worked out without
  // recursion when stale. A reference that would place a block inside
  // itself adds its position alone. False while rec's own box is being
  // worked out (a reference re-entering it).
  static bool blockBox(AcDbBlockTableRecord* rec, AcDbExtents& box);
  // Adds ref's block box, placed by ref, to box: the position alone when
  // the block cannot be had or holds nothing with extents. In (when not
  // null) is the block the reference lies in: a block of another database
  // is not placed, and in depends on the placed block's box.
  static void placeBlock(const AcDbBlockReference* ref, AcDbBlockTableRecord* in, AcDbExtents& box);
  // Marks an object made by the database itself as closed.
  static void markClosed(AcDbObject* obj) { obj->flags_ &= static_cast<Adesk::UInt8>(~kWrite); }
  // True for the objects every drawing must keep: the tables, layer "0",
  // the three standard linetypes and the two layout blocks.
  static bool isBuiltIn(const AcDbObject* obj);

  // Symbol table index (symtab.cpp).
  static AcDbSymbolTableRecord* findRecord(const AcDbSymbolTable* table, const ACHAR* name,
                                           bool getErased);
  static void indexRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec);
  static void reindex(AcDbSymbolTable* table);
  // eOk or eInvalidSymbolTableName; a leading '*' passes when allowStar.
  static Acad::ErrorStatus checkName(const ACHAR* name, bool allowStar);
  // Creates the default tables and records of a new database.
  static void buildDefaultDrawing(AcDbDatabase* db);
  static AcDbSymbolTable* newTable(int kind);  // 0 block, 1 layer, 2 linetype
  static const std::vector<AcDbSymbolTableRecord*>& tableRecords(const AcDbSymbolTable* table);
};

// Registers every run-time class of the library (classes.cpp): at load, and
// again (doing nothing new) before each class lookup by name.
void acdbStandinRegisterClasses();

// Counts a call for the test hooks (standin::FailNthCall): the status the
// call must fail with, or eOk when it runs as usual.
Acad::ErrorStatus acdbStandinTakeFailure(standin::AcDbCall call);

// A new host string holding s (null gives ""); acutDelString frees it.
ACHAR* acdbStandinDupString(const ACHAR* s);

// Standard palette (color.cpp): rgb of index 1..255 as 0x00RRGGBB.
Adesk::UInt32 acdbStandinPaletteRgb(int index);

#endif  // ARX_ACDB_ACDB_INTERNAL_H_
