// Construction helpers: polyhedra, boxes, wedges, planar regions and
// extrusions of regions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "acis/body.h"

namespace acis {

namespace {

// Builds checked Body objects through BodyBuilder in two ways: polyhedra from point indices, and
// planar regions and extrusions from loops of segments. Boxes and wedges are polyhedra with fixed
// face lists. Regions and extrusions share prepareLoops, which rejects bad input and sets a
// tolerance of kRelTol times the input's extent. It also takes the normal from the outer loop's
// area vector and turns the holes to run against it. Each entry point resets *body before its
// checks, so an early kInvalidGeometry leaves an empty body. Loop senses are fixed before faces
// are emitted, so coedge directions follow from the order of segments or point indices.
constexpr double kRelTol = 1e-9;

// A unit vector perpendicular to the unit vector n.
Vec3 anyPerpendicular(Vec3 n) {
  // The x axis is used unless n lies within about 53 degrees of it; either way the chosen axis
  // keeps a projection of length at least 0.6 before normalizing.
  Vec3 axis = std::fabs(n.x) < 0.6 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return normalized(axis - n * dot(axis, n));
}

Surface plane(Vec3 origin, Vec3 normal, Vec3 uDir) {
  Surface s;
  s.origin = origin;
  s.normal = normalized(normal);
  // uDir is projected into the plane; if it was zero or parallel to the normal, the projection
  // normalizes to zero and the fallback below picks any in-plane direction.
  s.uDir = normalized(uDir - s.normal * dot(uDir, s.normal));
  if (length(s.uDir) == 0) s.uDir = anyPerpendicular(s.normal);
  return s;
}

// ---- Loops of segments (regions and extrusions) ----

bool isClosedArc(const Segment& s) {
  // The relative slack lets a sweep of 2 pi that picked up rounding error still count as closed.
  return s.kind == CurveKind::kArc && s.endAngle - s.startAngle >= kTwoPi * (1 - 1e-12);
}

// Points along a segment from its start, its end left out; arcs sampled
// finely enough for an area vector and a planarity test.
void samplePoints(const Segment& s, std::vector<Vec3>* out) {
  out->push_back(s.start);
  if (s.kind != CurveKind::kArc) return;
  // 32 pieces per arc: a closed arc gives its start and 31 inner points, and its end is left out
  // since it is the next segment's start.
  const int n = 32;
  for (int i = 1; i < n; ++i) {
    out->push_back(s.pointAt(s.startAngle + (s.endAngle - s.startAngle) * i / n));
  }
}

// Half the sum of cross products of consecutive points, wrapping around: its direction is the
// loop's normal by the right-hand rule and its length the enclosed area. For the square
// (0,0,0),(1,0,0),(1,1,0),(0,1,0) the two nonzero terms are (0,0,1) each, giving (0,0,1).
Vec3 areaVector(const std::vector<Vec3>& pts) {
  Vec3 sum;
  for (size_t i = 0; i < pts.size(); ++i) {
    sum = sum + cross(pts[i], pts[(i + 1) % pts.size()]);
  }
  return sum * 0.5;
}

// Checks the loops of a region and turns them so that the outer loop runs
// counter-clockwise about *normal and the holes clockwise.
Status prepareLoops(std::vector<std::vector<Segment>>* loops, Vec3* normal, double* tolerance) {
  if (loops->empty()) return Status::kInvalidGeometry;
  double extent = 0;
  // Extent is measured from the first start point; an empty first loop leaves ref at the origin
  // but is rejected in the loop below.
  Vec3 ref = loops->front().empty() ? Vec3{} : loops->front().front().start;
  for (const auto& loop : *loops) {
    if (loop.empty()) return Status::kInvalidGeometry;
    for (const Segment& s : loop) {
      if (!isFinite(s.start) || !isFinite(s.end)) return Status::kInvalidGeometry;
      extent = std::max({extent, length(s.start - ref), length(s.end - ref)});
      if (s.kind == CurveKind::kArc) {
        // An arc needs a ratio in (0, 1], nonzero axes and an increasing angle range; written in
        // negated form, each comparison also rejects a NaN.
        if (!isFinite(s.center) || !isFinite(s.majorAxis) || !(s.ratio > 0 && s.ratio <= 1) ||
            !(length(s.majorAxis) > 0) || !(length(s.normal) > 0) || !std::isfinite(s.startAngle) ||
            !(s.endAngle > s.startAngle)) {
          return Status::kInvalidGeometry;
        }
        // The whole ellipse lies within its major radius of the centre, so this bounds the arc's
        // points without sampling it.
        extent = std::max(extent, length(s.center - ref) + length(s.majorAxis));
      }
    }
  }
  // The floor keeps the tolerance above zero when every point coincides; an extent of 100 gives
  // 1e-7.
  const double tol = kRelTol * std::max(extent, 1e-300);
  *tolerance = tol;
  std::vector<Vec3> outerPts;
  std::vector<Vec3> areas;
  for (const auto& loop : *loops) {
    std::vector<Vec3> pts;
    for (size_t i = 0; i < loop.size(); ++i) {
      const Segment& s = loop[i];
      if (isClosedArc(s) && loop.size() != 1) {
        return Status::kInvalidGeometry;  // a closed arc must be a loop of its own
      }
      // The index wraps, so the last segment must end where the first starts.
      if (length(s.end - loop[(i + 1) % loop.size()].start) > tol) {
        return Status::kInvalidGeometry;  // not closed
      }
      if (s.kind == CurveKind::kLine && length(s.end - s.start) <= tol) {
        return Status::kInvalidGeometry;
      }
      // Both stored end points must match the ellipse evaluated at the arc's angles, within the
      // tolerance.
      if (s.kind == CurveKind::kArc && (length(s.pointAt(s.startAngle) - s.start) > tol ||
                                        length(s.pointAt(s.endAngle) - s.end) > tol)) {
        return Status::kInvalidGeometry;  // end points off the arc
      }
      samplePoints(s, &pts);
    }
    // A loop of one or two lines yields fewer than three sample points and encloses no area.
    if (pts.size() < 3 && !(loop.size() == 1 && isClosedArc(loop[0]))) {
      return Status::kInvalidGeometry;
    }
    areas.push_back(areaVector(pts));
    // The outer loop's points fix the plane that every loop is tested against.
    if (outerPts.empty()) outerPts = pts;
  }
  // A zero area vector, as from collinear outer points, leaves no normal.
  Vec3 n = normalized(areas[0]);
  if (length(n) == 0) return Status::kInvalidGeometry;
  for (const auto& loop : *loops) {
    for (const Segment& s : loop) {
      std::vector<Vec3> pts;
      samplePoints(s, &pts);
      pts.push_back(s.end);
      for (Vec3 p : pts) {
        // Every sample and end point of every loop must lie within the tolerance of the plane
        // through the outer loop's first point.
        if (std::fabs(dot(p - outerPts[0], n)) > tol) return Status::kInvalidGeometry;
      }
      // An arc's normal may point either way along n but must be parallel to it; its sense is
      // dealt with by reversing.
      if (s.kind == CurveKind::kArc && length(cross(normalized(s.normal), n)) > kRelTol) {
        return Status::kInvalidGeometry;
      }
    }
  }
  for (size_t l = 1; l < loops->size(); ++l) {
    // A hole whose area vector points along n runs the same way as the outer loop. Reversing both
    // the segment order and each segment flips its sense while keeping the chain closed. The outer
    // loop is never turned, so n follows it.
    if (dot(areas[l], n) > 0) {
      auto& loop = (*loops)[l];
      std::reverse(loop.begin(), loop.end());
      for (Segment& s : loop) s = s.reversed();
    }
  }
  *normal = n;
  return Status::kOk;
}

// shift moves the arc's centre for a translated copy; the normal and major axis do not change
// under translation, and lines need only their vertices.
int addSegmentEdge(BodyBuilder* b, const Segment& s, int v0, int v1, Vec3 shift) {
  if (s.kind == CurveKind::kLine) return b->addLine(v0, v1);
  return b->addArc(v0, v1, s.center + shift, s.normal, s.majorAxis, s.ratio);
}

// The cylinder over an arc swept along the unit direction d: its base
// ellipse is the arc's ellipse projected along d onto the plane normal to d.
Surface cylinderAlong(const Segment& arc, Vec3 d) {
  Vec3 a = arc.majorAxis;
  // The minor semi-axis, per the ellipse formula in Segment.
  Vec3 b = cross(normalized(arc.normal), a) * arc.ratio;
  // Projecting both semi-axes along d onto the plane normal to d gives conjugate semi-diameters of
  // the base ellipse.
  a = a - d * dot(a, d);
  b = b - d * dot(b, d);
  // a and b are conjugate semi-diameters; turn them into the principal axes.
  double theta = 0.5 * std::atan2(2 * dot(a, b), dot(a, a) - dot(b, b));
  // theta makes the length of a cos t + b sin t extremal, from tan 2t = 2 a.b / (a.a - b.b), so p
  // and q come out perpendicular. For a unit circle in the xy-plane swept along z, a.b and a.a -
  // b.b are both 0, so theta is 0 and p, q are a and b.
  Vec3 p = a * std::cos(theta) + b * std::sin(theta);
  Vec3 q = b * std::cos(theta) - a * std::sin(theta);
  // Swapping keeps p the major axis, so the ratio stays in (0, 1].
  if (length(q) > length(p)) std::swap(p, q);
  Surface s;
  // A cone of half angle 0 (sin 0, cos 1) is the cylinder; scale holds the major radius.
  s.kind = SurfaceKind::kCone;
  s.origin = arc.center;
  s.normal = d;
  s.uDir = p;
  s.ratio = length(q) / length(p);
  s.sinAngle = 0;
  s.cosAngle = 1;
  s.scale = length(p);
  return s;
}

}  // namespace

Status makePolyhedron(const std::vector<Vec3>& points, const std::vector<std::vector<int>>& faces,
                      Body* body) {
  *body = Body();
  if (points.empty() || faces.empty()) return Status::kInvalidGeometry;
  const int n = static_cast<int>(points.size());
  Vec3 lo = points[0], hi = points[0];
  for (Vec3 p : points) {
    if (!isFinite(p)) return Status::kInvalidGeometry;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The planarity tolerance scales with the bounding-box diagonal.
  const double tol = kRelTol * length(hi - lo);

  size_t corners = 0;
  for (const auto& face : faces) corners += face.size();
  BodyBuilder b;
  // In a closed polyhedron each edge is shared by two faces, so about half the corners become
  // edges.
  b.reserve(points.size(), corners / 2 + 1, faces.size(), corners);
  for (Vec3 p : points) b.addVertex(p);
  std::unordered_map<uint64_t, int> edgeOf;
  edgeOf.reserve(corners);
  std::vector<int> uses;
  std::vector<Coedge> coedges;
  coedges.reserve(corners);
  std::vector<Surface> planes;
  planes.reserve(faces.size());
  for (const auto& face : faces) {
    const size_t m = face.size();
    if (m < 3) return Status::kInvalidGeometry;
    Vec3 newell;
    for (size_t i = 0; i < m; ++i) {
      int a = face[i], c = face[(i + 1) % m];
      // Indices must be in range, and consecutive corners must be distinct.
      if (a < 0 || a >= n || c < 0 || c >= n || a == c) return Status::kInvalidGeometry;
      // Newell's sum: its direction is the face normal for counter-clockwise order, and it is zero
      // for degenerate faces.
      newell = newell + cross(points[a], points[c]);
    }
    Vec3 normal = normalized(newell);
    if (length(normal) == 0) return Status::kInvalidGeometry;
    Vec3 origin = points[face[0]];
    for (int v : face) {
      if (std::fabs(dot(points[v] - origin, normal)) > tol) return Status::kInvalidGeometry;
    }
    // The plane's u direction runs along the face's first edge.
    planes.push_back(plane(origin, normal, points[face[1]] - origin));
    for (size_t i = 0; i < m; ++i) {
      int a = face[i], c = face[(i + 1) % m];
      // Undirected key with the lower index in the high 32 bits, so faces using 3 to 7 and 7 to 3
      // find the same edge, key 3 << 32 | 7.
      uint64_t key = static_cast<uint64_t>(std::min(a, c)) << 32 | std::max(a, c);
      auto it = edgeOf.find(key);
      int e;
      if (it == edgeOf.end()) {
        // The line runs from the lower index to the higher, so a coedge travelling from a to c
        // with a > c is marked reversed below.
        e = b.addLine(std::min(a, c), std::max(a, c));
        edgeOf.emplace(key, e);
        uses.push_back(0);
      } else {
        e = it->second;
      }
      uses[e]++;
      coedges.push_back({e, a > c});
    }
  }
  // If every edge is used by exactly two faces, the result is a single-sided solid. An edge used
  // once, or three or more times, makes every face double-sided.
  bool closed = std::all_of(uses.begin(), uses.end(), [](int u) { return u == 2; });
  // Coedges were stored face by face in face order, so next walks them in step with this loop.
  size_t next = 0;
  for (size_t f = 0; f < faces.size(); ++f) {
    b.beginFace(planes[f], false, !closed);
    b.beginLoop();
    for (size_t i = 0; i < faces[f].size(); ++i, ++next) {
      b.addCoedge(coedges[next].edge, coedges[next].reversed);
    }
  }
  return b.finish(body);
}

Status makeBox(Vec3 corner, Vec3 size, Body* body) {
  if (!isFinite(corner) || !(size.x > 0 && size.y > 0 && size.z > 0) || !isFinite(size)) {
    *body = Body();
    return Status::kInvalidGeometry;
  }
  std::vector<Vec3> p;
  for (double z : {0.0, size.z}) {
    p.push_back(corner + Vec3{0, 0, z});
    p.push_back(corner + Vec3{size.x, 0, z});
    p.push_back(corner + Vec3{size.x, size.y, z});
    p.push_back(corner + Vec3{0, size.y, z});
  }
  // Points 0 to 3 form the base and 4 to 7 the top. Each quad's index order is counter-clockwise
  // seen from outside; for example, the base 0,3,2,1 gets a normal of -z.
  return makePolyhedron(
      p, {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}},
      body);
}

Status makeWedge(Vec3 corner, Vec3 size, Body* body) {
  if (!isFinite(corner) || !(size.x > 0 && size.y > 0 && size.z > 0) || !isFinite(size)) {
    *body = Body();
    return Status::kInvalidGeometry;
  }
  std::vector<Vec3> p = {corner,
                         corner + Vec3{size.x, 0, 0},
                         corner + Vec3{size.x, size.y, 0},
                         corner + Vec3{0, size.y, 0},
                         corner + Vec3{0, 0, size.z},
                         corner + Vec3{0, size.y, size.z}};
  // Point 4 stands above corner and point 5 above point 3. The base, the vertical quad at x =
  // corner.x, the sloped quad and two triangular ends make five faces that share nine edges, each
  // edge twice.
  return makePolyhedron(p, {{0, 3, 2, 1}, {3, 0, 4, 5}, {1, 2, 5, 4}, {0, 1, 4}, {3, 5, 2}}, body);
}

Status makeRegion(const std::vector<std::vector<Segment>>& input, Body* body) {
  *body = Body();
  // A copy, since prepareLoops reorders and reverses the loops.
  std::vector<std::vector<Segment>> loops = input;
  Vec3 n;
  double tol = 0;
  Status st = prepareLoops(&loops, &n, &tol);
  if (st != Status::kOk) return st;
  BodyBuilder b;
  std::vector<std::vector<int>> edges(loops.size());
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& loop = loops[l];
    const size_t m = loop.size();
    std::vector<int> v(m);
    // Each segment's end shares the next segment's start vertex; a closed arc, alone in its loop,
    // starts and ends at its single vertex.
    for (size_t i = 0; i < m; ++i) v[i] = b.addVertex(loop[i].start);
    for (size_t i = 0; i < m; ++i) {
      edges[l].push_back(addSegmentEdge(&b, loop[i], v[i], v[(i + 1) % m], {}));
    }
  }
  // The plane's u direction follows the first segment when that segment is a line.
  Vec3 u = loops[0][0].kind == CurveKind::kLine ? loops[0][0].end - loops[0][0].start
                                                : anyPerpendicular(n);
  b.beginFace(plane(loops[0][0].start, n, u), false, true);
  for (const auto& loopEdges : edges) {
    b.beginLoop();
    // prepareLoops has already turned the loops, so every coedge runs forward.
    for (int e : loopEdges) b.addCoedge(e, false);
  }
  return b.finish(body);
}

