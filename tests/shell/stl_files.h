// Small STL files written by the shell's tests: ASCII files of several
// solids, binary files, and broken files.
#ifndef TESSIMO_TESTS_SHELL_STL_FILES_H_
#define TESSIMO_TESTS_SHELL_STL_FILES_H_

#include <array>
#include <string>
#include <vector>

namespace tessimo_test {

using Triangle = std::array<std::array<float, 3>, 3>;
using Solid = std::vector<Triangle>;

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object is destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    // path_ + "/" + name
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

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
// A closed torus of rings x segments corners and twice as many triangles.
Solid Torus(int rings, int segments);

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SHELL_STL_FILES_H_
