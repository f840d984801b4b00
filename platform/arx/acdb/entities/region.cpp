// AcDbRegion: a planar area held as an ACIS body; made from closed loops of
// curves, exploded into its boundary curves.
#include <cmath>
#include <utility>
#include <vector>

#include "../acdb_internal.h"
#include "acis/body.h"
#include "circular.h"
#include "modeler_geometry.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, 0, 0, 0, REGION, AutoCAD)

namespace {

using acdb_entities::IsClosedArc;
using acdb_entities::kTwoPi;
using acdb_entities::Ocs;
using acdb_entities::ToVec;
using acdb_entities::ToVector;

// The curve as a segment; false for a class that bounds no region here.
bool SegmentOf(const AcDbEntity* curve, acis::Segment* seg) {
  // Only lines, arcs and circles become segments. Anything else makes createFromCurves reject the
  // whole input.
  if (const AcDbLine* line = AcDbLine::cast(curve)) {
    *seg = acis::Segment::line(ToVec(line->startPoint()), ToVec(line->endPoint()));
    return true;
  }
  if (const AcDbArc* arc = AcDbArc::cast(curve)) {
    double end = arc->endAngle();
    // An arc that runs through angle zero gets its end lifted by a full turn. Start 3π/2 and end
    // π/2 becomes end 5π/2, a sweep of π. An end equal to the start gives a full circle.
    if (end <= arc->startAngle()) end += kTwoPi;
    *seg = acis::Segment::arc(ToVec(arc->center()), ToVec(arc->normal()),
                              ToVec(Ocs(arc->normal()).x * arc->radius()), 1.0, arc->startAngle(),
                              end);
    return true;
  }
  if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
    *seg = acis::Segment::arc(ToVec(circle->center()), ToVec(circle->normal()),
                              ToVec(Ocs(circle->normal()).x * circle->radius()), 1.0, 0.0, kTwoPi);
    return true;
  }
  return false;
}

bool Near(acis::Vec3 a, acis::Vec3 b) {
  return acis::length(a - b) <= AcGeContext::gTol.equalPoint();
}

// Chains the segments end to end into closed loops: a closed arc alone, or
// a chain that comes back to its start. Chains that stay open are dropped.
std::vector<std::vector<acis::Segment>> ClosedLoops(std::vector<acis::Segment> segs) {
  std::vector<std::vector<acis::Segment>> loops;
  std::vector<bool> used(segs.size(), false);
  // Each unused segment starts a chain, which then grows greedily with the first matching segment
  // found.
  for (size_t i = 0; i < segs.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<acis::Segment> chain{segs[i]};
    bool closed = IsClosedArc(segs[i]);
    while (!closed) {
      const acis::Vec3 end = chain.back().end;
      size_t next = segs.size();
      for (size_t j = 0; j < segs.size() && next == segs.size(); ++j) {
        // Closed arcs are never joined to a chain; each forms a loop by itself.
        if (used[j] || IsClosedArc(segs[j])) continue;
        if (Near(segs[j].start, end)) {
          next = j;
        } else if (Near(segs[j].end, end)) {
          next = j;
          // A segment whose end meets the chain is reversed in place so that it continues the run.
          // segs is a by-value copy, so the caller's input is untouched.
          segs[j] = segs[j].reversed();
        }
      }
      // At a dead end the chain is left open and dropped, and its segments stay marked used.
      if (next == segs.size()) break;
      used[next] = true;
      chain.push_back(segs[next]);
      // Example: A→B, C→B, C→A. A→B starts the chain, C→B is reversed to B→C, and C→A brings it
      // back to A, closing it.
      closed = Near(chain.back().end, chain.front().start);
    }
    if (closed) loops.push_back(std::move(chain));
  }
  return loops;
}

}  // namespace

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions) {
  std::vector<acis::Segment> segs;
  for (int i = 0; i < curveSegments.length(); ++i) {
    acis::Segment seg;
    // One unsupported curve aborts the call before any region is made, so nothing is appended.
    if (!SegmentOf(static_cast<const AcDbEntity*>(curveSegments[i]), &seg))
      return Acad::eInvalidInput;
    segs.push_back(seg);
  }
  for (const auto& loop : ClosedLoops(std::move(segs))) {
    acis::Body body;
    // A loop that makeRegion rejects is skipped without an error. Each accepted loop becomes its
    // own region.
    if (acis::makeRegion({loop}, &body) != acis::Status::kOk) continue;
    auto* region = new AcDbRegion();
    region->setAcisBody(std::move(body));
    // The new regions are appended to the caller's array and are not deleted here.
    regions.append(region);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getNormal(AcGeVector3d& normal) const {
  if (isNull()) return Acad::eInvalidInput;
  normal = ToVector(acisBody().faceNormal(0));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const {
  if (isNull()) return Acad::eInvalidInput;
  const acis::Body& body = acisBody();
  // A body with several faces is exploded face by face; a single face is exploded into its
  // boundary curves.
  if (body.faces().size() > 1) return explodeFaces(entitySet);
  return explodeBoundary(entitySet);
}
