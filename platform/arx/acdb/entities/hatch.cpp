// AcDbHatch: loops, pattern, and the explode that clips the pattern lines
// to the boundary.
//
// Clipping works in the hatch's plane. Every edge becomes primitives along
// which the signed distance from a definition line's base line runs one way
// only: line segments; elliptical arcs (circles among them) split at their
// extremes; splines cut into short pieces, whose crossings are found on the
// chord and then moved onto the curve. A parallel line k lies at distance
// k * h (h: the offset's part across the lines); a primitive whose distances
// run over [u0, u1) (in units of h) crosses exactly the lines k in that
// half-open range, so a line through a vertex of the boundary counts once
// where the boundary passes it and twice (or not) where it only touches.
// Sorted along each line, crossings pair up into the stretches inside the
// boundary (even-odd), which the dashes then cut.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../acdb_internal.h"
#include "circular.h"
#include "transform.h"
#include "path.h"
#include "bulge_path.h"
#include "dbhatch.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, 0, 0, 0, HATCH, AutoCAD)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kMinSpacing = 1e-9;       // closer parallel lines are refused
constexpr double kMaxPieces = 10000000.0;  // more pieces are refused
constexpr int kSplineStepsPerSpan = 32;    // pieces of a spline edge's span

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Vec V(const AcGePoint2d& p) { return {p.x, p.y}; }

// An elliptical arc c + major cos(p) + minor sin(p), p from p0 to p1 > p0.
struct EllArc {
  Vec c, major, minor;
  double p0, p1;
  Vec at(double p) const { return c + major * std::cos(p) + minor * std::sin(p); }
};

// A piece of a spline between two of its parameters, whose crossings are
// found on the chord and then moved onto the curve.
struct SplinePiece {
  const AcDbHatchEdge* edge;
  double t0, t1;
  Vec a, b;  // the curve's points at t0 and t1
};

struct Boundary {
  std::vector<std::pair<Vec, Vec>> segments;
  std::vector<EllArc> arcs;
  std::vector<SplinePiece> splines;
};

// Point of a (rational) spline at t by de Boor's algorithm, in homogeneous
// form for rational ones.
Vec SplinePoint(const AcDbHatchEdge& e, double t) {
  const int p = e.degree;
  const int n = static_cast<int>(e.controlPoints.size());
  int span = p;
  while (span + 1 < n && e.knots[span + 1] <= t) ++span;
  std::vector<double> x(p + 1), y(p + 1), w(p + 1);
  for (int j = 0; j <= p; ++j) {
    int i = span - p + j;
    double wi = e.rational && i < e.weights.length() ? e.weights[i] : 1.0;
    x[j] = e.controlPoints[i].x * wi;
    y[j] = e.controlPoints[i].y * wi;
    w[j] = wi;
  }
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      int i = span - p + j;
      double den = e.knots[i + p - r + 1] - e.knots[i];
      double a = den > 0.0 ? (t - e.knots[i]) / den : 0.0;
      x[j] = (1 - a) * x[j - 1] + a * x[j];
      y[j] = (1 - a) * y[j - 1] + a * y[j];
      w[j] = (1 - a) * w[j - 1] + a * w[j];
    }
  }
  return {x[p] / w[p], y[p] / w[p]};
}

bool SplineUsable(const AcDbHatchEdge& e) {
  int n = static_cast<int>(e.controlPoints.size());
  return e.degree >= 1 && n > e.degree && e.knots.length() == n + e.degree + 1;
}

void AddEdge(const AcDbHatchEdge& e, Boundary& b) {
  switch (e.type) {
    case AcDbHatch::kLine:
      b.segments.push_back({V(e.start), V(e.end)});
      break;
    case AcDbHatch::kCirArc:
      b.arcs.push_back({V(e.center), {e.radius, 0}, {0, e.radius}, e.startAngle, e.endAngle});
      break;
    case AcDbHatch::kEllArc: {
      Vec major{e.majorX, e.majorY};
      b.arcs.push_back(
          {V(e.center), major, Vec{-major.y, major.x} * e.ratio, e.startAngle, e.endAngle});
      break;
    }
    case AcDbHatch::kSpline: {
      if (!SplineUsable(e)) break;
      const int p = e.degree, n = static_cast<int>(e.controlPoints.size());
      double t = e.knots[p];
      Vec prev = SplinePoint(e, t);
      for (int i = p; i < n; ++i) {
        double k0 = e.knots[i], k1 = e.knots[i + 1];
        if (k1 <= k0) continue;
        for (int s = 1; s <= kSplineStepsPerSpan; ++s) {
          double tq = k0 + (k1 - k0) * s / kSplineStepsPerSpan;
          Vec q = SplinePoint(e, tq);
          b.splines.push_back({&e, t, tq, prev, q});
          prev = q;
          t = tq;
        }
      }
      break;
    }
    default:
      break;
  }
}

