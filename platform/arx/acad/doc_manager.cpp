// The document manager: open documents, reactors and the resource stack.
#include <afxdll_.h>

#include <algorithm>
#include <string>
#include <vector>

#include "acdocman.h"
#include "dbapserv.h"
#include "standin/documents.h"

// Runtime-class members for the document, the reactor and the manager, each with AcRxObject as its
// parent.
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocument, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManager, AcRxObject)

struct AcApDocument::Impl {
  // fileName holds the full path or the generated name; title is its last path component.
  std::wstring fileName;
  std::wstring title;
  // Owned by the document: the destructor deletes it.
  AcDbDatabase* database = nullptr;
};

struct AcApDocManager::Impl {
  // back() is the most recently opened document and becomes current when the current one is
  // destroyed.
  std::vector<AcApDocument*> documents;  // opening order
  // Null while no document is open.
  AcApDocument* current = nullptr;
  std::vector<AcApDocManagerReactor*> reactors;
  // Each entry is the handle that was active before a push, so pops restore handles in reverse
  // order.
  std::vector<HINSTANCE> resourceStack;
  // Only grows, so generated names are not reused: the second unnamed drawing is "Drawing2.dwg"
  // even after "Drawing1.dwg" was closed.
  int drawingsMade = 0;

  // Reactors may add or remove reactors from their handlers: walk a copy
  // and skip the ones that are gone.
  template <class Call>
  void Notify(Call call) {
    const std::vector<AcApDocManagerReactor*> snapshot = reactors;
    for (AcApDocManagerReactor* r : snapshot) {
      // A reactor removed by an earlier handler in the same pass is skipped; one added during the
      // pass is first called at the next notification.
      if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) call(r);
    }
  }
};

// Access to the private parts for the stand-in hooks.
struct DocumentAccess {
  using DocImpl = AcApDocument::Impl;
  using ManagerImpl = AcApDocManager::Impl;
  static AcApDocument* NewDocument() { return new AcApDocument; }
  static AcApDocument::Impl& Of(AcApDocument* d) { return *d->impl_; }
  static AcApDocManager::Impl& Of(AcApDocManager* m) { return *m->impl_; }
};

AcApDocument::AcApDocument() : impl_(new Impl) {}
// Deleting the database here means one database must belong to no more than one document.
AcApDocument::~AcApDocument() {
  delete impl_->database;
  delete impl_;
}
const ACHAR* AcApDocument::fileName() const { return impl_->fileName.c_str(); }
AcDbDatabase* AcApDocument::database() const { return impl_->database; }
const ACHAR* AcApDocument::docTitle() const { return impl_->title.c_str(); }

AcApDocManagerReactor::~AcApDocManagerReactor() = default;
void AcApDocManagerReactor::documentCreateStarted(AcApDocument*) {}
void AcApDocManagerReactor::documentCreated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}
void AcApDocManagerReactor::documentBecameCurrent(AcApDocument*) {}
void AcApDocManagerReactor::documentActivated(AcApDocument*) {}

AcApDocManager::AcApDocManager() : impl_(new Impl) {}
AcApDocManager::~AcApDocManager() { delete impl_; }

// curDocument and mdiActiveDocument both return the same current document.
AcApDocument* AcApDocManager::curDocument() const { return impl_->current; }
AcApDocument* AcApDocManager::mdiActiveDocument() const { return impl_->current; }
int AcApDocManager::documentCount() const { return static_cast<int>(impl_->documents.size()); }

