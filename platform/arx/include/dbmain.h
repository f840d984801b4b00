// The drawing database: AcDbObject, AcDbEntity, AcDbDatabase, opening
// objects by id, and the sub-object iterator.
//
// Ownership. A new object (made with new, not in a database) belongs to its
// maker and is open for write; the maker deletes it unless it enters a
// database (close() refuses it with eNotInDatabase and frees nothing).
// Deleting a complex entity that is in no database deletes its sub-objects
// too. Sub-objects (polyface vertices, face records, 3D
// polyline vertices) appended to a parent belong to the parent, which frees
// them. An entity appended to a block table record, or a record added to a
// symbol table, belongs to the database from then on (with its sub-objects,
// in order), and the database frees every object it holds when destroyed.
//
// Opening. One writer or up to 256 readers at a time; acdbOpenAcDbObject
// returns the same pointer to every opener, and each opening ends with one
// close(). Everything runs on one thread; nothing here locks.
#ifndef ARX_DBMAIN_H_
#define ARX_DBMAIN_H_

#include <vector>

#include "acadstrc.h"
#include "acarray.h"
#include "acdb.h"
#include "adesk.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbhandle.h"
#include "dbid.h"
#include "dbidar.h"
#include "dbsubeid.h"
#include "gemat3d.h"
#include "gepnt3d.h"
#include "gept3dar.h"
#include "rxobject.h"

class AcDbDatabase;

class AcDbEntity;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbSymbolTable;
class AcDbObjectIterator;
struct AcDbImpl;

namespace standin {
bool IsHighlighted(const AcDbEntity* entity);
}  // namespace standin

// A box in world coordinates with edges along the axes, as
// AcDbEntity::getGeomExtents gives it. A default box is empty: its minimum
// point (1e20 in x, y and z) lies above its maximum (-1e20) until a point is
// added.
class AcDbExtents : public AcHeapOperators {
 public:
  AcDbExtents();
  // The box min..max; an empty box unless min <= max in x, y and z.
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  AcGePoint3d minPoint() const { return min_; }
  AcGePoint3d maxPoint() const { return max_; }
  // eInvalidExtents (the box unchanged) unless min <= max in x, y and z.
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  // Grows the box to hold the point, or the other box (an empty one adds
  // nothing).
  void addPoint(const AcGePoint3d& pt);
  void addExt(const AcDbExtents& src);

