// Tests of ON_MeshTopology as built by ON_Mesh::Topology().
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "opennurbs.h"

namespace {

ON_Mesh MakeMesh(const std::vector<ON_3fPoint>& vertices,
                 const std::vector<std::vector<int>>& faces) {
  ON_Mesh m;
  for (size_t i = 0; i < vertices.size(); ++i) m.SetVertex(static_cast<int>(i), vertices[i]);
  for (size_t i = 0; i < faces.size(); ++i) {
    const std::vector<int>& f = faces[i];
    if (f.size() == 3)
      m.SetTriangle(static_cast<int>(i), f[0], f[1], f[2]);
    else
      m.SetQuad(static_cast<int>(i), f[0], f[1], f[2], f[3]);
  }
  return m;
}

std::vector<int> List(const int* p, int n) { return std::vector<int>(p, p + n); }

std::pair<int, int> Ends(const ON_MeshTopology& top, int e) {
  return {top.m_tope[e].m_topvi[0], top.m_tope[e].m_topvi[1]};
}

using Pair = std::pair<int, int>;
using Ints = std::vector<int>;

// Two triangles sharing the edge 0-2 of the square 0,1,2,3.
TEST(MeshTopologyTest, TwoTrianglesSharingAnEdge) {
  const ON_Mesh m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
  const ON_MeshTopology& top = m.Topology();
  ASSERT_EQ(top.TopVertexCount(), 4);
  ASSERT_EQ(top.TopEdgeCount(), 5);
  ASSERT_EQ(top.TopFaceCount(), 2);
  // Edges in order of first appearance, directed as first met.
  EXPECT_EQ(Ends(top, 0), Pair(0, 1));
  EXPECT_EQ(Ends(top, 1), Pair(1, 2));
  EXPECT_EQ(Ends(top, 2), Pair(2, 0));
  EXPECT_EQ(Ends(top, 3), Pair(2, 3));
  EXPECT_EQ(Ends(top, 4), Pair(3, 0));
  EXPECT_EQ(List(top.m_tope[2].m_topfi, top.m_tope[2].m_topf_count), Ints({0, 1}));
  EXPECT_EQ(List(top.m_tope[0].m_topfi, top.m_tope[0].m_topf_count), Ints({0}));
  // Faces: sides 0,1,2 and the triangle's repeated last edge; face 1 runs
  // along edge 2 backwards.
  const ON_MeshTopologyFace& f1 = top.m_topf[1];
  EXPECT_EQ(Ints(f1.m_topei, f1.m_topei + 4), Ints({2, 3, 4, 4}));
  EXPECT_TRUE(f1.m_reve[0]);
  EXPECT_FALSE(f1.m_reve[1]);
  EXPECT_TRUE(f1.IsTriangle());
  EXPECT_EQ(List(top.m_topv[0].m_topei, top.m_topv[0].m_tope_count), Ints({0, 2, 4}));
  EXPECT_EQ(List(top.m_topv[2].m_topei, top.m_topv[2].m_tope_count), Ints({1, 2, 3}));
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(List(top.m_topv[t].m_vi, top.m_topv[t].m_v_count), Ints({t}));
  EXPECT_EQ(top.TopEdge(0, 2), 2);
  EXPECT_EQ(top.TopEdge(2, 0), 2);
  EXPECT_EQ(top.TopEdge(1, 3), -1);
  EXPECT_EQ(top.TopEdge(0, 9), -1);
}

// The same two triangles with the shared corners stored twice (as an STL file
// has them): still 4 vertices and 5 edges.
TEST(MeshTopologyTest, DuplicatedVerticesAreOneTopologicalVertex) {
  const ON_Mesh m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}},
                             {{0, 1, 2}, {4, 5, 3}});
  const ON_MeshTopology& top = m.Topology();
  ASSERT_EQ(top.TopVertexCount(), 4);
  EXPECT_EQ(top.TopEdgeCount(), 5);
  EXPECT_EQ(List(top.m_topv_map.Array(), top.m_topv_map.Count()), Ints({0, 1, 2, 3, 0, 2}));
  EXPECT_EQ(List(top.m_topv[0].m_vi, top.m_topv[0].m_v_count), Ints({0, 4}));
  EXPECT_EQ(List(top.m_topv[1].m_vi, top.m_topv[1].m_v_count), Ints({1}));
  EXPECT_EQ(List(top.m_topv[2].m_vi, top.m_topv[2].m_v_count), Ints({2, 5}));
  EXPECT_EQ(List(top.m_topv[3].m_vi, top.m_topv[3].m_v_count), Ints({3}));
  EXPECT_EQ(top.m_tope[2].m_topf_count, 2);
}

