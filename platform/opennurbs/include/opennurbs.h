// openNURBS stand-in: the subset of the openNURBS toolkit that Tessimo's
// code and the maker's libraries use. Include this one header, as with the
// real library; the pieces live in the opennurbs_*.h headers it pulls in.
//
// Not thread-safe beyond what plain values are: one object must not be
// changed (or have its mesh topology built) on two threads at once.
#ifndef OPENNURBS_INC_
#define OPENNURBS_INC_

#include "opennurbs_defines.h"
#include "opennurbs_array.h"
#include "opennurbs_point.h"
#include "opennurbs_mesh.h"

#endif  // OPENNURBS_INC_
