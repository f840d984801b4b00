// ON_MeshTopology: coincident vertices and shared edges of a mesh.
//
// Coincident vertices are matched with an open-addressing hash table of
// points; edges are found through their lower vertex (a few slots per vertex,
// a hash table for the edges of busy vertices). Both run in expected
// O(V + F). Every list (a vertex's mesh vertices and edges, an edge's faces)
// is one slice of a flat pool, filled by counting: sizes first, then offsets,
// then contents in index order, which also leaves each list ascending.
//
// A million-triangle mesh needs some 150 MB of lists and tables, and the
// build is bound by memory, not arithmetic: hash probes miss the caches (the
// vertex probes are prefetched a few vertices ahead) and first touches of
// fresh pages fault. Large buffers therefore ask Linux for transparent huge
// pages.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "opennurbs_mesh.h"

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// Memory for a large list or table, released with std::free. Blocks of a
// few huge pages or more are aligned to huge pages and marked for them (a
// hint: where the system ignores it, only speed differs).
void* AllocateLarge(size_t bytes) {
  void* p = nullptr;
  if (bytes >= 2 * kHugePage) {
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    p = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (p) madvise(p, rounded, MADV_HUGEPAGE);
#endif
  } else {
    p = std::malloc(bytes > 0 ? bytes : 1);
  }
  if (!p) throw std::bad_alloc();
  return p;
}

template <class T>
T* AllocateArray(size_t count) {
  if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
  return static_cast<T*>(AllocateLarge(count * sizeof(T)));
}

