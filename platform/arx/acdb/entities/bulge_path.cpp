// The line-and-arc path of the lightweight and the 2D polyline (see
// bulge_path.h).
#include "bulge_path.h"

#include <cmath>

#include "../acdb_internal.h"

namespace acdb_entities {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// Bulges closer to 0 than this make a straight segment.
constexpr double kStraightBulge = 1e-12;

double clamp01(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

}  // namespace

// yAxis is computed from zAxis and xAxis, so it relies on the header declaring those two before
// it; reordering the members would read them uninitialized.
PlaneFrame::PlaneFrame(const AcGeVector3d& normal, double elevation)
    : zAxis(normal.normal()),
      xAxis(normal.perpVector()),
      yAxis(zAxis.crossProduct(xAxis)),
      origin(AcGePoint3d::kOrigin + zAxis * elevation) {}

AcGePoint3d PlaneFrame::toPlane(const AcGePoint3d& p) const {
  AcGeVector3d v = p - AcGePoint3d::kOrigin;
  // z is measured from the world origin, not from the frame origin, so callers subtract the
  // elevation themselves, as paramAt does.
  return {v.dotProduct(xAxis), v.dotProduct(yAxis), v.dotProduct(zAxis)};
}

BulgePath::BulgePath(const double* xyb, size_t stride, size_t count, bool closed,
                     const AcGeVector3d& normal, double elevation)
    : xyb_(xyb), stride_(stride), count_(count), closed_(closed), frame_(normal, elevation) {}

size_t BulgePath::segmentCount() const {
  if (count_ < 2) return 0;
  // A closed path adds the segment from the last vertex back to the first: four vertices give
  // three segments when open and four when closed.
  return closed_ ? count_ : count_ - 1;
}

BulgePath::Kind BulgePath::kind(size_t i) const {
  if (count_ == 0 || i >= count_) return kEmpty;
  // In an open path the index past the last segment names only the final vertex. Coincident ends
  // are tested before the bulge, so a zero-length segment is never reported as an arc.
  if (i >= segmentCount()) return kPoint;
  size_t j = (i + 1) % count_;
  if (std::hypot(x(j) - x(i), y(j) - y(i)) <= AcGeContext::gTol.equalPoint()) return kCoincident;
  return std::fabs(bulge(i)) < kStraightBulge ? kLine : kArc;
}

BulgePath::Seg BulgePath::seg(size_t i) const {
  size_t j = (i + 1) % count_;
  Seg s{x(i), y(i), x(j), y(j), false, 0.0, 0.0, 0.0, 0.0, 0.0};
  double b = bulge(i);
  double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  double d = std::hypot(dx, dy);
  if (std::fabs(b) < kStraightBulge || d <= AcGeContext::gTol.equalPoint()) return s;
  // The centre lies off the chord's midpoint, to the left of the chord for
  // a counter-clockwise arc of less than half a turn.
  double offset = (1.0 - b * b) / (4.0 * b);
  s.arc = true;
  s.cx = (s.x0 + s.x1) / 2.0 - dy * offset;
  s.cy = (s.y0 + s.y1) / 2.0 + dx * offset;
  s.sweep = 4.0 * std::atan(b);
  s.r = d / (2.0 * std::fabs(std::sin(s.sweep / 2.0)));
  s.a0 = std::atan2(s.y0 - s.cy, s.x0 - s.cx);
  return s;
}

double BulgePath::Seg::length() const {
  return arc ? r * std::fabs(sweep) : std::hypot(x1 - x0, y1 - y0);
}

void BulgePath::Seg::at(double t, double& px, double& py) const {
  if (!arc) {
    px = x0 + (x1 - x0) * t;
    py = y0 + (y1 - y0) * t;
    return;
  }
  // Returning the stored coordinates keeps cos and sin rounding out of the ends, so adjacent
  // segments meet at identical points.
  if (t <= 0.0 || t >= 1.0) {  // the vertices themselves, exactly
    px = t <= 0.0 ? x0 : x1;
    py = t <= 0.0 ? y0 : y1;
    return;
  }
  double a = a0 + sweep * t;
  px = cx + r * std::cos(a);
  py = cy + r * std::sin(a);
}

void BulgePath::lineSeg(size_t i, AcGeLineSeg3d& line) const {
  line.set(vertex(i), vertex((i + 1) % count_));
}

void BulgePath::arcSeg(size_t i, AcGeCircArc3d& arc) const {
  Seg s = seg(i);
  AcGePoint3d center = frame_.toWorld(s.cx, s.cy);
  // A negative bulge runs clockwise in the plane. Flipping the normal makes the arc
  // counter-clockwise about it, with angle 0 at the start vertex.
  AcGeVector3d normal = s.sweep < 0.0 ? -frame_.zAxis : frame_.zAxis;
  arc.set(center, normal, vertex(i) - center, s.r, 0.0, std::fabs(s.sweep));
}

Acad::ErrorStatus BulgePath::pointAt(double param, AcGePoint3d& point) const {
  if (count_ == 0) return Acad::eDegenerateGeometry;
  double tol = AcGeContext::gTol.equalPoint();
  double end = endParam();
  if (!std::isfinite(param) || param < -tol || param > end + tol) return Acad::eInvalidInput;
  if (segmentCount() == 0) {
    point = vertex(0);
    return Acad::eOk;
  }
  // The segment is the integer part of the parameter. With three open vertices, param 2.0 gives
  // index 2, which is pulled back to 1 so that t is 1; a param just below 0 gives segment 0 with t
  // clamped to 0.
  size_t i = param <= 0.0 ? 0 : static_cast<size_t>(std::floor(param));
  if (i >= segmentCount()) i = segmentCount() - 1;
  double px = 0.0, py = 0.0;
  seg(i).at(clamp01(param - static_cast<double>(i)), px, py);
  point = frame_.toWorld(px, py);
  return Acad::eOk;
}

Acad::ErrorStatus BulgePath::distAt(double param, double& dist) const {
  AcGePoint3d unused;
  if (Acad::ErrorStatus es = pointAt(param, unused)) return es;
  double d = 0.0;
  for (size_t i = 0; i < segmentCount(); ++i) {
    double t = param - static_cast<double>(i);
    if (t <= 0.0) break;
    // Passed segments count in full and the current one by its fraction t, which on an arc is its
    // share of the angle and so of the length. Lengths 3 and 4 at param 1.5 give 3 + 2 = 5.
    d += seg(i).length() * (t < 1.0 ? t : 1.0);
  }
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus BulgePath::paramAt(const AcGePoint3d& point, double& param) const {
  if (count_ == 0) return Acad::eDegenerateGeometry;
  double tol = AcGeContext::gTol.equalPoint();
  AcGePoint3d p = frame_.toPlane(point);
  double height = p.z - (frame_.origin - AcGePoint3d::kOrigin).dotProduct(frame_.zAxis);
  if (std::fabs(height) > tol) return Acad::ePointNotOnEntity;
  if (segmentCount() == 0) {
    if (!point.isEqualTo(vertex(0))) return Acad::ePointNotOnEntity;
    param = 0.0;
    return Acad::eOk;
  }
  for (size_t i = 0; i < segmentCount(); ++i) {
    Seg s = seg(i);
    double t = 0.0;
    if (s.arc) {
      // turn is the angle from the start vertex in the arc's own direction, wrapped into 0..2π.
      double turn = (std::atan2(p.y - s.cy, p.x - s.cx) - s.a0) * (s.sweep < 0.0 ? -1.0 : 1.0);
      turn = std::fmod(turn, kTwoPi);
      if (turn < 0.0) turn += kTwoPi;
      // Just before the start counts as the start.
      if (turn > std::fabs(s.sweep) && kTwoPi - turn < tol / s.r) turn = 0.0;
      // tol / r turns the distance tolerance into an angle. Without the reset, such a point would
      // clamp to t = 1, the far end.
      t = clamp01(turn / std::fabs(s.sweep));
    } else {
      double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
      double len2 = dx * dx + dy * dy;
      t = len2 > 0.0 ? clamp01(((p.x - s.x0) * dx + (p.y - s.y0) * dy) / len2) : 0.0;
    }
    double qx = 0.0, qy = 0.0;
    s.at(t, qx, qy);
    // The first segment within tolerance wins, so a shared vertex gets the lower parameter: the
    // vertex between segments 0 and 1 returns 1.0, from segment 0 at t = 1.
    if (std::hypot(p.x - qx, p.y - qy) <= tol) {
      param = static_cast<double>(i) + t;
      return Acad::eOk;
    }
  }
  return Acad::ePointNotOnEntity;
}

Acad::ErrorStatus BulgePath::extents(AcDbExtents& box) const {
  if (count_ == 0) return Acad::eInvalidExtents;
  AcDbExtents out;
  for (size_t i = 0; i < count_; ++i) out.addPoint(vertex(i));
  // Along world axis k an arc's coordinate is extreme where the angle is
  // atan2(yAxis[k], xAxis[k]) or opposite; those inside its sweep count.
  double extreme[3];
  for (unsigned k = 0; k < 3; ++k) extreme[k] = std::atan2(frame_.yAxis[k], frame_.xAxis[k]);
  for (size_t i = 0; i < segmentCount(); ++i) {
    Seg s = seg(i);
    if (!s.arc) continue;
    // lo is the lower-angle end, so each arc covers lo to lo + |sweep| whichever way it runs.
    double lo = s.sweep < 0.0 ? s.a0 + s.sweep : s.a0;
    for (unsigned k = 0; k < 3; ++k) {
      double a = extreme[k];
      for (double cand : {a, a + kTwoPi / 2.0}) {
        double rel = std::fmod(cand - lo, kTwoPi);
        if (rel < 0.0) rel += kTwoPi;
        if (rel <= std::fabs(s.sweep))
          out.addPoint(
              frame_.toWorld(s.cx + s.r * std::cos(lo + rel), s.cy + s.r * std::sin(lo + rel)));
      }
    }
  }
  box = out;
  return Acad::eOk;
}

}  // namespace acdb_entities