TEST(MeshTopologyTest, QuadHasFourEdges) {
  const ON_Mesh m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  const ON_MeshTopology& top = m.Topology();
  EXPECT_EQ(top.TopVertexCount(), 4);
  ASSERT_EQ(top.TopEdgeCount(), 4);
  EXPECT_EQ(Ends(top, 3), Pair(3, 0));
  EXPECT_TRUE(top.m_topf[0].IsQuad());
  EXPECT_EQ(Ints(top.m_topf[0].m_topei, top.m_topf[0].m_topei + 4), Ints({0, 1, 2, 3}));
}

TEST(MeshTopologyTest, NegativeZeroEqualsZeroAndNaNEqualsNothing) {
  const ON_Mesh m =
      MakeMesh({{0, 0, 0}, {-0.0f, 0, -0.0f}, {1, 0, 0}, {NAN, 0, 0}, {NAN, 0, 0}}, {});
  const ON_MeshTopology& top = m.Topology();
  EXPECT_EQ(List(top.m_topv_map.Array(), top.m_topv_map.Count()), Ints({0, 0, 1, 2, 3}));
  EXPECT_EQ(top.TopEdgeCount(), 0);
}

// A closed tetrahedron, once indexed and once as a triangle soup (12 vertices).
TEST(MeshTopologyTest, ClosedTetrahedron) {
  const std::vector<ON_3fPoint> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<std::vector<int>> tris = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
  std::vector<ON_3fPoint> soup;
  std::vector<std::vector<int>> soup_faces;
  for (const auto& t : tris) {
    std::vector<int> f;
    for (int c : t) {
      f.push_back(static_cast<int>(soup.size()));
      soup.push_back(p[c]);
    }
    soup_faces.push_back(f);
  }
  for (const ON_Mesh& m : {MakeMesh(p, tris), MakeMesh(soup, soup_faces)}) {
    const ON_MeshTopology& top = m.Topology();
    EXPECT_EQ(top.TopVertexCount(), 4);
    ASSERT_EQ(top.TopEdgeCount(), 6);
    for (int e = 0; e < 6; ++e) EXPECT_EQ(top.m_tope[e].m_topf_count, 2) << "edge " << e;
    for (int t = 0; t < 4; ++t) EXPECT_EQ(top.m_topv[t].m_tope_count, 3) << "vertex " << t;
    // A closed, consistently oriented surface runs each edge once each way.
    for (int e = 0; e < 6; ++e) {
      int forward = 0, backward = 0;
      for (int f = 0; f < 4; ++f)
        for (int k = 0; k < 3; ++k)
          if (top.m_topf[f].m_topei[k] == e) (top.m_topf[f].m_reve[k] ? backward : forward) += 1;
      EXPECT_EQ(forward, 1);
      EXPECT_EQ(backward, 1);
    }
  }
}

// Degenerate sides (both corners at one location) are edges too, with equal
// ends; a face lists an edge once even when two of its sides run along it.
TEST(MeshTopologyTest, DegenerateSidesAreEdges) {
  // Vertex 1 lies where vertex 0 does: triangle (0,1,2) has a zero-length side.
  const ON_Mesh m = MakeMesh({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 1, 2}});
  const ON_MeshTopology& top = m.Topology();
  EXPECT_EQ(top.TopVertexCount(), 2);
  ASSERT_EQ(top.TopEdgeCount(), 2);
  EXPECT_EQ(Ends(top, 0), Pair(0, 0));
  EXPECT_EQ(Ends(top, 1), Pair(0, 1));
  EXPECT_EQ(Ints(top.m_topf[0].m_topei, top.m_topf[0].m_topei + 4), Ints({0, 1, 1, 1}));
  EXPECT_FALSE(top.m_topf[0].m_reve[1]);
  EXPECT_TRUE(top.m_topf[0].m_reve[2]);
  EXPECT_EQ(top.m_tope[1].m_topf_count, 1);
  EXPECT_EQ(List(top.m_topv[0].m_topei, top.m_topv[0].m_tope_count), Ints({0, 1}));
}

TEST(MeshTopologyTest, FaceWithIndexOutsideVertexListHasNoEdges) {
  const ON_Mesh m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 7}, {0, 1, 2}});
  const ON_MeshTopology& top = m.Topology();
  EXPECT_EQ(top.TopFaceCount(), 2);
  EXPECT_EQ(Ints(top.m_topf[0].m_topei, top.m_topf[0].m_topei + 4), Ints({-1, -1, -1, -1}));
  EXPECT_FALSE(top.m_topf[0].IsTriangle());
  EXPECT_FALSE(top.m_topf[0].IsQuad());
  EXPECT_EQ(top.TopEdgeCount(), 3);
  EXPECT_EQ(List(top.m_tope[0].m_topfi, top.m_tope[0].m_topf_count), Ints({1}));
}

