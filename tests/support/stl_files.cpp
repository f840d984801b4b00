// The small STL files of the shell's and the end-to-end tests.
#include "support/stl_files.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "support/mesh_fixtures.h"

namespace tessimo_test {

void WriteAsciiStl(const std::string& path, const std::vector<Solid>& solids) {
    std::ofstream out(path);
    int n = 0;
    for (const Solid& solid : solids) {
        // Solids are written as part0, part1, ...; after n++ the current index is n - 1, which the
        // endsolid line uses.
        out << "solid part" << n++ << "\n";
        for (const Triangle& t : solid) {
            out << "  facet normal 0 0 0\n    outer loop\n";
            for (const auto& p : t)
                out << "      vertex " << p[0] << " " << p[1] << " " << p[2] << "\n";
            out << "    endloop\n  endfacet\n";
        }
        out << "endsolid part" << (n - 1) << "\n";
    }
    // Any failed open or write leaves the stream failed, so this one check covers them all.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteBinaryStl(const std::string& path, const Solid& solid) {
    std::ofstream out(path, std::ios::binary);
    // The array initialiser zero-fills the rest of the 80-byte header.
    char header[80] = "binary written by the shell tests";
    out.write(header, sizeof(header));
    uint32_t count = static_cast<uint32_t>(solid.size());
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const Triangle& t : solid) {
        // Each facet is a zero normal followed by three corners at float indices 3-5, 6-8 and
        // 9-11, and then a 2-byte attribute count: 50 bytes in all.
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
    // Binary mode writes the bytes as given, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

Solid Tetrahedron(float x0) {
    std::array<float, 3> a{x0, 0, 0}, b{x0 + 1, 0, 0}, c{x0, 1, 0}, d{x0, 0, 1};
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
        // Each triangle is 1 wide and starts 2 further along x, so neighbouring triangles are 1
        // apart and share nothing.
        float x = static_cast<float>(i) * 2.0f;
        s.push_back({{{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}}});
    }
    return s;
}

Solid Torus(int rings, int segments) {
    // The torus is taken from MakeTorus, so the STL triangles and the openNURBS mesh have the same
    // corners and the same order.
    const ON_Mesh mesh = MakeTorus(rings, segments);
    Solid s;
    s.reserve(mesh.m_F.Count());
    for (int f = 0; f < mesh.m_F.Count(); ++f) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            // Only the first three indices are read; for MakeTorus faces the fourth repeats the
            // third.
            const ON_3fPoint& p = mesh.m_V[mesh.m_F[f].vi[k]];
            t[k] = {p.x, p.y, p.z};
        }
        s.push_back(t);
    }
    return s;
}

std::vector<Solid> ThreeSolids() {
    Solid separate = SeparateTriangles(2);
    for (Triangle& t : separate)
        for (auto& p : t) p[1] += 5;
    return {Tetrahedron(0), Square(3), separate};
}

}  // namespace tessimo_test
