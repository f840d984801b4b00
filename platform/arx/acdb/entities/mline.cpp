// AcDbMline: the path, the elements' points at each vertex, and the explode
// into element lines and caps.
//
// At vertex i the elements' points lie along the miter m_i at
// (offset + shift) * scale / sin(angle between the path and m_i) from the
// vertex, so that each element runs at its offset from the path along both
// segments; shift puts the largest offset on the path (justification top),
// the smallest (bottom) or neither (zero).
#include <algorithm>
#include <cmath>
#include <numeric>

#include "../acdb_internal.h"
#include "transform.h"
#include "path.h"
#include "bulge_path.h"
#include "dbmline.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbMline, AcDbEntity, 0, 0, 0, MLINE, AutoCAD)

namespace {

bool Finite(double v) { return std::isfinite(v); }

// v turned by angle counter-clockwise about the unit normal n (v ⟂ n). The
// cosine of a quarter turn (6e-17 in doubles) counts as 0, so that the
// usual square ends stay square.
AcGeVector3d Turn(const AcGeVector3d& v, const AcGeVector3d& n, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  if (std::fabs(c) < 1e-15) c = 0.0;
  if (std::fabs(s) < 1e-15) s = 0.0;
  return v * c + n.crossProduct(v) * s;
}

}  // namespace

AcDbMline::AcDbMline()
    : normal_(0.0, 0.0, 1.0),
      scale_(1.0),
      justification_(kTop),
      closed_(false),
      suppressStart_(false),
      suppressEnd_(false) {}
AcDbMline::~AcDbMline() = default;

Acad::ErrorStatus AcDbMline::setStyleValues(const AcDbMlineStyleValues& style) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (style.elements.empty() || !Finite(style.startAngle) || !Finite(style.endAngle))
    return Acad::eInvalidInput;
  for (const auto& e : style.elements)
    if (!Finite(e.offset)) return Acad::eInvalidInput;
  style_ = style;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setJustification(MlineJustification justification) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  justification_ = justification;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setScale(double scale) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!Finite(scale)) return Acad::eInvalidInput;
  scale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setNormal(const AcGeVector3d& normal) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  return acdb_entities::UnitDirection(normal, normal_);
}

Acad::ErrorStatus AcDbMline::setClosedMline(bool closed) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  closed_ = closed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setSupressStartCaps(bool suppress) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  suppressStart_ = suppress;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::setSupressEndCaps(bool suppress) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  suppressEnd_ = suppress;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::appendSeg(const AcGePoint3d& point) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (!Finite(point.x) || !Finite(point.y) || !Finite(point.z)) return Acad::eInvalidInput;
  vertices_.push_back(point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::removeLastSeg(AcGePoint3d& lastPoint) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (vertices_.empty()) return Acad::eInvalidIndex;
  lastPoint = vertices_.back();
  vertices_.pop_back();
  return Acad::eOk;
}

AcGePoint3d AcDbMline::vertexAt(int index) const {
  return index >= 0 && index < numVertices() ? vertices_[index] : AcGePoint3d::kOrigin;
}

AcGeVector3d AcDbMline::axisAt(int index) const {
  const int n = numVertices();
  if (index < 0 || index >= n || n < 2) return AcGeVector3d(0, 0, 0);
  int from = index, to = index + 1;
  if (to == n) {
    if (closed_) {
      to = 0;
    } else {
      from = n - 2;
      to = n - 1;
    }
  }
  AcGeVector3d d = vertices_[to] - vertices_[from];
  d -= normal_ * d.dotProduct(normal_);  // in the plane
  return d.isZeroLength() ? d : d.normal();
}

AcGeVector3d AcDbMline::miterAt(int index) const {
  const int n = numVertices();
  if (index < 0 || index >= n || n < 2) return AcGeVector3d(0, 0, 0);
  AcGeVector3d out = axisAt(index);
  if (!closed_ && index == 0) return Turn(out, normal_, style_.startAngle);
  if (!closed_ && index == n - 1) return Turn(out, normal_, style_.endAngle);
  AcGeVector3d in = axisAt(index == 0 ? n - 1 : index - 1);
  AcGeVector3d half = in + out;
  if (half.isZeroLength()) return normal_.crossProduct(out);  // the path turns back
  return normal_.crossProduct(half.normal());
}