TEST(MeshTopologyTest, KeptUntilTheMeshChanges) {
  ON_Mesh m = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
  const ON_MeshTopology* first = &m.Topology();
  const ON_MeshTopologyVertex* topv = first->m_topv.Array();
  const ON_MeshTopologyEdge* tope = first->m_tope.Array();
  EXPECT_EQ(&m.Topology(), first);
  EXPECT_EQ(m.Topology().m_topv.Array(), topv);  // same lists: not rebuilt
  EXPECT_EQ(m.Topology().m_tope.Array(), tope);

  // An edit through the mesh's own calls discards it.
  m.SetVertex(3, ON_3fPoint(1, 1, 0));  // now the same point as vertex 2
  EXPECT_EQ(m.Topology().TopVertexCount(), 3);

  // A direct edit reported with DestroyTopology.
  m.m_V[3] = ON_3fPoint(5, 5, 5);
  m.DestroyTopology();
  EXPECT_EQ(m.Topology().TopVertexCount(), 4);

  // A direct append that was not reported still yields a topology of the
  // right size rather than lists shorter than the mesh.
  m.m_F.AppendNew() = m.m_F[0];
  m.m_F[2].vi[0] = 1;  // face (1,3,2): one new edge 1-3
  m.m_F[2].vi[1] = 3;
  EXPECT_EQ(m.Topology().TopFaceCount(), 3);
  EXPECT_EQ(m.Topology().TopEdgeCount(), 6);
}

// Reference: edges found with std::map, numbered by first appearance.
struct ReferenceEdges {
  std::vector<Pair> ends;
  std::vector<std::vector<int>> faces;
};
ReferenceEdges BuildReference(const ON_Mesh& m, const std::vector<int>& topv_map) {
  ReferenceEdges r;
  std::map<Pair, int> index;
  for (int fi = 0; fi < m.FaceCount(); ++fi) {
    const ON_MeshFace& f = m.m_F[fi];
    const int n = f.IsTriangle() ? 3 : 4;
    for (int k = 0; k < n; ++k) {
      const int a = topv_map[f.vi[k]], b = topv_map[f.vi[(k + 1) % n]];
      const Pair key(std::min(a, b), std::max(a, b));
      auto it = index.find(key);
      if (it == index.end()) {
        it = index.emplace(key, static_cast<int>(r.ends.size())).first;
        r.ends.emplace_back(a, b);
        r.faces.emplace_back();
      }
      auto& list = r.faces[it->second];
      if (list.empty() || list.back() != fi) list.push_back(fi);
    }
  }
  return r;
}

// Checks every list of m's topology against the reference and against the
// mesh itself.
void ExpectMatchesReference(const ON_Mesh& m) {
  const ON_MeshTopology& top = m.Topology();
  // Topological vertices in order of first appearance.
  std::map<std::vector<float>, int> first_seen;
  for (int vi = 0; vi < m.VertexCount(); ++vi) {
    const ON_3fPoint& p = m.m_V[vi];
    const auto it = first_seen
                        .emplace(std::vector<float>{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f},
                                 static_cast<int>(first_seen.size()))
                        .first;
    ASSERT_EQ(top.m_topv_map[vi], it->second) << "vertex " << vi;
  }
  ASSERT_EQ(top.TopVertexCount(), static_cast<int>(first_seen.size()));
  const std::vector<int> map(top.m_topv_map.Array(),
                             top.m_topv_map.Array() + top.m_topv_map.Count());
  const ReferenceEdges ref = BuildReference(m, map);
  ASSERT_EQ(top.TopEdgeCount(), static_cast<int>(ref.ends.size()));
  for (int e = 0; e < top.TopEdgeCount(); ++e) {
    ASSERT_EQ(Ends(top, e), ref.ends[e]) << "edge " << e;
    ASSERT_EQ(List(top.m_tope[e].m_topfi, top.m_tope[e].m_topf_count), ref.faces[e])
        << "edge " << e;
  }
  // Every face side names the edge between its corners, in the right direction.
  for (int fi = 0; fi < m.FaceCount(); ++fi) {
    const ON_MeshFace& f = m.m_F[fi];
    const int n = f.IsTriangle() ? 3 : 4;
    for (int k = 0; k < n; ++k) {
      const int e = top.m_topf[fi].m_topei[k];
      Pair side(map[f.vi[k]], map[f.vi[(k + 1) % n]]);
      if (top.m_topf[fi].m_reve[k]) std::swap(side.first, side.second);
      ASSERT_EQ(Ends(top, e), side) << "face " << fi << " side " << k;
    }
  }
  // Each vertex lists exactly the edges that end at it, ascending.
  std::vector<std::vector<int>> vertex_edges(static_cast<size_t>(top.TopVertexCount()));
  for (int e = 0; e < top.TopEdgeCount(); ++e) {
    vertex_edges[Ends(top, e).first].push_back(e);
    if (Ends(top, e).second != Ends(top, e).first) vertex_edges[Ends(top, e).second].push_back(e);
  }
  for (int t = 0; t < top.TopVertexCount(); ++t) {
    ASSERT_EQ(List(top.m_topv[t].m_topei, top.m_topv[t].m_tope_count), vertex_edges[t])
        << "vertex " << t;
  }
}

