// Stand-in-only hooks of the drawing database (not in the host SDK).
#ifndef ARX_STANDIN_ACDB_H_
#define ARX_STANDIN_ACDB_H_

#include "../dbmain.h"

namespace standin {

// Whether highlight() marked the entity (and unhighlight() did not clear it).
bool IsHighlighted(const AcDbEntity* entity);

// The registered run-time class of this name (the first registered of that
// name), or nullptr.
AcRxClass* FindRxClass(const ACHAR* name);

// A number that rises with every change of the drawing (objects added or
// opened for write, the current layer set): a host compares it with the
// number at the last save to know whether there are unsaved changes.
unsigned long long ChangeCount(const AcDbDatabase* db);

// Number of AcHeapOperators allocations not yet freed, for leak checks.
long long LiveHeapBlocks();

}  // namespace standin

#endif  // ARX_STANDIN_ACDB_H_
