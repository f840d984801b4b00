// The maker's geometry library (stand-in for QLXGeo80Ux64.dll): static
// operations on openNURBS values. Include this one header; the classes live
// in QLXMesh.h, QLXNurbsSurface.h and QLXCurve.h.
#ifndef QLXGEO_H_
#define QLXGEO_H_

#include "QLXCurve.h"
#include "QLXMesh.h"
#include "QLXNurbsSurface.h"

#endif  // QLXGEO_H_
