// The host's string allocator. Strings that the host hands out (a
// symbol-table record's getName, an entity's layer() and linetype(), result
// buffers' strings) belong to its runtime and are freed only here; freeing
// one any other way frees the host's block with another runtime.
#ifndef ARX_ACUTMEM_H_
#define ARX_ACUTMEM_H_

#include "acadstrc.h"
#include "adesk.h"

// Copies input (null gives null) into a string that acutDelString or
// acutRelRb frees.
Acad::ErrorStatus acutNewString(const ACHAR* input, ACHAR*& output);
// Frees a string of the host's allocator (null is allowed) and nulls the
// pointer.
void acutDelString(ACHAR*& string);

#endif  // ARX_ACUTMEM_H_
