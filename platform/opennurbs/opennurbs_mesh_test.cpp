// Tests of ON_MeshFace and ON_Mesh (topology has its own test file).
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "opennurbs.h"

namespace {

ON_MeshFace Face(int a, int b, int c, int d) {
  ON_MeshFace f;
  f.vi[0] = a;
  f.vi[1] = b;
  f.vi[2] = c;
  f.vi[3] = d;
  return f;
}

TEST(MeshFaceTest, ValidityTable) {
  struct Case {
    ON_MeshFace face;
    bool valid;
    bool triangle;
  } cases[] = {
      {Face(0, 1, 2, 2), true, true},    // triangle
      {Face(0, 1, 2, 3), true, false},   // quad
      {Face(0, 1, 2, 4), false, false},  // index past 4 vertices
      {Face(-1, 1, 2, 2), false, true},  // negative index
      {Face(0, 0, 2, 2), false, true},   // two corners the same
      {Face(0, 1, 0, 0), false, true},
      {Face(0, 1, 2, 0), false, false},  // quad repeating its first corner
      {Face(0, 1, 2, 1), false, false},
  };
  for (const Case& c : cases) {
    const int* v = c.face.vi;
    EXPECT_EQ(c.face.IsValid(4), c.valid) << v[0] << "," << v[1] << "," << v[2] << "," << v[3];
    EXPECT_EQ(c.face.IsTriangle(), c.triangle) << v[0] << "," << v[1] << "," << v[2] << "," << v[3];
    EXPECT_EQ(c.face.IsQuad(), !c.triangle);
  }
  ON_MeshFace t = Face(0, 1, 2, 2);
  t.Flip();
  EXPECT_TRUE(t.IsTriangle());
  EXPECT_EQ(t.vi[1], 2);
  EXPECT_EQ(t.vi[2], 1);
}

// A unit square of two triangles plus a quad beside it: 6 vertices, 3 faces.
ON_Mesh SquareMesh() {
  ON_Mesh m;
  const float xy[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(m.SetVertex(i, ON_3fPoint(xy[i][0], xy[i][1], 0)));
  EXPECT_TRUE(m.SetTriangle(0, 0, 1, 2));
  EXPECT_TRUE(m.SetTriangle(1, 0, 2, 3));
  EXPECT_TRUE(m.SetQuad(2, 1, 4, 5, 2));
  return m;
}

TEST(MeshTest, SetVertexAndFacesAppendOrReplace) {
  ON_Mesh m = SquareMesh();
  EXPECT_EQ(m.VertexCount(), 6);
  EXPECT_EQ(m.FaceCount(), 3);
  EXPECT_EQ(m.TriangleCount(), 2);
  EXPECT_EQ(m.QuadCount(), 1);
  EXPECT_TRUE(m.IsValid());

  EXPECT_FALSE(m.SetVertex(7, ON_3dPoint(0, 0, 0)));  // gap
  EXPECT_FALSE(m.SetVertex(-1, ON_3dPoint(0, 0, 0)));
  EXPECT_TRUE(m.SetVertex(5, ON_3dPoint(0.1, 2, 3)));  // replace, rounded to float
  EXPECT_EQ(m.m_V[5], ON_3fPoint(0.1f, 2, 3));
  EXPECT_FALSE(m.SetTriangle(4, 0, 1, 2));  // gap: nothing stored
  EXPECT_EQ(m.FaceCount(), 3);
  // An invalid face is stored all the same, and the answer is false.
  EXPECT_FALSE(m.SetQuad(0, 0, 1, -2, 3));
  EXPECT_EQ(m.m_F[0].vi[2], -2);
  EXPECT_FALSE(m.SetTriangle(3, 0, 1, 6));  // vertex 6 does not exist yet
  EXPECT_FALSE(m.SetTriangle(4, 2, 2, 3));  // collapsed
  EXPECT_EQ(m.FaceCount(), 5);
  m.m_F.SetCount(3);
  EXPECT_TRUE(m.SetQuad(0, 0, 1, 2, 3));  // replace the first triangle
  EXPECT_EQ(m.QuadCount(), 2);
  EXPECT_EQ(m.m_F[0].vi[3], 3);
}

TEST(MeshTest, IsValidNeedsFacesInRangeAndFiniteVertices) {
  ON_Mesh empty;
  EXPECT_FALSE(empty.IsValid());
  ON_Mesh m = SquareMesh();
  m.SetTriangle(3, 0, 1, 6);  // vertex 6 does not exist
  EXPECT_FALSE(m.IsValid());
  m.SetVertex(6, ON_3dPoint(5, 5, 5));
  EXPECT_TRUE(m.IsValid());
  m.SetVertex(6, ON_3fPoint(NAN, 5, 5));
  EXPECT_FALSE(m.IsValid());
}

TEST(MeshTest, CompactRemovesUnusedVerticesAndRenumbers) {
  ON_Mesh m;
  for (int i = 0; i < 5; ++i) m.SetVertex(i, ON_3fPoint(static_cast<float>(i), 0, 0));
  m.SetTriangle(0, 4, 1, 3);  // vertices 0 and 2 unused
  m.m_V.Reserve(100);
  EXPECT_TRUE(m.Compact());
  ASSERT_EQ(m.VertexCount(), 3);
  EXPECT_EQ(m.m_V.Capacity(), 3);
  EXPECT_EQ(m.m_V[0].x, 1.0f);
  EXPECT_EQ(m.m_V[1].x, 3.0f);
  EXPECT_EQ(m.m_V[2].x, 4.0f);
  // Face (4,1,3) now names the same points through their new numbers.
  EXPECT_EQ(m.m_F[0].vi[0], 2);
  EXPECT_EQ(m.m_F[0].vi[1], 0);
  EXPECT_EQ(m.m_F[0].vi[2], 1);
  EXPECT_EQ(m.m_F[0].vi[3], 1);

  // A face with a dangling index: nothing is renumbered.
  m.SetTriangle(1, 0, 1, 9);
  EXPECT_FALSE(m.Compact());
  EXPECT_EQ(m.VertexCount(), 3);
  EXPECT_EQ(m.m_F[1].vi[2], 9);
}

TEST(MeshTest, CullUnusedVerticesRenumbersAndLeavesBadIndices) {
  ON_Mesh mesh;
  for (int i = 0; i < 6; ++i) mesh.SetVertex(i, ON_3dPoint(i, i * i, 0));
  mesh.SetTriangle(0, 1, 3, 5);
  mesh.m_F.Append(Face(5, 3, 9, -2));  // 9 and -2 name no vertex
  ASSERT_EQ(mesh.FaceCount(), 2);
  ASSERT_EQ(mesh.CullUnusedVertices(), 3);  // 0, 2 and 4
  ASSERT_EQ(mesh.VertexCount(), 3);
  EXPECT_EQ(ON_3dPoint(mesh.m_V[1]), ON_3dPoint(3, 9, 0));
  const int expected[2][4] = {{0, 1, 2, 2}, {2, 1, 9, -2}};
  for (int f = 0; f < 2; ++f) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.m_F[f].vi[k], expected[f][k]) << f << " " << k;
  }
  EXPECT_EQ(mesh.CullUnusedVertices(), 0);
}

