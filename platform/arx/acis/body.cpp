// Body queries, transforms and the checked builder.
#include "acis/body.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace acis {

namespace {

// The angle of point p on the ellipse (center, unit normal, majorAxis, ratio).
double ellipseAngle(Vec3 p, Vec3 center, Vec3 normal, Vec3 majorAxis, double ratio) {
  // Recovers the parameter t for which pointAt(t) gives p. cross(normal, majorAxis) divided by the
  // major length is the unit minor direction, when the normal is unit and perpendicular to the
  // major axis. The minor coordinate is divided by ratio to undo the ellipse's squash. For
  // example, with center 0, majorAxis (2,0,0), normal +z, ratio 1 and p (0,2,0), minorDir is
  // (0,1,0) and the result is atan2(2, 0), which is pi/2.
  double major = length(majorAxis);
  Vec3 d = p - center;
  Vec3 minorDir = cross(normal, majorAxis) * (1.0 / major);
  return std::atan2(dot(d, minorDir) / ratio, dot(d, majorAxis) / major);
}

}  // namespace

// Any value outside the listed enumerators falls through to "Unknown status".
const char* statusText(Status status) {
  switch (status) {
    case Status::kOk:
      return "OK";
    case Status::kFileNotFound:
      return "File not found";
    case Status::kReadFailed:
      return "File cannot be read";
    case Status::kWriteFailed:
      return "File cannot be written";
    case Status::kEmpty:
      return "No ACIS data";
    case Status::kBadHeader:
      return "Bad ACIS header";
    case Status::kTruncated:
      return "ACIS data cut short";
    case Status::kMalformed:
      return "Malformed ACIS record";
    case Status::kBadPointer:
      return "ACIS pointer out of range";
    case Status::kUnsupported:
      return "Unsupported ACIS content";
    case Status::kInvalidGeometry:
      return "Invalid geometry";
    case Status::kNonUniformScale:
      return "Cannot scale non-uniformly";
    case Status::kInvalidMatrix:
      return "Invalid matrix";
  }
  return "Unknown status";
}

// kEmpty, kBadHeader, kTruncated, kMalformed, kBadPointer and kUnsupported all take the default
// code.
int errorStatusCode(Status status) {
  switch (status) {
    case Status::kOk:
      return 0;
    case Status::kFileNotFound:
      return 76;  // eFileNotFound
    case Status::kReadFailed:
    case Status::kWriteFailed:
      return 72;  // eFileAccessErr
    case Status::kInvalidGeometry:
    case Status::kInvalidMatrix:
      return 3;  // eInvalidInput
    case Status::kNonUniformScale:
      return 136;  // eCannotScaleNonUniformly
    default:
      return 300;  // eCannotRestoreFromAcisFile
  }
}

double length(Vec3 a) { return std::sqrt(dot(a, a)); }

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 normalized(Vec3 a) {
  double l = length(a);
  // A vector that is of unit length to rounding stays as it is: scaled
  // again it could change in its last bits, and a direction written and
  // read back would not be the one written.
  if (std::fabs(l - 1) <= 4 * std::numeric_limits<double>::epsilon()) return a;
  // A zero length gives the zero vector. A NaN length does too, since the comparison is then
  // false.
  return l > 0 ? a * (1.0 / l) : Vec3{};
}

// The upper-left 3x3 block is applied and the fourth column is added as a translation. vector()
// skips the translation. Row 3 of the matrix is never read here.
Vec3 Matrix::point(Vec3 p) const { return vector(p) + Vec3{m[0][3], m[1][3], m[2][3]}; }

Vec3 Matrix::vector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// ---- Segment ----

Vec3 Segment::pointAt(double angle) const {
  // With a unit normal perpendicular to the major axis, the minor axis has length ratio times the
  // major length. Angle 0 is center + majorAxis.
  Vec3 minor = cross(normal, majorAxis) * ratio;
  return center + majorAxis * std::cos(angle) + minor * std::sin(angle);
}

