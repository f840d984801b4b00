// Run-time class boilerplate: ACRX_DECLARE_MEMBERS in a class body, and one
// of the ACRX_*_DEFINE_MEMBERS macros in one source file. The class object is
// made on the first call of desc() (rxInit() does the same), so a class
// defined in a test or a module works without further registration.
#ifndef ARX_RXBOILER_H_
#define ARX_RXBOILER_H_

#include "adesk.h"

class AcRxClass;
class AcRxObject;

namespace standin {
// Makes and registers a run-time class (the work of the DEFINE macros).
AcRxClass* NewRxClass(const ACHAR* name, AcRxClass* parent, AcRxObject* (*pseudoConstructor)(),
                      const ACHAR* dxfName, const ACHAR* appName);
}  // namespace standin

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                        \
 public:                                                                        \
  AcRxClass* isA() const;                                                       \
  static AcRxClass* gpDesc;                                                     \
  static AcRxClass* desc();                                                     \
  static void rxInit() { desc(); }                                              \
  static CLASS_NAME* cast(const AcRxObject* inPtr) {                            \
    return (inPtr != NULL && inPtr->isKindOf(CLASS_NAME::desc()))               \
               ? const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(inPtr)) \
               : NULL;                                                          \
  }

#define ACRX_DEFINE_MEMBERS_IMPL_(CLASS_NAME, PARENT_CLASS, CONS, DXF_NAME, APP_NAME)         \
  AcRxClass* CLASS_NAME::gpDesc = NULL;                                                       \
  AcRxClass* CLASS_NAME::desc() {                                                             \
    if (gpDesc == NULL)                                                                       \
      gpDesc = standin::NewRxClass(ACRX_T(#CLASS_NAME), PARENT_CLASS::desc(), CONS, DXF_NAME, \
                                   APP_NAME);                                                 \
    return gpDesc;                                                                            \
  }                                                                                           \
  AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }

// A class without pseudo-constructor (AcRxClass::create() returns NULL).
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
  ACRX_DEFINE_MEMBERS_IMPL_(CLASS_NAME, PARENT_CLASS, NULL, NULL, NULL)

// A class whose AcRxClass::create() makes a default-constructed object.
#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                   \
  static AcRxObject* CLASS_NAME##_pseudoConstructor_() { return new CLASS_NAME(); } \
  ACRX_DEFINE_MEMBERS_IMPL_(CLASS_NAME, PARENT_CLASS, &CLASS_NAME##_pseudoConstructor_, NULL, NULL)

// As ACRX_CONS_DEFINE_MEMBERS, with a DXF name and an application name.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, \
                                PROXY_FLAGS, DXF_NAME, APP)                                 \
  static AcRxObject* CLASS_NAME##_pseudoConstructor_() { return new CLASS_NAME(); }         \
  ACRX_DEFINE_MEMBERS_IMPL_(CLASS_NAME, PARENT_CLASS, &CLASS_NAME##_pseudoConstructor_,     \
                            ACRX_T(#DXF_NAME), ACRX_T(#APP))

#endif  // ARX_RXBOILER_H_
