// standin::ModelerEntity: the body that regions, 3D solids and bodies hold,
// its extents, its transform and the explode into one piece per face.
#include <cmath>
#include <utility>

#include "../acdb_internal.h"
#include "acis/body.h"
#include "circular.h"
#include "modeler_geometry.h"
#include "transform.h"

namespace standin {

namespace {

using acdb_entities::IsClosedArc;
using acdb_entities::ToPoint;
using acdb_entities::ToVector;

// Adds the extreme points of an arc edge along each axis, where it passes
// them: coordinate k of center + A cos t + B sin t is largest or smallest
// at t = atan2(B[k], A[k]) and that plus pi.
void AddArcExtremes(const acis::Segment& s, AcDbExtents& box) {
  const acis::Vec3 a = s.majorAxis, b = cross(s.normal, s.majorAxis) * s.ratio;
  const double ak[3] = {a.x, a.y, a.z}, bk[3] = {b.x, b.y, b.z};
  const double sweep = s.endAngle - s.startAngle;
  for (int k = 0; k < 3; ++k) {
    const double t0 = std::atan2(bk[k], ak[k]);
    for (double t : {t0, t0 + acis::kPi}) {
      if (acdb_entities::ReduceAngle(t - s.startAngle) <= sweep)
        box.addPoint(ToPoint(s.pointAt(t)));
    }
  }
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
    const double end = IsClosedArc(s) ? start + acis::kTwoPi : angleAt(s.endAngle);
    return new AcDbEllipse(ToPoint(s.center), normal, ToVector(s.majorAxis), s.ratio, start, end);
  }
  const double radius = s.radius();
  if (IsClosedArc(s)) return new AcDbCircle(ToPoint(s.center), normal, radius);
  // The arc's angles count from the x axis of its normal's coordinate
  // system; the segment's from its major axis.
  const acdb_entities::Ocs ocs(normal);
  const AcGeVector3d major = ToVector(s.majorAxis);
  const double offset = std::atan2(major.dotProduct(ocs.y), major.dotProduct(ocs.x));
  return new AcDbArc(ToPoint(s.center), normal, radius, s.startAngle + offset, s.endAngle + offset);
}

}  // namespace

ModelerEntity::ModelerEntity() : body_(new acis::Body()) {}
ModelerEntity::~ModelerEntity() { delete body_; }

bool ModelerEntity::isNull() const { return body_->empty(); }

const acis::Body& ModelerEntity::acisBody() const { return *body_; }

Acad::ErrorStatus ModelerEntity::setAcisBody(acis::Body body) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  *body_ = std::move(body);
  return Acad::eOk;
}

Acad::ErrorStatus ModelerEntity::getGeomExtents(AcDbExtents& extents) const {
  if (isNull()) return Acad::eInvalidExtents;
  AcDbExtents box;
  for (const acis::Vec3& p : body_->points()) box.addPoint(ToPoint(p));
  const int edges = static_cast<int>(body_->edges().size());
  for (int e = 0; e < edges; ++e) {
    if (body_->edges()[e].kind == acis::CurveKind::kArc) AddArcExtremes(body_->edgeSegment(e), box);
  }
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus ModelerEntity::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  if (!acdb_entities::IsSimilarity(xform)) return Acad::eCannotScaleNonUniformly;
  acis::Matrix m;
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c) m.m[r][c] = xform(r, c);
  return static_cast<Acad::ErrorStatus>(acis::errorStatusCode(body_->transformBy(m)));
}

void ModelerEntity::addPiece(AcDbEntity* piece, AcDbVoidPtrArray& entitySet) const {
  piece->setPropertiesFrom(this);
  entitySet.append(piece);
}

Acad::ErrorStatus ModelerEntity::explodeBoundary(AcDbVoidPtrArray& entitySet) const {
  if (body_->faces().size() != 1) return Acad::eInvalidInput;
  const acis::Vec3 normal = body_->faceNormal(0);
  for (const auto& loop : body_->faceBoundary(0)) {
    for (const acis::Segment& s : loop) addPiece(CurveOf(s, normal), entitySet);
  }
  return Acad::eOk;
}

Acad::ErrorStatus ModelerEntity::explodeFaces(AcDbVoidPtrArray& entitySet) const {
  if (isNull()) return Acad::eInvalidInput;
  const int faces = static_cast<int>(body_->faces().size());
  // A single curved face would give itself again: it gives its edges.
  if (faces == 1 && !body_->isPlanar(0)) return explodeBoundary(entitySet);
  for (int f = 0; f < faces; ++f) {
    ModelerEntity* piece = body_->isPlanar(f) ? static_cast<ModelerEntity*>(new AcDbRegion())
                                              : static_cast<ModelerEntity*>(new AcDbBody());
    *piece->body_ = body_->faceBody(f);
    addPiece(piece, entitySet);
  }
  return Acad::eOk;
}

}  // namespace standin