// Only the end points are set, and every other field keeps its default.
Segment Segment::line(Vec3 start, Vec3 end) {
  Segment s;
  s.start = start;
  s.end = end;
  return s;
}

Segment Segment::arc(Vec3 center, Vec3 normal, Vec3 majorAxis, double ratio, double startAngle,
                     double endAngle) {
  Segment s;
  s.kind = CurveKind::kArc;
  s.center = center;
  s.normal = normalized(normal);
  s.majorAxis = majorAxis;
  s.ratio = ratio;
  s.startAngle = startAngle;
  // A sweep of one full turn or more is clamped to exactly one. For example, start 1 and end 8
  // differ by 7, which is at least 2pi, so the end becomes 1 + 2pi.
  s.endAngle = endAngle - startAngle >= kTwoPi ? startAngle + kTwoPi : endAngle;
  s.start = s.pointAt(s.startAngle);
  // For a full circle the end is copied from the start, so the curve closes exactly rather than to
  // within the rounding of cos and sin.
  s.end = s.endAngle == startAngle + kTwoPi ? s.start : s.pointAt(s.endAngle);
  return s;
}

Segment Segment::reversed() const {
  Segment s = *this;
  std::swap(s.start, s.end);
  if (kind == CurveKind::kArc) {
    // About the opposite normal the minor axis flips, so angle t becomes -t.
    s.normal = -normal;
    // For example, an arc from 0 to pi/2 about +z becomes an arc from -pi/2 to 0 about -z, and it
    // starts at the old end point.
    s.startAngle = -endAngle;
    s.endAngle = -startAngle;
  }
  return s;
}

// ---- Body queries ----

Segment Body::edgeSegment(int edge) const {
  // The index is used unchecked and must be in range. For arcs, the angles are not stored on the
  // edge; they are recovered from the vertex positions.
  const Edge& e = edges_[edge];
  Vec3 a = points_[e.startVertex], b = points_[e.endVertex];
  if (e.kind == CurveKind::kLine) return Segment::line(a, b);
  Segment s;
  s.kind = CurveKind::kArc;
  s.start = a;
  s.end = b;
  s.center = e.center;
  s.normal = e.normal;
  s.majorAxis = e.majorAxis;
  s.ratio = e.ratio;
  s.startAngle = ellipseAngle(a, e.center, e.normal, e.majorAxis, e.ratio);
  double end = ellipseAngle(b, e.center, e.normal, e.majorAxis, e.ratio);
  // An edge that starts and ends at one vertex is a full turn. Otherwise the end is raised by 2pi
  // until it passes the start, so the sweep is positive. For example, a start of 3 and a raw end
  // of -3 give an end of about 3.28.
  if (e.startVertex == e.endVertex) {
    end = s.startAngle + kTwoPi;
  } else {
    while (end <= s.startAngle) end += kTwoPi;
  }
  s.endAngle = end;
  return s;
}

// Returns one vector per loop, in stored order. Segments of reversed coedges are flipped, so each
// loop runs end to start along its own direction. finish() has checked that consecutive coedges
// meet.
std::vector<std::vector<Segment>> Body::faceBoundary(int face) const {
  const Face& f = faces_[face];
  std::vector<std::vector<Segment>> result(f.loopCount);
  for (int l = 0; l < f.loopCount; ++l) {
    const Loop& loop = loops_[f.firstLoop + l];
    result[l].reserve(loop.coedgeCount);
    for (int c = 0; c < loop.coedgeCount; ++c) {
      const Coedge& ce = coedges_[loop.firstCoedge + c];
      Segment s = edgeSegment(ce.edge);
      result[l].push_back(ce.reversed ? s.reversed() : s);
    }
  }
  return result;
}

