// AcGeDoubleArray: an AcArray of doubles.
#ifndef ARX_GEDBLAR_H_
#define ARX_GEDBLAR_H_

#include "acarray.h"

typedef AcArray<double> AcGeDoubleArray;

#endif  // ARX_GEDBLAR_H_
