// ON_PolyCurve: a chain of curves, one after another, that owns them.
//
// Segment k covers the parameters [m_t[k], m_t[k+1]] of the poly-curve;
// m_t starts at 0 and grows by each appended segment's domain length. A
// parameter maps linearly onto the segment's own domain. The segments are
// not required to meet; IsValid reports only whether every segment is
// valid.
#ifndef OPENNURBS_POLYCURVE_INC_
#define OPENNURBS_POLYCURVE_INC_

#include <vector>

#include "opennurbs_curve.h"

class ON_CLASS ON_PolyCurve : public ON_Curve {
 public:
  ON_PolyCurve() : m_t(1, 0.0) {}
  explicit ON_PolyCurve(int capacity);
  // Copies duplicate every segment; moves hand them over.
  ON_PolyCurve(const ON_PolyCurve& src);
  ON_PolyCurve& operator=(const ON_PolyCurve& src);
#if __cplusplus >= 201103L
  ON_PolyCurve(ON_PolyCurve&& src) noexcept;
  ON_PolyCurve& operator=(ON_PolyCurve&& src) noexcept;
#endif
  // Deletes the segments.
  ~ON_PolyCurve();

  // Appends a segment allocated with new; the poly-curve owns it from then
  // on. False (and the caller still owns it) for a null segment, one whose
  // domain is not increasing, or the poly-curve itself.
  bool Append(ON_Curve* curve);
  // Appends a copy of the segment (DuplicateCurve).
  bool AppendCopy(const ON_Curve& curve) { return AppendAndTake(curve.DuplicateCurve()); }
  // Deletes segment i; false for an index outside the list.
  bool Remove(int segment_index);
  // Deletes every segment.
  void Destroy();

  int Count() const { return static_cast<int>(m_segment.size()); }
  // Segment i, or null outside 0..Count()-1. The poly-curve keeps owning it.
  ON_Curve* SegmentCurve(int segment_index) const;
  ON_Curve* operator[](int segment_index) const { return SegmentCurve(segment_index); }
  ON_Curve* FirstSegmentCurve() const { return SegmentCurve(0); }
  ON_Curve* LastSegmentCurve() const { return SegmentCurve(Count() - 1); }
  // The poly-curve's parameters where segment i starts and ends.
  ON_Interval SegmentDomain(int segment_index) const;

  // At least one segment and every segment valid.
  bool IsValid() const;
  // [m_t[0], m_t[Count()]]; [0, 0] without segments.
  ON_Interval Domain() const;
  bool SetDomain(double t0, double t1);
  ON_3dPoint PointAt(double t) const;
  ON_Curve* DuplicateCurve() const { return new ON_PolyCurve(*this); }

 private:
  bool AppendAndTake(ON_Curve* curve);
  std::vector<ON_Curve*> m_segment;
  std::vector<double> m_t;  // segment boundaries, Count() + 1 of them
};

#endif  // OPENNURBS_POLYCURVE_INC_
