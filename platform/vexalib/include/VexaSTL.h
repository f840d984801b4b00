// VexaSTL: the maker's STL reader. Reads a binary or ASCII stereolithography
// file into openNURBS meshes.
//
// Thread-safety: STLToMesh may run on several threads at once; the last
// failure text is process-wide (one for all threads), as in the maker's DLL.
#ifndef TESSIMO_PLATFORM_VEXALIB_VEXASTL_H_
#define TESSIMO_PLATFORM_VEXALIB_VEXASTL_H_

#include <afxstr.h>
#include <opennurbs.h>

class VexaSTL {
 public:
  // Reads the STL file at `path` and appends its meshes to `meshes`: one
  // mesh per "solid ... endsolid" block that holds facets (in file order)
  // for an ASCII file, one mesh for a binary file with facets. Vertices with
  // exactly equal coordinates are merged (in order of first appearance,
  // -0.0 as 0.0); every facet is one triangle face (third index repeated as
  // the fourth), in file order, degenerate ones included. Coordinates are
  // single precision as in the file.
  //
  // The form is told by size and content: a file of exactly 84 + 50 x (its
  // facet count) bytes is binary, even when its header begins with "solid";
  // a file that begins with "solid" and parses as ASCII is ASCII; a binary
  // file may have up to 49 bytes after its last facet (ignored: too few for
  // another facet, so no facet can be lost to a wrong count). ASCII keywords
  // are read in any case, with any white space and line ends.
  //
  // Returns non-zero on success. Returns 0 on any fault (missing,
  // unreadable or empty file, a file without a facet, a folder, FIFO,
  // socket or device, truncated
  // binary file, ASCII syntax error, a coordinate that is not a finite
  // number, text in UTF-16, neither form) and leaves `meshes` exactly as it
  // was; GetError then tells the fault. What is not a regular file is
  // refused before it is opened or read, so a FIFO never blocks the call; a
  // file that its start and size show to be unreadable (a binary size that
  // does not match the facet count, UTF-16 text) is refused before it is
  // read whole, and text is read in pieces, so memory stays bounded by what
  // the file can hold.
  static int STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);

  // The text of the last failure of STLToMesh, naming the file and the
  // fault; empty before any failure. A later success leaves it unchanged.
  static CString GetError();
};

#endif  // TESSIMO_PLATFORM_VEXALIB_VEXASTL_H_
