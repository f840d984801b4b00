// AcDbObjectId: the identifier of a database-resident object. It is a value
// (database number, slot) and stays safe to use after its object was erased
// or its database destroyed: such ids simply stop being valid.
#ifndef ARX_DBID_H_
#define ARX_DBID_H_

#include <cstddef>
#include <functional>

#include "adesk.h"
#include "dbhandle.h"

class AcDbDatabase;

class AcDbObjectId {
 public:
  AcDbObjectId() : db_(0), slot_(0) {}

  static const AcDbObjectId kNull;

  bool isNull() const { return db_ == 0; }
  void setNull() {
    db_ = 0;
    slot_ = 0;
  }
  // True when the id names an object of a live database.
  bool isValid() const;
  // True when the object is erased (false for an invalid id).
  bool isErased() const;
  bool isEffectivelyErased() const { return isErased(); }
  // The object's database, or NULL when the id is null or stale.
  AcDbDatabase* database() const;
  AcDbDatabase* originalDatabase() const { return database(); }
  // The object's handle, or the null handle for a null or stale id.
  AcDbHandle handle() const;
  const AcDbObjectId& convertToRedirectedId() const { return *this; }
  // A number unique among the live ids of the process, for hashing.
  Adesk::IntPtr asOldId() const {
    return static_cast<Adesk::IntPtr>((static_cast<Adesk::UInt64>(db_) << 32) | slot_);
  }
  AcDbObjectId& setFromOldId(Adesk::IntPtr oldId) {
    Adesk::UInt64 v = static_cast<Adesk::UInt64>(oldId);
    db_ = static_cast<Adesk::UInt32>(v >> 32);
    slot_ = static_cast<Adesk::UInt32>(v);
    return *this;
  }

  bool operator==(const AcDbObjectId& id) const { return db_ == id.db_ && slot_ == id.slot_; }
  bool operator!=(const AcDbObjectId& id) const { return !(*this == id); }
  bool operator<(const AcDbObjectId& id) const {
    return db_ != id.db_ ? db_ < id.db_ : slot_ < id.slot_;
  }
  bool operator>(const AcDbObjectId& id) const { return id < *this; }
  bool operator<=(const AcDbObjectId& id) const { return !(id < *this); }
  bool operator>=(const AcDbObjectId& id) const { return !(*this < id); }

 private:
  friend struct AcDbIdAccess;
  AcDbObjectId(Adesk::UInt32 db, Adesk::UInt32 slot) : db_(db), slot_(slot) {}
  Adesk::UInt32 db_;    // number of the database, from 1; 0 = null id
  Adesk::UInt32 slot_;  // index of the object in its database
};

// The SDK's id flavours; the stand-in does not tell them apart.
typedef AcDbObjectId AcDbHardOwnershipId;
typedef AcDbObjectId AcDbSoftOwnershipId;
typedef AcDbObjectId AcDbHardPointerId;
typedef AcDbObjectId AcDbSoftPointerId;

// Hashing for the stand-in's own (C++17) sources and tests.
#if __cplusplus >= 201103L
namespace std {
template <>
struct hash<AcDbObjectId> {
  size_t operator()(const AcDbObjectId& id) const noexcept {
    return std::hash<Adesk::IntPtr>()(id.asOldId());
  }
};
template <>
struct hash<AcDbHandle> {
  size_t operator()(const AcDbHandle& h) const noexcept {
    return std::hash<Adesk::UInt64>()(static_cast<Adesk::UInt64>(h));
  }
};
}  // namespace std
#endif

#endif  // ARX_DBID_H_