Vec3 Body::faceNormal(int face) const {
  const Face& f = faces_[face];
  // A reversed face reports the opposite of its surface normal.
  return f.reversed ? -f.surface.normal : f.surface.normal;
}

namespace {

// The new indices of the old ones that a face uses: a face has few edges,
// so a short list is searched; a long one goes into a hash table. The cost
// follows the face's size, not the body's, so that exploding a body into
// its faces stays linear.
class IndexMap {
 public:
  // The new index of old, or -1.
  int find(int old) const {
    if (!table_.empty()) {
      auto it = table_.find(old);
      return it == table_.end() ? -1 : it->second;
    }
    for (const auto& p : list_) {
      if (p.first == old) return p.second;
    }
    return -1;
  }
  void add(int old, int index) {
    // The list holds at most 32 entries. The 33rd add copies them all into the table, and from
    // then on find() consults only the table. No old index is added twice in faceBody, because
    // add() is called only after find() returns -1.
    if (table_.empty() && list_.size() < 32) {
      list_.emplace_back(old, index);
      return;
    }
    if (table_.empty()) table_.insert(list_.begin(), list_.end());
    table_.emplace(old, index);
  }

 private:
  std::vector<std::pair<int, int>> list_;
  std::unordered_map<int, int> table_;
};

}  // namespace

// Copies one face into a new body with one lump and one shell. Edges and points are renumbered in
// order of first use, so the result holds only what the face uses, and an edge the face uses twice
// is copied once. The copy does not pass through BodyBuilder::finish(), so the source body must
// already be valid.
Body Body::faceBody(int face) const {
  const Face& f = faces_[face];
  Body out;
  IndexMap edgeMap, pointMap;
  auto mapPoint = [&](int v) {
    int index = pointMap.find(v);
    if (index < 0) {
      index = static_cast<int>(out.points_.size());
      pointMap.add(v, index);
      out.points_.push_back(points_[v]);
    }
    return index;
  };
  out.lumps_.push_back({0, 1});
  out.shells_.push_back({0, 1});
  out.faces_.push_back(f);
  out.faces_[0].firstLoop = 0;
  // A single face encloses nothing, so it is marked double-sided whatever the source said.
  out.faces_[0].doubleSided = true;
  for (int l = 0; l < f.loopCount; ++l) {
    const Loop& loop = loops_[f.firstLoop + l];
    // Each loop keeps its coedge count but starts at the next free coedge of the new body.
    out.loops_.push_back({static_cast<int>(out.coedges_.size()), loop.coedgeCount});
    for (int c = 0; c < loop.coedgeCount; ++c) {
      Coedge ce = coedges_[loop.firstCoedge + c];
      int index = edgeMap.find(ce.edge);
      if (index < 0) {
        Edge e = edges_[ce.edge];
        e.startVertex = mapPoint(e.startVertex);
        e.endVertex = mapPoint(e.endVertex);
        index = static_cast<int>(out.edges_.size());
        edgeMap.add(ce.edge, index);
        out.edges_.push_back(e);
      }
      ce.edge = index;
      out.coedges_.push_back(ce);
    }
  }
  return out;
}

// ---- Transform ----

