// Writing SAT text, version 7.0. Each body's records are numbered in
// blocks: body, lumps, shells, faces, loops, surfaces (one per face),
// coedges, edges, curves (one per edge), vertices, points.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "acis/sat.h"
#include "standin/file_io.h"

namespace acis {

namespace {

// Appends SAT tokens to a caller-owned string, each followed by one blank, so every record ends
// "... #".
class Out {
 public:
  explicit Out(std::string* s) : s_(s) {}
  Out& word(std::string_view w) {
    s_->append(w);
    s_->push_back(' ');
    return *this;
  }
  // Writes a record reference as "$index", with -1 giving the null "$-1"; the 24-byte buffer holds
  // the '$', a sign and every digit of any long long.
  Out& ptr(long long index) {
    char buf[24];
    buf[0] = '$';
    auto r = std::to_chars(buf + 1, buf + sizeof buf, index);
    s_->append(buf, r.ptr);
    s_->push_back(' ');
    return *this;
  }
  // Negative zero compares equal to 0, so it is written as "0", never "-0".
  Out& num(double v) {
    char buf[32];
    // SAT text holds finite numbers only, as DXF text does: a body keeps its
    // numbers finite (BodyBuilder::finish, Body::transformBy), and should
    // one overflow all the same it is written as the largest double of its
    // sign, a NaN as 0, as the DXF writer does; never "inf" or "nan".
    if (!std::isfinite(v)) v = std::isnan(v) ? 0.0 : std::copysign(DBL_MAX, v);
    // Shortest form that reads back to the same double (std::to_chars, as
    // the DXF writer formats its reals).
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    s_->append(buf, r.ptr);
    s_->push_back(' ');
    return *this;
  }
  Out& vec(Vec3 v) { return num(v.x).num(v.y).num(v.z); }
  // A record's start: kind, no attribute, id -1, no pattern.
  Out& begin(std::string_view kind) { return word(kind).word("$-1 -1 $-1"); }
  void end() { s_->append("#\n"); }

