// A small boundary representation of ACIS solids, sheets and regions.
//
// A Body holds lumps, each lump shells, each shell faces, each face loops,
// each loop coedges (uses of an edge in one direction), each edge two
// vertices and a curve, each vertex a point. Faces lie on planes or on cone
// surfaces (cylinders are cones of half angle 0); edges are straight lines or
// circular or elliptic arcs. That is what the host's solids, bodies and
// regions hold and what the SAT reader and writer (sat.h) carry.
//
// The topology is stored in flat arrays that refer to each other by index;
// a Body is built only through BodyBuilder or the make* functions, which
// check it, so every index in a Body is valid and every loop is closed.
//
// Orientation: a face's outward normal is its surface normal, negated when
// the face is reversed; its first loop and its other loops run counter-
// clockwise about that normal around the material (holes clockwise).
//
// Lengths are in drawing units, angles in radians. Not thread-safe to
// modify; const use from several threads is safe.
#ifndef PLATFORM_ARX_ACIS_BODY_H_
#define PLATFORM_ARX_ACIS_BODY_H_

#include <cstddef>
#include <vector>

namespace acis {

// Results of reading, writing, building and transforming.
enum class Status {
  kOk = 0,
  kFileNotFound,     // the file does not exist
  kReadFailed,       // the file exists but cannot be read
  kWriteFailed,      // the file cannot be written (an existing file is kept)
  kEmpty,            // no text at all
  kBadHeader,        // the three header lines are missing or malformed
  kTruncated,        // the data end inside a record or before "End-of-ACIS-data"
  kMalformed,        // a field of the wrong form, a pointer to the wrong kind of
                     // record, a broken chain or ring, an open loop
  kBadPointer,       // a pointer past the end of the record list
  kUnsupported,      // a version, record kind or feature that this library cannot
                     // represent (spline surfaces, intcurves, wires, ...)
  kInvalidGeometry,  // building input that is no valid shape (degenerate,
                     // non-planar, open loop, index out of range)
  kNonUniformScale,  // a non-uniform transform of a body with curved geometry
  kInvalidMatrix,    // a singular or projective matrix
};

// A short English phrase for the status.
const char* statusText(Status status);

// The host's Acad::ErrorStatus code for the status: 0 for kOk, 76 (file not
// found), 72 (file access error), 300 ("Cannot Restore From Acis File") for
// every fault of the data, 3 (invalid input), 136 (cannot scale non-uniformly).
int errorStatusCode(Status status);

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec3 a);
bool isFinite(Vec3 a);
// a scaled to length 1 (returned as it is when of length 1 to rounding);
// the zero vector stays zero.
Vec3 normalized(Vec3 a);

// An affine transform, row-major: p' = m[0..2][0..2] * p + m[0..2][3].
// The last row must be 0 0 0 1.
struct Matrix {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Vec3 point(Vec3 p) const;   // transforms a position
  Vec3 vector(Vec3 v) const;  // transforms a direction (no translation)
};

enum class CurveKind { kLine, kArc };

// One edge as travelled: a straight segment from start to end, or an arc of
// an ellipse (a circle when ratio is 1) counter-clockwise about normal.
struct Segment {
  CurveKind kind = CurveKind::kLine;
  Vec3 start, end;
  // Arcs only. The ellipse point at angle t is
  //   center + majorAxis cos t + ratio * (normal x majorAxis) sin t.
  Vec3 center;
  Vec3 normal;                          // unit
  Vec3 majorAxis;                       // perpendicular to normal; its length is the major radius
  double ratio = 1;                     // minor radius / major radius, in (0, 1]
  double startAngle = 0, endAngle = 0;  // startAngle < endAngle <= startAngle + 2 pi;
                                        // a closed arc sweeps 2 pi, start == end
  double radius() const { return length(majorAxis); }
  Vec3 pointAt(double angle) const;

  static Segment line(Vec3 start, Vec3 end);
  // An arc from startAngle to endAngle (endAngle > startAngle; a sweep of
  // 2 pi or more gives the closed ellipse). normal need not be unit length.
  static Segment arc(Vec3 center, Vec3 normal, Vec3 majorAxis, double ratio, double startAngle,
                     double endAngle);
  // The same segment travelled the other way.
  Segment reversed() const;
};

enum class SurfaceKind { kPlane, kCone };

struct Surface {
  SurfaceKind kind = SurfaceKind::kPlane;
  // Plane: a point of it, its unit normal and a unit direction in it.
  // Cone: the centre of its base ellipse, its unit axis (the ellipse's
  // normal) and the ellipse's major axis (length = base major radius).
  Vec3 origin, normal, uDir;
  bool reverseV = false;  // plane: v = -(normal x uDir) (SAT "reverse_v")
  // Cone only: minor/major radius of the base ellipse, the sine and cosine of
  // the half angle (0 and 1 for a cylinder; the normal points away from the
  // axis when cosAngle > 0) and the SAT radius scale.
  double ratio = 1, sinAngle = 0, cosAngle = 1, scale = 1;
};

