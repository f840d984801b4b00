// Shapes for the tests and the benchmark (not part of the library's API).
#ifndef PLATFORM_ARX_ACIS_TEST_SHAPES_H_
#define PLATFORM_ARX_ACIS_TEST_SHAPES_H_

#include <cmath>
#include <vector>

#include "acis/body.h"

namespace acis {
namespace testing {

// A closed polyhedral torus (major radius 10, minor 3) of rings x segments
// planar faces: quads, or two triangles each when triangles is set.
inline Status makeTorus(int rings, int segments, bool triangles, Body* body) {
  const double pi = kPi;
  std::vector<Vec3> points;
  std::vector<std::vector<int>> faces;
  for (int i = 0; i < rings; ++i) {
    double u = 2 * pi * i / rings;
    for (int j = 0; j < segments; ++j) {
      double v = 2 * pi * j / segments;
      double r = 10 + 3 * std::cos(v);
      points.push_back({r * std::cos(u), r * std::sin(u), 3 * std::sin(v)});
    }
  }
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      int a = i * segments + j, b = ((i + 1) % rings) * segments + j;
      int c = ((i + 1) % rings) * segments + (j + 1) % segments;
      int d = i * segments + (j + 1) % segments;
      if (triangles) {
        faces.push_back({a, b, c});
        faces.push_back({a, c, d});
      } else {
        faces.push_back({a, b, c, d});
      }
    }
  }
  return makePolyhedron(points, faces, body);
}

// The square [x0, x0 + side] x [y0, y0 + side] at height z, counter-
// clockwise about +z.
inline std::vector<Segment> square(double x0, double y0, double side, double z = 0) {
  Vec3 a{x0, y0, z}, b{x0 + side, y0, z}, c{x0 + side, y0 + side, z}, d{x0, y0 + side, z};
  return {Segment::line(a, b), Segment::line(b, c), Segment::line(c, d), Segment::line(d, a)};
}

// A closed circle counter-clockwise about normal.
inline Segment circle(Vec3 center, double r, Vec3 normal = {0, 0, 1}) {
  Vec3 major = std::fabs(normal.z) > 0.5 ? Vec3{r, 0, 0} : Vec3{0, 0, r};
  return Segment::arc(center, normal, major, 1, 0, 2 * kPi);
}

}  // namespace testing
}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_TEST_SHAPES_H_
