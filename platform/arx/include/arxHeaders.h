// Every header of the host SDK stand-in: the drawing database, geometry and
// colours (acdb_all.h) and the editor and application framework.
#ifndef ARX_ARXHEADERS_H_
#define ARX_ARXHEADERS_H_

#include <windows.h>

#include "acdb_all.h"

#include "AcApDMgr.h"
#include "aced.h"
#include "acedads.h"
#include "acdocman.h"
#include "arxEntryPoint.h"
#include "acui.h"
#include "acutads.h"
#include "rxdefs.h"
#include "rxdict.h"
#include "rxdlinkr.h"
#include "rxmfcapi.h"
#include "rxregsvc.h"

#endif  // ARX_ARXHEADERS_H_