struct Edge {
  int startVertex = 0, endVertex = 0;  // equal for a closed arc
  CurveKind kind = CurveKind::kLine;
  // Arcs: the ellipse, travelled counter-clockwise about normal from the
  // start vertex to the end vertex (see Segment).
  Vec3 center, normal, majorAxis;
  double ratio = 1;
};

struct Coedge {
  int edge = 0;
  bool reversed = false;  // travels the edge from its end vertex to its start
};
struct Loop {
  int firstCoedge = 0, coedgeCount = 0;
};
struct Face {
  Surface surface;
  bool reversed = false;     // outward normal opposite to the surface normal
  bool doubleSided = false;  // a sheet or region face (SAT "double out")
  int firstLoop = 0, loopCount = 0;
};
struct Shell {
  int firstFace = 0, faceCount = 0;
};
struct Lump {
  int firstShell = 0, shellCount = 0;
};

class Body {
 public:
  const std::vector<Vec3>& points() const { return points_; }  // one per vertex
  const std::vector<Edge>& edges() const { return edges_; }
  const std::vector<Coedge>& coedges() const { return coedges_; }
  const std::vector<Loop>& loops() const { return loops_; }
  const std::vector<Face>& faces() const { return faces_; }
  const std::vector<Shell>& shells() const { return shells_; }
  const std::vector<Lump>& lumps() const { return lumps_; }
  bool empty() const { return faces_.empty(); }

  // Queries by index; each index must be in range of its array.
  // The edge as a segment from its start vertex to its end vertex.
  Segment edgeSegment(int edge) const;
  // The loops of a face, each as its segments in travel order.
  std::vector<std::vector<Segment>> faceBoundary(int face) const;
  // The outward unit normal of a planar face (a cone face: its axis).
  Vec3 faceNormal(int face) const;
  bool isPlanar(int face) const { return faces_[face].surface.kind == SurfaceKind::kPlane; }
  // A sheet body of this one face alone (double-sided, same surface, loops
  // and edges), as an explode makes one piece per face.
  Body faceBody(int face) const;

  // Transforms the body in place. Rigid motions, mirrors and uniform scales
  // apply to every body; a non-uniform scale or shear only to bodies without
  // arcs or cone faces (else kNonUniformScale, body unchanged); a singular or
  // projective matrix gives kInvalidMatrix.
  Status transformBy(const Matrix& matrix);

 private:
  friend class BodyBuilder;
  std::vector<Vec3> points_;
  std::vector<Edge> edges_;
  std::vector<Coedge> coedges_;
  std::vector<Loop> loops_;
  std::vector<Face> faces_;
  std::vector<Shell> shells_;
  std::vector<Lump> lumps_;
};

// Builds a Body step by step: vertices and edges first (any time), then
// lumps, shells, faces, loops and coedges in nesting order. finish() checks
// everything: indices, closed loops (each coedge ends where the next
// starts), no empty loop, face, shell or lump, finite numbers.
class BodyBuilder {
 public:
  // Room for the given counts, to spare regrowing on large bodies.
  void reserve(std::size_t points, std::size_t edges, std::size_t faces, std::size_t coedges);
  int addVertex(Vec3 point);
  int addLine(int startVertex, int endVertex);
  // An arc edge on the ellipse (center, normal, majorAxis, ratio) from the
  // start vertex counter-clockwise about normal to the end vertex.
  int addArc(int startVertex, int endVertex, Vec3 center, Vec3 normal, Vec3 majorAxis,
             double ratio);
  void beginLump();
  void beginShell();
  void beginFace(const Surface& surface, bool reversed, bool doubleSided);
  void beginLoop();
  void addCoedge(int edge, bool reversed);

  // Moves the result into *body (cleared first) and resets the builder.
  // Vertices that no edge uses are dropped.
  Status finish(Body* body);

 private:
  Body body_;
};

// ---- Construction helpers (solids single-sided, regions double-sided) ----

// A polyhedral body: points and faces as lists of point indices (at least 3,
// counter-clockwise seen from outside, planar within 1e-9 of the body size).
// A closed polyhedron (every edge shared by two faces) is a solid; otherwise
// the faces are double-sided, as a sheet.
Status makePolyhedron(const std::vector<Vec3>& points, const std::vector<std::vector<int>>& faces,
                      Body* body);

// An axis-aligned box from corner over size (every size above zero).
Status makeBox(Vec3 corner, Vec3 size, Body* body);

// A wedge over the box from corner over size: its full height size.z stands
// at x = corner.x and its top slopes down to the base at x = corner.x + size.x.
Status makeWedge(Vec3 corner, Vec3 size, Body* body);

// A planar region: the first loop is the outer boundary, the others holes.
// Each loop is a closed chain of segments (each starts where the one before
// ends, within 1e-9 of the region's size) or one closed arc. The orientation
// given does not matter: the region's normal is that of the outer loop, and
// the holes are turned to run the other way.
Status makeRegion(const std::vector<std::vector<Segment>>& loops, Body* body);

// The solid swept by the region of loops (as makeRegion) along direction,
// which must not lie in the region's plane. Line segments give planar side
// faces, arcs cylindrical ones.
Status makeExtrusion(const std::vector<std::vector<Segment>>& loops, Vec3 direction, Body* body);

}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_BODY_H_
