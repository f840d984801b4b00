// Binding of system variables to the drawing (internal to the editor).
#ifndef ARX_ACAD_SYSVARS_INTERNAL_H_
#define ARX_ACAD_SYSVARS_INTERNAL_H_

#include <functional>
#include <string>

#include "adesk.h"

namespace acad_internal {

// A variable's value; the member that its type uses is the one that counts.
struct SysVarValue {
  double real = 0.0;
  Adesk::Int32 integer = 0;
  std::wstring text;
  double point[3] = {0.0, 0.0, 0.0};
};

// Computes a bound variable's value; false falls back to its default.
using SysVarGetter = std::function<bool(SysVarValue&)>;
// Applies a checked value to the drawing; returns RTNORM or an error code.
using SysVarSetter = std::function<int(const SysVarValue&)>;

// Accessors of the variables bound to the drawing, defined where the
// drawing state lives.
SysVarGetter ClayerGetter();     // current layer of the working database
SysVarSetter ClayerSetter();     // an existing layer's name, case-insensitive
SysVarGetter DwgNameGetter();    // file name of the current document
SysVarGetter DwgPrefixGetter();  // its folder, with a trailing separator
SysVarGetter ExtminGetter();     // the working database's stored extents
SysVarGetter ExtmaxGetter();
SysVarGetter PdmodeGetter();  // the working database's point style
SysVarSetter PdmodeSetter();
SysVarGetter PdsizeGetter();
SysVarSetter PdsizeSetter();

}  // namespace acad_internal

#endif  // ARX_ACAD_SYSVARS_INTERNAL_H_
