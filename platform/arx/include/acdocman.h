// The document manager: the open drawings (documents), the current one,
// reactors told of documents made and destroyed, and the stack of MFC
// resource handles that modules push around their dialogs.
//
// The manager is made on first use and lives until the process ends (it is
// never destroyed), so a reactor may remove itself during static
// destruction at exit. Not thread-safe: one command thread.
#ifndef ARX_ACDOCMAN_H_
#define ARX_ACDOCMAN_H_

#include <windows.h>

#include "adesk.h"
#include "rxobject.h"

class AcDbDatabase;

// One open drawing.
class AcApDocument : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocument);
  ~AcApDocument();

 private:
  AcApDocument(const AcApDocument&);
  AcApDocument& operator=(const AcApDocument&);

 public:
  // The drawing's file name: a full path once saved or opened, else a
  // name such as "Drawing1.dwg".
  virtual const ACHAR* fileName() const;
  // The drawing's database (owned by the document).
  virtual AcDbDatabase* database() const;
  // The title: the file name without its folder.
  virtual const ACHAR* docTitle() const;

 private:
  friend struct DocumentAccess;
  AcApDocument();
  struct Impl;
  Impl* impl_;
};

// Told of documents as they come and go. Default handlers do nothing.
class AcApDocManagerReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
  ~AcApDocManagerReactor();
  virtual void documentCreateStarted(AcApDocument* pDocCreating);
  virtual void documentCreated(AcApDocument* pDocCreating);
  virtual void documentToBeDestroyed(AcApDocument* pDocToDestroy);
  virtual void documentBecameCurrent(AcApDocument* pDoc);
  virtual void documentActivated(AcApDocument* pActivatedDoc);

 protected:
  AcApDocManagerReactor() {}
};

class AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);
  AcApDocManager();
  ~AcApDocManager();

 private:
  AcApDocManager(const AcApDocManager&);
  AcApDocManager& operator=(const AcApDocManager&);

 public:
  // The document that commands work on, or NULL when none is open.
  virtual AcApDocument* curDocument() const;
  // The document of the active window (the current one in the stand-in).
  virtual AcApDocument* mdiActiveDocument() const;
  virtual int documentCount() const;

  // Adds a reactor (once; adding it again changes nothing). The caller
  // keeps ownership and removes it before destroying it.
  virtual void addReactor(AcApDocManagerReactor* pReactor);
  virtual void removeReactor(AcApDocManagerReactor* pReactor);

  // Makes hNewResourceHandle MFC's current resource handle and remembers
  // the previous one; popResourceHandle restores the one remembered last
  // (nothing happens when the stack is empty).
  virtual void pushResourceHandle(HINSTANCE hNewResourceHandle);
  virtual void popResourceHandle();
  // Pushes the host's own resources (the program's instance).
  virtual void pushAcadResourceHandle();

 private:
  friend struct DocumentAccess;
  struct Impl;
  Impl* impl_;
};

// The host's document manager (never null).
AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

#endif  // ARX_ACDOCMAN_H_
