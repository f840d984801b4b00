// Run-time classes: AcRxObject's class machinery and the process-wide class
// registry. The registry is never destroyed (classes may be asked for during
// static destruction of any module); it stays reachable, so leak checkers
// do not report it.
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "acdb_internal.h"
#include "rxobject.h"
#include "standin/acdb.h"

// hasDxfName and hasAppName separate "not given" from an empty string, so dxfName() and appName()
// return nullptr only when NewRxClass received null.
struct AcRxClass::Impl {
  std::wstring name;
  std::wstring dxfName;
  std::wstring appName;
  bool hasDxfName = false;
  bool hasAppName = false;
  AcRxClass* parent = nullptr;
  // The pseudo-constructor. When it is null, create() returns null and so clone() fails for
  // objects of this class.
  AcRxObject* (*create)() = nullptr;
};

namespace {

// Holds every class made by NewRxClass, in creation order. FindRxClass scans it from the front, so
// among classes with the same name the earliest one wins.
std::vector<AcRxClass*>& registry() {
  static auto* classes = new std::vector<AcRxClass*>();
  return *classes;
}

}  // namespace

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::gpDesc = nullptr;

// Created on first use with no parent, so it is the root that every isDerivedFrom walk can end at.
// Because it goes through NewRxClass, it also enters the registry.
AcRxClass* AcRxObject::desc() {
  if (gpDesc == nullptr) {
    gpDesc = standin::NewRxClass(L"AcRxObject", nullptr, nullptr, nullptr, nullptr);
  }
  return gpDesc;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

// Walks the parent chain of the object's class; a null class is never matched.
bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
  return aClass != nullptr && isA()->isDerivedFrom(aClass);
}

// Makes a fresh instance through the class's pseudo-constructor and then copies into it. The base
// copyFrom returns eNotApplicable, so unless a subclass overrides it, the fresh instance is
// deleted and clone() returns null.
AcRxObject* AcRxObject::clone() const {
  AcRxObject* copy = isA()->create();
  if (copy == nullptr) return nullptr;
  if (copy->copyFrom(this) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxClass, AcRxObject)

AcRxClass::AcRxClass() : impl_(new Impl) {}

AcRxClass::~AcRxClass() { delete impl_; }

const ACHAR* AcRxClass::name() const { return impl_->name.c_str(); }

const ACHAR* AcRxClass::dxfName() const {
  return impl_->hasDxfName ? impl_->dxfName.c_str() : nullptr;
}

const ACHAR* AcRxClass::appName() const {
  return impl_->hasAppName ? impl_->appName.c_str() : nullptr;
}

AcRxClass* AcRxClass::myParent() const { return impl_->parent; }

// Starts at this class itself, so every class counts as derived from itself.
bool AcRxClass::isDerivedFrom(const AcRxClass* aClass) const {
  for (const AcRxClass* c = this; c != nullptr; c = c->impl_->parent)
    if (c == aClass) return true;
  return false;
}

AcRxObject* AcRxClass::create() const {
  return impl_->create != nullptr ? impl_->create() : nullptr;
}

AcRxClass* standin::NewRxClass(const ACHAR* name, AcRxClass* parent,
                               AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName,
                               const ACHAR* appName) {
  AcRxClass* c = new AcRxClass();
  // A null name is stored as empty, so name() never returns null.
  c->impl_->name = name != nullptr ? name : L"";
  c->impl_->parent = parent;
  c->impl_->create = pseudoConstructor;
  if (dxfName != nullptr) {
    c->impl_->dxfName = dxfName;
    c->impl_->hasDxfName = true;
  }
  if (appName != nullptr) {
    c->impl_->appName = appName;
    c->impl_->hasAppName = true;
  }
  registry().push_back(c);
  return c;
}

AcRxClass* standin::FindRxClass(const ACHAR* name) {
  // Runs before the null check, so even a lookup by null name triggers acdbStandinRegisterClasses.
  acdbStandinRegisterClasses();
  if (name == nullptr) return nullptr;
  // The match is exact and case-sensitive.
  for (AcRxClass* c : registry())
    if (std::wcscmp(c->name(), name) == 0) return c;
  return nullptr;
}

// The int argument is ignored. Creation needs a non-empty name and a parent already in the
// registry; otherwise null is returned. An existing class with the same name is not checked for.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int,
                        AcRxObject* (*pseudoConstructor)(), const ACHAR* dxfName,
                        const ACHAR* appName) {
  if (className == nullptr || *className == 0) return nullptr;
  AcRxClass* parent = standin::FindRxClass(parentClassName);
  if (parent == nullptr) return nullptr;
  return standin::NewRxClass(className, parent, pseudoConstructor, dxfName, appName);
}

// Only a class found in the registry is removed and deleted; a pointer that is not there is left
// alone.
void deleteAcRxClass(AcRxClass* pClass) {
  if (pClass == nullptr) return;
  auto& classes = registry();
  for (size_t i = 0; i < classes.size(); ++i) {
    if (classes[i] == pClass) {
      classes.erase(classes.begin() + static_cast<long>(i));
      delete pClass;
      return;
    }
  }
}
