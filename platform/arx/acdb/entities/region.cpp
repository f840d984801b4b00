// AcDbRegion: a planar area held as an ACIS body; made from closed loops of
// curves, exploded into its boundary curves.
#include <cmath>
#include <utility>
#include <vector>

#include "../acdb_internal.h"
#include "acis/body.h"
#include "circular.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, 0, 0, 0, REGION, AutoCAD)

namespace {

using acdb_entities::kTwoPi;
using acdb_entities::Ocs;

acis::Vec3 ToVec(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
acis::Vec3 ToVec(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }
AcGePoint3d ToPoint(acis::Vec3 v) { return AcGePoint3d(v.x, v.y, v.z); }
AcGeVector3d ToVector(acis::Vec3 v) { return AcGeVector3d(v.x, v.y, v.z); }

// The curve as a segment; false for a class that bounds no region here.
bool SegmentOf(const AcDbEntity* curve, acis::Segment* seg) {
  if (const AcDbLine* line = AcDbLine::cast(curve)) {
    *seg = acis::Segment::line(ToVec(line->startPoint()), ToVec(line->endPoint()));
    return true;
  }
  if (const AcDbArc* arc = AcDbArc::cast(curve)) {
    double end = arc->endAngle();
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

bool IsClosed(const acis::Segment& s) {
  return s.kind == acis::CurveKind::kArc && s.endAngle - s.startAngle >= kTwoPi;
}

bool Near(acis::Vec3 a, acis::Vec3 b) {
  return acis::length(a - b) <= AcGeContext::gTol.equalPoint();
}

// Chains the segments end to end into closed loops: a closed arc alone, or
// a chain that comes back to its start. Chains that stay open are dropped.
std::vector<std::vector<acis::Segment>> ClosedLoops(std::vector<acis::Segment> segs) {
  std::vector<std::vector<acis::Segment>> loops;
  std::vector<bool> used(segs.size(), false);
  for (size_t i = 0; i < segs.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    std::vector<acis::Segment> chain{segs[i]};
    bool closed = IsClosed(segs[i]);
    while (!closed) {
      const acis::Vec3 end = chain.back().end;
      size_t next = segs.size();
      for (size_t j = 0; j < segs.size() && next == segs.size(); ++j) {
        if (used[j] || IsClosed(segs[j])) continue;
        if (Near(segs[j].start, end)) {
          next = j;
        } else if (Near(segs[j].end, end)) {
          next = j;
          segs[j] = segs[j].reversed();
        }
      }
      if (next == segs.size()) break;
      used[next] = true;
      chain.push_back(segs[next]);
      closed = Near(chain.back().end, chain.front().start);
    }
    if (closed) loops.push_back(std::move(chain));
  }
  return loops;
}

// The boundary curve of a segment as the explode gives it, arcs turned to
// run counter-clockwise about the region's normal.
AcDbEntity* CurveOf(acis::Segment s, acis::Vec3 regionNormal) {
  if (s.kind == acis::CurveKind::kLine) return new AcDbLine(ToPoint(s.start), ToPoint(s.end));
  if (dot(s.normal, regionNormal) < 0) s = s.reversed();
  const AcGeVector3d normal = ToVector(s.normal);
  if (s.ratio != 1.0) {
    // The ellipse takes the polar angles of its ends about its major axis;
    // the segment has their ellipse parameters.
    auto angleAt = [&s](double t) { return std::atan2(s.ratio * std::sin(t), std::cos(t)); };
    const double start = angleAt(s.startAngle);
    const double end = IsClosed(s) ? start + kTwoPi : angleAt(s.endAngle);
    return new AcDbEllipse(ToPoint(s.center), normal, ToVector(s.majorAxis), s.ratio, start, end);
  }
  const double radius = s.radius();
  if (IsClosed(s)) return new AcDbCircle(ToPoint(s.center), normal, radius);
  // The arc's angles count from the x axis of its normal's coordinate
  // system; the segment's from its major axis.
  const Ocs ocs(normal);
  const AcGeVector3d major = ToVector(s.majorAxis);
  const double offset = std::atan2(major.dotProduct(ocs.y), major.dotProduct(ocs.x));
  return new AcDbArc(ToPoint(s.center), normal, radius, s.startAngle + offset, s.endAngle + offset);
}

}  // namespace

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions) {
  std::vector<acis::Segment> segs;
  for (int i = 0; i < curveSegments.length(); ++i) {
    acis::Segment seg;
    if (!SegmentOf(static_cast<const AcDbEntity*>(curveSegments[i]), &seg))
      return Acad::eInvalidInput;
    segs.push_back(seg);
  }
  for (const auto& loop : ClosedLoops(std::move(segs))) {
    acis::Body body;
    if (acis::makeRegion({loop}, &body) != acis::Status::kOk) continue;
    auto* region = new AcDbRegion();
    region->setAcisBody(std::move(body));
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
  if (body.faces().size() > 1) return explodeFaces(entitySet);
  const acis::Vec3 normal = body.faceNormal(0);
  const auto loops = body.faceBoundary(0);
  for (const auto& loop : loops) {
    for (const acis::Segment& s : loop) addPiece(CurveOf(s, normal), entitySet);
  }
  return Acad::eOk;
}
