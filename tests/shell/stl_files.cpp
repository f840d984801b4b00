// The temporary folder and the small STL files of the shell's tests.
#include "stl_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tessimo_test {

// The folder is made by mkdtemp, which needs a writable, NUL-terminated pattern ending in "XXXXXX"
// and replaces those six characters in place; the result is copied back into path_, and a failure
// throws, so no object exists without its folder.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessimo-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps remove_all from throwing out of the destructor; a folder that
    // cannot be removed is left behind.
    std::filesystem::remove_all(path_, ec);
}

// Plain concatenation: the file is neither created nor checked here.
std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

void WriteAsciiStl(const std::string& path, const std::vector<Solid>& solids) {
    std::ofstream out(path);
    int n = 0;
    for (const Solid& solid : solids) {
        // Solids are named part0, part1, ... in order; n is already one past the current solid
        // when its endsolid line is written, hence n - 1.
        out << "solid part" << n++ << "\n";
        for (const Triangle& t : solid) {
            // Every facet's normal is written as zeros.
            out << "  facet normal 0 0 0\n    outer loop\n";
            for (const auto& p : t)
                out << "      vertex " << p[0] << " " << p[1] << " " << p[2] << "\n";
            out << "    endloop\n  endfacet\n";
        }
        out << "endsolid part" << (n - 1) << "\n";
    }
    // A failed open or write leaves the stream's fail state set until the end, so this single
    // check covers every write above.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteBinaryStl(const std::string& path, const Solid& solid) {
    std::ofstream out(path, std::ios::binary);
    // The rest of the 80-byte header is zero-filled by the array initialiser.
    char header[80] = "binary written by the shell tests";
    out.write(header, sizeof(header));
    uint32_t count = static_cast<uint32_t>(solid.size());
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const Triangle& t : solid) {
        // Each 50-byte facet is 12 floats (a zero normal, then the three corners at indices 3-5,
        // 6-8 and 9-11) plus a 2-byte attribute count.
        float record[12] = {0, 0, 0};
        for (int v = 0; v < 3; ++v)
            for (int k = 0; k < 3; ++k) record[3 + 3 * v + k] = t[v][k];
        out.write(reinterpret_cast<const char*>(record), sizeof(record));
        uint16_t attributes = 0;
        out.write(reinterpret_cast<const char*>(&attributes), 2);
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

Solid Tetrahedron(float x0) {
    std::array<float, 3> a{x0, 0, 0}, b{x0 + 1, 0, 0}, c{x0, 1, 0}, d{x0, 0, 1};
    // Each face is wound so its normal points out of the solid; for example a, c, b gives (c - a)
    // x (b - a) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1), away from the corner d above it.
    return {{a, c, b}, {a, b, d}, {b, c, d}, {c, a, d}};
}

Solid Square(float x0) {
    std::array<float, 3> a{x0, 0, 0}, b{x0 + 1, 0, 0}, c{x0 + 1, 1, 0}, d{x0, 1, 0};
    return {{a, b, c}, {a, c, d}};
}

Solid SeparateTriangles(int n) {
    Solid s;
    s.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Triangles start 2 apart and are 1 wide, so a gap of 1 separates them; with n = 3 they
        // start at x = 0, 2 and 4.
        float x = static_cast<float>(i) * 2.0f;
        s.push_back({{{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}}});
    }
    return s;
}

Solid Torus(int rings, int segments) {
    const double kPi = 3.14159265358979323846;
    auto corner = [&](int i, int j) {
        // The indices are wrapped before the angle is computed, so corner(rings, j) is computed
        // exactly as corner(0, j) is, and the triangles across the seam share bit-identical
        // corners.
        double u = 2 * kPi * (i % rings) / rings, v = 2 * kPi * (j % segments) / segments;
        double r = 10 + 3 * std::cos(v);
        return std::array<float, 3>{static_cast<float>(r * std::cos(u)),
                                    static_cast<float>(r * std::sin(u)),
                                    static_cast<float>(3 * std::sin(v))};
    };
    Solid s;
    s.reserve(2 * static_cast<size_t>(rings) * segments);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            auto p00 = corner(i, j), p10 = corner(i + 1, j), p11 = corner(i + 1, j + 1),
                 p01 = corner(i, j + 1);
            s.push_back({p00, p10, p11});
            // Each grid cell becomes two triangles split along its p00-p11 diagonal.
            s.push_back({p00, p11, p01});
        }
    return s;
}

}  // namespace tessimo_test
