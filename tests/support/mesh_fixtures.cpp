// The test meshes: hand-built ones from literal lists, and the generated
// torus and grid (also compiled into the mesh benchmark).
#include "support/mesh_fixtures.h"

#include <cmath>

namespace tessimo_test {

namespace {

// Appends the quadrilateral a-b-c-d as the triangles (a,b,c) and (a,c,d).
void AppendSplitQuad(ON_Mesh& mesh, int a, int b, int c, int d) {
    ON_MeshFace f1, f2;
    // The fourth index repeats the third, which is how openNURBS marks a face as a triangle.
    f1.vi[0] = a, f1.vi[1] = b, f1.vi[2] = c, f1.vi[3] = c;
    f2.vi[0] = a, f2.vi[1] = c, f2.vi[2] = d, f2.vi[3] = d;
    mesh.m_F.Append(f1);
    mesh.m_F.Append(f2);
}

}  // namespace

ON_Mesh MakeMesh(const std::vector<ON_3fPoint>& vertices,
                 const std::vector<std::array<int, 4>>& faces) {
    ON_Mesh mesh;
    for (const ON_3fPoint& v : vertices) mesh.m_V.Append(v);
    for (const std::array<int, 4>& f : faces) {
        ON_MeshFace face;
        for (int k = 0; k < 4; ++k) face.vi[k] = f[k];
        mesh.m_F.Append(face);
    }
    return mesh;
}

ON_Mesh MakeTwoTriangles(bool duplicateShared) {
    if (!duplicateShared) {
        // The two faces share indices 1 and 2; in the duplicated form, vertices 3 and 5 repeat the
        // coordinates of 1 and 2, so no index is shared.
        return MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2, 2}, {1, 3, 2, 2}});
    }
    return MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                    {{0, 1, 2, 2}, {3, 4, 5, 5}});
}

ON_Mesh MakeQuad() {
    return MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
}

ON_Mesh MakeTorus(int rings, int segments) {
    // The constructor takes the face capacity first and the vertex capacity second; these are only
    // reservations, and both arrays start empty.
    ON_Mesh mesh(2 * rings * segments, rings * segments);
    const double kPi = 3.14159265358979323846;
    const double major = 10.0, minor = 3.0;
    for (int i = 0; i < rings; ++i) {
        const double u = 2.0 * kPi * i / rings;
        for (int j = 0; j < segments; ++j) {
            const double v = 2.0 * kPi * j / segments;
            const double r = major + minor * std::cos(v);
            // Vertex (i, j) is stored at index i * segments + j, ring after ring.
            mesh.m_V.Append(ON_3fPoint(static_cast<float>(r * std::cos(u)),
                                       static_cast<float>(r * std::sin(u)),
                                       static_cast<float>(minor * std::sin(v))));
        }
    }
    for (int i = 0; i < rings; ++i) {
        // Wrapping i and j joins the last ring and segment back to index 0 instead of duplicating
        // seam vertices; with rings = 4 and segments = 3, cell (3, 2) uses a = 11, b = 2, c = 0, d
        // = 9.
        const int i1 = (i + 1) % rings;
        for (int j = 0; j < segments; ++j) {
            const int j1 = (j + 1) % segments;
            const int a = i * segments + j, b = i1 * segments + j;
            const int c = i1 * segments + j1, d = i * segments + j1;
            AppendSplitQuad(mesh, a, b, c, d);
        }
    }
    return mesh;
}

ON_Mesh MakeGrid(int cols, int rows) {
    // The face capacity is given first and the vertex capacity second, as in MakeTorus.
    ON_Mesh mesh(2 * cols * rows, (cols + 1) * (rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            mesh.m_V.Append(ON_3fPoint(static_cast<float>(c), static_cast<float>(r), 0.0f));
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Rows hold cols + 1 vertices; with cols = 2, cell (0, 0) has a = 0, b = 1, d = 3 and
            // e = 4, so a, b, e, d runs counter-clockwise around the cell.
            const int a = r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
            AppendSplitQuad(mesh, a, b, e, d);
        }
    }
    return mesh;
}

}  // namespace tessimo_test