 private:
  std::string* s_;
};

// Writes one body's records numbered from base: the body at base, then each block in turn, so a
// record's number is its block's start plus its index in the body's own list. For 1 lump, 1 shell,
// 6 faces, 6 loops, 24 coedges, 12 edges and 8 points, faces start at base+3, surfaces at base+15,
// coedges at base+21, curves at base+57 and points at base+77.
void writeBody(const Body& body, long long base, std::string* text) {
  const auto& lumps = body.lumps();
  const auto& shells = body.shells();
  const auto& faces = body.faces();
  const auto& loops = body.loops();
  const auto& coedges = body.coedges();
  const auto& edges = body.edges();
  const auto& points = body.points();
  const long long lumpAt = base + 1;
  const long long shellAt = lumpAt + static_cast<long long>(lumps.size());
  const long long faceAt = shellAt + static_cast<long long>(shells.size());
  const long long loopAt = faceAt + static_cast<long long>(faces.size());
  const long long surfaceAt = loopAt + static_cast<long long>(loops.size());
  const long long coedgeAt = surfaceAt + static_cast<long long>(faces.size());
  const long long edgeAt = coedgeAt + static_cast<long long>(coedges.size());
  const long long curveAt = edgeAt + static_cast<long long>(edges.size());
  const long long vertexAt = curveAt + static_cast<long long>(edges.size());
  const long long pointAt = vertexAt + static_cast<long long>(points.size());

  // The coedges of each edge (partners form a ring), the first edge at
  // each vertex, the owner of each coedge, loop, face and shell.
  std::vector<int> edgeStart(edges.size() + 1, 0), edgeUses(coedges.size());
  // Counting sort of coedges by edge: the counts, then their prefix sums, make
  // edgeStart[e]..edgeStart[e+1] the slice of edgeUses that holds edge e's coedges in ascending
  // order.
  for (const Coedge& c : coedges) edgeStart[c.edge + 1]++;
  for (size_t e = 0; e < edges.size(); ++e) edgeStart[e + 1] += edgeStart[e];
  {
    // fill[e] is the next free slot of edge e's slice; it is a copy so that edgeStart keeps the
    // slice starts.
    std::vector<int> fill(edgeStart.begin(), edgeStart.end() - 1);
    for (size_t c = 0; c < coedges.size(); ++c) edgeUses[fill[coedges[c].edge]++] = int(c);
  }
  std::vector<int> partner(coedges.size(), -1);
  for (size_t e = 0; e < edges.size(); ++e) {
    int n = edgeStart[e + 1] - edgeStart[e];
    if (n < 2) continue;
    // Each use points to the edge's next use and the last back to the first: uses 2, 5 and 7 give
    // 2 to 5, 5 to 7 and 7 to 2. An edge used only once keeps -1.
    for (int k = 0; k < n; ++k) {
      partner[edgeUses[edgeStart[e] + k]] = edgeUses[edgeStart[e] + (k + 1) % n];
    }
  }
  std::vector<int> vertexEdge(points.size(), -1);
  // Walking from the last edge to the first leaves each vertex with the lowest-numbered edge that
  // touches it; a vertex no edge touches keeps -1.
  for (size_t e = edges.size(); e-- > 0;) {
    vertexEdge[edges[e].startVertex] = vertexEdge[edges[e].endVertex] = int(e);
  }
  std::vector<int> loopOfCoedge(coedges.size()), faceOfLoop(loops.size()),
      shellOfFace(faces.size()), lumpOfShell(shells.size());
  // Child-to-owner tables, inverted from each parent's first/count range; the chain records below
  // use them to find where their owner's range ends.
  for (size_t l = 0; l < loops.size(); ++l) {
    for (int c = 0; c < loops[l].coedgeCount; ++c) loopOfCoedge[loops[l].firstCoedge + c] = int(l);
  }
  for (size_t f = 0; f < faces.size(); ++f) {
    for (int l = 0; l < faces[f].loopCount; ++l) faceOfLoop[faces[f].firstLoop + l] = int(f);
  }
  for (size_t s = 0; s < shells.size(); ++s) {
    for (int f = 0; f < shells[s].faceCount; ++f) shellOfFace[shells[s].firstFace + f] = int(s);
  }
  for (size_t l = 0; l < lumps.size(); ++l) {
    for (int s = 0; s < lumps[l].shellCount; ++s) lumpOfShell[lumps[l].firstShell + s] = int(l);
  }

  Out out(text);
  out.begin("body").ptr(lumpAt).ptr(-1).ptr(-1).end();
  for (size_t l = 0; l < lumps.size(); ++l) {
    // Lumps chain through next, the last one to -1; each points at its first shell and back to the
    // body at base.
    long long next = l + 1 < lumps.size() ? lumpAt + l + 1 : -1;
    out.begin("lump").ptr(next).ptr(shellAt + lumps[l].firstShell).ptr(base).end();
  }
  for (size_t s = 0; s < shells.size(); ++s) {
    const Lump& owner = lumps[lumpOfShell[s]];
    // A shell ends its lump's chain when its index plus one reaches the end of the lump's range:
    // with firstShell 2 and shellCount 3 the chain ends at shell 4. Faces and loops use the same
    // test.
    bool last = int(s) + 1 == owner.firstShell + owner.shellCount;
    out.begin("shell").ptr(last ? -1 : shellAt + s + 1).ptr(-1);
    out.ptr(faceAt + shells[s].firstFace).ptr(-1).ptr(lumpAt + lumpOfShell[s]).end();
  }
  for (size_t f = 0; f < faces.size(); ++f) {
    const Face& face = faces[f];
    const Shell& owner = shells[shellOfFace[f]];
    bool last = int(f) + 1 == owner.firstFace + owner.faceCount;
    out.begin("face").ptr(last ? -1 : faceAt + f + 1).ptr(loopAt + face.firstLoop);
    // Surfaces are written below in face order, one per face, so face f's surface is record
    // surfaceAt + f.
    out.ptr(shellAt + shellOfFace[f]).ptr(-1).ptr(surfaceAt + f);
    out.word(face.reversed ? "reversed" : "forward")
        .word(face.doubleSided ? "double out" : "single");
    out.end();
  }
  for (size_t l = 0; l < loops.size(); ++l) {
    const Face& owner = faces[faceOfLoop[l]];
    bool last = int(l) + 1 == owner.firstLoop + owner.loopCount;
    out.begin("loop").ptr(last ? -1 : loopAt + l + 1).ptr(coedgeAt + loops[l].firstCoedge);
    out.ptr(faceAt + faceOfLoop[l]).end();
  }
  for (const Face& face : faces) {
    const Surface& s = face.surface;
    // Planes are the only kind told apart; any other surface kind is written as a cone-surface.
    if (s.kind == SurfaceKind::kPlane) {
      out.begin("plane-surface").vec(s.origin).vec(s.normal).vec(s.uDir);
      out.word(s.reverseV ? "reverse_v" : "forward_v").word("I I I I").end();
    } else {
      out.begin("cone-surface").vec(s.origin).vec(s.normal).vec(s.uDir).num(s.ratio).word("I I");
      out.num(s.sinAngle).num(s.cosAngle).num(s.scale).word("forward I I I I").end();
    }
  }
  for (size_t c = 0; c < coedges.size(); ++c) {
    const Loop& loop = loops[loopOfCoedge[c]];
    // k is the coedge's place in its loop, and next and previous wrap around: with n = 4, place 0
    // has next at place 1 and previous at place 3.
    int k = int(c) - loop.firstCoedge, n = loop.coedgeCount;
    out.begin("coedge").ptr(coedgeAt + loop.firstCoedge + (k + 1) % n);
    out.ptr(coedgeAt + loop.firstCoedge + (k + n - 1) % n);
    out.ptr(partner[c] < 0 ? -1 : coedgeAt + partner[c]).ptr(edgeAt + coedges[c].edge);
    out.word(coedges[c].reversed ? "reversed" : "forward").ptr(loopAt + loopOfCoedge[c]);
    out.ptr(-1).end();
  }
  for (size_t e = 0; e < edges.size(); ++e) {
    const Edge& edge = edges[e];
    Segment s = body.edgeSegment(int(e));
    // A line's parameter runs from 0 to its length, matching the unit direction its straight-curve
    // gets below; an arc runs between its start and end angles.
    double t0 = 0, t1 = length(s.end - s.start);
    if (edge.kind == CurveKind::kArc) {
      t0 = s.startAngle;
      t1 = s.endAngle;
    }
    // The lowest-numbered coedge of the edge, the head of its slice, or -1 when no coedge uses it.
    int firstUse = edgeStart[e] < edgeStart[e + 1] ? edgeUses[edgeStart[e]] : -1;
    out.begin("edge").ptr(vertexAt + edge.startVertex).num(t0).ptr(vertexAt + edge.endVertex);
    out.num(t1).ptr(firstUse < 0 ? -1 : coedgeAt + firstUse).ptr(curveAt + e);
    out.word("forward @7 unknown").end();
  }
  for (size_t e = 0; e < edges.size(); ++e) {
    const Edge& edge = edges[e];
    if (edge.kind == CurveKind::kLine) {
      Vec3 a = points[edge.startVertex];
      out.begin("straight-curve").vec(a).vec(normalized(points[edge.endVertex] - a));
    } else {
      out.begin("ellipse-curve").vec(edge.center).vec(edge.normal).vec(edge.majorAxis);
      out.num(edge.ratio);
    }
    out.word("I I").end();
  }
  // Vertex v's point is record pointAt + v, as points are written below in the same order.
  for (size_t v = 0; v < points.size(); ++v) {
    out.begin("vertex").ptr(vertexEdge[v] < 0 ? -1 : edgeAt + vertexEdge[v]);
    out.ptr(pointAt + v).end();
  }
  for (Vec3 p : points) {
    out.begin("point").vec(p).end();
  }
}

// The number of records writeBody writes for b: each face adds a surface, each edge a curve and
// each point a vertex as well. The body above gives 1 + 1 + 1 + 12 + 6 + 24 + 24 + 16 = 85.
long long recordCount(const Body& b) {
  return 1 + static_cast<long long>(b.lumps().size() + b.shells().size() + 2 * b.faces().size() +
                                    b.loops().size() + b.coedges().size() + 2 * b.edges().size() +
                                    2 * b.points().size());
}

// The current time in UTC in the format below; the text is what strftime wrote, which is empty
// should it not fit the buffer.
std::string nowText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  size_t n = std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &tm);
  return std::string(buf, n);
}

}  // namespace