// A scratch array of trivially copyable T, freed when it goes out of scope.
template <class T>
class Scratch {
 public:
  explicit Scratch(size_t count) : p_(AllocateArray<T>(count)) {}
  Scratch(size_t count, T fill) : Scratch(count) {
    for (size_t i = 0; i < count; ++i) p_[i] = fill;
  }
  ~Scratch() { std::free(p_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }
  T* get() { return p_; }

 private:
  T* p_;
};

// Gives `array` a fresh large buffer of `count` elements (zero-filled when
// asked) and returns it.
template <class T>
T* SetLargeCount(ON_SimpleArray<T>& array, int count, bool zero) {
  T* p = AllocateArray<T>(static_cast<size_t>(count));
  if (zero && count > 0)
    std::memset(static_cast<void*>(p), 0, sizeof(T) * static_cast<size_t>(count));
  array.SetArray(p, count, count);
  return p;
}

uint64_t Mix(uint64_t k) {
  // Final mix of MurmurHash3's 64-bit variant: every input bit affects every
  // output bit; the low bits pick the slot, the high ones make the tag.
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

uint32_t FloatKey(float f) {
  if (f == 0.0f) f = 0.0f;  // -0.0f and 0.0f are one coordinate
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

uint64_t PointHash(const ON_3fPoint& p) {
  return Mix((static_cast<uint64_t>(FloatKey(p.x)) << 32 | FloatKey(p.y)) ^
             (static_cast<uint64_t>(FloatKey(p.z)) * 0x9E3779B97F4A7C15ULL));
}

bool HasNaN(const ON_3fPoint& p) { return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z); }

// The unordered pair of topological vertices as one number: (low, high).
uint64_t EdgeKey(int a, int b) {
  const uint32_t lo = static_cast<uint32_t>(a < b ? a : b);
  const uint32_t hi = static_cast<uint32_t>(a < b ? b : a);
  return static_cast<uint64_t>(lo) << 32 | hi;
}

// Open-addressing hash table of slots that each carry an int id (linear
// probing, power-of-two size, at most half full; doubles when it gets
// fuller). A slot holds, beside the id, what the caller compares: a tag from
// the upper half of the hash, or the key itself.
template <class Slot>
class ProbeTable {
 public:
  explicit ProbeTable(size_t expected) : slots_(nullptr) { Allocate(expected); }
  ~ProbeTable() { std::free(slots_); }
  ProbeTable(const ProbeTable&) = delete;
  ProbeTable& operator=(const ProbeTable&) = delete;

  // Starts loading the slot for hash h into the cache ahead of a lookup.
  // (On x86 as an asm statement: GCC drops loops whose only effect is
  // __builtin_prefetch.)
  void Prefetch(uint64_t h) const {
    const Slot* p = slots_ + (h & mask_);
#if defined(__GNUC__) && defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*p));
#else
    __builtin_prefetch(p);
#endif
  }

  // Returns the id of the stored slot for which match(slot) holds, searching
  // from hash h; if there is none, stores fresh and returns its id.
  // rehash(slot) gives the hash of a stored slot (for growing).
  template <class Match, class Rehash>
  int FindOrInsert(uint64_t h, const Slot& fresh, Match match, Rehash rehash) {
    size_t slot = h & mask_;
    for (;;) {
      const Slot& s = slots_[slot];
      if (s.id < 0) break;
      if (match(s)) return s.id;
      slot = (slot + 1) & mask_;
    }
    slots_[slot] = fresh;
    if (++used_ * 2 > mask_ + 1) Grow(rehash);
    return fresh.id;
  }

 private:
  void Allocate(size_t expected) {
    size_t size = 16;
    while (size < 2 * expected) size <<= 1;
    Slot* slots = AllocateArray<Slot>(size);
    for (size_t i = 0; i < size; ++i) slots[i].id = -1;
    std::free(slots_);
    slots_ = slots;
    mask_ = size - 1;
  }

  template <class Rehash>
  void Grow(Rehash rehash) {
    Slot* old = slots_;
    const size_t old_size = mask_ + 1;
    slots_ = nullptr;
    try {
      Allocate(old_size);  // twice the slots: room for old_size entries at half load
    } catch (...) {
      slots_ = old;
      throw;
    }
    for (size_t i = 0; i < old_size; ++i) {
      if (old[i].id < 0) continue;
      size_t slot = rehash(old[i]) & mask_;
      while (slots_[slot].id >= 0) slot = (slot + 1) & mask_;
      slots_[slot] = old[i];
    }
    std::free(old);
  }

  Slot* slots_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

// Edges of busy vertices: the caller's equality test, which reads the edge
// list, runs only when the 32-bit tags agree.
struct EdgeSlot {
  uint32_t tag;
  int id;  // -1: empty
};

// Points to topological vertex ids, with the point itself in the slot: most
// lookups find an existing point (an STL mesh names each location about six
// times), and comparing in the slot saves two dependent cache misses per
// lookup.
struct PointSlot {
  ON_3fPoint p;
  int id;  // -1: empty
};

bool FaceInRange(const ON_MeshFace& f, int vertex_count) {
  return f.vi[0] >= 0 && f.vi[0] < vertex_count && f.vi[1] >= 0 && f.vi[1] < vertex_count &&
         f.vi[2] >= 0 && f.vi[2] < vertex_count && f.vi[3] >= 0 && f.vi[3] < vertex_count;
}

}  // namespace

void ON_MeshTopology::Destroy() {
  m_mesh = nullptr;
  m_topv_map.Destroy();
  m_topv.Destroy();
  m_tope.Destroy();
  m_topf.Destroy();
  m_vi_pool.Destroy();
  m_topei_pool.Destroy();
  m_topfi_pool.Destroy();
}

int ON_MeshTopology::TopEdge(int topvi0, int topvi1) const {
  const ON_MeshTopologyVertex* v0 = m_topv.At(topvi0);
  const ON_MeshTopologyVertex* v1 = m_topv.At(topvi1);
  if (!v0 || !v1) return -1;
  const ON_MeshTopologyVertex* v = v0->m_tope_count <= v1->m_tope_count ? v0 : v1;
  for (int i = 0; i < v->m_tope_count; ++i) {
    const ON_MeshTopologyEdge& e = m_tope[v->m_topei[i]];
    if ((e.m_topvi[0] == topvi0 && e.m_topvi[1] == topvi1) ||
        (e.m_topvi[0] == topvi1 && e.m_topvi[1] == topvi0))
      return v->m_topei[i];
  }
  return -1;
}

bool ON_MeshTopology::Create(const ON_Mesh& mesh) {
  Destroy();
  m_mesh = &mesh;
  const int vertex_count = mesh.m_V.Count();
  const int face_count = mesh.m_F.Count();
  const ON_3fPoint* V = mesh.m_V.Array();
  const ON_MeshFace* F = mesh.m_F.Array();

  // Face sides: 3 per triangle, 4 per quad, none for a face with an index
  // outside the vertex list. Each side may make an edge, an entry in an
  // edge's face list and two in vertices' edge lists, all int-indexed.
  int64_t side_count = 0;
  for (int fi = 0; fi < face_count; ++fi) {
    if (FaceInRange(F[fi], vertex_count)) side_count += F[fi].IsTriangle() ? 3 : 4;
  }
  if (side_count > INT_MAX / 2) return false;

  // 1. Topological vertices: the first mesh vertex at each location founds
  //    one; later ones at the same location join it. A vertex with a NaN
  //    coordinate equals nothing and is kept out of the table.
  int* topv_map = SetLargeCount(m_topv_map, vertex_count, false);
  Scratch<int> founder(
      static_cast<size_t>(vertex_count));  // per topological vertex: its first mesh vertex
  int topv_count = 0;
  {
    // Sized for the usual count of distinct locations, about one per two
    // triangles (a closed triangle mesh has V = F/2 + 2), whether the mesh
    // shares its vertices or repeats them per face as STL files do; the
    // table grows when there are more.
    const size_t expected = std::min(
        static_cast<size_t>(vertex_count),
        std::max(static_cast<size_t>(face_count) / 2, static_cast<size_t>(vertex_count) / 8));
    ProbeTable<PointSlot> table(expected);
    auto rehash = [](const PointSlot& slot) { return PointHash(slot.p); };
    const int kAhead = 16;  // slots of later vertices requested early
    for (int vi = 0; vi < vertex_count && vi < kAhead; ++vi) table.Prefetch(PointHash(V[vi]));
    for (int vi = 0; vi < vertex_count; ++vi) {
      if (vi + kAhead < vertex_count) table.Prefetch(PointHash(V[vi + kAhead]));
      const ON_3fPoint& p = V[vi];
      const int t = HasNaN(p) ? topv_count
                              : table.FindOrInsert(
                                    PointHash(p), PointSlot{p, topv_count},
                                    [&](const PointSlot& slot) { return slot.p == p; }, rehash);
      if (t == topv_count) founder[topv_count++] = vi;
      topv_map[vi] = t;
    }
  }
  ON_MeshTopologyVertex* topv = SetLargeCount(m_topv, topv_count, true);  // counts 0, lists null

  // Each topological vertex's mesh vertices (m_vi), by counting.
  {
    for (int vi = 0; vi < vertex_count; ++vi) ++topv[topv_map[vi]].m_v_count;
    int* pool = SetLargeCount(m_vi_pool, vertex_count, false);
    Scratch<int> next(static_cast<size_t>(topv_count));
    int offset = 0;
    for (int t = 0; t < topv_count; ++t) {
      topv[t].m_vi = pool + offset;
      next[t] = offset;
      offset += topv[t].m_v_count;
    }
    for (int vi = 0; vi < vertex_count; ++vi) pool[next[topv_map[vi]]++] = vi;
  }

  // 2. Edges, walking the faces and their sides in order. An edge is found
  //    by its lower topological vertex `lo`: each vertex has kInline slots
  //    for the edges that start at it (a closed triangle mesh has about three
  //    edges per vertex); further edges of a busy vertex go to a hash table.
  //    Vertex numbers follow the face order, so the slots of consecutive
  //    faces lie close together in memory, which matters more here than the
  //    arithmetic. m_topf_count counts each edge's faces as they come.
  ON_MeshTopologyFace* topf = SetLargeCount(m_topf, face_count, false);
  ON_MeshTopologyEdge* tope = AllocateArray<ON_MeshTopologyEdge>(static_cast<size_t>(side_count));
  // At most one edge per side; the count is cut to the edges found below.
  m_tope.SetArray(tope, static_cast<int>(side_count), static_cast<int>(side_count));
  int tope_count = 0;
  {
    constexpr int kInline = 3;
    struct VertexEdges {
      int hi[kInline];  // the edge's other (higher or equal) vertex
      int id[kInline];  // the edge, -1: free (slots fill from the front)
    };
    Scratch<VertexEdges> inline_edges(static_cast<size_t>(topv_count));
    for (int t = 0; t < topv_count; ++t) {
      for (int k = 0; k < kInline; ++k) inline_edges[t].id[k] = -1;
    }
    ProbeTable<EdgeSlot> overflow(static_cast<size_t>(topv_count) / 8);  // grows as needed
    auto rehash = [&](const EdgeSlot& slot) {
      return Mix(EdgeKey(tope[slot.id].m_topvi[0], tope[slot.id].m_topvi[1]));
    };

    // The edge between topological vertices a and b, made when new.
    auto find_or_add = [&](int a, int b) {
      const int lo = a < b ? a : b;
      const int hi = a < b ? b : a;
      VertexEdges& slots = inline_edges[lo];
      int k = 0;
      for (; k < kInline && slots.id[k] >= 0; ++k) {
        if (slots.hi[k] == hi) return slots.id[k];
      }
      // The candidate new edge, written first: the table may rehash it.
      const int e = tope_count;
      tope[e].m_topvi[0] = a;
      tope[e].m_topvi[1] = b;
      tope[e].m_topf_count = 0;
      tope[e].m_topfi = nullptr;
      if (k < kInline) {  // a free slot: the edge is new (it cannot be in the table)
        slots.hi[k] = hi;
        slots.id[k] = e;
      } else {
        const uint64_t key = EdgeKey(a, b);
        const uint64_t h = Mix(key);
        const uint32_t tag = static_cast<uint32_t>(h >> 32);
        const int found = overflow.FindOrInsert(
            h, EdgeSlot{tag, e},
            [&](const EdgeSlot& slot) {
              return slot.tag == tag &&
                     EdgeKey(tope[slot.id].m_topvi[0], tope[slot.id].m_topvi[1]) == key;
            },
            rehash);
        if (found != e) return found;
      }
      ++tope_count;
      return e;
    };

    for (int fi = 0; fi < face_count; ++fi) {
      const ON_MeshFace& f = F[fi];
      ON_MeshTopologyFace& tf = topf[fi];
      if (!FaceInRange(f, vertex_count)) {
        for (int k = 0; k < 4; ++k) {
          tf.m_topei[k] = -1;
          tf.m_reve[k] = false;
        }
        continue;
      }
      const int n = f.IsTriangle() ? 3 : 4;
      for (int k = 0; k < n; ++k) {
        const int a = topv_map[f.vi[k]];
        const int b = topv_map[f.vi[(k + 1) % n]];
        const int e = find_or_add(a, b);
        tf.m_topei[k] = e;
        tf.m_reve[k] = (a != b) && (tope[e].m_topvi[0] != a);
        // A face counts once per edge, even if two of its sides share it.
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || tf.m_topei[j] == e;
        if (!seen) ++tope[e].m_topf_count;
      }
      if (n == 3) {
        tf.m_topei[3] = tf.m_topei[2];
        tf.m_reve[3] = tf.m_reve[2];
      }
    }
  }
  m_tope.SetCount(tope_count);  // shrinks: keeps the elements

  // Each edge's faces (m_topfi), by counting: m_topf_count restarts from 0
  // as the cursor of the fill and ends where it was.
  {
    int total = 0;  // <= side_count
    for (int e = 0; e < tope_count; ++e) total += tope[e].m_topf_count;
    int* pool = SetLargeCount(m_topfi_pool, total, false);
    int offset = 0;
    for (int e = 0; e < tope_count; ++e) {
      tope[e].m_topfi = pool + offset;
      offset += tope[e].m_topf_count;
      tope[e].m_topf_count = 0;
    }
    for (int fi = 0; fi < face_count; ++fi) {
      const ON_MeshTopologyFace& tf = topf[fi];
      if (tf.m_topei[0] < 0) continue;
      const int n = F[fi].IsTriangle() ? 3 : 4;
      for (int k = 0; k < n; ++k) {
        ON_MeshTopologyEdge& edge = tope[tf.m_topei[k]];
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || tf.m_topei[j] == tf.m_topei[k];
        if (!seen) pool[edge.m_topfi - pool + edge.m_topf_count++] = fi;
      }
    }
  }

  // Each topological vertex's edges (m_topei), by counting; a degenerate
  // edge is listed once at its single vertex.
  {
    int total = 0;  // <= 2 * side_count <= INT_MAX
    for (int e = 0; e < tope_count; ++e) {
      ++topv[tope[e].m_topvi[0]].m_tope_count;
      ++total;
      if (tope[e].m_topvi[1] != tope[e].m_topvi[0]) {
        ++topv[tope[e].m_topvi[1]].m_tope_count;
        ++total;
      }
    }
    int* pool = SetLargeCount(m_topei_pool, total, false);
    int offset = 0;
    for (int t = 0; t < topv_count; ++t) {
      topv[t].m_topei = pool + offset;
      founder[t] = offset;  // from here on: where the vertex's next edge goes
      offset += topv[t].m_tope_count;
    }
    for (int e = 0; e < tope_count; ++e) {
      pool[founder[tope[e].m_topvi[0]]++] = e;
      if (tope[e].m_topvi[1] != tope[e].m_topvi[0]) pool[founder[tope[e].m_topvi[1]]++] = e;
    }
  }
  return true;
}
