// Registration services of the run-time framework: the application flags
// of the DynamicLinker as free functions.
#ifndef ARX_RXREGSVC_H_
#define ARX_RXREGSVC_H_

#include "adesk.h"
#include "rxdict.h"
#include "rxdlinkr.h"

bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxApplicationIsLocked(const ACHAR* modulename);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);
bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd = false);
bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd = false);

#endif  // ARX_RXREGSVC_H_
