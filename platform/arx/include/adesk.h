// Basic integer and boolean types of the host SDK, with the widths the
// 64-bit target uses. ACHAR is the wide character of every SDK string.
#ifndef ARX_ADESK_H_
#define ARX_ADESK_H_

#include <cstddef>
#include <cstdint>

#ifndef ACHAR_DEFINED
#define ACHAR_DEFINED
typedef wchar_t ACHAR;
#endif

// Wide literal of the SDK: ACRX_T("text") is L"text".
#ifndef ACRX_T
#define ACRX_T_WIDEN_(x) L##x
#define ACRX_T(x) ACRX_T_WIDEN_(x)
#endif

struct Adesk {
  typedef std::int8_t Int8;
  typedef std::uint8_t UInt8;
  typedef std::int16_t Int16;
  typedef std::uint16_t UInt16;
  typedef std::int32_t Int32;
  typedef std::uint32_t UInt32;
  typedef std::int64_t Int64;
  typedef std::uint64_t UInt64;
  typedef std::intptr_t IntPtr;
  typedef std::uintptr_t UIntPtr;
  typedef std::intptr_t LongPtr;
  typedef std::uintptr_t ULongPtr;
  typedef IntPtr GsMarker;
  typedef bool Boolean;
  typedef bool Bool;
  typedef unsigned char uchar;
  typedef unsigned short ushort;
  typedef unsigned int uint;
  static constexpr Boolean kFalse = false;
  static constexpr Boolean kTrue = true;
};

#endif  // ARX_ADESK_H_
