// Stand-in-only hooks of the drawing database (not in the host SDK).
#ifndef ARX_STANDIN_ACDB_H_
#define ARX_STANDIN_ACDB_H_

#include <string>

#include "../dbidar.h"
#include "../dbmain.h"

namespace standin {

// Whether highlight() marked the entity (and unhighlight() did not clear it).
bool IsHighlighted(const AcDbEntity* entity);

// The registered run-time class of this name (the first registered of that
// name), or nullptr.
AcRxClass* FindRxClass(const ACHAR* name);

// A number that rises with every change of the drawing (objects added or
// opened for write, the current layer set): a host compares it with the
// number at the last save to know whether there are unsaved changes.
unsigned long long ChangeCount(const AcDbDatabase* db);

// The drawing's code page, as the target's DWGCODEPAGE names it
// ("ANSI_1252" for a new drawing; a drawing opened from a file has the
// file's): the one a host saves the drawing's text in.
std::wstring CodePage(const AcDbDatabase* db);
void SetCodePage(AcDbDatabase* db, const std::wstring& name);
// ------------------------------------------------------ kept file groups
// What a drawing file holds that the host does not interpret, kept as the
// host's file reader gave it (bytes that only the host reads) so that
// saving writes it back.

// The groups kept with an object, and the objects they name, in order.
struct KeptGroups {
  std::string data;
  AcDbObjectIdArray references;
};

// The groups kept with the object of id; nullptr when it has none (or the
// id is null or stale).
const KeptGroups* FindKeptGroups(AcDbObjectId id);
// Keeps groups with the object of id, replacing any (empty data: none).
// eNullObjectId for a null id, eInvalidInput for a stale one.
Acad::ErrorStatus SetKeptGroups(AcDbObjectId id, const KeptGroups& groups);

// What db keeps of its file by part (the header's variables, a table's
// records, by the host's name of the part); empty when nothing.
std::string KeptPart(const AcDbDatabase* db, const std::string& part);
void SetKeptPart(AcDbDatabase* db, const std::string& part, const std::string& data);

// While one is alive, symbol table records take the names that drawing
// files hold (not empty, at most 255 characters, no control character):
// the host's rules for names a user types (none of < > / \ " : ; ? * | , =
// `) are not applied. A host's file reader opens one while it adds the
// file's records.
class FileNames {
 public:
  FileNames();
  ~FileNames();

 private:
  FileNames(const FileNames&);
  FileNames& operator=(const FileNames&);
};

// Number of AcHeapOperators allocations not yet freed, for leak checks.
long long LiveHeapBlocks();

// The host's string allocator (acutNewString / acutDelString): a copy of
// text (null gives null) that only FreeHostString frees; any other way of
// freeing it is a bad free. FreeHostString ignores null and aborts with a
// message on a pointer it did not hand out.
ACHAR* NewHostString(const ACHAR* text);
void FreeHostString(ACHAR* text);
// Number of host strings handed out and not yet freed.
long long LiveHostStrings();

// ------------------------------------------------------------- test hooks
// Calls that a test can make fail, to reach a caller's handling of a
// refusal the stand-in never gives on its own (the host may run out of
// memory, for one).
enum class AcDbCall {
  kAppendMeshVertex,      // AcDbPolyFaceMesh::appendVertex
  kAppendFaceRecord,      // AcDbPolyFaceMesh::appendFaceRecord
  kAppendPolylineVertex,  // AcDb3dPolyline::appendVertex
  kAppendEntity,          // AcDbBlockTableRecord::appendAcDbEntity
};

// Makes the nth call of that kind from now (1 = the next one) return status
// (not eOk) at once, doing nothing: the object handed over stays the
// caller's. The calls before and after it run as usual. One failure per
// kind of call is kept; asking again replaces it.
void FailNthCall(AcDbCall call, int nth, Acad::ErrorStatus status);
// Forgets the failures asked for and not yet given.
void ClearCallFailures();

}  // namespace standin

#endif  // ARX_STANDIN_ACDB_H_
