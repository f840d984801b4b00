// The one place where the toolkit includes the maker's geometry library
// (QLXGeo: faces added to meshes, surface patches, shape tests of curves).
#ifndef TESSIMO_TOOLKIT_SDK_QLXGEO_H_
#define TESSIMO_TOOLKIT_SDK_QLXGEO_H_

#include <QLXGeo.h>

#endif  // TESSIMO_TOOLKIT_SDK_QLXGEO_H_
