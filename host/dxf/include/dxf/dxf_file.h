// DXF files of the stand-in host: saving a drawing as ASCII DXF that other
// CAD programs read, and reading DXF files (this writer's, AutoCAD's,
// ezdxf's, R12 files) into a drawing.
//
// What is exchanged: the layer table (colour index, true colour, off, frozen,
// locked, linetype), the linetype table (names and descriptions; the drawing
// keeps no dash patterns), the blocks (name, base point, entities) and the
// entities of model and paper space and of the blocks, of the kinds of the
// kind list (host/dxf/kinds: lines, 3D faces, meshes, block references...), each with
// layer, linetype and colour (ByLayer, ByBlock, index or true colour).
// Entities of other DXF names are kept as read where the saved file can
// hold them unchanged, and written back as read (AcDbProxyEntity in the
// drawing); those that cannot be kept are counted by ReadDxf for the caller
// to tell. Entities of classes that no DXF kind writes are left out when
// saving (WriteDxf counts them for the caller to tell).
//
// Not thread-safe: the drawing database is single-threaded.
#ifndef TESSIMO_HOST_DXF_DXF_FILE_H_
#define TESSIMO_HOST_DXF_DXF_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"

class AcDbDatabase;

namespace dxf {

// Entities of one DXF name that a read could neither read nor keep, or
// (with kept) kept in the drawing but not whole or not interpreted, and why.
struct UnreadKind {
    std::string dxf_name;
    size_t count = 0;
    // Why, after the name: "whose Z scale is 0"; empty for a name that no
    // kind reads and that could not be kept as read.
    std::string why;
    // True when the entities stay in the drawing (as read, or without what
    // why names) and are saved.
    bool kept = false;
};

// Adds count entities of dxf_name to kinds (a new entry at the end for a
// new name, reason and kept).
void CountUnread(std::vector<UnreadKind>* kinds, std::string_view dxf_name, size_t count = 1,
                 std::string_view why = {}, bool kept = false);

// Opening a file takes its header's settings (the current layer); an
// import into a drawing keeps the drawing's.
enum class ReadMode { kImport, kOpen };

// Writes db as an AutoCAD 2000 DXF file (AutoCAD 2004 when true colours are
// used) at path (converted to UTF-8 for the operating system). The file is
// written beside the target under a temporary name (made exclusively, with
// a random name) and renamed over it when complete, so a failed save leaves
// an existing file as it was. A path that is a symbolic link saves to the
// file it links to; an existing file keeps its permissions; a read-only
// file, or one that is not a regular file, is refused and left as it was.
// Nothing in db may be open for write. Statuses: eNullObjectPointer (no
// database), eCantOpenFile (no temporary file, a link that cannot be
// followed, not a regular file), eOutOfDisk or eFileSystemErr (writing
// failed), eFileAccessErr (a read-only target, or the rename failed), or
// the status of a failing database call. On failure, error (if given) receives a text naming the
// file and the fault; it is left alone on success. left_out (if given) receives, on success, the
// number of entities of kinds a DXF file cannot hold yet, which the saved file lacks; the save
// itself still succeeds, so the caller should tell the user when it is not 0.
Acad::ErrorStatus WriteDxf(AcDbDatabase* db, const std::wstring& path,
                           std::wstring* error = nullptr, size_t* left_out = nullptr);

// Adds the content of the DXF file at path to db, as the host's DXFIN does
// into a drawing: entities go to model space (those marked for paper space,
// group 67 = 1, to paper space), layers and linetypes that db lacks are
// created with the file's properties, ones it has keep their own, and
// entities on layers that the file does not define get new layers.
// The whole file is read before db is touched (its entities are made as new
// entities in no drawing, then added): a file that fails leaves db
// unchanged. A path that is not a regular file (a folder, a FIFO, a device)
// is refused before anything is read from it.
// Statuses: eNullObjectPointer, eFileNotFound, eCantOpenFile,
// eFileSystemErr (reading failed),
// eInvalidDxfCode (a code line that is no group code), eBadDxfFile (a value
// that is no number where one is needed), eDxfReadAborted (the file ends
// early or lacks EOF), eBadDxfSequence (sections or entities out of order),
// eInvalidFaceVertexIndex (a polyface face names a missing vertex),
// eUnknownDxfFileFormat (binary DXF), eBadDxfFile also for a line longer
// than a DXF line holds, a name longer than 255 characters or an integer
// outside its group code's range, eInvalidSymbolTableName (a layer or
// linetype name, or a block name, the drawing refuses), eInvalidMeshVertexIndex and
// eInvalidFaceVertexIndex (a polyface mesh over the drawing's limits of
// 32,767 vertices and faces), or the status of a failing database call.
// error (if given) receives a text with the file, the line and the fault.
// Blocks that db lacks are added with their entities; a block of a name db
// has keeps db's definition (the file's is counted in unread as "BLOCK"),
// an anonymous one takes a free name. Block references find their blocks by
// name; one whose block neither has, or that would place a block inside
// itself, is left out and counted as an unread INSERT.
// With kOpen, the file's current layer ($CLAYER) becomes db's when the file
// defines or uses it. On success, unread (if given) receives the entities
// that could be neither read nor kept, by DXF name in the order first met;
// the read itself succeeds, so the caller should tell the user.
Acad::ErrorStatus ReadDxf(AcDbDatabase* db, const std::wstring& path, std::wstring* error = nullptr,
                          ReadMode mode = ReadMode::kImport,
                          std::vector<UnreadKind>* unread = nullptr);

// File names between the operating system's bytes and wide text: UTF-8,
// with bytes that are no UTF-8 kept as U+DC80..U+DCFF, so that every name
// converts back to the bytes it came from (the paths above are converted
// so too).
std::wstring FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(std::wstring_view name);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_FILE_H_