 private:
  AcGePoint3d min_;
  AcGePoint3d max_;
};

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  ~AcDbObject();

 private:
  AcDbObject(const AcDbObject&);
  AcDbObject& operator=(const AcDbObject&);

 public:
  // The id; null while the object is in no database.
  AcDbObjectId objectId() const { return id_; }
  // The owner's id (block table record, symbol table, parent entity); null
  // when there is none or the owner is in no database.
  AcDbObjectId ownerId() const;
  // The database the object is in, or NULL.
  AcDbDatabase* database() const;
  void getAcDbHandle(AcDbHandle& handle) const;

  // Ends one opening (or the creation of a new object appended to a
  // parent). An object that is in no database and has no owner cannot be
  // closed: eNotInDatabase, and it stays as it was, its maker's to delete.
  // eNotOpenForRead when the object is not open.
  Acad::ErrorStatus close();
  // As close(); the stand-in keeps no undo record to roll back.
  Acad::ErrorStatus cancel() { return close(); }
  // Erases (or with false un-erases) the object; it must be open for write.
  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const;
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return false; }
  // True while the object is in no database.
  bool isNewObject() const { return id_.isNull(); }
  // The SDK's debugging asserts; the stand-in's setters check and return
  // eNotOpenForWrite instead, so these do nothing.
  void assertReadEnabled() const {}
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) {
    (void)autoUndo;
    (void)recordModified;
  }
  // Read -> write when this is the only reader (else eHadMultipleReaders);
  // write -> one reader.
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  bool isAProxy() const { return false; }

 protected:
  AcDbObject();
  // eOk when write-enabled, else eNotOpenForWrite.
  Acad::ErrorStatus checkWriteEnabled() const;
  // The sub-objects that this object owns in order, or NULL (polyface
  // meshes and 3D polylines have them).
  virtual std::vector<AcDbObject*>* subObjectList() { return NULL; }
  const std::vector<AcDbObject*>* subObjectList() const {
    return const_cast<AcDbObject*>(this)->subObjectList();
  }
  // Whether child may become a sub-object of this parent: eNotOpenForWrite
  // (the parent), eNullObjectPointer, eAlreadyInDb (child in a database or
  // owned, or the parent itself); else eOk.
  Acad::ErrorStatus checkNewSubObject(const AcDbObject* child) const;
  // Appends a new sub-object to this (open for write) parent, with the
  // statuses of checkNewSubObject.
  Acad::ErrorStatus appendSubObject(AcDbObjectId& id, AcDbObject* child);
  AcDbObjectIterator* newSubObjectIterator() const;

 private:
  friend struct AcDbImpl;
  friend class AcDbObjectIterator;
  friend bool standin::IsHighlighted(const AcDbEntity*);
  AcDbObjectId id_;
  AcDbObject* owner_;
  Adesk::UInt16 readers_;
  mutable Adesk::UInt8 flags_;
};

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  ~AcDbEntity();

  // The block table record that holds the entity, or null.
  AcDbObjectId blockId() const;

  AcCmColor color() const { return color_; }
  AcCmEntityColor entityColor() const { return color_.entityColor(); }
  // Colour of the entity (and of its sub-objects when doSubents).
  virtual Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  Adesk::UInt16 colorIndex() const { return color_.colorIndex(); }
  // 0 (ByBlock) .. 256 (ByLayer); other values give eOutOfRange.
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);

  // The layer's name as a new string; the caller frees it with
  // acutDelString (acutmem.h). An empty string while no layer is set.
  ACHAR* layer() const;
  // The layer record's id; null until set or appended (an appended entity
  // without a layer takes the database's current layer).
  AcDbObjectId layerId() const { return layer_; }
  // By name, in the entity's database (or the working one while the entity
  // is in none): eKeyNotFound when missing.
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, bool doSubents = true,
                                     bool allowHiddenLayer = false);
  // By id: null gives eNullObjectId, a stale id or an object that is no
  // layer record eInvalidInput, an erased layer eWasErased, a layer of
  // another database eWrongDatabase.
  virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true,
                                     bool allowHiddenLayer = false);

  // The linetype's name as a new string (caller frees with acutDelString);
  // "ByLayer" while no linetype is set.
  ACHAR* linetype() const;
  // The linetype record's id; null until set or appended (then ByLayer).
  AcDbObjectId linetypeId() const { return linetype_; }
  virtual Acad::ErrorStatus setLinetype(const ACHAR* newVal, bool doSubents = true);
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId newVal, bool doSubents = true);

  // Layer, linetype and colour from another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* pEntity, bool doSubents = true);

  // Marks the entity (or a sub-entity) as highlighted; the stand-in keeps
  // the mark on the entity (standin::IsHighlighted). The entity must be open.
  virtual Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent,
                                      bool highlightAll = false) const;
  virtual Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent,
                                        bool highlightAll = false) const;

  // Sets extents to the entity's box in world coordinates. eInvalidExtents
  // (extents unchanged) for an entity without a point (an empty mesh or
  // polyline); eNotYetImplemented for a class without extents (a face
  // record).
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Appends the entity's grip points to gripPoints; osnapModes and geomIds
  // are left as they are. The stand-in's editor picks an entity by these
  // points (by the outline through them). A point gives its position, a
  // line its start, midpoint and end, a 3D face its four corners; the other
  // classes give eNotYetImplemented and are picked by handle only.
  virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) const;
  // Appends the pieces that the entity breaks into to entitySet: new
  // entities in no database, which the caller owns (it deletes or appends
  // them). A class that cannot be exploded gives eNotApplicable.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  // Transforms the entity in place; it must be open for write. A class
  // without a transform gives eNotApplicable.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

 protected:
  AcDbEntity();

 private:
  friend struct AcDbImpl;
  AcDbObjectId layer_;
  AcDbObjectId linetype_;
  AcCmColor color_;
};