// A polyline loop: lines, and arcs for the bulged segments.
void AddPolyline(const AcDbHatch::Loop& loop, Boundary& b) {
  const size_t n = loop.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    Vec p = V(loop.vertices[i]), q = V(loop.vertices[(i + 1) % n]);
    double bulge = static_cast<int>(i) < loop.bulges.length() ? loop.bulges[i] : 0.0;
    double chord = std::hypot(q.x - p.x, q.y - p.y);
    if (bulge == 0.0 || chord == 0.0) {
      b.segments.push_back({p, q});
      continue;
    }
    // The centre lies left of p -> q at (1 - b^2) / (4 b) chords from the
    // middle; the arc runs counter-clockwise for a positive bulge.
    Vec dir = (q - p) * (1.0 / chord);
    Vec left{-dir.y, dir.x};
    Vec c = (p + q) * 0.5 + left * (chord * (1 - bulge * bulge) / (4 * bulge));
    double r = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    double ap = std::atan2(p.y - c.y, p.x - c.x), aq = std::atan2(q.y - c.y, q.x - c.x);
    double a0 = bulge > 0 ? ap : aq, a1 = bulge > 0 ? aq : ap;
    while (a1 <= a0) a1 += kTwoPi;
    b.arcs.push_back({c, {r, 0}, {0, r}, a0, a1});
  }
}

// One family of parallel lines: line k runs through base + offset * k
// along dir, at signed distance k * h from the base line.
struct Family {
  Vec base, dir, offset;
  double h;
  double distance(Vec p) const { return Cross(dir, p - base); }
  Vec origin(long long k) const { return base + offset * static_cast<double>(k); }
};

struct Crossing {
  long long k;
  double t;  // along the line from its origin
  bool operator<(const Crossing& o) const { return k != o.k ? k < o.k : t < o.t; }
};

void CrossSegment(const Family& f, Vec a, Vec b, std::vector<Crossing>& out) {
  double ua = f.distance(a) / f.h, ub = f.distance(b) / f.h;
  if (ua == ub) return;
  double lo = std::min(ua, ub), hi = std::max(ua, ub);
  for (double k = std::ceil(lo); k < hi; k += 1.0) {
    Vec p = a + (b - a) * ((k - ua) / (ub - ua));
    long long kk = static_cast<long long>(k);
    out.push_back({kk, Dot(f.dir, p - f.origin(kk))});
  }
}

// The crossings of a spline piece: those of its chord (so the same lines,
// by the same half-open rule), each moved onto the curve by regula falsi
// (Illinois) between the piece's ends, whose distances bracket it.
void CrossSpline(const Family& f, const SplinePiece& piece, std::vector<Crossing>& out) {
  double ua = f.distance(piece.a) / f.h, ub = f.distance(piece.b) / f.h;
  if (ua == ub) return;
  double lo = std::min(ua, ub), hi = std::max(ua, ub);
  for (double k = std::ceil(lo); k < hi; k += 1.0) {
    double t0 = piece.t0, t1 = piece.t1, g0 = ua - k, g1 = ub - k;
    Vec p = piece.a + (piece.b - piece.a) * (g0 / (g0 - g1));
    int side = 0;
    for (int it = 0; it < 60 && g0 != g1; ++it) {
      double t = (t0 * g1 - t1 * g0) / (g1 - g0);
      p = SplinePoint(*piece.edge, t);
      double g = f.distance(p) / f.h - k;
      if (g == 0.0 || std::fabs(t1 - t0) <= 1e-15 * (1.0 + std::fabs(t))) break;
      if ((g > 0) == (g1 > 0)) {
        t1 = t, g1 = g;
        if (side == -1) g0 /= 2;
        side = -1;
      } else {
        t0 = t, g0 = g;
        if (side == 1) g1 /= 2;
        side = 1;
      }
    }
    long long kk = static_cast<long long>(k);
    out.push_back({kk, Dot(f.dir, p - f.origin(kk))});
  }
}