// A null reactor is ignored and a repeated add keeps one entry, so each reactor hears an event
// once.
void AcApDocManager::addReactor(AcApDocManagerReactor* pReactor) {
  if (pReactor == nullptr) return;
  auto& r = impl_->reactors;
  if (std::find(r.begin(), r.end(), pReactor) == r.end()) r.push_back(pReactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* pReactor) {
  auto& r = impl_->reactors;
  // Removes every occurrence; removing a reactor that was never added changes nothing.
  r.erase(std::remove(r.begin(), r.end(), pReactor), r.end());
}

void AcApDocManager::pushResourceHandle(HINSTANCE hNewResourceHandle) {
  // Saves the MFC resource handle in use before switching, so the matching pop can restore it.
  impl_->resourceStack.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(hNewResourceHandle);
}

void AcApDocManager::popResourceHandle() {
  // With nothing pushed a pop leaves the resource handle as it is.
  if (impl_->resourceStack.empty()) return;
  AfxSetResourceHandle(impl_->resourceStack.back());
  impl_->resourceStack.pop_back();
}

// Pushes the program's own instance handle as the resource handle.
void AcApDocManager::pushAcadResourceHandle() { pushResourceHandle(AfxGetInstanceHandle()); }

AcApDocManager* acDocManagerPtr() {
  // Never destroyed: modules' data managers remove themselves during static
  // destruction at exit, possibly after this library's statics are gone.
  static AcApDocManager* manager = new AcApDocManager;
  return manager;
}

namespace standin {

namespace {

// Keeps the text after the last '/' or '\': "/tmp/drawings/part.dxf" gives "part.dxf"; a name with
// neither separator is returned whole.
std::wstring TitleOf(const std::wstring& fileName) {
  const size_t slash = fileName.find_last_of(L"/\\");
  return slash == std::wstring::npos ? fileName : fileName.substr(slash + 1);
}

// Changing the current document also sets the host's working database; a null document sets no
// working database.
void MakeCurrent(DocumentAccess::ManagerImpl& m, AcApDocument* doc) {
  m.current = doc;
  acdbHostApplicationServices()->setWorkingDatabase(doc != nullptr ? doc->database() : nullptr);
}

}  // namespace

// Takes ownership of db. Reactors hear documentCreateStarted before the document is listed; the
// document is current and its database working before documentCreated, documentBecameCurrent and
// documentActivated are sent, in that order.
AcApDocument* CreateDocument(AcDbDatabase* db, const std::wstring& fileName) {
  DocumentAccess::ManagerImpl& m = DocumentAccess::Of(acDocManagerPtr());
  AcApDocument* doc = DocumentAccess::NewDocument();
  DocumentAccess::DocImpl& d = DocumentAccess::Of(doc);
  d.database = db;
  ++m.drawingsMade;
  // An empty fileName yields a generated name numbered by drawingsMade, such as "Drawing3.dwg" for
  // the third document made.
  d.fileName = fileName.empty() ? L"Drawing" + std::to_wstring(m.drawingsMade) + L".dwg" : fileName;
  d.title = TitleOf(d.fileName);
  m.Notify([doc](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
  m.documents.push_back(doc);
  MakeCurrent(m, doc);
  m.Notify([doc](AcApDocManagerReactor* r) { r->documentCreated(doc); });
  m.Notify([doc](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
  m.Notify([doc](AcApDocManagerReactor* r) { r->documentActivated(doc); });
  return doc;
}

void DestroyDocument(AcApDocument* doc) {
  DocumentAccess::ManagerImpl& m = DocumentAccess::Of(acDocManagerPtr());
  auto it = std::find(m.documents.begin(), m.documents.end(), doc);
  // A null or no-longer-open document is ignored, so destroying twice does nothing the second
  // time.
  if (doc == nullptr || it == m.documents.end()) return;
  m.Notify([doc](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  // Found again because the handlers may have changed the list, which would leave the first
  // iterator stale.
  it = std::find(m.documents.begin(), m.documents.end(), doc);
  m.documents.erase(it);
  if (m.current == doc) {
    // The most recently opened remaining document becomes current and hears the current and
    // activated events; with none left no event is sent.
    AcApDocument* next = m.documents.empty() ? nullptr : m.documents.back();
    MakeCurrent(m, next);
    if (next != nullptr) {
      m.Notify([next](AcApDocManagerReactor* r) { r->documentBecameCurrent(next); });
      m.Notify([next](AcApDocManagerReactor* r) { r->documentActivated(next); });
    }
  }
  // Deleted last, so every handler above still sees a live document and database.
  delete doc;
}

void DestroyAllDocuments() {
  DocumentAccess::ManagerImpl& m = DocumentAccess::Of(acDocManagerPtr());
  while (!m.documents.empty()) DestroyDocument(m.documents.back());
}

void SetDocumentFileName(AcApDocument* doc, const std::wstring& fileName) {
  // A null document or an empty name leaves the document unchanged.
  if (doc == nullptr || fileName.empty()) return;
  DocumentAccess::DocImpl& d = DocumentAccess::Of(doc);
  d.fileName = fileName;
  d.title = TitleOf(fileName);
}

}  // namespace standin
