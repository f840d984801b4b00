// ON_PolyCurve: owned segments one after another.
#include "opennurbs_polycurve.h"

#include <algorithm>
#include <utility>

// m_t holds one breakpoint more than there are segments, starting at 0, and segment k occupies
// [m_t[k], m_t[k+1]]. capacity only reserves space.
ON_PolyCurve::ON_PolyCurve(int capacity) : m_t(1, 0.0) {
  if (capacity > 0) {
    m_segment.reserve(static_cast<size_t>(capacity));
    m_t.reserve(static_cast<size_t>(capacity) + 1);
  }
}

// Each segment is duplicated, so the copy owns its own segments.
ON_PolyCurve::ON_PolyCurve(const ON_PolyCurve& src) : ON_Curve(src), m_t(src.m_t) {
  m_segment.reserve(src.m_segment.size());
  for (const ON_Curve* c : src.m_segment) m_segment.push_back(c->DuplicateCurve());
}

ON_PolyCurve& ON_PolyCurve::operator=(const ON_PolyCurve& src) {
  if (this != &src) {
    ON_PolyCurve copy(src);
    *this = std::move(copy);
  }
  return *this;
}

// src is left with no segments and the single breakpoint 0, so its destructor deletes nothing.
ON_PolyCurve::ON_PolyCurve(ON_PolyCurve&& src) noexcept
    : ON_Curve(src), m_segment(std::move(src.m_segment)), m_t(std::move(src.m_t)) {
  src.m_segment.clear();
  src.m_t.assign(1, 0.0);
}

// Destroy deletes this object's segments and resets m_t to {0}. The swaps then hand src those
// empty vectors, leaving it consistent.
ON_PolyCurve& ON_PolyCurve::operator=(ON_PolyCurve&& src) noexcept {
  if (this != &src) {
    Destroy();
    std::swap(m_segment, src.m_segment);
    std::swap(m_t, src.m_t);
  }
  return *this;
}

ON_PolyCurve::~ON_PolyCurve() { Destroy(); }

// Takes ownership only on success. The segment's domain length extends the last breakpoint:
// appending domains [0,2] and then [5,6] gives m_t {0,2,3}. Self-append and non-increasing domains
// are refused.
bool ON_PolyCurve::Append(ON_Curve* curve) {
  if (!curve || curve == this || !curve->Domain().IsIncreasing()) return false;
  m_segment.push_back(curve);
  m_t.push_back(m_t.back() + curve->Domain().Length());
  return true;
}

// Deletes the curve on failure, so the caller gives it up either way.
bool ON_PolyCurve::AppendAndTake(ON_Curve* curve) {
  if (Append(curve)) return true;
  delete curve;
  return false;
}

// Later breakpoints drop by the removed length to keep segments contiguous. From m_t {0,2,3},
// removing segment 0 erases 2 and shifts 3 down to 1, giving {0,1}.
bool ON_PolyCurve::Remove(int segment_index) {
  if (segment_index < 0 || segment_index >= Count()) return false;
  const double length = m_t[segment_index + 1] - m_t[segment_index];
  delete m_segment[segment_index];
  m_segment.erase(m_segment.begin() + segment_index);
  m_t.erase(m_t.begin() + segment_index + 1);
  for (size_t k = static_cast<size_t>(segment_index) + 1; k < m_t.size(); ++k) m_t[k] -= length;
  return true;
}

void ON_PolyCurve::Destroy() {
  for (ON_Curve* c : m_segment) delete c;
  m_segment.clear();
  m_t.assign(1, 0.0);
}

ON_Curve* ON_PolyCurve::SegmentCurve(int segment_index) const {
  return (segment_index >= 0 && segment_index < Count()) ? m_segment[segment_index] : nullptr;
}

ON_Interval ON_PolyCurve::SegmentDomain(int segment_index) const {
  if (segment_index < 0 || segment_index >= Count()) return ON_Interval();
  return ON_Interval(m_t[segment_index], m_t[segment_index + 1]);
}

bool ON_PolyCurve::IsValid() const {
  if (m_segment.empty()) return false;
  for (const ON_Curve* c : m_segment) {
    if (!c->IsValid()) return false;
  }
  return Domain().IsIncreasing();
}

ON_Interval ON_PolyCurve::Domain() const { return ON_Interval(m_t.front(), m_t.back()); }

// Maps interior breakpoints linearly onto [t0, t1] and sets the ends directly so rounding cannot
// move them. Mapping {0,2,3} to [0,6] gives {0,4,6}.
bool ON_PolyCurve::SetDomain(double t0, double t1) {
  const ON_Interval d = Domain();
  if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1) || !d.IsIncreasing()) return false;
  const double scale = (t1 - t0) / d.Length();
  for (size_t k = 1; k + 1 < m_t.size(); ++k) m_t[k] = t0 + (m_t[k] - d[0]) * scale;
  m_t.front() = t0;
  m_t.back() = t1;
  return true;
}

// upper_bound over the interior breakpoints picks the segment; t below the start gives segment 0,
// and t past the end gives the last. With m_t {0,2,3}, t = 2 falls in segment 1. t is mapped
// linearly into the segment's own domain. t exactly at a segment's end, which happens only for the
// last segment, uses own[1] directly.
ON_3dPoint ON_PolyCurve::PointAt(double t) const {
  if (m_segment.empty()) return ON_3dPoint::UnsetPoint;
  // The segment whose interval holds t; the end segments extend.
  const size_t n = m_segment.size();
  size_t k =
      static_cast<size_t>(std::upper_bound(m_t.begin() + 1, m_t.end() - 1, t) - m_t.begin()) - 1;
  k = std::min(k, n - 1);
  const ON_Interval own = m_segment[k]->Domain();
  const ON_Interval here(m_t[k], m_t[k + 1]);
  const double u = (t == here[1]) ? own[1] : own.ParameterAt(here.NormalizedParameterAt(t));
  return m_segment[k]->PointAt(u);
}