// An arc, split where its distance from the base line turns: there,
// distance = sc + R cos(p - psi) peaks (p = psi) or bottoms (psi + pi).
void CrossArc(const Family& f, const EllArc& arc, std::vector<Crossing>& out) {
  Vec nrm{-f.dir.y, f.dir.x};  // the gradient of the distance
  double a = Dot(nrm, arc.major), b = Dot(nrm, arc.minor);
  double R = std::hypot(a, b), sc = f.distance(arc.c), psi = std::atan2(b, a);
  std::vector<double> cuts{arc.p0};
  double first = psi + kPi * std::ceil((arc.p0 - psi) / kPi);
  for (double p = first; p < arc.p1; p += kPi)
    if (p > arc.p0) cuts.push_back(p);
  cuts.push_back(arc.p1);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    double pa = cuts[i], pb = cuts[i + 1];
    double ua = f.distance(arc.at(pa)) / f.h, ub = f.distance(arc.at(pb)) / f.h;
    if (ua == ub || R == 0.0) continue;
    double lo = std::min(ua, ub), hi = std::max(ua, ub);
    for (double k = std::ceil(lo); k < hi; k += 1.0) {
      double x = std::max(-1.0, std::min(1.0, (k * f.h - sc) / R));
      double alpha = std::acos(x), best = pa, bestMiss = 1e300;
      // Of psi +- alpha (mod 2 pi), the one within this monotone piece.
      for (double cand : {psi + alpha, psi - alpha}) {
        double p = pa + std::fmod(std::fmod(cand - pa, kTwoPi) + kTwoPi, kTwoPi);
        if (p > pb && p - kTwoPi >= pa - 1e-9) p -= kTwoPi;
        double miss = p < pa ? pa - p : p > pb ? p - pb : 0.0;
        if (miss < bestMiss) best = std::min(std::max(p, pa), pb), bestMiss = miss;
      }
      long long kk = static_cast<long long>(k);
      out.push_back({kk, Dot(f.dir, arc.at(best) - f.origin(kk))});
    }
  }
}

// How many lines of the family the boundary spans (by its points and the
// circles of its arcs).
double LinesAcross(const Family& f, const Boundary& b) {
  double lo = 1e300, hi = -1e300;
  auto add = [&](double d, double r) {
    lo = std::min(lo, d - r);
    hi = std::max(hi, d + r);
  };
  for (const auto& s : b.segments) add(f.distance(s.first), 0.0), add(f.distance(s.second), 0.0);
  for (const SplinePiece& s : b.splines) add(f.distance(s.a), 0.0), add(f.distance(s.b), 0.0);
  for (const EllArc& arc : b.arcs)
    add(f.distance(arc.c),
        std::hypot(arc.major.x, arc.major.y) + std::hypot(arc.minor.x, arc.minor.y));
  return hi < lo ? 0.0 : (hi - lo) / std::fabs(f.h);
}

struct Piece {
  Vec a, b;
  bool dot;
};

// The dashes of one inside stretch [t0, t1] of line k.
void Dash(const Family& f, long long k, double t0, double t1, const AcGeDoubleArray& dashes,
          double period, std::vector<Piece>& out) {
  Vec o = f.origin(k);
  auto at = [&](double t) { return o + f.dir * t; };
  if (period <= 1e-12) {
    out.push_back({at(t0), at(t1), false});
    return;
  }
  for (double i = std::floor(t0 / period); i * period <= t1; i += 1.0) {
    double u = i * period;
    for (int j = 0; j < dashes.length(); ++j) {
      double len = dashes[j];
      if (len > 0.0) {
        double a = std::max(u, t0), b = std::min(u + len, t1);
        if (b > a) out.push_back({at(a), at(b), false});
      } else if (len == 0.0 && u >= t0 && u <= t1) {
        out.push_back({at(u), at(u), true});
      }
      u += std::fabs(len);
    }
  }
}