Status Body::transformBy(const Matrix& matrix) {
  const auto& m = matrix.m;
  for (double v : {m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0],
                   m[2][1], m[2][2], m[2][3]}) {
    // Every entry of the top three rows must be finite.
    if (!std::isfinite(v)) return Status::kInvalidMatrix;
  }
  // Only affine matrices are taken: the bottom row must be exactly 0 0 0 1.
  if (m[3][0] != 0 || m[3][1] != 0 || m[3][2] != 0 || m[3][3] != 1) return Status::kInvalidMatrix;
  Vec3 cx = matrix.vector({1, 0, 0}), cy = matrix.vector({0, 1, 0}), cz = matrix.vector({0, 0, 1});
  double det = dot(cx, cross(cy, cz));
  // For a rotation scaled by s, det is plus or minus s cubed, so scale is s. The test is relative
  // to the column lengths, and its negated form also refuses NaN. The flat matrix with m[2][2] = 0
  // has det 0 and is refused.
  double scale = std::cbrt(std::fabs(det));
  if (!(scale > 1e-12 * (length(cx) + length(cy) + length(cz)))) return Status::kInvalidMatrix;
  // Uniform when the columns are orthogonal and all of one length.
  const double tol = 1e-9 * scale * scale;
  // For example, stretch columns (3,0,0), (1,1,0) and (0,0,1) give det 3 and a squared scale of
  // about 2.08, far from dot(cx, cx) = 9, so the matrix is not uniform.
  bool uniform = std::fabs(dot(cx, cx) - scale * scale) < tol &&
                 std::fabs(dot(cy, cy) - scale * scale) < tol &&
                 std::fabs(dot(cz, cz) - scale * scale) < tol && std::fabs(dot(cx, cy)) < tol &&
                 std::fabs(dot(cy, cz)) < tol && std::fabs(dot(cz, cx)) < tol;
  // Every refusal comes before the first change, so a refused body is left untouched.
  if (!uniform) {
    for (const Edge& e : edges_) {
      if (e.kind == CurveKind::kArc) return Status::kNonUniformScale;
    }
    for (const Face& f : faces_) {
      if (f.surface.kind != SurfaceKind::kPlane) return Status::kNonUniformScale;
    }
  }
  // Normals transform by the cofactor matrix (det times the inverse transpose).
  auto normalOf = [&](Vec3 n) {
    Vec3 r = cross(cy, cz) * n.x + cross(cz, cx) * n.y + cross(cx, cy) * n.z;
    // The cofactor equals det times the inverse transpose, so flipping it when det < 0 yields the
    // inverse-transpose direction.
    return normalized(det < 0 ? -r : r);
  };
  for (Vec3& p : points_) p = matrix.point(p);
  for (Edge& e : edges_) {
    if (e.kind != CurveKind::kArc) continue;
    // The minor axis is taken from the old normal and major axis, before either changes. Arcs
    // reach here only under uniform matrices, so ratio stays valid.
    Vec3 minor = cross(e.normal, e.majorAxis) * e.ratio;
    e.center = matrix.point(e.center);
    e.majorAxis = matrix.vector(e.majorAxis);
    // The same points in the same order: the normal follows the axes.
    e.normal = normalized(cross(e.majorAxis, matrix.vector(minor)));
  }
  for (Face& f : faces_) {
    Surface& s = f.surface;
    s.origin = matrix.point(s.origin);
    if (s.kind == SurfaceKind::kPlane) {
      s.normal = normalOf(s.normal);
      s.uDir = normalized(matrix.vector(s.uDir));
      // Keep uDir in the plane exactly after a shear.
      s.uDir = normalized(s.uDir - s.normal * dot(s.uDir, s.normal));
    } else {
      // Non-planar surfaces reach here only under uniform matrices. uDir is left unnormalized
      // here, and the scale field grows by the uniform factor.
      s.normal = normalized(matrix.vector(s.normal));
      s.uDir = matrix.vector(s.uDir);
      s.scale *= scale;
    }
  }
  // Each loop's coedge order is reversed and each coedge flag is flipped, so a loop a, b, c
  // becomes c', b', a'. The face flags and normals are not changed.
  if (det < 0) {
    // A mirror turns every loop the other way round its face's normal.
    for (const Loop& loop : loops_) {
      Coedge* first = coedges_.data() + loop.firstCoedge;
      std::reverse(first, first + loop.coedgeCount);
      for (int c = 0; c < loop.coedgeCount; ++c) first[c].reversed = !first[c].reversed;
    }
  }
  return Status::kOk;
}

// ---- Builder ----

