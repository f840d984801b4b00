// ON_Mesh and ON_MeshFace: storage, edits, validity and compaction.
#include "opennurbs_mesh.h"

#include <utility>
#include <vector>

// Every index must lie in [0, vertex count), the first three must differ, and the fourth must
// either equal the third (a triangle) or differ from the first two, so (0,1,2,0) and (0,1,2,1)
// fail.
bool ON_MeshFace::IsValid(int mesh_vertex_count) const {
  for (int k = 0; k < 4; ++k) {
    if (vi[k] < 0 || vi[k] >= mesh_vertex_count) return false;
  }
  if (vi[0] == vi[1] || vi[1] == vi[2] || vi[2] == vi[0]) return false;
  return vi[2] == vi[3] || (vi[3] != vi[0] && vi[3] != vi[1]);
}

void ON_MeshFace::Flip() {
  // Swapping corners 1 and 2 of (0,1,2,2) gives (0,2,1,2), which would read as a quad; copying
  // vi[2] into vi[3] keeps it the triangle (0,2,1,1). Quads keep corner 0 and reverse the rest.
  if (IsTriangle()) {
    std::swap(vi[1], vi[2]);
    vi[3] = vi[2];
  } else {
    std::swap(vi[1], vi[3]);
  }
}

ON_Mesh::ON_Mesh(int initial_face_array_capacity, int initial_vertex_array_capacity, bool, bool)
    : m_V(initial_vertex_array_capacity > 0 ? initial_vertex_array_capacity : 0),
      m_F(initial_face_array_capacity > 0 ? initial_face_array_capacity : 0),
      m_top_valid(false) {}

// The topology is not copied; Topology() builds one for the copy when asked.
ON_Mesh::ON_Mesh(const ON_Mesh& src)
    : ON_Geometry(src), m_V(src.m_V), m_F(src.m_F), m_top_valid(false) {}

ON_Mesh& ON_Mesh::operator=(const ON_Mesh& src) {
  if (this != &src) {
    DestroyTopology();
    m_V = src.m_V;
    m_F = src.m_F;
  }
  return *this;
}

ON_Mesh::ON_Mesh(ON_Mesh&& src) noexcept
    : ON_Geometry(src),
      m_V(std::move(src.m_V)),
      m_F(std::move(src.m_F)),
      m_top(std::move(src.m_top)),
      m_top_valid(src.m_top_valid) {
  // A moved topology still points at src, so it is repointed here, and src is left with no valid
  // topology.
  if (m_top_valid) m_top.m_mesh = this;
  src.m_top_valid = false;
  src.m_top.Destroy();
}

ON_Mesh& ON_Mesh::operator=(ON_Mesh&& src) noexcept {
  if (this != &src) {
    m_V = std::move(src.m_V);
    m_F = std::move(src.m_F);
    m_top = std::move(src.m_top);
    m_top_valid = src.m_top_valid;
    if (m_top_valid) m_top.m_mesh = this;
    src.m_top_valid = false;
    src.m_top.Destroy();
  }
  return *this;
}

ON_Mesh::~ON_Mesh() = default;

int ON_Mesh::TriangleCount() const {
  int n = 0;
  for (int i = 0; i < m_F.Count(); ++i) n += m_F[i].IsTriangle() ? 1 : 0;
  return n;
}

int ON_Mesh::QuadCount() const { return m_F.Count() - TriangleCount(); }

bool ON_Mesh::SetVertex(int vertex_index, const ON_3dPoint& vertex_location) {
  return SetVertex(vertex_index, ON_3fPoint(vertex_location));
}

bool ON_Mesh::SetVertex(int vertex_index, const ON_3fPoint& vertex_location) {
  // An index equal to the count appends; any larger index would leave a gap and is refused. Every
  // accepted edit drops the topology.
  if (vertex_index < 0 || vertex_index > m_V.Count()) return false;
  DestroyTopology();
  if (vertex_index == m_V.Count())
    m_V.Append(vertex_location);
  else
    m_V[vertex_index] = vertex_location;
  return true;
}

bool ON_Mesh::SetTriangle(int face_index, int a, int b, int c) {
  return SetQuad(face_index, a, b, c, c);
}

bool ON_Mesh::SetQuad(int face_index, int a, int b, int c, int d) {
  if (face_index < 0 || face_index > m_F.Count()) return false;
  DestroyTopology();
  ON_MeshFace& f = (face_index == m_F.Count()) ? m_F.AppendNew() : m_F[face_index];
  f.vi[0] = a;
  f.vi[1] = b;
  f.vi[2] = c;
  f.vi[3] = d;
  // As openNURBS: the face is stored (appended) whatever it holds; the
  // answer says whether it is valid for the vertices the mesh has now.
  return f.IsValid(m_V.Count());
}

// Needs at least one face and three vertices, every face valid against the vertex count and every
// vertex valid; unused vertices are allowed.
bool ON_Mesh::IsValid() const {
  const int vertex_count = m_V.Count();
  if (m_F.Count() < 1 || vertex_count < 3) return false;
  for (int i = 0; i < m_F.Count(); ++i) {
    if (!m_F[i].IsValid(vertex_count)) return false;
  }
  for (int i = 0; i < vertex_count; ++i) {
    if (!m_V[i].IsValid()) return false;
  }
  return true;
}

