// AcDbObjectIdArray: an AcArray of object ids.
#ifndef ARX_DBIDAR_H_
#define ARX_DBIDAR_H_

#include "acarray.h"
#include "dbid.h"

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;

#endif  // ARX_DBIDAR_H_