bool Finite(double v) { return std::isfinite(v); }

bool EdgeFinite(const AcDbHatchEdge& e) {
  for (double v : {e.start.x, e.start.y, e.end.x, e.end.y, e.center.x, e.center.y, e.radius,
                   e.majorX, e.majorY, e.ratio, e.startAngle, e.endAngle})
    if (!Finite(v)) return false;
  for (const AcGePoint2d& p : e.controlPoints)
    if (!Finite(p.x) || !Finite(p.y)) return false;
  for (int i = 0; i < e.knots.length(); ++i)
    if (!Finite(e.knots[i])) return false;
  for (int i = 0; i < e.weights.length(); ++i)
    if (!Finite(e.weights[i]) || e.weights[i] <= 0.0) return false;
  if (e.type == AcDbHatch::kSpline && !e.controlPoints.empty() && !SplineUsable(e)) return false;
  return e.type >= AcDbHatch::kLine && e.type <= AcDbHatch::kSpline;
}

}  // namespace

AcDbHatch::AcDbHatch()
    : normal_(0.0, 0.0, 1.0),
      elevation_(0.0),
      patternAngle_(0.0),
      patternScale_(1.0),
      patternType_(kPreDefined),
      style_(kNormal),
      patternDouble_(false),
      solidFill_(false) {}
