// AcDbSubentId and AcDbFullSubentPath: a sub-entity (face, edge, vertex) of
// an entity, and its path through nested block references. The default
// path, kNullSubent, names the entity as a whole.
#ifndef ARX_DBSUBEID_H_
#define ARX_DBSUBEID_H_

#include "acdb.h"
#include "dbidar.h"

class AcDbSubentId {
 public:
  // A default id has the null sub-entity type and index 0, the pair that kNullSubentId names.
  AcDbSubentId() : type_(AcDb::kNullSubentType), index_(0) {}
  AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : type_(type), index_(index) {}
  AcDb::SubentType type() const { return type_; }
  void setType(AcDb::SubentType type) { type_ = type; }
  Adesk::GsMarker index() const { return index_; }
  void setIndex(Adesk::GsMarker index) { index_ = index; }
  // Both type and index must match: an edge and a face with the same index differ.
  bool operator==(const AcDbSubentId& id) const { return type_ == id.type_ && index_ == id.index_; }
  bool operator!=(const AcDbSubentId& id) const { return !(*this == id); }

 private:
  AcDb::SubentType type_;
  Adesk::GsMarker index_;
};

class AcDbFullSubentPath {
 public:
  AcDbFullSubentPath() {}
  AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index) : subent_(type, index) {}
  // The entity's id becomes the path's only id; the sub-entity is copied from type and index.
  AcDbFullSubentPath(AcDbObjectId entId, AcDb::SubentType type, Adesk::GsMarker index)
      : subent_(type, index) {
    ids_.append(entId);
  }
  AcDbFullSubentPath(AcDbObjectId entId, AcDbSubentId subId) : subent_(subId) {
    ids_.append(entId);
  }
  AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subId)
      : ids_(objectIds), subent_(subId) {}

  // This overload copies the ids into the caller's array; the non-const accessors below let the
  // caller edit the path in place.
  void objectIds(AcDbObjectIdArray& objectIds) const { objectIds = ids_; }
  AcDbObjectIdArray& objectIds() { return ids_; }
  const AcDbObjectIdArray& objectIds() const { return ids_; }
  const AcDbSubentId& subentId() const { return subent_; }
  AcDbSubentId& subentId() { return subent_; }
  // Both conditions must hold, and the index is not checked: no ids with type kNullSubentType and
  // index 5 is still null, while any id makes the path non-null.
  bool isNull() const { return ids_.isEmpty() && subent_.type() == AcDb::kNullSubentType; }

  // Paths are equal only when their id arrays compare equal and their sub-entity ids match.
  bool operator==(const AcDbFullSubentPath& p) const {
    return ids_ == p.ids_ && subent_ == p.subent_;
  }
  bool operator!=(const AcDbFullSubentPath& p) const { return !(*this == p); }

 private:
  AcDbObjectIdArray ids_;
  AcDbSubentId subent_;
};

extern const AcDbSubentId kNullSubentId;
extern const AcDbFullSubentPath kNullSubent;

#endif  // ARX_DBSUBEID_H_
