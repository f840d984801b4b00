// The one place where the toolkit includes openNURBS (ON_Mesh, its
// topology, the arrays).
#ifndef TESSIMO_TOOLKIT_SDK_OPENNURBS_H_
#define TESSIMO_TOOLKIT_SDK_OPENNURBS_H_

#include <opennurbs.h>

#endif  // TESSIMO_TOOLKIT_SDK_OPENNURBS_H_
