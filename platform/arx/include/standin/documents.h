// Stand-in hooks with which the host opens and closes documents (not part
// of the SDK).
#ifndef ARX_STANDIN_DOCUMENTS_H_
#define ARX_STANDIN_DOCUMENTS_H_

#include <string>

class AcApDocument;
class AcDbDatabase;

namespace standin {

// Opens a document on db, which the document then owns. fileName "" gives
// "Drawing<n>.dwg". The new document becomes current, db becomes the
// working database, and the reactors hear documentCreateStarted,
// documentCreated, documentBecameCurrent and documentActivated.
AcApDocument* CreateDocument(AcDbDatabase* db, const std::wstring& fileName = L"");

// Tells the reactors (documentToBeDestroyed), then deletes the document and
// its database. The most recent other document becomes current (and its
// database the working one); with none left, the working database is
// null. Unknown or null documents are ignored.
void DestroyDocument(AcApDocument* doc);

// Closes every document, the newest first.
void DestroyAllDocuments();

// Gives the document a new file name (after "save as").
void SetDocumentFileName(AcApDocument* doc, const std::wstring& fileName);

}  // namespace standin

#endif  // ARX_STANDIN_DOCUMENTS_H_
