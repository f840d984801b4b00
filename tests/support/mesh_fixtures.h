// Small hand-built openNURBS meshes for tests, and a closed torus of any
// size for tests and benchmarks.
#ifndef TESSIMO_TESTS_SUPPORT_MESH_FIXTURES_H_
#define TESSIMO_TESTS_SUPPORT_MESH_FIXTURES_H_

#include <array>
#include <vector>

#include <opennurbs.h>

namespace tessimo_test {

// A mesh from vertices and faces of four indices (a triangle repeats its
// third index). Indices are not checked: an invalid mesh can be built too.
ON_Mesh MakeMesh(const std::vector<ON_3fPoint>& vertices,
                 const std::vector<std::array<int, 4>>& faces);

// Two triangles sharing the edge (1,0,0)-(0,1,0):
//   (0,0,0) (1,0,0) (0,1,0) and (1,0,0) (1,1,0) (0,1,0).
// With duplicateShared false: 4 vertices. With true: 6 vertices, the two
// shared corners stored twice (equal coordinates). Either way 5 edges and
// 4 topological vertices.
ON_Mesh MakeTwoTriangles(bool duplicateShared);

// One quadrilateral (0,1,2,3) over the unit square in z = 0.
ON_Mesh MakeQuad();

// A closed torus (no boundary) of rings x segments vertices and twice as
// many triangles: major radius 10, minor radius 3, centred on the origin.
// Every vertex is distinct, so the topology has rings*segments vertices and
// 3*rings*segments edges.
ON_Mesh MakeTorus(int rings, int segments);

// A flat grid of (cols+1)*(rows+1) vertices and 2*cols*rows triangles.
ON_Mesh MakeGrid(int cols, int rows);

}  // namespace tessimo_test

#endif  // TESSIMO_TESTS_SUPPORT_MESH_FIXTURES_H_
