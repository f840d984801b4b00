// AcDbPolyline: the lightweight polyline, its vertices kept in the entity;
// the geometry is the line-and-arc path of bulge_path.h.
#include <cmath>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "bulge_path.h"
#include "dbpl.h"

using acdb_entities::BulgePath;

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, 0, 0, 0, LWPOLYLINE, AutoCAD)

namespace {

// The BulgePath is built on each call from the current vertices, closed flag, normal and
// elevation. It reads them as rows of 5 doubles starting at the first vertex's x; an empty
// polyline passes nullptr with a count of 0.
BulgePath pathOf(const AcDbPolyline& pl) {
  // The stride of 5 only walks x, y, bulge and the two widths correctly if Vertex has no padding,
  // which this assertion enforces at compile time.
  static_assert(sizeof(AcDbPolyline::Vertex) == 5 * sizeof(double), "vertex of five doubles");
  const standin::HeapVector<AcDbPolyline::Vertex>& verts = pl.vertices();
  return BulgePath(verts.empty() ? nullptr : &verts[0].x, 5, verts.size(), pl.isClosed(),
                   pl.normal(), pl.elevation());
}

}  // namespace

AcDbPolyline::AcDbPolyline(unsigned int num_verts)
    : normal_(0.0, 0.0, 1.0),
      elevation_(0.0),
      thickness_(0.0),
      constantWidth_(0.0),
      closed_(false) {
  // reserve only sets capacity; the polyline still starts with no vertices.
  verts_.reserve(num_verts);
}
AcDbPolyline::~AcDbPolyline() = default;

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // index equal to the size is allowed and appends; anything larger fails.
  if (index > verts_.size()) return Acad::eInvalidIndex;
  // A negative width means use constantWidth_. With constantWidth_ 2, startWidth -1 and endWidth
  // 0.5, the vertex stores widths 2 and 0.5.
  Vertex v{pt.x, pt.y, bulge, startWidth < 0.0 ? constantWidth_ : startWidth,
           endWidth < 0.0 ? constantWidth_ : endWidth};
  verts_.insert(verts_.begin() + index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  verts_.erase(verts_.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  // This overload gives the vertex as the path places it, using the normal and elevation. The 2D
  // overload below returns the stored x and y as they are.
  pt = pathOf(*this).vertex(index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  pt.set(verts_[index].x, verts_[index].y);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  verts_[index].x = pt.x;
  verts_[index].y = pt.y;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  bulge = verts_[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  verts_[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                            double& endWidth) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  startWidth = verts_[index].startWidth;
  endWidth = verts_[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth,
                                            double endWidth) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  verts_[index].startWidth = startWidth;
  verts_[index].endWidth = endWidth;
  return Acad::eOk;
}

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  // The kind value is cast straight into SegType, so the numbering of the two enumerations must
  // match. The index is not checked here; the path's kind() decides what an out-of-range index
  // gives.
  return static_cast<SegType>(pathOf(*this).kind(index));
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const {
  BulgePath path = pathOf(*this);
  BulgePath::Kind kind = path.kind(index);
  // kEmpty is reported as a bad index, and any other kind that is not a line as the wrong segment
  // type.
  if (kind == BulgePath::kEmpty) return Acad::eInvalidIndex;
  if (kind != BulgePath::kLine) return Acad::eWrongSubentityType;
  path.lineSeg(index, line);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  BulgePath path = pathOf(*this);
  BulgePath::Kind kind = path.kind(index);
  if (kind == BulgePath::kEmpty) return Acad::eInvalidIndex;
  if (kind != BulgePath::kArc) return Acad::eWrongSubentityType;
  path.arcSeg(index, arc);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  elevation_ = elevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // The normal is kept as a unit vector, and the status from UnitDirection is returned.
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  thickness_ = thickness;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  // Any vertex whose width differs exactly from constantWidth_, for example after setWidthsAt,
  // makes this fail. An empty polyline returns constantWidth_.
  for (const Vertex& v : verts_)
    if (v.startWidth != constantWidth_ || v.endWidth != constantWidth_) return Acad::eInvalidInput;
  width = constantWidth_;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  constantWidth_ = width;
  // Every vertex's widths are overwritten, so getConstantWidth succeeds afterwards.
  for (Vertex& v : verts_) v.startWidth = v.endWidth = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = closed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const {
  // An empty polyline has no parameter range. getStartPoint and getEndPoint do no such check and
  // leave the empty case to BulgePath::pointAt.
  if (verts_.empty()) return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const {
  if (verts_.empty()) return Acad::eDegenerateGeometry;
  param = pathOf(*this).endParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const {
  return pathOf(*this).pointAt(0.0, point);
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
  BulgePath path = pathOf(*this);
  return path.pointAt(path.endParam(), point);
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  return pathOf(*this).pointAt(param, point);
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  return pathOf(*this).paramAt(point, param);
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const {
  return pathOf(*this).distAt(param, dist);
}

Acad::ErrorStatus AcDbPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  BulgePath path = pathOf(*this);
  double param = 0.0;
  // The distance is found by first locating the parameter at the point and then measuring to it;
  // an error from either step is returned.
  if (Acad::ErrorStatus es = path.paramAt(point, param)) return es;
  return path.distAt(param, dist);
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
  return pathOf(*this).extents(extents);
}

Acad::ErrorStatus AcDbPolyline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                              AcDbIntArray&) const {
  BulgePath path = pathOf(*this);
  // Each vertex is a grip in order, with no segment midpoints.
  for (size_t i = 0; i < path.vertexCount(); ++i) gripPoints.append(path.vertex(i));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  // A non-conformal map is accepted only when every segment is straight and every width is zero.
  // All checks run before any field is written, so a rejection leaves the polyline unchanged.
  if (!plane.conformal()) {
    // Arcs and widths would need an ellipse and varying widths.
    if (constantWidth_ != 0.0) return Acad::eCannotScaleNonUniformly;
    for (const Vertex& v : verts_)
      if (v.bulge != 0.0 || v.startWidth != 0.0 || v.endWidth != 0.0)
        return Acad::eCannotScaleNonUniformly;
  }
  const double scale = plane.scale();
  for (Vertex& v : verts_) {
    // The vertex is lifted to 3D at the current elevation and mapped through the plane transform.
    // Only x and y are stored back; the elevation is recomputed afterwards.
    const AcGePoint3d p = plane.point(AcGePoint3d(v.x, v.y, elevation_));
    v.x = p.x;
    v.y = p.y;
    // A mirror reverses the turning direction of arcs, so the bulge sign flips; a bulge of 1
    // becomes -1.
    if (plane.mirrored()) v.bulge = -v.bulge;
    // Widths grow with the plane's scale; a width of 2 under scale 3 becomes 6.
    v.startWidth *= scale;
    v.endWidth *= scale;
  }
  constantWidth_ *= scale;
  elevation_ = plane.elevation(elevation_);
  thickness_ = plane.thickness(thickness_);
  // The normal is replaced last because plane was built from the old normal_, which the earlier
  // steps depend on.
  normal_ = plane.normal();
  return Acad::eOk;
}