TEST(MeshTest, CullDegenerateFacesLooksAtPositions) {
  // Vertices 0-3 a unit square, 4 a copy of corner 1, 5 a copy of corner 0.
  ON_Mesh mesh;
  const ON_3dPoint p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 6; ++i) mesh.SetVertex(i, p[i]);
  struct Case {
    ON_MeshFace face;
    bool kept;
    ON_MeshFace after;
  } cases[] = {
      {Face(0, 1, 2, 3), true, Face(0, 1, 2, 3)},  // a good quad
      {Face(0, 1, 2, 2), true, Face(0, 1, 2, 2)},  // a good triangle
      {Face(0, 1, 4, 2), true, Face(0, 1, 2, 2)},  // quad with corners 1 and 2 at one place
      {Face(0, 1, 2, 5), true, Face(0, 1, 2, 2)},  // last corner back at the first
      {Face(0, 4, 1, 1), false, {}},               // triangle on two places
      {Face(0, 1, 5, 2), false, {}},               // opposite corners coincide
      {Face(0, 1, 2, 7), false, {}},               // index past the vertices
      {Face(0, 0, 0, 0), false, {}},
  };
  for (const Case& c : cases) mesh.m_F.Append(c.face);
  EXPECT_EQ(mesh.CullDegenerateFaces(), 4);
  int next = 0;
  for (const Case& c : cases) {
    if (!c.kept) continue;
    ASSERT_LT(next, mesh.FaceCount());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.m_F[next].vi[k], c.after.vi[k]) << next << " " << k;
    ++next;
  }
  EXPECT_EQ(next, mesh.FaceCount());
  EXPECT_EQ(mesh.CullUnusedVertices(), 2);  // 4 and 5 are no longer used
  EXPECT_TRUE(mesh.Compact());
  EXPECT_TRUE(mesh.IsValid());
}

TEST(MeshTest, CleanupDropsInvalidFacesThenCompacts) {
  ON_Mesh m = SquareMesh();
  m.SetTriangle(3, 0, 1, 77);  // dangling
  m.SetTriangle(4, 2, 2, 3);   // collapsed
  m.Cleanup();
  EXPECT_EQ(m.FaceCount(), 3);
  EXPECT_EQ(m.VertexCount(), 6);
  EXPECT_TRUE(m.IsValid());
}

TEST(MeshTest, CopyAndMove) {
  ON_Mesh a = SquareMesh();
  const ON_MeshTopology& top_a = a.Topology();
  EXPECT_EQ(top_a.m_mesh, &a);

  ON_Mesh copy(a);
  EXPECT_EQ(copy.VertexCount(), 6);
  EXPECT_EQ(copy.Topology().m_mesh, &copy);
  copy.SetVertex(0, ON_3fPoint(9, 9, 9));
  EXPECT_EQ(a.m_V[0], ON_3fPoint(0, 0, 0));

  const ON_MeshTopologyVertex* topv_before = a.Topology().m_topv.Array();
  ON_Mesh moved(std::move(a));
  EXPECT_EQ(moved.FaceCount(), 3);
  // The built topology moves along (no rebuild) and now names its new mesh.
  EXPECT_EQ(moved.Topology().m_topv.Array(), topv_before);
  EXPECT_EQ(moved.Topology().m_mesh, &moved);
  EXPECT_EQ(a.VertexCount(), 0);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(a.Topology().TopVertexCount(), 0);

  ON_Mesh assigned;
  assigned = moved;
  EXPECT_EQ(assigned.Topology().TopEdgeCount(), moved.Topology().TopEdgeCount());
  assigned = std::move(moved);
  EXPECT_EQ(assigned.Topology().m_mesh, &assigned);

  // Meshes in a class array survive its reallocations with their topology intact.
  ON_ClassArray<ON_Mesh> list;
  for (int i = 0; i < 20; ++i) {
    list.AppendNew() = SquareMesh();
    list[i].Topology();
  }
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(list[i].Topology().m_mesh, &list[i]);
    EXPECT_EQ(list[i].Topology().TopVertexCount(), 6);
  }
}

}  // namespace