void BodyBuilder::reserve(size_t points, size_t edges, size_t faces, size_t coedges) {
  body_.points_.reserve(points);
  body_.edges_.reserve(edges);
  body_.faces_.reserve(faces);
  // Loops are reserved at the face count, one per face; extra loops just grow the vector.
  body_.loops_.reserve(faces);
  body_.coedges_.reserve(coedges);
}

int BodyBuilder::addVertex(Vec3 point) {
  body_.points_.push_back(point);
  // Indices count up from 0 in order of addition and are checked only in finish().
  return static_cast<int>(body_.points_.size()) - 1;
}

int BodyBuilder::addLine(int startVertex, int endVertex) {
  Edge e;
  e.startVertex = startVertex;
  e.endVertex = endVertex;
  body_.edges_.push_back(e);
  return static_cast<int>(body_.edges_.size()) - 1;
}

// Only the axes are stored. The vertices are not checked to lie on the ellipse, and the angles
// come later from their positions in edgeSegment().
int BodyBuilder::addArc(int startVertex, int endVertex, Vec3 center, Vec3 normal, Vec3 majorAxis,
                        double ratio) {
  Edge e;
  e.startVertex = startVertex;
  e.endVertex = endVertex;
  e.kind = CurveKind::kArc;
  e.center = center;
  e.normal = normalized(normal);
  e.majorAxis = majorAxis;
  e.ratio = ratio;
  body_.edges_.push_back(e);
  return static_cast<int>(body_.edges_.size()) - 1;
}

void BodyBuilder::beginLump() {
  // Each begin call appends to the last opened parent, and a missing parent is opened on demand. A
  // lone beginFace() therefore yields one lump holding one shell.
  body_.lumps_.push_back({static_cast<int>(body_.shells_.size()), 0});
}

void BodyBuilder::beginShell() {
  if (body_.lumps_.empty()) beginLump();
  body_.shells_.push_back({static_cast<int>(body_.faces_.size()), 0});
  body_.lumps_.back().shellCount++;
}

void BodyBuilder::beginFace(const Surface& surface, bool reversed, bool doubleSided) {
  if (body_.shells_.empty()) beginShell();
  Face f;
  f.surface = surface;
  f.reversed = reversed;
  f.doubleSided = doubleSided;
  f.firstLoop = static_cast<int>(body_.loops_.size());
  body_.faces_.push_back(f);
  body_.shells_.back().faceCount++;
}

void BodyBuilder::beginLoop() {
  // A loop outside a face is caught by finish() as an empty face count.
  body_.loops_.push_back({static_cast<int>(body_.coedges_.size()), 0});
  if (!body_.faces_.empty()) body_.faces_.back().loopCount++;
}

void BodyBuilder::addCoedge(int edge, bool reversed) {
  body_.coedges_.push_back({edge, reversed});
  // A coedge added before any loop is counted by none, and finish() catches it in the coedge
  // total.
  if (!body_.loops_.empty()) body_.loops_.back().coedgeCount++;
}

