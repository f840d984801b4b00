// What every SAT read must keep, checked on one input text: a read that
// fails returns no body; bodies that were read write as SAT text that reads
// back to the same bodies, number for number. Used by the fuzz target of
// the reader and writer and by the test of the inputs it found.
#ifndef PLATFORM_ARX_ACIS_SAT_ROUNDTRIP_CHECK_H_
#define PLATFORM_ARX_ACIS_SAT_ROUNDTRIP_CHECK_H_

#include <string>
#include <string_view>
#include <vector>

#include "acis/sat.h"

namespace acis {

namespace roundtrip_check {

inline bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Records that index a maps to index b, the same way every time (a
// one-to-one numbering of edges or vertices between two bodies).
inline bool pair(std::vector<int>* aToB, std::vector<int>* bToA, int a, int b) {
  if (a < 0 || b < 0 || a >= static_cast<int>(aToB->size()) ||
      b >= static_cast<int>(bToA->size())) {
    return false;
  }
  if ((*aToB)[a] < 0 && (*bToA)[b] < 0) (*aToB)[a] = b, (*bToA)[b] = a;
  return (*aToB)[a] == b && (*bToA)[b] == a;
}

inline std::string at(const char* what, size_t index) {
  return std::string(what) + " " + std::to_string(index);
}

// "" when the bodies are the same: the same lumps, shells, faces, loops and
// coedges in order, the same numbers exactly, and edges and vertices that
// correspond one to one (reading numbers them in order of first use, which
// a mirroring transform of the first read may have changed). Otherwise the
// first difference.
inline std::string compare(const Body& a, const Body& b) {
  if (a.lumps().size() != b.lumps().size() || a.shells().size() != b.shells().size() ||
      a.faces().size() != b.faces().size() || a.loops().size() != b.loops().size() ||
      a.coedges().size() != b.coedges().size() || a.edges().size() != b.edges().size() ||
      a.points().size() != b.points().size()) {
    return "other counts of records";
  }
  for (size_t i = 0; i < a.lumps().size(); ++i) {
    if (a.lumps()[i].firstShell != b.lumps()[i].firstShell ||
        a.lumps()[i].shellCount != b.lumps()[i].shellCount) {
      return at("lump", i);
    }
  }
  for (size_t i = 0; i < a.shells().size(); ++i) {
    if (a.shells()[i].firstFace != b.shells()[i].firstFace ||
        a.shells()[i].faceCount != b.shells()[i].faceCount) {
      return at("shell", i);
    }
  }
  for (size_t i = 0; i < a.faces().size(); ++i) {
    const Face& x = a.faces()[i];
    const Face& y = b.faces()[i];
    const Surface& s = x.surface;
    const Surface& t = y.surface;
    if (x.reversed != y.reversed || x.doubleSided != y.doubleSided || x.firstLoop != y.firstLoop ||
        x.loopCount != y.loopCount) {
      return at("face", i);
    }
    if (s.kind != t.kind || !same(s.origin, t.origin) || !same(s.normal, t.normal) ||
        !same(s.uDir, t.uDir) || s.reverseV != t.reverseV || s.ratio != t.ratio ||
        s.sinAngle != t.sinAngle || s.cosAngle != t.cosAngle || s.scale != t.scale) {
      return at("surface of face", i);
    }
  }
  for (size_t i = 0; i < a.loops().size(); ++i) {
    if (a.loops()[i].firstCoedge != b.loops()[i].firstCoedge ||
        a.loops()[i].coedgeCount != b.loops()[i].coedgeCount) {
      return at("loop", i);
    }
  }
  std::vector<int> edgeAB(a.edges().size(), -1), edgeBA(b.edges().size(), -1);
  std::vector<int> vertexAB(a.points().size(), -1), vertexBA(b.points().size(), -1);
  for (size_t i = 0; i < a.coedges().size(); ++i) {
    const Coedge& x = a.coedges()[i];
    const Coedge& y = b.coedges()[i];
    if (x.reversed != y.reversed || !pair(&edgeAB, &edgeBA, x.edge, y.edge)) {
      return at("coedge", i);
    }
    const Edge& e = a.edges()[x.edge];
    const Edge& f = b.edges()[y.edge];
    if (e.kind != f.kind || !same(e.center, f.center) || !same(e.normal, f.normal) ||
        !same(e.majorAxis, f.majorAxis) || e.ratio != f.ratio ||
        !pair(&vertexAB, &vertexBA, e.startVertex, f.startVertex) ||
        !pair(&vertexAB, &vertexBA, e.endVertex, f.endVertex)) {
      return at("edge of coedge", i);
    }
    if (!same(a.points()[e.startVertex], b.points()[f.startVertex]) ||
        !same(a.points()[e.endVertex], b.points()[f.endVertex])) {
      return at("vertex of coedge", i);
    }
  }
  return "";
}

}  // namespace roundtrip_check

// Reads text, writes what it read and reads that again. "" when a failed
// read leaves no body and a successful one reads back the same bodies,
// else what failed.
inline std::string checkRoundTrip(std::string_view text) {
  std::vector<Body> first;
  const Status read = readSat(text, &first);
  if (read != Status::kOk) return first.empty() ? "" : "a failed read returned bodies";
  SatWriteOptions options;
  options.date = "Thu Jan 01 00:00:00 2026";
  const std::string written = writeSat(first, options);
  std::vector<Body> second;
  const Status back = readSat(written, &second);
  if (back != Status::kOk) {
    return std::string("the written text does not read back: ") + statusText(back) + "\n" + written;
  }
  if (first.size() != second.size()) return "another number of bodies read back";
  for (size_t i = 0; i < first.size(); ++i) {
    const std::string difference = roundtrip_check::compare(first[i], second[i]);
    if (!difference.empty())
      return "body " + std::to_string(i) + " read back with another " + difference + "\n" + written;
  }
  return "";
}

}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_SAT_ROUNDTRIP_CHECK_H_
