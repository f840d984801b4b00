// Polygon meshes of openNURBS: ON_MeshFace, ON_Mesh and the mesh topology
// ON_MeshTopology with its vertices, edges and faces.
//
// A mesh is a list of single-precision vertices (m_V) and a list of faces
// (m_F), each naming four 0-based vertex indices; a triangle repeats its third
// index as its fourth. Vertex normals, texture coordinates and colours are not
// kept by this stand-in.
//
// The topology is built on the first call of ON_Mesh::Topology() and kept in
// the mesh until the mesh changes: SetVertex, SetTriangle, SetQuad, Append,
// Compact, Cleanup, Destroy and assignment discard it. A caller that edits
// m_V or m_F directly must call DestroyTopology() afterwards (as with the real
// library); as a safety net, a kept topology whose vertex or face count no
// longer matches the mesh is rebuilt.
//
// Building the topology is not thread-safe: one thread must make the first
// Topology() call on a mesh before others read it.
#ifndef OPENNURBS_MESH_INC_
#define OPENNURBS_MESH_INC_

#include "opennurbs_array.h"
#include "opennurbs_defines.h"
#include "opennurbs_object.h"
#include "opennurbs_point.h"

class ON_Mesh;

// A mesh face: four indices into ON_Mesh::m_V. Triangle: vi[2] == vi[3].
struct ON_CLASS ON_MeshFace {
  int vi[4];

  bool IsTriangle() const { return vi[2] == vi[3]; }
  bool IsQuad() const { return vi[2] != vi[3]; }
  // True when all four indices lie in 0..mesh_vertex_count-1 and the corners
  // are distinct (for a triangle: its three corners; the repeated fourth
  // index is what makes it a triangle).
  bool IsValid(int mesh_vertex_count) const;
  void Flip();  // reverses the orientation, keeping a triangle a triangle
};

// A topological vertex: the mesh vertices with exactly equal coordinates.
// (The two counts come first so that the struct packs into 24 bytes.)
struct ON_CLASS ON_MeshTopologyVertex {
  int m_tope_count;    // number of topological edges that end here
  int m_v_count;       // number of mesh vertices in this topological vertex
  const int* m_topei;  // those edges' indices into m_tope, ascending
  const int* m_vi;     // their indices into ON_Mesh::m_V, ascending
};

// A topological edge between two topological vertices, once however many
// faces share it.
struct ON_CLASS ON_MeshTopologyEdge {
  int m_topvi[2];      // start and end topological vertex (indices into m_topv)
  int m_topf_count;    // number of faces that use this edge
  const int* m_topfi;  // those faces' indices into ON_Mesh::m_F, ascending
};

// The edges of one mesh face. Side k runs from corner k to corner k+1
// (a triangle's side 2 from corner 2 back to corner 0; its m_topei[3] repeats
// m_topei[2]). m_reve[k] is true when side k runs from the edge's m_topvi[1]
// to its m_topvi[0]. A face with an index outside the vertex list has no
// edges: all four m_topei are -1.
struct ON_CLASS ON_MeshTopologyFace {
  int m_topei[4];
  bool m_reve[4];

  bool IsTriangle() const { return m_topei[2] == m_topei[3] && m_topei[0] != m_topei[1]; }
  bool IsQuad() const { return m_topei[2] != m_topei[3]; }
};

// The topology of one mesh: which mesh vertices coincide and which faces
// share which edges.
//
// - Mesh vertices with exactly equal coordinates (float ==, so -0.0f and 0.0f
//   coincide and a NaN coordinate coincides with nothing) form one topological
//   vertex; topological vertices are numbered in order of first appearance
//   in m_V.
// - Walking the faces in order and each face's sides in order (3 for a
//   triangle, 4 for a quad), each pair of topological vertices met for the
//   first time makes a new edge, directed as that first side. A side whose two
//   corners lie at one topological vertex (a degenerate face) is an edge too,
//   with m_topvi[0] == m_topvi[1]; every face side thus has an edge.
// - The m_vi, m_topei and m_topfi lists point into pools owned by this object;
//   they stay valid while it lives unchanged.
//
// Built in expected linear time: vertices and edges are matched by hashing,
// lists are filled by counting (no sorting, one allocation per list kind).
class ON_CLASS ON_MeshTopology {
 public:
  ON_MeshTopology() : m_mesh(NULL) {}
#if __cplusplus >= 201103L
  // Moving keeps the lists valid (the pools move with them); m_mesh is
  // copied as it is, the owning ON_Mesh points it at itself.
  ON_MeshTopology(ON_MeshTopology&&) noexcept = default;
  ON_MeshTopology& operator=(ON_MeshTopology&&) noexcept = default;
#endif

  const ON_Mesh* m_mesh;           // the mesh this topology describes
  ON_SimpleArray<int> m_topv_map;  // per mesh vertex: its topological vertex
  ON_SimpleArray<ON_MeshTopologyVertex> m_topv;
  ON_SimpleArray<ON_MeshTopologyEdge> m_tope;
  ON_SimpleArray<ON_MeshTopologyFace> m_topf;  // one per mesh face

