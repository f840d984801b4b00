// Groups of a drawing file that the host keeps without interpreting them
// (standin/acdb.h): beside the objects, in the database.
#include "acdb_internal.h"
#include "standin/acdb.h"

// Returns null when the id's database is unknown, when the database keeps no groups at all, or
// when this object's slot has no entry.
const standin::KeptGroups* standin::FindKeptGroups(AcDbObjectId id) {
  AcDbDatabase* db = AcDbImpl::databaseOf(AcDbIdAccess::db(id));
  if (db == nullptr) return nullptr;
  const auto& kept = AcDbImpl::impl(db).kept;
  if (kept.empty()) return nullptr;  // the rule: a drawing without any
  auto it = kept.find(AcDbIdAccess::slot(id));
  return it != kept.end() ? &it->second : nullptr;
}

// The id must resolve to an object. Empty data removes the entry instead of storing it, so
// FindKeptGroups reports null for that object afterwards.
Acad::ErrorStatus standin::SetKeptGroups(AcDbObjectId id, const KeptGroups& groups) {
  if (id.isNull()) return Acad::eNullObjectId;
  if (AcDbImpl::resolve(id) == nullptr) return Acad::eInvalidInput;
  auto& kept = AcDbImpl::impl(AcDbImpl::databaseOf(AcDbIdAccess::db(id))).kept;
  if (groups.data.empty()) {
    kept.erase(AcDbIdAccess::slot(id));
  } else {
    kept[AcDbIdAccess::slot(id)] = groups;
  }
  return Acad::eOk;
}

std::string standin::KeptPart(const AcDbDatabase* db, const std::string& part) {
  if (db == nullptr) return std::string();
  // impl() takes a non-const pointer; the map is only read here.
  const auto& parts = AcDbImpl::impl(const_cast<AcDbDatabase*>(db)).keptParts;
  auto it = parts.find(part);
  return it != parts.end() ? it->second : std::string();
}

// A null database is ignored. Empty data erases the part, so KeptPart returns the same empty
// string for an erased part and an unknown one.
void standin::SetKeptPart(AcDbDatabase* db, const std::string& part, const std::string& data) {
  if (db == nullptr) return;
  auto& parts = AcDbImpl::impl(db).keptParts;
  if (data.empty()) {
    parts.erase(part);
  } else {
    parts[part] = data;
  }
}
