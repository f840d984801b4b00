// Reading SAT text: the records are found in one pass that honours "@n"
// strings, then each body is followed from its record through lumps,
// shells, faces, loops, coedges, edges and vertices, every record and
// pointer checked on the way.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "acis/sat.h"
#include "standin/file_io.h"

namespace acis {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool startsWith(std::string_view s, std::string_view head) {
  return s.size() >= head.size() && s.substr(0, head.size()) == head;
}

bool parseInt(std::string_view t, long long* v) {
  auto r = std::from_chars(t.data(), t.data() + t.size(), *v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool parseDouble(std::string_view t, double* v) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  auto r = std::from_chars(t.data(), t.data() + t.size(), *v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(*v);
}

// "@12" followed by a space and twelve characters is one string field.
bool stringLength(std::string_view t, size_t* n) {
  long long v = 0;
  if (t.size() < 2 || t[0] != '@' || !parseInt(t.substr(1), &v) || v < 0) return false;
  *n = static_cast<size_t>(v);
  return true;
}

// Cuts the next token from *rest; a "@n" string comes whole. false: nothing
// left, or a string running past the end (*truncated set).
bool nextToken(std::string_view* rest, std::string_view* token, bool* truncated) {
  size_t i = 0;
  while (i < rest->size() && isSpace((*rest)[i])) ++i;
  if (i == rest->size()) {
    *rest = {};
    return false;
  }
  size_t j = i;
  while (j < rest->size() && !isSpace((*rest)[j])) ++j;
  *token = rest->substr(i, j - i);
  size_t n = 0;
  if (stringLength(*token, &n)) {
    // The string starts after the one space that follows its length.
    if (j + 1 + n > rest->size()) {
      *truncated = true;
      return false;
    }
    *token = rest->substr(j + 1, n);
    j = j + 1 + n;
  }
  rest->remove_prefix(j);
  return true;
}

// The '#' that ends the record at the start of text, found quickly when no
// string field comes before it; null when there is one (or no '#').
const char* recordEnd(std::string_view text) {
  const void* hash = std::memchr(text.data(), '#', text.size());
  if (!hash) return nullptr;
  const char* h = static_cast<const char*>(hash);
  size_t before = h - text.data();
  if (std::memchr(text.data(), '@', before)) return nullptr;
  bool alone = (before == 0 || isSpace(h[-1])) && (before + 1 == text.size() || isSpace(h[1]));
  return alone ? h : nullptr;
}

struct Record {
  std::string_view name;
  std::string_view fields;  // after the name, before the '#'
};

// The fields of one record, read in order.
class Fields {
 public:
  Fields(std::string_view text, int recordCount) : rest_(text), count_(recordCount) {}

  Status token(std::string_view* t) {
    bool truncated = false;
    return nextToken(&rest_, t, &truncated) ? Status::kOk : Status::kMalformed;
  }
  Status pointer(int* index) {
    std::string_view t;
    long long v = 0;
    if (token(&t) != Status::kOk || t.size() < 2 || t[0] != '$' || !parseInt(t.substr(1), &v)) {
      return Status::kMalformed;
    }
    if (v < -1 || v >= count_) return Status::kBadPointer;
    *index = static_cast<int>(v);
    return Status::kOk;
  }
  Status integer() {
    std::string_view t;
    long long v = 0;
    return token(&t) == Status::kOk && parseInt(t, &v) ? Status::kOk : Status::kMalformed;
  }
  Status number(double* v) {
    std::string_view t;
    return token(&t) == Status::kOk && parseDouble(t, v) ? Status::kOk : Status::kMalformed;
  }
  Status vec(Vec3* v) {
    Status s = number(&v->x);
    if (s == Status::kOk) s = number(&v->y);
    if (s == Status::kOk) s = number(&v->z);
    return s;
  }
  // One of two words: *second set when it is the second.
  Status choice(std::string_view first, std::string_view second, bool* isSecond) {
    std::string_view t;
    if (token(&t) != Status::kOk) return Status::kMalformed;
    if (t != first && t != second) return Status::kMalformed;
    *isSecond = t == second;
    return Status::kOk;
  }
  // An interval end: "I" (infinite) or "F" and a number.
  Status interval() {
    std::string_view t;
    double v = 0;
    if (token(&t) != Status::kOk) return Status::kMalformed;
    if (t == "I") return Status::kOk;
    return t == "F" ? number(&v) : Status::kMalformed;
  }

 private:
  std::string_view rest_;
  int count_;
};

// Whether the vertices lie on the curves and planes that carry them. The
// tolerances allow for writers that keep only six significant digits.
bool consistent(const Body& body) {
  double extent = 0;
  const Vec3 ref = body.points().empty() ? Vec3{} : body.points()[0];
  for (Vec3 p : body.points()) extent = std::max(extent, length(p - ref));
  for (int e = 0; e < static_cast<int>(body.edges().size()); ++e) {
    if (body.edges()[e].kind != CurveKind::kArc) continue;
    Segment s = body.edgeSegment(e);
    double tol = 1e-5 * std::max(1.0, s.radius());
    if (length(s.pointAt(s.startAngle) - s.start) > tol ||
        length(s.pointAt(s.endAngle) - s.end) > tol) {
      return false;
    }
  }
  const double planeTol = 1e-4 * std::max(1.0, extent);
  for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
    const Face& face = body.faces()[f];
    if (face.surface.kind != SurfaceKind::kPlane) continue;
    for (int l = 0; l < face.loopCount; ++l) {
      const Loop& loop = body.loops()[face.firstLoop + l];
      for (int c = 0; c < loop.coedgeCount; ++c) {
        const Edge& edge = body.edges()[body.coedges()[loop.firstCoedge + c].edge];
        Vec3 p = body.points()[edge.startVertex];
        if (std::fabs(dot(p - face.surface.origin, face.surface.normal)) > planeTol) return false;
        // An arc of a planar face lies in its plane.
        if (edge.kind == CurveKind::kArc &&
            (length(cross(edge.normal, face.surface.normal)) > 1e-4 ||
             std::fabs(dot(edge.center - face.surface.origin, face.surface.normal)) > planeTol)) {
          return false;
        }
      }
    }
  }
  return true;
}

#define ACIS_TRY(expr)                          \
  do {                                          \
    Status status_ = (expr);                    \
    if (status_ != Status::kOk) return status_; \
  } while (0)

class Reader {
 public:
  Status parse(std::string_view text);
  Status readBody(int record, Body* body);
  const std::vector<Record>& records() const { return records_; }

 private:
  // The fields of a record after its attribute, id and (unless transform)
  // pattern, once its kind is checked against want.
  Status open(int record, std::string_view want, Fields* fields);
  Status readFace(int record, BodyBuilder* b, int* next);
  Status readSurface(int record, Surface* s);
  Status edgeIndex(int record, BodyBuilder* b, int* index);
  Status vertexIndex(int record, BodyBuilder* b, int* index);
  Status readTransform(int record, Matrix* m);
  // Marks a chain record as visited; a second visit is a cycle.
  Status visit(int record) {
    if (record < 0) return Status::kMalformed;
    if (seen_[record]) return Status::kMalformed;
    seen_[record] = 1;
    return Status::kOk;
  }

  int version_ = 0;
  std::vector<Record> records_;
  size_t counts_[4] = {};  // vertex, edge, face and coedge records in the file
  // Builder indices of the edge and vertex records read so far, and the
  // body (counted from 1) whose builder they index.
  std::vector<int> edgeOf_, vertexOf_, edgeBody_, vertexBody_;
  int body_ = 0;
  std::vector<char> seen_;
};

Status Reader::parse(std::string_view text) {
  // Header: version line, product line, units line.
  std::string_view lines[3];
  std::string_view rest = text;
  while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
  if (rest.empty()) return Status::kEmpty;
  for (auto& line : lines) {
    size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return Status::kTruncated;
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
  }
  std::string_view head = lines[0], t;
  bool truncated = false;
  long long version = 0;
  if (!nextToken(&head, &t, &truncated) || !parseInt(t, &version)) return Status::kBadHeader;
  if (version < 400 || version >= 21800) return Status::kUnsupported;
  version_ = static_cast<int>(version);
  std::string_view units = lines[2];
  double unit = 0;
  if (!nextToken(&units, &t, &truncated) || !parseDouble(t, &unit)) return Status::kBadHeader;

  // Records up to the end marker; each ends in a '#'.
  records_.reserve(std::count(rest.begin(), rest.end(), '#'));
  for (;;) {
    std::string_view name;
    if (!nextToken(&rest, &name, &truncated)) return Status::kTruncated;
    if (startsWith(name, "End-of-ACIS-data") || startsWith(name, "End-of-ASM-data") ||
        startsWith(name, "Begin-of-ACIS-History-data")) {
      break;
    }
    long long seq = 0;
    if (name.size() > 1 && name[0] == '-' && parseInt(name.substr(1), &seq)) {
      if (seq != static_cast<long long>(records_.size())) return Status::kMalformed;
      if (!nextToken(&rest, &name, &truncated)) return Status::kTruncated;
    }
    if (name == "#") return Status::kMalformed;
    const char* begin = rest.data();
    const char* end = recordEnd(rest);
    if (end) {
      rest.remove_prefix(end + 1 - begin);
    } else {
      // A string field may hold a '#': go token by token.
      std::string_view field;
      do {
        if (!nextToken(&rest, &field, &truncated)) return Status::kTruncated;
      } while (field != "#");
      end = field.data();
    }
    records_.push_back({name, std::string_view(begin, end - begin)});
    const std::string_view counted[] = {"vertex", "edge", "face", "coedge"};
    for (int k = 0; k < 4; ++k) counts_[k] += name == counted[k];
  }
  edgeOf_.assign(records_.size(), -1);
  vertexOf_.assign(records_.size(), -1);
  edgeBody_.assign(records_.size(), 0);
  vertexBody_.assign(records_.size(), 0);
  seen_.assign(records_.size(), 0);
  return Status::kOk;
}

Status Reader::open(int record, std::string_view want, Fields* fields) {
  if (record < 0) return Status::kMalformed;
  std::string_view name = records_[record].name;
  if (want == "surface" || want == "curve") {
    bool known = want == "surface" ? name == "plane-surface" || name == "cone-surface"
                                   : name == "straight-curve" || name == "ellipse-curve";
    if (!known) return endsWith(name, want) ? Status::kUnsupported : Status::kMalformed;
  } else if (name != want) {
    // A subtype of a known kind (tolerant edges and vertices, ...) is not
    // represented; anything else is the wrong record.
    std::string sub = "-" + std::string(want);
    return endsWith(name, sub) ? Status::kUnsupported : Status::kMalformed;
  }
  *fields = Fields(records_[record].fields, static_cast<int>(records_.size()));
  int attribute = 0, pattern = 0;
  ACIS_TRY(fields->pointer(&attribute));
  // Ids and pattern pointers came with version 7.0.
  if (version_ >= 700) {
    ACIS_TRY(fields->integer());
    if (want != "transform") ACIS_TRY(fields->pointer(&pattern));
  }
  return Status::kOk;
}

Status Reader::readTransform(int record, Matrix* m) {
  Fields f({}, 0);
  ACIS_TRY(open(record, "transform", &f));
  Vec3 rows[4];
  for (Vec3& r : rows) ACIS_TRY(f.vec(&r));
  double scale = 1;
  ACIS_TRY(f.number(&scale));
  // ACIS keeps the scale apart from a rotation; some writers fold it into
  // the rows as well, which then have the scale's length already.
  double rowLength = length(rows[0]);
  double factor = std::fabs(rowLength - 1) < 1e-9 && std::fabs(scale - 1) > 1e-9 ? scale : 1;
  for (int i = 0; i < 3; ++i) {
    // Row-vector convention: row i is the image of axis i.
    m->m[0][i] = rows[i].x * factor;
    m->m[1][i] = rows[i].y * factor;
    m->m[2][i] = rows[i].z * factor;
  }
  m->m[0][3] = rows[3].x;
  m->m[1][3] = rows[3].y;
  m->m[2][3] = rows[3].z;
  return Status::kOk;
}

Status Reader::readBody(int record, Body* body) {
  *body = Body();
  ++body_;
  Fields f({}, 0);
  ACIS_TRY(open(record, "body", &f));
  int lump = -1, wire = -1, transform = -1;
  ACIS_TRY(f.pointer(&lump));
  ACIS_TRY(f.pointer(&wire));
  ACIS_TRY(f.pointer(&transform));
  if (wire >= 0) return Status::kUnsupported;
  if (lump < 0) return Status::kOk;  // an empty body
  BodyBuilder b;
  b.reserve(counts_[0], counts_[1], counts_[2], counts_[3]);
  while (lump >= 0) {
    ACIS_TRY(visit(lump));
    ACIS_TRY(open(lump, "lump", &f));
    int next = -1, shell = -1, owner = -1;
    ACIS_TRY(f.pointer(&next));
    ACIS_TRY(f.pointer(&shell));
    ACIS_TRY(f.pointer(&owner));
    b.beginLump();
    if (shell < 0) return Status::kMalformed;
    while (shell >= 0) {
      ACIS_TRY(visit(shell));
      ACIS_TRY(open(shell, "shell", &f));
      int nextShell = -1, subshell = -1, face = -1, shellWire = -1;
      ACIS_TRY(f.pointer(&nextShell));
      ACIS_TRY(f.pointer(&subshell));
      ACIS_TRY(f.pointer(&face));
      ACIS_TRY(f.pointer(&shellWire));
      if (subshell >= 0 || shellWire >= 0) return Status::kUnsupported;
      if (face < 0) return Status::kMalformed;
      b.beginShell();
      while (face >= 0) {
        ACIS_TRY(visit(face));
        ACIS_TRY(readFace(face, &b, &face));
      }
      shell = nextShell;
    }
    lump = next;
  }
  if (b.finish(body) != Status::kOk || !consistent(*body)) {
    *body = Body();
    return Status::kMalformed;
  }
  if (transform >= 0) {
    Matrix m;
    ACIS_TRY(readTransform(transform, &m));
    Status st = body->transformBy(m);
    if (st != Status::kOk) {
      *body = Body();
      return st == Status::kNonUniformScale ? Status::kUnsupported : Status::kMalformed;
    }
  }
  return Status::kOk;
}

Status Reader::readFace(int record, BodyBuilder* b, int* next) {
  Fields f({}, 0);
  ACIS_TRY(open(record, "face", &f));
  int loop = -1, shell = -1, subshell = -1, surface = -1;
  ACIS_TRY(f.pointer(next));
  ACIS_TRY(f.pointer(&loop));
  ACIS_TRY(f.pointer(&shell));
  ACIS_TRY(f.pointer(&subshell));
  ACIS_TRY(f.pointer(&surface));
  bool reversed = false, doubleSided = false, inside = false;
  ACIS_TRY(f.choice("forward", "reversed", &reversed));
  ACIS_TRY(f.choice("single", "double", &doubleSided));
  if (doubleSided) ACIS_TRY(f.choice("out", "in", &inside));
  if (subshell >= 0) return Status::kUnsupported;
  if (surface < 0 || loop < 0) return Status::kMalformed;
  Surface s;
  ACIS_TRY(readSurface(surface, &s));
  b->beginFace(s, reversed, doubleSided);
  while (loop >= 0) {
    ACIS_TRY(visit(loop));
    ACIS_TRY(open(loop, "loop", &f));
    int nextLoop = -1, first = -1, owner = -1;
    ACIS_TRY(f.pointer(&nextLoop));
    ACIS_TRY(f.pointer(&first));
    ACIS_TRY(f.pointer(&owner));
    if (first < 0) return Status::kMalformed;
    b->beginLoop();
    int coedge = first;
    do {
      ACIS_TRY(visit(coedge));
      ACIS_TRY(open(coedge, "coedge", &f));
      int nextCoedge = -1, prev = -1, partner = -1, edge = -1;
      bool coedgeReversed = false;
      ACIS_TRY(f.pointer(&nextCoedge));
      ACIS_TRY(f.pointer(&prev));
      ACIS_TRY(f.pointer(&partner));
      ACIS_TRY(f.pointer(&edge));
      ACIS_TRY(f.choice("forward", "reversed", &coedgeReversed));
      int index = -1;
      ACIS_TRY(edgeIndex(edge, b, &index));
      b->addCoedge(index, coedgeReversed);
      if (nextCoedge < 0) return Status::kMalformed;  // an open loop
      coedge = nextCoedge;
    } while (coedge != first);
    loop = nextLoop;
  }
  return Status::kOk;
}

Status Reader::readSurface(int record, Surface* s) {
  Fields f({}, 0);
  ACIS_TRY(open(record, "surface", &f));
  ACIS_TRY(f.vec(&s->origin));
  ACIS_TRY(f.vec(&s->normal));
  ACIS_TRY(f.vec(&s->uDir));
  if (records_[record].name == "plane-surface") {
    s->kind = SurfaceKind::kPlane;
    ACIS_TRY(f.choice("forward_v", "reverse_v", &s->reverseV));
  } else {
    s->kind = SurfaceKind::kCone;
    ACIS_TRY(f.number(&s->ratio));
    ACIS_TRY(f.interval());
    ACIS_TRY(f.interval());
    ACIS_TRY(f.number(&s->sinAngle));
    ACIS_TRY(f.number(&s->cosAngle));
    ACIS_TRY(f.number(&s->scale));
    if (!(s->ratio > 0 && s->ratio <= 1) || !(length(s->uDir) > 0)) return Status::kMalformed;
  }
  if (!(length(s->normal) > 0)) return Status::kMalformed;
  return Status::kOk;
}

Status Reader::vertexIndex(int record, BodyBuilder* b, int* index) {
  if (record < 0) return Status::kMalformed;
  if (vertexOf_[record] >= 0) {
    // Topology shared between bodies is not valid.
    if (vertexBody_[record] != body_) return Status::kMalformed;
    *index = vertexOf_[record];
    return Status::kOk;
  }
  Fields f({}, 0);
  ACIS_TRY(open(record, "vertex", &f));
  int edge = -1, point = -1;
  ACIS_TRY(f.pointer(&edge));
  ACIS_TRY(f.pointer(&point));
  ACIS_TRY(open(point, "point", &f));
  Vec3 p;
  ACIS_TRY(f.vec(&p));
  *index = vertexOf_[record] = b->addVertex(p);
  vertexBody_[record] = body_;
  return Status::kOk;
}

Status Reader::edgeIndex(int record, BodyBuilder* b, int* index) {
  if (record < 0) return Status::kMalformed;
  if (edgeOf_[record] >= 0) {
    if (edgeBody_[record] != body_) return Status::kMalformed;
    *index = edgeOf_[record];
    return Status::kOk;
  }
  Fields f({}, 0);
  ACIS_TRY(open(record, "edge", &f));
  int v0 = -1, v1 = -1, coedge = -1, curve = -1;
  double p0 = 0, p1 = 0;
  bool reversed = false;
  // Edge parameters came with version 5.0.
  const bool params = version_ >= 500;
  ACIS_TRY(f.pointer(&v0));
  if (params) ACIS_TRY(f.number(&p0));
  ACIS_TRY(f.pointer(&v1));
  if (params) ACIS_TRY(f.number(&p1));
  ACIS_TRY(f.pointer(&coedge));
  ACIS_TRY(f.pointer(&curve));
  ACIS_TRY(f.choice("forward", "reversed", &reversed));
  if (curve < 0) return Status::kUnsupported;  // a degenerate edge without a curve
  int a = -1, c = -1;
  ACIS_TRY(vertexIndex(v0, b, &a));
  ACIS_TRY(vertexIndex(v1, b, &c));
  ACIS_TRY(open(curve, "curve", &f));
  if (records_[curve].name == "straight-curve") {
    *index = b->addLine(a, c);
  } else {
    Vec3 center, normal, major;
    double ratio = 1;
    ACIS_TRY(f.vec(&center));
    ACIS_TRY(f.vec(&normal));
    ACIS_TRY(f.vec(&major));
    ACIS_TRY(f.number(&ratio));
    // An edge reversed on its curve runs clockwise about the curve's normal.
    *index = b->addArc(a, c, center, reversed ? -normal : normal, major, ratio);
  }
  edgeOf_[record] = *index;
  edgeBody_[record] = body_;
  return Status::kOk;
}

}  // namespace

Status readSat(std::string_view text, std::vector<Body>* bodies) {
  bodies->clear();
  Reader reader;
  ACIS_TRY(reader.parse(text));
  const auto& records = reader.records();
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].name != "body") continue;
    Body body;
    Status st = reader.readBody(static_cast<int>(i), &body);
    if (st != Status::kOk) {
      bodies->clear();
      return st;
    }
    if (!body.empty()) bodies->push_back(std::move(body));
  }
  return Status::kOk;
}

Status readSatFile(const std::string& path, std::vector<Body>* bodies) {
  bodies->clear();
  // Read by the rule every reader of files follows: a regular file only
  // (a FIFO or device is refused before it can block), SAT text only (a
  // NUL byte, as in a sparse file's holes, stops the read at its chunk),
  // and no more than kMaxSatFileSize.
  std::string text;
  standin::file::FileError error;
  if (!standin::file::ReadFile(path, kMaxSatFileSize, true, &text, &error)) {
    return error.step == standin::file::FileError::Step::kOpen && error.err == ENOENT
               ? Status::kFileNotFound
               : Status::kReadFailed;
  }
  return readSat(text, bodies);
}

}  // namespace acis
