// Shared internals of the editor stand-in (not installed, not SDK).
#ifndef ARX_ACAD_ACAD_INTERNAL_H_
#define ARX_ACAD_ACAD_INTERNAL_H_

#include <string>

#include "adesk.h"
#include "adsdef.h"

namespace acad_internal {

// What a result buffer of a given type carries in resval.
enum class ValueKind { kNone, kShort, kLong, kInt64, kReal, kPoint, kString, kName, kBinary };

// The value kind of an RT* code or a DXF group code; kNone for the types
// that carry nothing (RTLB, RTNIL, ...) and for unknown codes (known = false).
ValueKind KindOf(int type, bool* known = nullptr);

// A copy of text that acutRelRb / acutDelString frees (host strings).
ACHAR* NewString(const std::wstring& text);
ACHAR* NewString(const ACHAR* text);

// Upper-case copy for case-insensitive names.
std::wstring Upper(const std::wstring& text);
// Upper-case copy without one leading underscore.
std::wstring NormalizedName(const std::wstring& name);

}  // namespace acad_internal

#endif  // ARX_ACAD_ACAD_INTERNAL_H_
