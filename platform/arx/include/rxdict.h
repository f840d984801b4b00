// AcRxDictionary and the host's system registry, the dictionary in which
// the host keeps its services by name ("ACAD_REGISTERED_COMMANDS" holds the
// command stack, "DynamicLinker" the dynamic linker).
#ifndef ARX_RXDICT_H_
#define ARX_RXDICT_H_

#include "adesk.h"
#include "rxdefs.h"
#include "rxobject.h"

class AcRxDictionary : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDictionary);
  AcRxDictionary();
  ~AcRxDictionary();

 private:
  AcRxDictionary(const AcRxDictionary&);
  AcRxDictionary& operator=(const AcRxDictionary&);

 public:
  // The object stored under key (case-sensitive), or NULL.
  virtual AcRxObject* at(const ACHAR* key) const;
  // Stores object under key and returns the object it replaces (the caller
  // owns it), or NULL. The dictionary does not own its objects.
  virtual AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
  // Takes the entry out and returns its object, or NULL.
  virtual AcRxObject* remove(const ACHAR* key);
  virtual bool has(const ACHAR* key) const;
  virtual Adesk::UInt32 numEntries() const;

 private:
  struct Impl;
  Impl* impl_;
};

// The host's system registry; lives for the whole process.
AcRxDictionary* acrxSysRegistry();

#endif  // ARX_RXDICT_H_