Status BodyBuilder::finish(Body* out) {
  // The builder is reset whatever the result, so it can be reused. *out is cleared first, so a
  // failure leaves it empty.
  Body body = std::move(body_);
  body_ = Body();
  *out = Body();
  const int nPoints = static_cast<int>(body.points_.size());
  const int nEdges = static_cast<int>(body.edges_.size());
  for (Vec3 p : body.points_) {
    if (!isFinite(p)) return Status::kInvalidGeometry;
  }
  for (const Edge& e : body.edges_) {
    if (e.startVertex < 0 || e.startVertex >= nPoints || e.endVertex < 0 ||
        e.endVertex >= nPoints) {
      return Status::kInvalidGeometry;
    }
    if (e.kind == CurveKind::kLine) {
      if (e.startVertex == e.endVertex) return Status::kInvalidGeometry;
    } else if (!isFinite(e.center) || !isFinite(e.majorAxis) || length(e.normal) == 0 ||
               !(length(e.majorAxis) > 0) || !(e.ratio > 0 && e.ratio <= 1)) {
      return Status::kInvalidGeometry;
    }
  }
  size_t loopsSeen = 0, facesSeen = 0, shellsSeen = 0, coedgesSeen = 0;
  for (const Lump& lump : body.lumps_) {
    if (lump.shellCount == 0) return Status::kInvalidGeometry;
    shellsSeen += lump.shellCount;
  }
  for (const Shell& shell : body.shells_) {
    if (shell.faceCount == 0) return Status::kInvalidGeometry;
    facesSeen += shell.faceCount;
  }
  for (const Face& f : body.faces_) {
    const Surface& s = f.surface;
    if (f.loopCount == 0 || !isFinite(s.origin) || length(s.normal) == 0 || !isFinite(s.uDir) ||
        !std::isfinite(s.ratio) || !std::isfinite(s.sinAngle) || !std::isfinite(s.cosAngle) ||
        !std::isfinite(s.scale)) {
      return Status::kInvalidGeometry;
    }
    loopsSeen += f.loopCount;
  }
  // The counts must add up to the stored sizes. A part added before any parent existed breaks the
  // sum.
  if (shellsSeen != body.shells_.size() || facesSeen != body.faces_.size() ||
      loopsSeen != body.loops_.size()) {
    return Status::kInvalidGeometry;
  }
  for (const Loop& loop : body.loops_) {
    if (loop.coedgeCount == 0) return Status::kInvalidGeometry;
    coedgesSeen += loop.coedgeCount;
    for (int c = 0; c < loop.coedgeCount; ++c) {
      const Coedge& a = body.coedges_[loop.firstCoedge + c];
      // The index wraps around, so the last coedge must meet the first. A one-coedge loop
      // therefore needs an edge that ends where it starts. In the test, e0 ends at v1 but e2
      // starts at v2, so the loop is refused.
      const Coedge& b = body.coedges_[loop.firstCoedge + (c + 1) % loop.coedgeCount];
      if (a.edge < 0 || a.edge >= nEdges || b.edge < 0 || b.edge >= nEdges) {
        return Status::kInvalidGeometry;
      }
      const Edge& ea = body.edges_[a.edge];
      const Edge& eb = body.edges_[b.edge];
      int aEnd = a.reversed ? ea.startVertex : ea.endVertex;
      int bStart = b.reversed ? eb.endVertex : eb.startVertex;
      if (aEnd != bStart) return Status::kInvalidGeometry;
    }
  }
  // A body with no faces is refused, including an empty builder.
  if (coedgesSeen != body.coedges_.size() || body.faces_.empty()) return Status::kInvalidGeometry;
  for (Face& f : body.faces_) {
    f.surface.normal = normalized(f.surface.normal);
    // Only plane uDirs are normalized. Other surfaces keep their uDir length, as transformBy does.
    if (f.surface.kind == SurfaceKind::kPlane) f.surface.uDir = normalized(f.surface.uDir);
  }
  // Drop the vertices that no edge uses, keeping the order of the others.
  std::vector<int> remap(nPoints, -1);
  // A 0 marks a point as used; the next loop replaces it with the new index. For example, with
  // four points of which edges use 0, 2 and 3, remap becomes {0, -1, 1, 2}.
  for (const Edge& e : body.edges_) remap[e.startVertex] = remap[e.endVertex] = 0;
  std::vector<Vec3> used;
  used.reserve(nPoints);
  for (int v = 0; v < nPoints; ++v) {
    if (remap[v] < 0) continue;
    remap[v] = static_cast<int>(used.size());
    used.push_back(body.points_[v]);
  }
  for (Edge& e : body.edges_) {
    e.startVertex = remap[e.startVertex];
    e.endVertex = remap[e.endVertex];
  }
  body.points_ = std::move(used);
  *out = std::move(body);
  return Status::kOk;
}

}  // namespace acis
