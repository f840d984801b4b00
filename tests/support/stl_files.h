// Small STL files written by the shell's and the end-to-end tests: ASCII
// files of several solids, binary files, and broken files.
#ifndef TESSIMO_TESTS_SUPPORT_STL_FILES_H_
#define TESSIMO_TESTS_SUPPORT_STL_FILES_H_

#include <array>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tessimo_test {

using test_support::TempDir;

using Triangle = std::array<std::array<float, 3>, 3>;
using Solid = std::vector<Triangle>;

// Writes an ASCII STL file with one "solid ... endsolid" block per solid.
void WriteAsciiStl(const std::string& path, const std::vector<Solid>& solids);
// Writes a binary STL file of one solid (80-byte header, count, facets).
void WriteBinaryStl(const std::string& path, const Solid& solid);
// Writes text as it is.
void WriteTextFile(const std::string& path, const std::string& text);

// A closed tetrahedron: 4 triangles over 4 corners, 6 edges.
Solid Tetrahedron(float x0);
// A square of two triangles sharing a diagonal: 4 corners, 5 edges.
Solid Square(float x0);
// A strip of n separate triangles that share no corner: 3n corners and
// 3n edges.
Solid SeparateTriangles(int n);
// The triangles of MakeTorus(rings, segments) (mesh_fixtures.h).
Solid Torus(int rings, int segments);

// Three solids: a closed tetrahedron (4 corners, 4 triangles, 6 edges), a
// square of two triangles sharing a diagonal (4, 2, 5) and two separate
// triangles (6, 2, 6).
std::vector<Solid> ThreeSolids();

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SUPPORT_STL_FILES_H_
