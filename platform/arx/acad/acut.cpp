// acutPrintf, result buffers and host-owned strings.
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <string>

#include "acad_internal.h"
#include "acutads.h"
#include "acutmem.h"
#include "standin/acdb.h"
#include "standin/console.h"
#include "standin/format.h"

namespace acad_internal {

// RT codes are matched first, then DXF group-code ranges; known is set true up front and cleared
// only by the fall-through at the end. Example: 10 is a point, 1071 a long, and 80 falls in no
// range, giving kNone with known false.
ValueKind KindOf(int type, bool* known) {
  if (known != nullptr) *known = true;
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return ValueKind::kReal;
    case RTPOINT:
    case RT3DPOINT:
      return ValueKind::kPoint;
    case RTSHORT:
      return ValueKind::kShort;
    case RTLONG:
      return ValueKind::kLong;
    case RTSTR:
    case RTDXF0:
      return ValueKind::kString;
    case RTENAME:
    case RTPICKS:
      return ValueKind::kName;
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
      return ValueKind::kNone;
    default:
      break;
  }
  // DXF group codes, as the drawing database hands them out.
  const int g = type;
  // Codes between the listed ranges, such as 80..89 or 103 and 104, reach the end as unknown.
  if (g >= 0 && g <= 9) return ValueKind::kString;
  if (g >= 10 && g <= 39) return ValueKind::kPoint;
  if (g >= 40 && g <= 59) return ValueKind::kReal;
  if (g >= 60 && g <= 79) return ValueKind::kShort;
  if (g >= 90 && g <= 99) return ValueKind::kLong;
  if ((g >= 100 && g <= 102) || g == 105) return ValueKind::kString;
  if (g >= 110 && g <= 119) return ValueKind::kPoint;
  if (g >= 140 && g <= 149) return ValueKind::kReal;
  if (g >= 160 && g <= 169) return ValueKind::kInt64;
  if (g >= 170 && g <= 179) return ValueKind::kShort;
  if (g >= 210 && g <= 239) return ValueKind::kPoint;
  if (g >= 270 && g <= 299) return ValueKind::kShort;
  if (g >= 300 && g <= 309) return ValueKind::kString;
  if (g >= 310 && g <= 319) return ValueKind::kBinary;
  if (g >= 320 && g <= 329) return ValueKind::kString;
  if (g >= 330 && g <= 369) return ValueKind::kName;
  if (g >= 370 && g <= 389) return ValueKind::kShort;
  if (g >= 390 && g <= 399) return ValueKind::kString;
  if (g >= 400 && g <= 409) return ValueKind::kShort;
  if (g >= 410 && g <= 419) return ValueKind::kString;
  if (g >= 420 && g <= 429) return ValueKind::kLong;
  if (g >= 430 && g <= 439) return ValueKind::kString;
  if (g >= 440 && g <= 459) return ValueKind::kLong;
  if (g >= 460 && g <= 469) return ValueKind::kReal;
  if (g >= 470 && g <= 481) return ValueKind::kString;
  if (g == 999) return ValueKind::kString;
  // 1004 must be tested before the 1000..1009 range, or it would be taken as a string.
  if (g == 1004) return ValueKind::kBinary;
  if (g >= 1000 && g <= 1009) return ValueKind::kString;
  if (g >= 1010 && g <= 1039) return ValueKind::kPoint;
  if (g >= 1040 && g <= 1059) return ValueKind::kReal;
  if (g >= 1060 && g <= 1070) return ValueKind::kShort;
  if (g == 1071) return ValueKind::kLong;
  if (known != nullptr) *known = false;
  return ValueKind::kNone;
}

// Strings come from standin::NewHostString, so that acutRelRb and acutDelString can free them with
// standin::FreeHostString.
ACHAR* NewString(const ACHAR* text) { return standin::NewHostString(text); }

ACHAR* NewString(const std::wstring& text) { return NewString(text.c_str()); }

std::wstring Upper(const std::wstring& text) {
  std::wstring out(text);
  // Each wchar_t is upper-cased on its own with towupper, under the current C locale.
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

std::wstring NormalizedName(const std::wstring& name) {
  // Only one leading underscore is removed: "_line" gives "LINE" and "__x" gives "_X".
  if (!name.empty() && name[0] == L'_') return Upper(name.substr(1));
  return Upper(name);
}

}  // namespace acad_internal