AcDbHatch::~AcDbHatch() = default;

Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbHatch::setElevation(double elevation) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!Finite(elevation)) return Acad::eInvalidInput;
  elevation_ = elevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  style_ = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType,
                                        const std::vector<AcDbHatchEdge>& edges) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (edges.empty() || !std::all_of(edges.begin(), edges.end(), EdgeFinite))
    return Acad::eInvalidInput;
  Loop loop;
  loop.type = loopType & ~kPolyline;
  loop.edges = edges;
  loops_.push_back(std::move(loop));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType,
                                        const std::vector<AcGePoint2d>& vertices,
                                        const AcGeDoubleArray& bulges) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (vertices.size() < 2) return Acad::eInvalidInput;
  for (const AcGePoint2d& p : vertices)
    if (!Finite(p.x) || !Finite(p.y)) return Acad::eInvalidInput;
  Loop loop;
  loop.type = loopType | kPolyline;
  loop.vertices = vertices;
  for (size_t i = 0; i < vertices.size(); ++i) {
    double b = static_cast<int>(i) < bulges.length() ? bulges[static_cast<int>(i)] : 0.0;
    if (!Finite(b)) return Acad::eInvalidInput;
    loop.bulges.append(b);
  }
  loops_.push_back(std::move(loop));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  loops_.erase(loops_.begin() + loopIndex);
  return Acad::eOk;
}

Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const {
  return loopIndex >= 0 && loopIndex < numLoops() ? loops_[loopIndex].type : 0;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType,
                                       std::vector<AcGePoint2d>& vertices,
                                       AcGeDoubleArray& bulges) const {
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  const Loop& loop = loops_[loopIndex];
  if (!(loop.type & kPolyline)) return Acad::eNotApplicable;
  loopType = loop.type;
  vertices = loop.vertices;
  bulges = loop.bulges;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType,
                                       std::vector<AcDbHatchEdge>& edges) const {
  if (loopIndex < 0 || loopIndex >= numLoops()) return Acad::eInvalidIndex;
  const Loop& loop = loops_[loopIndex];
  if (loop.type & kPolyline) return Acad::eNotApplicable;
  loopType = loop.type;
  edges = loop.edges;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (patName == nullptr) return Acad::eInvalidInput;
  patternType_ = patType;
  patternName_ = patName;
  solidFill_ = patternName_ == L"SOLID";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!Finite(angle)) return Acad::eInvalidInput;
  patternAngle_ = angle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!(scale > 0.0) || !Finite(scale)) return Acad::eInvalidInput;
  patternScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  patternDouble_ = isDouble;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX,
                                                    double& baseY, double& offsetX, double& offsetY,
                                                    AcGeDoubleArray& dashes) const {
  if (index < 0 || index >= numPatternDefinitions()) return Acad::eInvalidIndex;
  const PatternLine& l = pattern_[index];
  angle = l.angle;
  baseX = l.baseX;
  baseY = l.baseY;
  offsetX = l.offsetX;
  offsetY = l.offsetY;
  dashes = l.dashes;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternDefinitions(const std::vector<PatternLine>& lines) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  for (const PatternLine& l : lines) {
    for (double v : {l.angle, l.baseX, l.baseY, l.offsetX, l.offsetY})
      if (!Finite(v)) return Acad::eInvalidInput;
    for (int i = 0; i < l.dashes.length(); ++i)
      if (!Finite(l.dashes[i])) return Acad::eInvalidInput;
  }
  pattern_ = lines;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setSolidFill(bool solid) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  solidFill_ = solid;
  if (solid) {
    patternType_ = kPreDefined;
    patternName_ = L"SOLID";
    pattern_.clear();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendSeedPoint(const AcGePoint2d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!Finite(point.x) || !Finite(point.y)) return Acad::eInvalidInput;
  seeds_.push_back(point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::explode(AcDbVoidPtrArray& entitySet) const {
  if (solidFill_) return Acad::eNotApplicable;
  Boundary boundary;
  for (const Loop& loop : loops_) {
    if (loop.type & kPolyline) {
      AddPolyline(loop, boundary);
    } else {
      for (const AcDbHatchEdge& e : loop.edges) AddEdge(e, boundary);
    }
  }
  std::vector<Piece> pieces;
  double pieceBound = 0.0;
  std::vector<Crossing> crossings;
  for (const PatternLine& l : pattern_) {
    Family f;
    f.base = {l.baseX, l.baseY};
    f.dir = {std::cos(l.angle), std::sin(l.angle)};
    f.offset = {l.offsetX, l.offsetY};
    f.h = Cross(f.dir, f.offset);
    if (!(std::fabs(f.h) >= kMinSpacing)) return Acad::eInvalidInput;
    double period = 0.0;
    for (int j = 0; j < l.dashes.length(); ++j) period += std::fabs(l.dashes[j]);
    // The lines that cross the boundary's box, counted before any is made.
    if (LinesAcross(f, boundary) > kMaxPieces) return Acad::eInvalidInput;
    crossings.clear();
    for (const auto& s : boundary.segments) CrossSegment(f, s.first, s.second, crossings);
    for (const EllArc& arc : boundary.arcs) CrossArc(f, arc, crossings);
    for (const SplinePiece& piece : boundary.splines) CrossSpline(f, piece, crossings);
    if (static_cast<double>(crossings.size()) > 2 * kMaxPieces) return Acad::eInvalidInput;
    std::sort(crossings.begin(), crossings.end());
    // Pair the crossings of each line; stretches that touch join.
    for (size_t i = 0; i < crossings.size();) {
      size_t j = i;
      while (j < crossings.size() && crossings[j].k == crossings[i].k) ++j;
      for (size_t m = i; m + 1 < j; m += 2) {
        double t0 = crossings[m].t, t1 = crossings[m + 1].t;
        while (m + 3 < j && crossings[m + 2].t - t1 <= 1e-12 * (1.0 + std::fabs(t1))) {
          m += 2;
          t1 = crossings[m + 1].t;
        }
        if (!(t1 > t0)) continue;
        pieceBound += period > 1e-12 ? ((t1 - t0) / period + 2) * l.dashes.length() : 1;
        if (pieceBound > kMaxPieces) return Acad::eInvalidInput;
        Dash(f, crossings[i].k, t0, t1, l.dashes, period, pieces);
      }
      i = j;
    }
  }
  acdb_entities::PlaneFrame frame(normal_, elevation_);
  for (const Piece& p : pieces) {
    AcGePoint3d a = frame.toWorld(p.a.x, p.a.y), b = frame.toWorld(p.b.x, p.b.y);
    AcDbEntity* piece = p.dot ? static_cast<AcDbEntity*>(new AcDbPoint(a))
                              : static_cast<AcDbEntity*>(new AcDbLine(a, b));
    piece->setPropertiesFrom(this);
    entitySet.append(piece);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& extents) const {
  Boundary boundary;
  for (const Loop& loop : loops_) {
    if (loop.type & kPolyline) {
      AddPolyline(loop, boundary);
    } else {
      for (const AcDbHatchEdge& e : loop.edges) AddEdge(e, boundary);
    }
  }
  acdb_entities::PlaneFrame frame(normal_, elevation_);
  AcDbExtents box;
  for (const auto& s : boundary.segments) {
    box.addPoint(frame.toWorld(s.first.x, s.first.y));
    box.addPoint(frame.toWorld(s.second.x, s.second.y));
  }
  for (const SplinePiece& s : boundary.splines) box.addPoint(frame.toWorld(s.a.x, s.a.y));
  // Arcs by their ends and their turning points along the world axes,
  // found as the plane's directions of those axes.
  for (const EllArc& arc : boundary.arcs) {
    std::vector<double> ps{arc.p0, arc.p1};
    for (const AcGeVector3d& axis :
         {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis}) {
      Vec g{axis.dotProduct(frame.xAxis), axis.dotProduct(frame.yAxis)};
      double psi = std::atan2(Dot(g, arc.minor), Dot(g, arc.major));
      for (double p = psi + kPi * std::ceil((arc.p0 - psi) / kPi); p < arc.p1; p += kPi)
        ps.push_back(p);
    }
    for (double p : ps) {
      Vec q = arc.at(p);
      box.addPoint(frame.toWorld(q.x, q.y));
    }
  }
  if (box.minPoint().x > box.maxPoint().x) return Acad::eInvalidExtents;
  extents = box;
  return Acad::eOk;
}

namespace {

// Moves the hatch's plane coordinates with a conformal plane map.
struct HatchMap {
  const acdb_entities::PlaneTransform& plane;
  double elevation;

  void point(AcGePoint2d& p) const {
    const AcGePoint3d q = plane.point(AcGePoint3d(p.x, p.y, elevation));
    p.set(q.x, q.y);
  }
  // Angles (or ellipse parameters from the major axis, which maps onto the
  // new major axis) start < end counter-clockwise: a mirror swaps the ends.
  void range(double& start, double& end, double rotation) const {
    const double sweep = end - start;
    double a = plane.mirrored() ? rotation - end : rotation + start;
    a = acdb_entities::ReduceAngle(a);
    start = a;
    end = a + sweep;
  }
  void edge(AcDbHatchEdge& e) const {
    switch (e.type) {
      case AcDbHatch::kLine:
        point(e.start);
        point(e.end);
        break;
      case AcDbHatch::kCirArc:
        point(e.center);
        e.radius *= plane.scale();
        range(e.startAngle, e.endAngle, plane.angle(0.0));
        break;
      case AcDbHatch::kEllArc:
        point(e.center);
        plane.vector(e.majorX, e.majorY);
        range(e.startAngle, e.endAngle, 0.0);
        break;
      default:
        for (AcGePoint2d& p : e.controlPoints) point(p);
    }
    if (plane.mirrored()) e.clockwise = !e.clockwise;
  }
};

}  // namespace

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  const HatchMap map{plane, elevation_};
  for (Loop& loop : loops_) {
    for (AcDbHatchEdge& e : loop.edges) map.edge(e);
    for (AcGePoint2d& p : loop.vertices) map.point(p);
    if (plane.mirrored())
      for (int i = 0; i < loop.bulges.length(); ++i) loop.bulges[i] = -loop.bulges[i];
  }
  for (AcGePoint2d& p : seeds_) map.point(p);
  // The lines as drawn: base point, direction, offset and dashes move with
  // the plane.
  for (PatternLine& line : pattern_) {
    AcGePoint2d base(line.baseX, line.baseY);
    map.point(base);
    line.baseX = base.x;
    line.baseY = base.y;
    line.angle = acdb_entities::ReduceAngle(plane.angle(line.angle));
    plane.vector(line.offsetX, line.offsetY);
    for (int i = 0; i < line.dashes.length(); ++i) line.dashes[i] *= plane.scale();
  }
  patternAngle_ = acdb_entities::ReduceAngle(plane.angle(patternAngle_));
  patternScale_ *= plane.scale();
  elevation_ = plane.elevation(elevation_);
  normal_ = plane.normal();
  return Acad::eOk;
}