// Marks the vertices that faces name, numbers the marked ones in order while moving them down,
// then renames face indices; indices outside the range neither mark nor change. Faces using 1, 3
// and 5 of six vertices get 0, 1 and 2, and 3 is returned.
int ON_Mesh::CullUnusedVertices() {
  const int vertex_count = m_V.Count();
  // New number of each used vertex, -1 for unused ones.
  std::vector<int> remap(static_cast<size_t>(vertex_count), -1);
  for (int i = 0; i < m_F.Count(); ++i) {
    for (int k = 0; k < 4; ++k) {
      const int v = m_F[i].vi[k];
      if (v >= 0 && v < vertex_count) remap[v] = 0;
    }
  }
  int kept = 0;
  for (int v = 0; v < vertex_count; ++v) {
    if (remap[v] < 0) continue;
    remap[v] = kept;
    // kept never exceeds v, so copying within the array overwrites only slots already read.
    m_V[kept++] = m_V[v];
  }
  // Nothing is unused, so vertices, faces and topology stay as they were.
  if (kept == vertex_count) return 0;
  DestroyTopology();
  m_V.SetCount(kept);
  for (int i = 0; i < m_F.Count(); ++i) {
    for (int k = 0; k < 4; ++k) {
      int& v = m_F[i].vi[k];
      if (v >= 0 && v < vertex_count) v = remap[v];
    }
  }
  return vertex_count - kept;
}

// Decides by vertex positions, not indices: faces with an out-of-range index are dropped, repeated
// positions are removed from the corner ring, and the faces that remain need three distinct
// corners. Returns the number of faces removed.
int ON_Mesh::CullDegenerateFaces() {
  const int vertex_count = m_V.Count();
  int kept = 0;
  for (int i = 0; i < m_F.Count(); ++i) {
    ON_MeshFace f = m_F[i];
    const int corners = f.IsTriangle() ? 3 : 4;
    bool inside = true;
    for (int k = 0; k < 4; ++k) inside = inside && f.vi[k] >= 0 && f.vi[k] < vertex_count;
    if (!inside) continue;
    // Walk around the face, dropping a corner at its predecessor's position.
    int ring[4], n = 0;
    for (int k = 0; k < corners; ++k) {
      const int v = f.vi[k];
      if (n == 0 || !(m_V[v] == m_V[ring[n - 1]])) ring[n++] = v;
    }
    // The walk never compares its last corner with its first; this step does.
    if (n > 1 && m_V[ring[n - 1]] == m_V[ring[0]]) --n;
    // A four-corner ring whose opposite corners meet is dropped, for example (0,1,5,2) with 5 at
    // the place of 0.
    if (n < 3 || (n == 4 && (m_V[ring[0]] == m_V[ring[2]] || m_V[ring[1]] == m_V[ring[3]])))
      continue;
    // For example, (0,1,4,2) with 4 at the place of 1 rings to 0,1,2 and is stored as (0,1,2,2).
    if (n == 3) ring[3] = ring[2];
    for (int k = 0; k < 4; ++k) f.vi[k] = ring[k];
    m_F[kept++] = f;
  }
  // Faces may have changed in place (quads into triangles) as well.
  DestroyTopology();
  const int removed = m_F.Count() - kept;
  m_F.SetCount(kept);
  return removed;
}

// Drops only faces that are invalid by index, not ones collapsed by position, then Compact()
// removes the vertices no face uses.
void ON_Mesh::Cleanup() {
  const int vertex_count = m_V.Count();
  int kept = 0;
  for (int i = 0; i < m_F.Count(); ++i) {
    if (m_F[i].IsValid(vertex_count)) m_F[kept++] = m_F[i];
  }
  m_F.SetCount(kept);
  Compact();
}

// When every face index is in range, unused vertices are removed and faces renumbered, so face
// (4,1,3,3) over five vertices becomes (2,0,1,1). Any out-of-range index leaves vertices and faces
// untouched and returns false. Capacities are trimmed to the counts either way.
bool ON_Mesh::Compact() {
  DestroyTopology();
  const int vertex_count = m_V.Count();
  bool ok = true;
  for (int i = 0; i < m_F.Count() && ok; ++i) {
    for (int k = 0; k < 4; ++k) {
      if (m_F[i].vi[k] < 0 || m_F[i].vi[k] >= vertex_count) ok = false;
    }
  }
  if (ok) {
    // New number of each used vertex, -1 for unused ones.
    std::vector<int> remap(static_cast<size_t>(vertex_count), -1);
    for (int i = 0; i < m_F.Count(); ++i) {
      for (int k = 0; k < 4; ++k) remap[m_F[i].vi[k]] = 0;
    }
    int kept = 0;
    for (int v = 0; v < vertex_count; ++v) {
      if (remap[v] < 0) continue;
      remap[v] = kept;
      m_V[kept++] = m_V[v];
    }
    m_V.SetCount(kept);
    for (int i = 0; i < m_F.Count(); ++i) {
      for (int k = 0; k < 4; ++k) m_F[i].vi[k] = remap[m_F[i].vi[k]];
    }
  }
  m_V.SetCapacity(m_V.Count());
  m_F.SetCapacity(m_F.Count());
  return ok;
}

void ON_Mesh::Destroy() {
  DestroyTopology();
  m_V.Destroy();
  m_F.Destroy();
}

// Builds on demand; m_mesh is set on every call, so a topology that came through a copy or a move
// names this mesh.
const ON_MeshTopology& ON_Mesh::Topology() const {
  // Rebuild also when the counts show an edit that was not reported, so that
  // the lists never index past the mesh.
  if (!m_top_valid || m_top.m_topv_map.Count() != m_V.Count() ||
      m_top.m_topf.Count() != m_F.Count()) {
    // A failed build leaves the flag false, so the next call tries again.
    m_top_valid = m_top.Create(*this);
  }
  m_top.m_mesh = this;
  return m_top;
}

void ON_Mesh::DestroyTopology() {
  m_top_valid = false;
  // A topology never built holds nothing (its Create sets m_mesh first):
  // the common case of every SetVertex and SetQuad.
  if (m_top.m_mesh == nullptr) return;
  m_top.Destroy();
}
