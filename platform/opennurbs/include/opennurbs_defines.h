// Constants and small helpers shared by every openNURBS stand-in header.
#ifndef OPENNURBS_DEFINES_INC_
#define OPENNURBS_DEFINES_INC_

#include <cmath>

// Marks classes and functions exported from the library (a no-op here:
// the shared library exports everything with default visibility).
#define ON_CLASS
#define ON_DECL

// Values that mean "not set", as in openNURBS.
#define ON_UNSET_VALUE -1.23432101234321e+308
#define ON_UNSET_FLOAT -1.234321e+38f

#define ON_PI 3.141592653589793238462643
#define ON_EPSILON 2.2204460492503131e-16
#define ON_SQRT_EPSILON 1.490116080e-8
#define ON_ZERO_TOLERANCE 2.3283064365386962890625e-10

// True when x is a usable coordinate: finite and not the unset value.
// Inline: they sit in every validity test of points, curves and meshes.
inline bool ON_IsValid(double x) { return std::isfinite(x) && x != ON_UNSET_VALUE; }
inline bool ON_IsValidFloat(float x) { return std::isfinite(x) && x != ON_UNSET_FLOAT; }

#endif  // OPENNURBS_DEFINES_INC_
