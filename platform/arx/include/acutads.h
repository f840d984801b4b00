// Utility routines of the host's ADS interface: printing on the command
// line, result buffers and strings owned by the host's allocator.
//
// Ownership: a result buffer comes from acutNewRb or acutBuildList and is
// given back with acutRelRb, which frees the whole chain and every string
// (and binary chunk) that a buffer of a string type carries. Such strings
// must come from acutNewString (acutmem.h), never from new, new[] or
// malloc. Not thread-safe: the host has one command thread.
#ifndef ARX_ACUTADS_H_
#define ARX_ACUTADS_H_

#include "acadstrc.h"
#include "adesk.h"
#include "adscodes.h"
#include "adsdef.h"

// Prints on the command line. The format follows the target's wide rules
// (%s takes a wide string, %S a narrow one). Returns RTNORM, or RTERROR for
// a null format.
int acutPrintf(const ACHAR* format, ...);

// A new result buffer of the given type: no successor, value zeroed (a null
// string for the string types). Never null.
struct resbuf* acutNewRb(int type);

// Frees rb, every buffer after it and the strings they carry. Null is
// allowed. Returns RTNORM.
int acutRelRb(struct resbuf* rb);

// Builds a chain from (type, value) pairs ended by 0 or RTNONE: RTSTR and
// the string group codes take a const ACHAR* (copied), RTSHORT and the
// 16-bit codes an int, RTLONG an int, RTREAL/RTANG/RTORINT and the real codes
// a double, RTPOINT/RT3DPOINT and the point codes an ads_point, RTENAME an
// ads_name; RTLB, RTLE, RTDOTE, RTNIL, RTT, RTVOID take none. Returns null
// (and builds nothing) for an unknown type.
struct resbuf* acutBuildList(int rtype, ...);

#endif  // ARX_ACUTADS_H_