std::vector<AcGePoint3d> AcDbMline::elementPoints(int i) const {
  if (i < 0 || i >= numVertices()) return {};
  double lo = 0.0, hi = 0.0;
  for (size_t k = 0; k < style_.elements.size(); ++k) {
    double o = style_.elements[k].offset;
    lo = k == 0 ? o : std::min(lo, o);
    hi = k == 0 ? o : std::max(hi, o);
  }
  double shift = justification_ == kTop ? -hi : justification_ == kBottom ? -lo : 0.0;
  AcGeVector3d m = miterAt(i);
  double s = std::sin(axisAt(i).angleTo(m));
  double stretch = std::fabs(s) > 1e-12 ? scale_ / s : 1.0;
  std::vector<AcGePoint3d> pts;
  for (const auto& e : style_.elements)
    pts.push_back(vertices_[i] + m * ((e.offset + shift) * stretch));
  return pts;
}

Acad::ErrorStatus AcDbMline::explode(AcDbVoidPtrArray& entitySet) const {
  const int n = numVertices();
  if (n < 2) return Acad::eOk;
  std::vector<std::vector<AcGePoint3d>> pts;
  for (int i = 0; i < n; ++i) pts.push_back(elementPoints(i));
  if (closed_) pts.push_back(pts.front());

  // Elements from the smallest offset (bottom) to the largest (top).
  std::vector<size_t> order(style_.elements.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return style_.elements[a].offset < style_.elements[b].offset;
  });
  const size_t bottom = order.front(), top = order.back();
  acdb_entities::PlaneFrame frame(normal_);

  auto add = [&](AcDbEntity* piece, size_t element) {
    piece->setPropertiesFrom(this);
    Adesk::UInt16 color = style_.elements[element].colorIndex;
    if (color != 256) piece->setColorIndex(color);
    entitySet.append(piece);
  };
  // Two lines from the outermost elements to their middle.
  auto miter = [&](const std::vector<AcGePoint3d>& at) {
    AcGePoint3d mid = at[bottom] + (at[top] - at[bottom]) * 0.5;
    add(new AcDbLine(at[top], mid), top);
    add(new AcDbLine(at[bottom], mid), bottom);
  };
  // A half circle counter-clockwise from one element's point to another's.
  auto arc = [&](const std::vector<AcGePoint3d>& at, size_t from, size_t to) {
    AcGePoint3d c = at[from] + (at[to] - at[from]) * 0.5;
    AcGeVector3d r = at[from] - c;
    if (r.isZeroLength()) return;
    double a = std::atan2(r.dotProduct(frame.yAxis), r.dotProduct(frame.xAxis));
    add(new AcDbArc(c, normal_, r.length(), a, a + 3.14159265358979323846), from);
  };
  const bool inner = order.size() > 3;
  if (!closed_ && !suppressStart_) {
    if (style_.startSquareCap) miter(pts.front());
    if (style_.startRoundCap) arc(pts.front(), top, bottom);
    if (style_.startInnerArcs && inner) arc(pts.front(), order[order.size() - 2], order[1]);
  }
  for (size_t i = 1; i < pts.size(); ++i)
    for (size_t k = 0; k < style_.elements.size(); ++k)
      add(new AcDbLine(pts[i - 1][k], pts[i][k]), k);
  if (style_.showMiters) {
    for (size_t i = closed_ ? 0 : 1; i + 1 < pts.size(); ++i) miter(pts[i]);
  }
  if (!closed_ && !suppressEnd_) {
    if (style_.endSquareCap) miter(pts.back());
    if (style_.endRoundCap) arc(pts.back(), bottom, top);
    if (style_.endInnerArcs && inner) arc(pts.back(), order[1], order[order.size() - 2]);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMline::getGeomExtents(AcDbExtents& extents) const {
  if (vertices_.empty()) return Acad::eInvalidExtents;
  AcDbExtents box;
  for (int i = 0; i < numVertices(); ++i) {
    if (numVertices() < 2) {
      box.addPoint(vertices_[i]);
      continue;
    }
    for (const AcGePoint3d& p : elementPoints(i)) box.addPoint(p);
  }
  extents = box;
  return Acad::eOk;
}

// The elements lie to the left or right of the path about the normal: under
// a mirror the normal turns over with the plane, so each keeps its side.
Acad::ErrorStatus AcDbMline::transformBy(const AcGeMatrix3d& xform) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  if (Acad::ErrorStatus es = acdb_entities::CheckTransform(xform)) return es;
  const acdb_entities::PlaneTransform plane(normal_, xform);
  if (!plane.conformal()) return Acad::eCannotScaleNonUniformly;
  for (AcGePoint3d& v : vertices_) v = xform * v;
  normal_ = plane.mirrored() ? -plane.normal() : plane.normal();
  scale_ *= plane.scale();
  return Acad::eOk;
}
