// The one place where the toolkit includes the host SDK (ObjectARX release
// 17): the drawing database and its entities, colours, geometry, and the
// editor's ADS routines. On the target these are the SDK's own headers; here
// the stand-in of the same names takes their place.
#ifndef TESSIMO_TOOLKIT_SDK_ARX_H_
#define TESSIMO_TOOLKIT_SDK_ARX_H_

// Windows and MFC come first: the SDK declares what takes Windows types
// (the main window in acedads.h) only after them.
#include "toolkit/sdk_mfc.h"

#include <adesk.h>
#include <acadstrc.h>
#include <acdb.h>
#include <AcHeapOpers.h>
#include <dbid.h>
#include <dbidar.h>
#include <dbcolor.h>
#include <dbmain.h>
#include <dbsymtb.h>
#include <dbents.h>
#include <dbelipse.h>
#include <dbpl.h>
#include <dbray.h>
#include <dbxline.h>
#include <dbspline.h>
#include <dbregion.h>
#include <dbsol3d.h>
#include <dbbody.h>
#include <dbhatch.h>
#include <dbmline.h>
#include <gemat3d.h>
#include <gedblar.h>
#include <gept3dar.h>
#include <dbapserv.h>
#include <dbsubeid.h>
#include <gepnt3d.h>
#include <adscodes.h>
#include <adsdef.h>
#include <acutads.h>
#include <acutmem.h>
#include <acedads.h>
#include <acdbads.h>

#endif  // TESSIMO_TOOLKIT_SDK_ARX_H_
