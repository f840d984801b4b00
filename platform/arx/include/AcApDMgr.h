// AcApDataManager<T>: a module's per-document data, one T per open
// document, made on first request and forgotten when the document is
// destroyed. The manager registers itself as a document reactor when it is
// built and removes itself when it is destroyed (the document manager
// outlives every module, see acdocman.h).
#ifndef ARX_ACAPDMGR_H_
#define ARX_ACAPDMGR_H_

#include <map>

#include "acdocman.h"

template <class T>
class AcApDataManager : public AcApDocManagerReactor {
 public:
  // As on the target, the document manager must exist when a manager is
  // built (a module's static data managers are built after it).
  AcApDataManager() { acDocManager->addReactor(this); }
  ~AcApDataManager() {
    if (acDocManager != NULL) acDocManager->removeReactor(this);
  }

 private:
  AcApDataManager(const AcApDataManager&);
  AcApDataManager& operator=(const AcApDataManager&);

 public:
  void documentToBeDestroyed(AcApDocument* pDoc) { m_dataMap.erase(pDoc); }

  // The data of pDoc, made on first request.
  T& docData(AcApDocument* pDoc) { return m_dataMap[pDoc]; }
  // The data of the current document.
  T& docData() { return docData(acDocManager->curDocument()); }

  // Stand-in convenience: how many documents have data.
  size_t size() const { return m_dataMap.size(); }

 private:
  std::map<AcApDocument*, T> m_dataMap;
};

#endif  // ARX_ACAPDMGR_H_
