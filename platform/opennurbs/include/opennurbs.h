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
#include "opennurbs_interval.h"
#include "opennurbs_xform.h"
#include "opennurbs_color.h"
#include "opennurbs_plane.h"
#include "opennurbs_line.h"
#include "opennurbs_circle.h"
#include "opennurbs_polyline.h"
#include "opennurbs_object.h"
#include "opennurbs_curve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_ellipse.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_mesh.h"
#include "opennurbs_uuid.h"
#include "opennurbs_instance.h"
#include "opennurbs_text.h"

#endif  // OPENNURBS_INC_
