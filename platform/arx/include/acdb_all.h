// Every header of the drawing database, geometry and colour stand-in.
#ifndef ARX_ACDB_ALL_H_
#define ARX_ACDB_ALL_H_

#include "AcHeapOperators.h"
#include "acadstrc.h"
#include "acarray.h"
#include "acdb.h"
#include "acdbads.h"
#include "adesk.h"
#include "adscodes.h"
#include "adsdef.h"
#include "dbapserv.h"
#include "dbcolor.h"
#include "dbcurve.h"
#include "dbents.h"
#include "dbhandle.h"
#include "dbid.h"
#include "dbidar.h"
#include "dbmain.h"
#include "dbspline.h"
#include "dbsubeid.h"
#include "dbsymtb.h"
#include "gedblar.h"
#include "gegbl.h"
#include "gemat3d.h"
#include "gepnt3d.h"
#include "gept3dar.h"
#include "getol.h"
#include "gevec3d.h"
#include "rxboiler.h"
#include "rxobject.h"

#endif  // ARX_ACDB_ALL_H_