  int TopVertexCount() const { return m_topv.Count(); }
  int TopEdgeCount() const { return m_tope.Count(); }
  int TopFaceCount() const { return m_topf.Count(); }

  // Index of the edge between two topological vertices (either order),
  // or -1 when there is none. Walks the shorter edge list of the two.
  int TopEdge(int topvi0, int topvi1) const;

  // Builds the topology of `mesh` (discarding what was there) and keeps a
  // pointer to it in m_mesh. Returns false only when the mesh is too large
  // for int-indexed lists (more than INT_MAX face sides); the topology is
  // then empty.
  bool Create(const ON_Mesh& mesh);
  // Frees everything; TopVertexCount() etc. become 0, m_mesh null.
  void Destroy();

 private:
  // Shared storage for every vertex's m_vi / m_topei and edge's m_topfi.
  ON_SimpleArray<int> m_vi_pool;
  ON_SimpleArray<int> m_topei_pool;
  ON_SimpleArray<int> m_topfi_pool;

  // Not copyable: the lists point into the pools (declared, never defined).
  ON_MeshTopology(const ON_MeshTopology&);
  ON_MeshTopology& operator=(const ON_MeshTopology&);
};

class ON_CLASS ON_Mesh : public ON_Geometry {
 public:
  ON_Mesh() : m_top_valid(false) {}
  // Reserves room for the given numbers of faces and vertices. The stand-in
  // keeps no normals or texture coordinates; the two flags are accepted for
  // the real signature's sake and ignored.
  ON_Mesh(int initial_face_array_capacity, int initial_vertex_array_capacity,
          bool has_vertex_normals = false, bool has_texture_coordinates = false);
  // Copies vertices and faces; the copy builds its own topology when asked.
  ON_Mesh(const ON_Mesh& src);
  ON_Mesh& operator=(const ON_Mesh& src);
  // Moves everything, a built topology included (then pointing at the new mesh).
#if __cplusplus >= 201103L
  ON_Mesh(ON_Mesh&& src) noexcept;
  ON_Mesh& operator=(ON_Mesh&& src) noexcept;
#endif
  ~ON_Mesh();

  ON_SimpleArray<ON_3fPoint> m_V;   // vertices, single precision
  ON_SimpleArray<ON_MeshFace> m_F;  // faces

  int VertexCount() const { return m_V.Count(); }
  int FaceCount() const { return m_F.Count(); }
  int TriangleCount() const;
  int QuadCount() const;

  // Sets vertex vi, or appends it when vi == VertexCount(); false (nothing
  // changed) for any other index. The double form rounds to float.
  bool SetVertex(int vertex_index, const ON_3dPoint& vertex_location);
  bool SetVertex(int vertex_index, const ON_3fPoint& vertex_location);
  // Sets face fi, or appends it when fi == FaceCount(), and answers whether
  // the face is valid (ON_MeshFace::IsValid against the current vertex
  // count). An invalid face is stored (appended) all the same, as openNURBS
  // does: the caller removes it. False and nothing changed for any other
  // face index.
  bool SetTriangle(int face_index, int a, int b, int c);
  bool SetQuad(int face_index, int a, int b, int c, int d);

  // True when the mesh has at least one face and three vertices, every face is
  // valid (ON_MeshFace::IsValid) and every vertex coordinate is finite.
  bool IsValid() const;

  // Removes the vertices that no face uses, keeping the order of the rest
  // and renumbering the faces; a face index outside the vertex list uses
  // nothing and is left as it is. Returns the number removed.
  int CullUnusedVertices();
  // Removes degenerate faces and returns their number. A face is degenerate
  // when an index lies outside the vertex list, or when its corners, by
  // their positions, have fewer than three distinct points around it. A
  // quad with two equal neighbouring corners (by position) becomes the
  // triangle of the other three; a quad whose opposite corners coincide
  // spans nothing and is removed.
  int CullDegenerateFaces();

  // Removes invalid faces (ON_MeshFace::IsValid false) and then compacts.
  // Coincident vertices are not merged (the topology sees them as one anyway).
  void Cleanup();
  // Removes vertices that no face uses (keeping the order of the rest and
  // renumbering the faces) and trims the arrays' spare capacity. When a face
  // names an index outside the vertex list, only the capacity is trimmed and
  // the result is false.
  bool Compact();
  // Empties the mesh and frees its memory.
  void Destroy();

  // The mesh topology, built on the first call and kept (see the file comment).
  const ON_MeshTopology& Topology() const;
  // Discards the kept topology; the next Topology() call builds it anew.
  void DestroyTopology();

 private:
  mutable ON_MeshTopology m_top;
  mutable bool m_top_valid;
};

#endif  // OPENNURBS_MESH_INC_
