// ACIS SAT text: reading and writing the bodies of body.h.
//
// The written form is version 7.0 as the host writes it in .sat files and in
// the REGION, 3DSOLID and BODY entities of R2000 to R2010 DXF files: the
// header line "700 0 <bodies> 0", the product and date line, the units line,
// then one record per line (body, lump, shell, face, loop, plane-surface,
// cone-surface, coedge, edge, straight-curve, ellipse-curve, vertex, point),
// each ending in " #", and the line "End-of-ACIS-data".
//
// Reading accepts versions 400 up to 21799 (before 7.0 without ids and
// pattern pointers, before 5.0 without edge parameters), records
// spread over several lines or several on one line, optional sequence
// numbers, attribute records (skipped), a body transform and several bodies.
// It checks every record it uses and every pointer; what it cannot represent
// (other surfaces and curves, wires, subshells, tolerant topology) gives
// kUnsupported. A failed read returns no body.
#ifndef PLATFORM_ARX_ACIS_SAT_H_
#define PLATFORM_ARX_ACIS_SAT_H_

#include <string>
#include <string_view>
#include <vector>

#include "acis/body.h"

namespace acis {

// Reads SAT text into bodies (cleared first; left empty on failure). Well-
// formed text without a body that has a face gives kOk and no body.
Status readSat(std::string_view text, std::vector<Body>* bodies);
// The largest SAT file read: text of some three million records, far more
// than a body with planar and conical faces needs.
constexpr size_t kMaxSatFileSize = size_t{256} << 20;

// Reads a SAT file (kFileNotFound; kReadFailed for one that cannot be read,
// is no regular file, holds binary data or is larger than kMaxSatFileSize;
// else as readSat). A FIFO or device is refused without blocking; memory
// grows with what was read.
Status readSatFile(const std::string& path, std::vector<Body>* bodies);

struct SatWriteOptions {
  std::string product = "ACIS stand-in";
  // The date line as written ("Mon Dec 14 12:30:17 2026"); empty: now (UTC).
  std::string date;
};

// The SAT text of the bodies, lines ending in '\n'. Empty bodies are left out.
std::string writeSat(const std::vector<Body>& bodies, const SatWriteOptions& options = {});
// Writes the SAT text to a file by the one safe save of standin/file_io.h:
// into an exclusive temporary file beside it, synced and renamed over the
// target only when complete; a symbolic link is written through, the mode
// and owner kept. A read-only target, one that is no regular file and a
// failed write (full disk, size limit) give kWriteFailed, keep an existing
// file and leave no partial file.
Status writeSatFile(const std::string& path, const std::vector<Body>& bodies,
                    const SatWriteOptions& options = {});

// ---- The SAT text inside DXF entities (group codes 1 and 3) ----
//
// Each SAT line is stored with its characters substituted (every printable
// character c other than a space becomes 159 - c, and an 'A' becomes "^ "),
// cut into pieces of at most 255 characters: the first piece in group 1,
// the rest in groups 3.

struct DxfTextGroup {
  int code;  // 1 or 3
  std::string text;
};

// One SAT line to its substituted form, and back.
std::string encodeDxfLine(std::string_view satLine);
std::string decodeDxfLine(std::string_view dxfLine);

// SAT text (lines separated by '\n') to DXF groups, and back. Decoding joins
// each group 3 to the line before it; a group 3 first, or a code other than
// 1 and 3, gives kMalformed.
std::vector<DxfTextGroup> encodeForDxf(std::string_view satText);
Status decodeFromDxf(const std::vector<DxfTextGroup>& groups, std::string* satText);

}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_SAT_H_
