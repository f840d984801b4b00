// The document manager: documents and the working database, reactors,
// AcApDataManager, the resource-handle stack, drawing-bound variables.
#include <gtest/gtest.h>

#include <afxdll_.h>

#include <memory>
#include <string>
#include <vector>

#include "AcApDMgr.h"
#include "acdocman.h"
#include "acedads.h"
#include "acutmem.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "standin/documents.h"

namespace {

// Records created and destroyed events with the document's title, in the order they arrive.
class Recorder : public AcApDocManagerReactor {
 public:
  void documentCreated(AcApDocument* doc) override { events.push_back(L"created " + Title(doc)); }
  void documentToBeDestroyed(AcApDocument* doc) override {
    events.push_back(L"destroyed " + Title(doc));
  }
  static std::wstring Title(AcApDocument* doc) { return doc->docTitle(); }
  std::vector<std::wstring> events;
};

// Per-document data for AcApDataManager; value starts at 0, so a new document's data shows it was
// freshly made.
struct DocData {
  int value = 0;
};

class DocManagerTest : public ::testing::Test {
 protected:
  // The manager outlives each test, so every open document is destroyed here to start the next
  // test with none.
  void TearDown() override { standin::DestroyAllDocuments(); }
};

TEST_F(DocManagerTest, DocumentsOwnTheirDatabaseAndSetTheWorkingOne) {
  AcDbDatabase* first = new AcDbDatabase();
  // No file name is given, so the document gets a generated "DrawingN.dwg" name.
  AcApDocument* a = standin::CreateDocument(first);
  AcDbDatabase* second = new AcDbDatabase();
  AcApDocument* b = standin::CreateDocument(second, L"/tmp/drawings/part.dxf");
  EXPECT_EQ(2, acDocManager->documentCount());
  EXPECT_EQ(b, acDocManager->curDocument());
  EXPECT_EQ(b, acDocManager->mdiActiveDocument());
  EXPECT_EQ(second, acdbHostApplicationServices()->workingDatabase());
  EXPECT_STREQ(L"/tmp/drawings/part.dxf", b->fileName());
  EXPECT_EQ(second, b->database());

  // DWGNAME is the title and DWGPREFIX the folder with its trailing slash; each returned string
  // belongs to the caller and is freed with acutDelString.
  resbuf rb{};
  ASSERT_EQ(RTNORM, acedGetVar(L"DWGNAME", &rb));
  EXPECT_STREQ(L"part.dxf", rb.resval.rstring);
  acutDelString(rb.resval.rstring);
  ASSERT_EQ(RTNORM, acedGetVar(L"DWGPREFIX", &rb));
  EXPECT_STREQ(L"/tmp/drawings/", rb.resval.rstring);
  acutDelString(rb.resval.rstring);

  standin::DestroyDocument(b);  // deletes the database too (the sanitizer checks)
  // Destroying the current document makes the remaining one current and its database the working
  // one.
  EXPECT_EQ(a, acDocManager->curDocument());
  EXPECT_EQ(first, acdbHostApplicationServices()->workingDatabase());
  standin::DestroyDocument(b);  // no longer open: ignored
  standin::DestroyDocument(a);
  EXPECT_EQ(nullptr, acDocManager->curDocument());
  EXPECT_EQ(nullptr, acdbHostApplicationServices()->workingDatabase());
}

TEST_F(DocManagerTest, ReactorsHearDocumentsComeAndGoUntilRemoved) {
  Recorder recorder;
  acDocManager->addReactor(&recorder);
  acDocManager->addReactor(&recorder);  // once only
  AcApDocument* doc = standin::CreateDocument(new AcDbDatabase(), L"one.dwg");
  standin::DestroyDocument(doc);
  acDocManager->removeReactor(&recorder);
  // After removeReactor the second document's events do not reach the recorder.
  standin::DestroyDocument(standin::CreateDocument(new AcDbDatabase(), L"two.dwg"));
  EXPECT_EQ((std::vector<std::wstring>{L"created one.dwg", L"destroyed one.dwg"}), recorder.events);
}

TEST_F(DocManagerTest, DataManagerForgetsDestroyedDocumentsAndLeavesTheManager) {
  AcApDocument* doc = standin::CreateDocument(new AcDbDatabase());
  {
    // docData() with no argument is the current document's entry, so the value set through it is
    // read back through docData(doc).
    AcApDataManager<DocData> data;
    data.docData().value = 7;
    EXPECT_EQ(7, data.docData(doc).value);
    EXPECT_EQ(1u, data.size());
    standin::DestroyDocument(doc);
    // Destroying the document drops its entry.
    EXPECT_EQ(0u, data.size());
    doc = standin::CreateDocument(new AcDbDatabase());
    // A new document gets a default-made entry, not the old value.
    EXPECT_EQ(0, data.docData().value);
  }
  // The manager removed itself: destroying a document no longer reaches it
  // (the sanitizer build would report the use after its destruction).
  standin::DestroyDocument(doc);
}

TEST(ResourceStack, PushAndPopRestoreMfcsResourceHandleInOrder) {
  const HINSTANCE original = AfxGetResourceHandle();
  // Two distinct handles that are only compared, never used to load resources.
  const HINSTANCE a = reinterpret_cast<HINSTANCE>(0x10000);
  const HINSTANCE b = reinterpret_cast<HINSTANCE>(0x20000);
  acDocManager->pushResourceHandle(a);
  EXPECT_EQ(a, AfxGetResourceHandle());
  acDocManager->pushResourceHandle(b);
  EXPECT_EQ(b, AfxGetResourceHandle());
  acDocManager->popResourceHandle();
  EXPECT_EQ(a, AfxGetResourceHandle());
  acDocManager->popResourceHandle();
  EXPECT_EQ(original, AfxGetResourceHandle());
  // The extra pop has nothing to restore.
  acDocManager->popResourceHandle();  // nothing pushed: no change
  EXPECT_EQ(original, AfxGetResourceHandle());
}

TEST_F(DocManagerTest, ClayerFollowsTheWorkingDatabase) {
  AcDbDatabase* db = new AcDbDatabase();
  standin::CreateDocument(db);
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(Acad::eOk, db->getSymbolTable(table, AcDb::kForWrite));
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
  layer->setName(L"Mesh");
  ASSERT_EQ(Acad::eOk, table->add(layer));
  layer->close();
  table->close();

  resbuf rb{};
  ASSERT_EQ(RTNORM, acedGetVar(L"CLAYER", &rb));
  // A new database's current layer is "0".
  EXPECT_STREQ(L"0", rb.resval.rstring);
  acutDelString(rb.resval.rstring);

  resbuf value{};
  value.restype = RTSTR;
  value.resval.rstring = const_cast<ACHAR*>(L"mesh");
  // The lowercase "mesh" finds "Mesh", and "_clayer" reads the same variable; the getter returns
  // the name as stored in the table.
  EXPECT_EQ(RTNORM, acedSetVar(L"CLAYER", &value));
  ASSERT_EQ(RTNORM, acedGetVar(L"_clayer", &rb));
  EXPECT_STREQ(L"Mesh", rb.resval.rstring);
  acutDelString(rb.resval.rstring);
  value.resval.rstring = const_cast<ACHAR*>(L"NoSuchLayer");
  // A layer name not in the table is refused.
  EXPECT_EQ(RTERROR, acedSetVar(L"CLAYER", &value));
}

}  // namespace
