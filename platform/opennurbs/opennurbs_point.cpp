// Out-of-line parts of the openNURBS point and vector classes.
#include "opennurbs_point.h"

#include <cmath>

const ON_2dPoint ON_2dPoint::Origin(0.0, 0.0);
const ON_3dPoint ON_3dPoint::Origin(0.0, 0.0, 0.0);
const ON_3dPoint ON_3dPoint::UnsetPoint(ON_UNSET_VALUE, ON_UNSET_VALUE, ON_UNSET_VALUE);
const ON_3dVector ON_3dVector::ZeroVector(0.0, 0.0, 0.0);
const ON_3dVector ON_3dVector::XAxis(1.0, 0.0, 0.0);
const ON_3dVector ON_3dVector::YAxis(0.0, 1.0, 0.0);
const ON_3dVector ON_3dVector::ZAxis(0.0, 0.0, 1.0);

double ON_2dPoint::DistanceTo(const ON_2dPoint& p) const { return std::hypot(x - p.x, y - p.y); }

double ON_3dPoint::DistanceTo(const ON_3dPoint& p) const { return (*this - p).Length(); }

double ON_3fPoint::DistanceTo(const ON_3fPoint& p) const {
  return ON_3dPoint(*this).DistanceTo(ON_3dPoint(p));
}

// A plain square root while the squares neither overflow nor underflow;
// hypot, which guards against both but is slower, outside that range.
double ON_3dVector::Length() const {
  const double s = x * x + y * y + z * z;
  if (s > 1e-280 && s < 1e280) return std::sqrt(s);
  return std::hypot(std::hypot(x, y), z);
}

bool ON_3dVector::Unitize() {
  const double len = Length();
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  x /= len;
  y /= len;
  z /= len;
  return true;
}

ON_3dVector ON_3dVector::UnitVector() const {
  ON_3dVector v(*this);
  return v.Unitize() ? v : ZeroVector;
}

bool ON_3dVector::PerpendicularTo(const ON_3dVector& v) {
  // i: the larger kept component, j: the other kept one, k: the dropped one.
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  int i, j, k;
  if (ay > ax) {
    if (az > ay) {
      i = 2, j = 1, k = 0;
    } else if (az >= ax) {
      i = 1, j = 2, k = 0;
    } else {
      i = 1, j = 0, k = 2;
    }
  } else if (az > ax) {
    i = 2, j = 0, k = 1;
  } else if (az > ay) {
    i = 0, j = 2, k = 1;
  } else {
    i = 0, j = 1, k = 2;
  }
  (*this)[i] = -v[j];
  (*this)[j] = v[i];
  (*this)[k] = 0.0;
  return v[i] != 0.0;
}

double ON_3fVector::Length() const { return ON_3dVector(*this).Length(); }

bool ON_3fVector::Unitize() {
  ON_3dVector v(*this);
  if (!v.Unitize()) return false;
  *this = ON_3fVector(v);
  return true;
}
