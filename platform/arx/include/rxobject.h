// AcRxObject, the root of every run-time typed class, and AcRxClass, its
// run-time class: name, parent, derivation test and pseudo-constructor.
#ifndef ARX_RXOBJECT_H_
#define ARX_RXOBJECT_H_

#include "AcHeapOpers.h"
#include "acadstrc.h"
#include "adesk.h"
#include "rxboiler.h"

class AcRxObject : public AcHeapOperators {
 public:
  virtual ~AcRxObject();

  static AcRxClass* gpDesc;
  static AcRxClass* desc();
  static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
  virtual AcRxClass* isA() const;

  // True when this object's class is aClass or derived from it.
  bool isKindOf(const AcRxClass* aClass) const;

  // A copy made through the class's pseudo-constructor and copyFrom();
  // NULL when the class cannot be copied.
  virtual AcRxObject* clone() const;
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

 protected:
  AcRxObject() {}
};

class AcRxClass : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxClass);

 private:
  AcRxClass(const AcRxClass&);
  AcRxClass& operator=(const AcRxClass&);

 public:
  ~AcRxClass();

  // The run-time class name, for instance L"AcDbFace".
  const ACHAR* name() const;
  // The DXF name (L"3DFACE"), or NULL when the class has none.
  const ACHAR* dxfName() const;
  // The application that defined the class, or NULL.
  const ACHAR* appName() const;
  AcRxClass* myParent() const;
  // True when this class is aClass or derived from it.
  bool isDerivedFrom(const AcRxClass* aClass) const;
  // A new default object of the class (caller owns it), or NULL for a
  // class without pseudo-constructor.
  AcRxObject* create() const;

 private:
  friend AcRxClass* standin::NewRxClass(const ACHAR*, AcRxClass*, AcRxObject* (*)(), const ACHAR*,
                                        const ACHAR*);
  AcRxClass();
  struct Impl;
  Impl* impl_;
};

// A class registered under its parent's name (the parent must be registered
// already). Returns NULL when the parent is unknown. The class stays
// registered until deleteAcRxClass.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxObject* (*pseudoConstructor)() = NULL, const ACHAR* dxfName = NULL,
                        const ACHAR* appName = NULL);
// Unregisters and frees a class made by newAcRxClass or the DEFINE macros.
// The caller must reset the class's gpDesc.
void deleteAcRxClass(AcRxClass* pClass);

#endif  // ARX_RXOBJECT_H_