// Iterates the sub-objects of a polyface mesh or 3D polyline: vertices, then
// face records, forward; erased ones are skipped. The caller deletes it.
// The parent must outlive the iterator.
class AcDbObjectIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObjectIterator);
  ~AcDbObjectIterator();

  bool done() const;
  void start(bool atEnd = false);
  void step(bool backwards = false, bool skipDeleted = true);
  // Moves to the given sub-object; false (and done()) when it is not one.
  bool seek(AcDbObjectId id);
  bool seek(AcDbEntity* pEnt);
  // The current sub-object's id (null while the parent is in no database).
  AcDbObjectId objectId();
  // The current sub-object, not opened: use it while the parent is open.
  AcDbEntity* entity();

 private:
  friend class AcDbObject;
  explicit AcDbObjectIterator(const AcDbObject* parent);
  const AcDbObject* parent_;
  Adesk::Int64 pos_;
};

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // A drawing with the layer table (layer "0", colour 7, linetype
  // Continuous), the linetype table ("ByBlock", "ByLayer", "Continuous") and
  // the block table ("*Model_Space", "*Paper_Space"). Without a drawing
  // file reader, the stand-in builds these whatever buildDefaultDrawing says.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  // Frees every object of the database, open or not; ids of it go stale. If
  // it is the working database, the working database becomes NULL.
  ~AcDbDatabase();

 private:
  AcDbDatabase(const AcDbDatabase&);
  AcDbDatabase& operator=(const AcDbDatabase&);

 public:
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode);
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& pTable,
                                     AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;

  // The current layer: new entities take it when appended without a layer.
  AcDbObjectId clayer() const;
  // Must be a live layer record of this database (else eInvalidInput,
  // eWasErased or eWrongDatabase).
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  // The current linetype of new entities (ByLayer at first).
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  // The model-space block table record.
  AcDbObjectId currentSpaceId() const;

  // The drawing's extents ($EXTMIN, $EXTMAX): stored values, as read from
  // the drawing file, that grow as entities are drawn in model space (when
  // an entity open for write is closed) and shrink only when updateExt sets
  // them to the extents of model space (ZOOM Extents does). A new drawing
  // has the host's empty extents, 1e20 above -1e20.
  AcGePoint3d extmin() const;
  AcGePoint3d extmax() const;
  Acad::ErrorStatus setExtmin(const AcGePoint3d& min);
  Acad::ErrorStatus setExtmax(const AcGePoint3d& max);
  // Sets the extents to those of the unerased entities of model space
  // (those whose geometry has extents; the empty extents when none has);
  // doBestFit makes no difference in the stand-in.
  Acad::ErrorStatus updateExt(bool doBestFit = false);
  // Point display mode ($PDMODE: 0-4 plus 32, 64 or 96 as on the target,
  // else eInvalidInput) and size ($PDSIZE: any finite value).
  Adesk::Int16 pdmode() const;
  Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
  double pdsize() const;
  Acad::ErrorStatus setPdsize(double size);

  // The handle that the next new object gets ($HANDSEED).
  AcDbHandle handseed() const;
  // The id of the object with that handle (erased ones too). eNullHandle
  // for the null handle, eUnknownHandle when no object has it. The stand-in
  // cannot reserve handles: createIfNotFound makes no difference.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                    const AcDbHandle& objHandle, Adesk::UInt32 xRefId = 0);
  // Number of objects the database holds, erased ones included.
  Adesk::Int32 approxNumObjects() const;

 private:
  friend struct AcDbImpl;
  struct Impl;
  Impl* impl_;
};

// Opens the object of id. Statuses: eNullObjectId (null id), eInvalidInput
// (id of a destroyed database or out of range), eWasErased (erased, unless
// openErased), eNotThatKindOfClass (pClass given and the object is not of
// it or derived from it), eWasOpenForWrite / eWasOpenForRead (conflict),
// eAtMaxReaders (257th reader). pObj is NULL on failure.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// As above, with a class filter: pClass names the class the object must be
// of (or derive from); NULL accepts any class.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     const AcRxClass* pClass, bool openErased = false);
// As acdbOpenAcDbObject; an object that is no entity gives eNotAnEntity.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Opens with the class filter T::desc().
template <class T>
inline Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                        bool openErased = false) {
  AcDbObject* p = NULL;
  Acad::ErrorStatus es = acdbOpenAcDbObject(p, id, mode, T::desc(), openErased);
  pObj = static_cast<T*>(p);
  return es;
}

// The entity name (ads_name) of an object id: eNullObjectId for a null id,
// eInvalidInput for a stale one.
Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
// The object id of an entity name: eInvalidAdsName when it names nothing.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

#endif  // ARX_DBMAIN_H_