// Builds the file text: a header with the number of non-empty bodies and the product and date as
// "@<length> <text>" strings, then each non-empty body's records, then the end marker. An empty
// options.date takes the current time.
std::string writeSat(const std::vector<Body>& bodies, const SatWriteOptions& options) {
  size_t count = 0;
  long long records = 0;
  for (const Body& b : bodies) {
    // Empty bodies are skipped here and in the writing loop alike, so the header count and the
    // record numbering agree.
    if (b.empty()) continue;
    ++count;
    records += recordCount(b);
  }
  std::string text;
  text.reserve(static_cast<size_t>(records) * 100 + 256);  // about 80 bytes a record
  std::string date = options.date.empty() ? nowText() : options.date;
  text += "700 0 " + std::to_string(count) + " 0 \n";
  text += "@" + std::to_string(options.product.size()) + " " + options.product;
  text += " @12 ACIS 32.0 NT @" + std::to_string(date.size()) + " " + date + " \n";
  text += "1 9.9999999999999995e-007 1e-010 \n";
  // Numbering runs on across bodies: after an 85-record body the next body starts at $85.
  long long base = 0;
  for (const Body& b : bodies) {
    if (b.empty()) continue;
    writeBody(b, base, &text);
    base += recordCount(b);
  }
  text += "End-of-ACIS-data\n";
  return text;
}

Status writeSatFile(const std::string& path, const std::vector<Body>& bodies,
                    const SatWriteOptions& options) {
  // Saved by the one safe routine of every file written (see
  // standin/file_io.h): links written through, mode and owner kept, a
  // read-only target refused, nothing left behind on failure.
  standin::file::FileError error;
  return standin::file::SaveFile(path, writeSat(bodies, options), &error) ? Status::kOk
                                                                          : Status::kWriteFailed;
}

}  // namespace acis
