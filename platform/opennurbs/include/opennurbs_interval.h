// ON_Interval: a parameter or angle interval [m_t[0], m_t[1]] of openNURBS.
// The two ends are kept as given; an interval is increasing when its start
// is below its end.
#ifndef OPENNURBS_INTERVAL_INC_
#define OPENNURBS_INTERVAL_INC_

#include "opennurbs_defines.h"

class ON_CLASS ON_Interval {
 public:
  double m_t[2];

  ON_Interval() {
    m_t[0] = 0.0;
    m_t[1] = 0.0;
  }
  ON_Interval(double t0, double t1) {
    m_t[0] = t0;
    m_t[1] = t1;
  }

  double& operator[](int i) { return m_t[i <= 0 ? 0 : 1]; }
  double operator[](int i) const { return m_t[i <= 0 ? 0 : 1]; }
  bool operator==(const ON_Interval& o) const { return m_t[0] == o.m_t[0] && m_t[1] == o.m_t[1]; }
  bool operator!=(const ON_Interval& o) const { return !(*this == o); }

  void Set(double t0, double t1) {
    m_t[0] = t0;
    m_t[1] = t1;
  }
  double Min() const { return m_t[0] <= m_t[1] ? m_t[0] : m_t[1]; }
  double Max() const { return m_t[0] <= m_t[1] ? m_t[1] : m_t[0]; }
  double Length() const { return m_t[1] - m_t[0]; }  // signed
  double Mid() const { return 0.5 * (m_t[0] + m_t[1]); }
  bool IsIncreasing() const { return m_t[0] < m_t[1] && IsValid(); }
  bool IsValid() const { return ON_IsValid(m_t[0]) && ON_IsValid(m_t[1]); }
  // The value at normalised parameter s: start at s = 0, end at s = 1.
  double ParameterAt(double s) const { return (1.0 - s) * m_t[0] + s * m_t[1]; }
  // The normalised parameter of t; for an interval of length 0, t itself.
  double NormalizedParameterAt(double t) const {
    const double len = Length();
    return len != 0.0 ? (t - m_t[0]) / len : t;
  }
};

#endif  // OPENNURBS_INTERVAL_INC_
