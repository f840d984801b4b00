// QLXMesh: faces appended to openNURBS meshes with their own vertices.
#include "QLXMesh.h"

#include <climits>

namespace {

// Appends `count` corners and one face on them; a triangle repeats its
// third index.
int AddFace(ON_Mesh& mesh, const ON_3dPoint* corners, int count) {
  const int first = mesh.VertexCount();
  if (first > INT_MAX - 4) return 0;
  for (int k = 0; k < count; ++k) {
    // Finite in double and still finite once rounded to float.
    if (!corners[k].IsValid() || !ON_3fPoint(corners[k]).IsValid()) return 0;
  }
  for (int k = 0; k < count; ++k) mesh.SetVertex(first + k, corners[k]);
  const int last = count == 4 ? first + 3 : first + 2;
  mesh.SetQuad(mesh.FaceCount(), first, first + 1, first + 2, last);
  return 1;
}

}  // namespace

int QLXMesh::AddTriangle(ON_Mesh& mesh, const ON_3dPoint& a, const ON_3dPoint& b,
                         const ON_3dPoint& c) {
  const ON_3dPoint corners[3] = {a, b, c};
  return AddFace(mesh, corners, 3);
}

int QLXMesh::AddQuad(ON_Mesh& mesh, const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c,
                     const ON_3dPoint& d) {
  const ON_3dPoint corners[4] = {a, b, c, d};
  return AddFace(mesh, corners, 4);
}