// A torus of quads and triangles on a grid, its vertices duplicated per face
// and the faces shuffled (so that vertex numbers do not follow the grid):
// the topology must match the reference and close up (V - E + F = 0).
TEST(MeshTopologyTest, TorusMatchesReference) {
  const int nu = 23, nv = 17;
  std::vector<ON_3fPoint> grid;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const double u = 2 * ON_PI * i / nu, v = 2 * ON_PI * j / nv;
      grid.emplace_back(static_cast<float>((3 + std::cos(v)) * std::cos(u)),
                        static_cast<float>((3 + std::cos(v)) * std::sin(u)),
                        static_cast<float>(std::sin(v)));
    }
  auto at = [&](int i, int j) { return ((i % nu) * nv) + (j % nv); };
  std::vector<std::vector<int>> cells;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      if ((i + j) % 3 == 0) {
        cells.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      } else {
        cells.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        cells.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    }
  std::mt19937 rng(42);
  std::shuffle(cells.begin(), cells.end(), rng);
  std::vector<ON_3fPoint> vertices;
  std::vector<std::vector<int>> faces;
  for (const auto& c : cells) {
    std::vector<int> f;
    for (int g : c) {
      f.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(grid[g]);
    }
    faces.push_back(f);
  }
  const ON_Mesh m = MakeMesh(vertices, faces);
  const ON_MeshTopology& top = m.Topology();
  ASSERT_EQ(top.TopVertexCount(), nu * nv);
  EXPECT_EQ(top.TopVertexCount() - top.TopEdgeCount() + top.TopFaceCount(), 0);
  for (int e = 0; e < top.TopEdgeCount(); ++e) EXPECT_EQ(top.m_tope[e].m_topf_count, 2);
  ExpectMatchesReference(m);
}

// Shapes that stress the edge lookup: a vertex with very many edges (a fan
// around a hub), many separate triangles (no edge shared), a long strip.
TEST(MeshTopologyTest, BusyVerticesAndSeparateFacesMatchReference) {
  std::vector<ON_3fPoint> v;
  std::vector<std::vector<int>> f;
  v.push_back({0, 0, 0});  // the hub
  const int spokes = 2000;
  for (int i = 0; i < spokes; ++i) {
    const double a = 2 * ON_PI * i / spokes;
    v.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0});
  }
  for (int i = 0; i < spokes; ++i) f.push_back({0, 1 + i, 1 + (i + 1) % spokes});
  const ON_Mesh fan = MakeMesh(v, f);
  EXPECT_EQ(fan.Topology().TopEdgeCount(), 2 * spokes);
  EXPECT_EQ(fan.Topology().m_topv[0].m_tope_count, spokes);
  ExpectMatchesReference(fan);

  v.clear();
  f.clear();
  for (int i = 0; i < 3000; ++i) {
    const float x = static_cast<float>(i);
    const int b = static_cast<int>(v.size());
    v.insert(v.end(), {{x, 0, 0}, {x, 1, 0}, {x, 0, 1}});
    f.push_back({b, b + 1, b + 2});
  }
  const ON_Mesh separate = MakeMesh(v, f);
  EXPECT_EQ(separate.Topology().TopEdgeCount(), 9000);
  ExpectMatchesReference(separate);

  v.clear();
  f.clear();
  for (int i = 0; i < 2000; ++i)
    v.insert(v.end(), {{static_cast<float>(i), 0, 0}, {static_cast<float>(i), 1, 0}});
  for (int i = 0; i + 1 < 2000; ++i) {
    // Alternate quads and triangle pairs; the strip's vertex numbers run
    // backwards in the second half.
    const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
    if (i % 2 == 0) {
      f.push_back({a, d, c, b});
    } else {
      f.push_back({a, d, c});
      f.push_back({a, c, b});
    }
  }
  std::reverse(f.begin() + static_cast<long>(f.size() / 2), f.end());
  ExpectMatchesReference(MakeMesh(v, f));
}

TEST(MeshTopologyTest, EmptyMesh) {
  const ON_Mesh m;
  const ON_MeshTopology& top = m.Topology();
  EXPECT_EQ(top.TopVertexCount(), 0);
  EXPECT_EQ(top.TopEdgeCount(), 0);
  EXPECT_EQ(top.TopFaceCount(), 0);
  EXPECT_EQ(top.m_mesh, &m);
}

}  // namespace
