// AcRxDictionary and the system registry with the host's services.
#include <map>
#include <string>

#include "aced.h"
#include "rxdict.h"
#include "rxdlinkr.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

struct AcRxDictionary::Impl {
  // Keys are compared as exact wide strings, so lookups are case-sensitive; the destructor deletes
  // only the map, never the stored objects.
  std::map<std::wstring, AcRxObject*> entries;
};

AcRxDictionary::AcRxDictionary() : impl_(new Impl) {}
AcRxDictionary::~AcRxDictionary() { delete impl_; }

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (key == nullptr) return nullptr;
  auto it = impl_->entries.find(key);
  return it == impl_->entries.end() ? nullptr : it->second;
}

// Replaces the value and returns the previous one, or null for a new key; freeing it is left to
// the caller.
AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
  if (key == nullptr) return nullptr;
  AcRxObject*& slot = impl_->entries[key];
  AcRxObject* previous = slot;
  slot = object;
  return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (key == nullptr) return nullptr;
  auto it = impl_->entries.find(key);
  if (it == impl_->entries.end()) return nullptr;
  AcRxObject* object = it->second;
  impl_->entries.erase(it);
  return object;
}

// True only for a non-null value, so a key stored with null counts as absent here though
// numEntries still counts it.
bool AcRxDictionary::has(const ACHAR* key) const { return at(key) != nullptr; }

Adesk::UInt32 AcRxDictionary::numEntries() const {
  return static_cast<Adesk::UInt32>(impl_->entries.size());
}

// From the first call the registry holds a command stack under ACRX_COMMAND_DOCK and a dynamic
// linker under ACRX_DYNAMIC_LINKER; the static local is initialised once.
AcRxDictionary* acrxSysRegistry() {
  // Built on first use and never destroyed: modules unloaded during static
  // destruction at process exit may still reach it.
  static AcRxDictionary* registry = [] {
    AcRxDictionary* r = new AcRxDictionary;
    r->atPut(ACRX_COMMAND_DOCK, new AcEdCommandStack);
    r->atPut(ACRX_DYNAMIC_LINKER, new AcRxDynamicLinker);
    return r;
  }();
  return registry;
}