using acad_internal::KindOf;
using acad_internal::ValueKind;

// Formats with standin::FormatV and writes to the current console; a null format returns RTERROR,
// and every other call returns RTNORM.
int acutPrintf(const ACHAR* format, ...) {
  if (format == nullptr) return RTERROR;
  va_list args;
  va_start(args, format);
  std::wstring text = standin::FormatV(format, args);
  va_end(args);
  standin::GetConsole().Write(text);
  return RTNORM;
}

struct resbuf* acutNewRb(int type) {
  resbuf* rb = new resbuf;
  // Zero-filled, so rbnext is null and the value empty; the caller frees the node with acutRelRb.
  std::memset(rb, 0, sizeof(resbuf));
  rb->restype = static_cast<short>(type);
  return rb;
}

// Frees the whole chain through rbnext; what a node's value holds is judged from its restype via
// KindOf. A null chain does nothing and returns RTNORM.
int acutRelRb(struct resbuf* rb) {
  while (rb != nullptr) {
    resbuf* next = rb->rbnext;
    switch (KindOf(rb->restype)) {
      case ValueKind::kString:
        standin::FreeHostString(rb->resval.rstring);
        break;
      case ValueKind::kBinary:
        ::operator delete(rb->resval.rbinary.buf);
        break;
      default:
        break;
    }
    delete rb;
    rb = next;
  }
  return RTNORM;
}

// Reads type-value pairs until a type of 0 or RTNONE; the kind of each type decides what va_arg
// reads. Example: (RTSTR, L"a", RTSHORT, 5, 0) builds two nodes. Types of kind kNone, such as
// RTLB, take no value argument; an unknown or binary type frees what was built and returns null.
struct resbuf* acutBuildList(int rtype, ...) {
  va_list args;
  va_start(args, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  int type = rtype;
  bool ok = true;
  while (type != 0 && type != RTNONE) {
    bool known = false;
    const ValueKind kind = KindOf(type, &known);
    if (!known || kind == ValueKind::kBinary) {
      ok = false;
      break;
    }
    resbuf* rb = acutNewRb(type);
    switch (kind) {
      case ValueKind::kReal:
        rb->resval.rreal = va_arg(args, double);
        break;
      case ValueKind::kPoint: {
        const double* p = va_arg(args, const double*);
        // A null point or name pointer leaves the zeros from acutNewRb; RTPOINT copies only X and
        // Y and sets Z to 0.
        if (p != nullptr) {
          rb->resval.rpoint[0] = p[0];
          rb->resval.rpoint[1] = p[1];
          rb->resval.rpoint[2] = (type == RTPOINT) ? 0.0 : p[2];
        }
        break;
      }
      case ValueKind::kShort:
        // Shorts and longs are read as int because of default argument promotion, and then
        // narrowed.
        rb->resval.rint = static_cast<short>(va_arg(args, int));
        break;
      case ValueKind::kLong:
        rb->resval.rlong = static_cast<Adesk::Int32>(va_arg(args, int));
        break;
      case ValueKind::kInt64:
        rb->resval.mnInt64 = static_cast<Adesk::Int64>(va_arg(args, long long));
        break;
      case ValueKind::kString:
        rb->resval.rstring = acad_internal::NewString(va_arg(args, const ACHAR*));
        break;
      case ValueKind::kName: {
        const Adesk::LongPtr* name = va_arg(args, const Adesk::LongPtr*);
        if (name != nullptr) {
          rb->resval.rlname[0] = name[0];
          rb->resval.rlname[1] = name[1];
        }
        break;
      }
      default:
        break;
    }
    if (tail == nullptr) {
      head = rb;
    } else {
      tail->rbnext = rb;
    }
    tail = rb;
    type = va_arg(args, int);
  }
  va_end(args);
  if (!ok) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}

// The copy is made with NewString, and the result is always eOk.
Acad::ErrorStatus acutNewString(const ACHAR* input, ACHAR*& output) {
  output = acad_internal::NewString(input);
  return Acad::eOk;
}

void acutDelString(ACHAR*& string) {
  // The caller's pointer is set to null after the string is freed.
  standin::FreeHostString(string);
  string = nullptr;
}
