// QLXMesh: faces added to openNURBS meshes.
#ifndef QLXGEO_QLXMESH_H_
#define QLXGEO_QLXMESH_H_

#include <opennurbs.h>

class QLXMesh {
 public:
  // Appends the corners as new vertices (single precision, as ON_Mesh keeps
  // them; equal points are not merged here, the mesh topology and the mesh
  // clean-up see to that) and one face on them, corners in the order given:
  // a triangle (a, b, c) or a quadrilateral (a, b, c, d) around the face.
  // Returns 1, or 0 with the mesh unchanged when a corner is not finite or
  // the mesh cannot take more vertices. Corners that coincide are accepted:
  // ON_Mesh::CullDegenerateFaces removes such faces later.
  static int AddTriangle(ON_Mesh& mesh, const ON_3dPoint& a, const ON_3dPoint& b,
                         const ON_3dPoint& c);
  static int AddQuad(ON_Mesh& mesh, const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c,
                     const ON_3dPoint& d);

 private:
  QLXMesh();  // static functions only; never defined
};

#endif  // QLXGEO_QLXMESH_H_
