// AcGeContext: the global state of the geometry library, among it the
// global tolerance gTol that point and vector comparisons default to.
#ifndef ARX_GEGBL_H_
#define ARX_GEGBL_H_

#include "getol.h"

struct AcGeContext {
  static AcGeTol gTol;
};

struct AcGe {
  enum ErrorCondition { kOk = 0, kNonCoplanarGeometry, kDegenerateGeometry, kSingularPoint };
};

#endif  // ARX_GEGBL_H_
