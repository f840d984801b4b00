// Helpers for the STL reader's tests: build small binary and ASCII files in
// memory and check parsed meshes.
#ifndef TESSIMO_PLATFORM_VEXALIB_STL_TEST_UTIL_H_
#define TESSIMO_PLATFORM_VEXALIB_STL_TEST_UTIL_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "standin/stl_parse.h"

namespace stl_test {

using Tri = std::array<float, 9>;  // three vertices x, y, z

inline const std::vector<Tri>& TwoTriangles() {
  static const std::vector<Tri> t = {
      Tri{0, 0, 0, 1, 0, 0, 0, 1, 0},
      Tri{1, 0, 0, 1, 1, 0, 0, 1, 0},
  };
  return t;
}

// An ASCII solid block as exporters write it, with `nl` as line end.
inline std::string AsciiSolid(const std::string& name, const std::vector<Tri>& tris,
                              const std::string& nl = "\n") {
  std::string s = "solid " + name + nl;
  char buf[64];
  for (const Tri& t : tris) {
    s += "  facet normal 0 0 1" + nl + "    outer loop" + nl;
    for (int v = 0; v < 3; ++v) {
      std::snprintf(buf, sizeof buf, "      vertex %.9g %.9g %.9g", t[3 * v], t[3 * v + 1],
                    t[3 * v + 2]);
      s += buf + nl;
    }
    s += "    endloop" + nl + "  endfacet" + nl;
  }
  s += "endsolid " + name + nl;
  return s;
}

// A binary STL: 80-byte header (text padded with spaces), count, facets
// with a zero normal and zero attribute, then `tail`.
inline std::string Binary(const std::string& header, const std::vector<Tri>& tris,
                          const std::string& tail = "") {
  std::string s = header.substr(0, 80);
  s.resize(80, ' ');
  const uint32_t n = static_cast<uint32_t>(tris.size());
  s.append(reinterpret_cast<const char*>(&n), 4);
  for (const Tri& t : tris) {
    const float normal[3] = {0, 0, 0};
    s.append(reinterpret_cast<const char*>(normal), 12);
    s.append(reinterpret_cast<const char*>(t.data()), 36);
    s.append(2, '\0');
  }
  return s + tail;
}

// The mesh's faces as triangles of coordinates, in face order.
inline std::vector<Tri> Triangles(const standin::stl::Mesh& m) {
  std::vector<Tri> out;
  for (size_t f = 0; f < m.faces.size(); f += 4) {
    Tri t;
    for (int v = 0; v < 3; ++v) {
      for (int k = 0; k < 3; ++k) t[3 * v + k] = m.xyz[3 * m.faces[f + v] + k];
    }
    out.push_back(t);
  }
  return out;
}

// True when no two vertices have the same coordinate bits, every vertex is
// used, indices are numbered in order of first appearance and each face
// repeats its third index as its fourth.
inline bool WellFormed(const standin::stl::Mesh& m) {
  const size_t nv = m.VertexCount();
  for (size_t a = 0; a < nv; ++a) {
    for (size_t b = a + 1; b < nv; ++b) {
      if (std::memcmp(&m.xyz[3 * a], &m.xyz[3 * b], 12) == 0) return false;
    }
  }
  int32_t next = 0;
  for (size_t f = 0; f < m.faces.size(); f += 4) {
    if (m.faces[f + 2] != m.faces[f + 3]) return false;
    for (int k = 0; k < 3; ++k) {
      const int32_t i = m.faces[f + k];
      if (i < 0 || i > next) return false;
      if (i == next) ++next;
    }
  }
  return static_cast<size_t>(next) == nv;
}

}  // namespace stl_test

#endif  // TESSIMO_PLATFORM_VEXALIB_STL_TEST_UTIL_H_
