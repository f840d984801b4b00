// AcGePoint3dArray: an AcArray of 3D points.
#ifndef ARX_GEPT3DAR_H_
#define ARX_GEPT3DAR_H_

#include "acarray.h"
#include "gepnt3d.h"

typedef AcArray<AcGePoint3d> AcGePoint3dArray;

#endif  // ARX_GEPT3DAR_H_
