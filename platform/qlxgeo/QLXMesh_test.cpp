// Tests of the mesh and patch operations.
#include <gtest/gtest.h>

#include <cmath>

#include "QLXGeo.h"

namespace {

TEST(QLXMeshTest, FacesKeepTheirCornersInOrder) {
  ON_Mesh mesh;
  const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  EXPECT_EQ(QLXMesh::AddTriangle(mesh, a, b, c), 1);
  EXPECT_EQ(QLXMesh::AddQuad(mesh, a, b, c, d), 1);
  ASSERT_EQ(mesh.FaceCount(), 2);
  // Each face gets vertices of its own: 3 for the triangle plus 4 for the quad, none shared.
  ASSERT_EQ(mesh.VertexCount(), 7);
  // The triangle is stored as a quad that repeats its third index, which reads as a triangle.
  EXPECT_TRUE(mesh.m_F[0].IsTriangle());
  EXPECT_TRUE(mesh.m_F[1].IsQuad());
  const ON_3dPoint quad[] = {a, b, c, d};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ON_3dPoint(mesh.m_V[mesh.m_F[1].vi[k]]), quad[k]) << k;
  EXPECT_EQ(ON_3dPoint(mesh.m_V[mesh.m_F[0].vi[2]]), c);
  EXPECT_TRUE(mesh.IsValid());
  // The topology joins the shared corners: edges a-b, b-c, c-a, c-d, d-a.
  EXPECT_EQ(mesh.Topology().TopVertexCount(), 4);
  EXPECT_EQ(mesh.Topology().TopEdgeCount(), 5);
}

TEST(QLXMeshTest, NonFiniteCornersAreRefused) {
  ON_Mesh mesh;
  // 1e300 is finite as a double but overflows when rounded to float.
  const ON_3dPoint ok(0, 0, 0), nan(std::nan(""), 0, 0), too_big(1e300, 0, 0);
  EXPECT_EQ(QLXMesh::AddTriangle(mesh, ok, nan, ok), 0);
  EXPECT_EQ(QLXMesh::AddQuad(mesh, ok, ok, ok, too_big), 0);  // overflows float
  // Every corner is checked before any vertex is written, so a refused face leaves no vertices
  // behind.
  EXPECT_EQ(mesh.VertexCount(), 0);
  EXPECT_EQ(mesh.FaceCount(), 0);
}

TEST(QLXNurbsSurfaceTest, PatchesSpanTheirCornersExactly) {
  const ON_3dPoint a(0, 0, 0), b(3, 0, 1), c(3, 2, 0), d(-1, 2, 2);
  ON_NurbsSurface quad;
  // Corners go in the order (0,0), (1,0), (1,1), (0,1) of the parameter square.
  ASSERT_EQ(QLXNurbsSurface::CreateQuad(quad, a, b, c, d), 1);
  EXPECT_TRUE(quad.IsValid());
  EXPECT_EQ(quad.Degree(0), 1);
  EXPECT_EQ(quad.Degree(1), 1);
  // The corners are exact, with no tolerance, because each one is a control point of the degree-1
  // patch.
  EXPECT_EQ(quad.PointAt(0, 0), a);
  EXPECT_EQ(quad.PointAt(1, 0), b);
  EXPECT_EQ(quad.PointAt(1, 1), c);
  EXPECT_EQ(quad.PointAt(0, 1), d);
  // Bilinear: the centre is the corners' average.
  const ON_3dPoint mid = quad.PointAt(0.5, 0.5);
  EXPECT_NEAR(mid.DistanceTo((a + b + c + d) * 0.25), 0.0, 1e-15);
  ON_NurbsSurface tri;
  ASSERT_EQ(QLXNurbsSurface::CreateTriangle(tri, a, b, c), 1);
  EXPECT_EQ(tri.PointAt(0, 0), a);
  EXPECT_EQ(tri.PointAt(1, 0), b);
  EXPECT_EQ(tri.PointAt(1, 1), c);
  // The triangle is a quad patch whose last two corners are both c.
  EXPECT_EQ(tri.PointAt(0, 1), c);
  // The edge at v = 0 runs straight from a to b.
  EXPECT_NEAR(tri.PointAt(0.5, 0).DistanceTo((a + b) * 0.5), 0.0, 1e-15);
}

TEST(QLXNurbsSurfaceTest, DegenerateCornersAreRefusedAndChangeNothing) {
  ON_NurbsSurface srf;
  ASSERT_EQ(QLXNurbsSurface::CreateTriangle(srf, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1);
  const ON_NurbsSurface before = srf;
  struct Case {
    const char* name;
    ON_3dPoint p[4];
  } cases[] = {
      {"all equal", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
      {"nan", {{0, 0, 0}, {1, 0, 0}, {1, std::nan(""), 0}, {0, 1, 0}}},
  };
  for (const Case& k : cases) {
    // Each case must fail for both the quad and its first three corners as a triangle.
    EXPECT_EQ(QLXNurbsSurface::CreateQuad(srf, k.p[0], k.p[1], k.p[2], k.p[3]), 0) << k.name;
    EXPECT_EQ(QLXNurbsSurface::CreateTriangle(srf, k.p[0], k.p[1], k.p[2]), 0) << k.name;
  }
  // The refused calls must not have changed the triangle made before them.
  EXPECT_EQ(srf.PointAt(1, 1), before.PointAt(1, 1));
  // Two corners equal, the others apart: still a patch.
  EXPECT_EQ(QLXNurbsSurface::CreateQuad(srf, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1);
}

}  // namespace
