// Module bookkeeping shared between the linker and the command processor.
#ifndef ARX_ACAD_MODULES_INTERNAL_H_
#define ARX_ACAD_MODULES_INTERNAL_H_

#include <windows.h>

namespace acad_internal {

// The instance handle (load base) of the file that holds address, or null.
HINSTANCE InstanceOfAddress(const void* address);

// True while a command whose function lies in that module is running.
bool IsCommandOfInstanceRunning(HINSTANCE instance);

}  // namespace acad_internal

#endif  // ARX_ACAD_MODULES_INTERNAL_H_