Status makeExtrusion(const std::vector<std::vector<Segment>>& input, Vec3 direction, Body* body) {
  *body = Body();
  std::vector<std::vector<Segment>> loops = input;
  Vec3 n;
  double tol = 0;
  Status st = prepareLoops(&loops, &n, &tol);
  if (st != Status::kOk) return st;
  // The direction needs a component along the normal larger than the tolerance.
  if (!isFinite(direction) || std::fabs(dot(n, direction)) <= tol) return Status::kInvalidGeometry;
  if (dot(n, direction) < 0) {
    // Sweep along the normal: the loops keep their sense about it.
    n = -n;
    // Reversing every loop keeps the outer loop counter-clockwise about the flipped n, so from
    // here on n points along the sweep.
    for (auto& loop : loops) {
      std::reverse(loop.begin(), loop.end());
      for (Segment& s : loop) s = s.reversed();
    }
  }
  const Vec3 d = normalized(direction);
  BodyBuilder b;
  struct LoopEdges {
    std::vector<int> bottom, top, side;  // side[i] runs up from the start of segment i
  };
  std::vector<LoopEdges> le(loops.size());
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& loop = loops[l];
    const size_t m = loop.size();
    std::vector<int> vb(m), vt(m);
    for (size_t i = 0; i < m; ++i) {
      vb[i] = b.addVertex(loop[i].start);
      // Top vertices are moved by the full direction, not by the unit d.
      vt[i] = b.addVertex(loop[i].start + direction);
    }
    for (size_t i = 0; i < m; ++i) {
      le[l].bottom.push_back(addSegmentEdge(&b, loop[i], vb[i], vb[(i + 1) % m], {}));
      le[l].top.push_back(addSegmentEdge(&b, loop[i], vt[i], vt[(i + 1) % m], direction));
      // A closed arc gets no side edge; its side face is bounded only by its bottom and top
      // ellipses.
      if (!isClosedArc(loop[i])) le[l].side.push_back(b.addLine(vb[i], vt[i]));
    }
  }
  // The bottom face faces -n. Walking its edges in reverse order with reversed coedges makes each
  // loop run counter-clockwise about -n.
  b.beginFace(plane(loops[0][0].start, -n, anyPerpendicular(n)), false, false);
  for (const auto& e : le) {
    b.beginLoop();
    for (size_t i = e.bottom.size(); i-- > 0;) b.addCoedge(e.bottom[i], true);
  }
  b.beginFace(plane(loops[0][0].start + direction, n, anyPerpendicular(n)), false, false);
  for (const auto& e : le) {
    b.beginLoop();
    for (int edge : e.top) b.addCoedge(edge, false);
  }
  for (size_t l = 0; l < loops.size(); ++l) {
    const auto& loop = loops[l];
    const LoopEdges& e = le[l];
    for (size_t i = 0; i < loop.size(); ++i) {
      const Segment& s = loop[i];
      if (s.kind == CurveKind::kLine) {
        // The normal, the edge direction crossed with d, points out of the material. For the +x
        // edge of a square counter-clockwise about +z, swept along +z, it is (0,-1,0). Hole edges
        // run clockwise, so for them it points into the hole.
        b.beginFace(plane(s.start, cross(s.end - s.start, d), s.end - s.start), false, false);
      } else {
        // Convex arcs (counter-clockwise about n) face away from the axis.
        b.beginFace(cylinderAlong(s, d), dot(s.normal, n) < 0, false);
      }
      // A closed arc's side face has two loops: the bottom ellipse forward and the top one
      // backward.
      if (isClosedArc(s)) {
        b.beginLoop();
        b.addCoedge(e.bottom[i], false);
        b.beginLoop();
        b.addCoedge(e.top[i], true);
        continue;
      }
      // The side quad runs along the bottom edge, up the side edge at the next start, back along
      // the top edge, and down the side edge at this start.
      b.beginLoop();
      b.addCoedge(e.bottom[i], false);
      // Only a closed arc lacks a side edge, and it is alone in its loop, so side has one entry
      // per segment here.
      b.addCoedge(e.side[(i + 1) % loop.size()], false);
      b.addCoedge(e.top[i], true);
      b.addCoedge(e.side[i], true);
    }
  }
  return b.finish(body);
}

}  // namespace acis
