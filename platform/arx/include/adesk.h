// Basic integer and boolean types of the host SDK, with the widths the
// 64-bit target uses. ACHAR is the wide character of every SDK string.
#ifndef ARX_ADESK_H_
#define ARX_ADESK_H_

#include <cstddef>

#ifndef ACHAR_DEFINED
#define ACHAR_DEFINED
typedef wchar_t ACHAR;
#endif

// Wide literal of the SDK: ACRX_T("text") is L"text".
#ifndef ACRX_T
#define ACRX_T_WIDEN_(x) L##x
#define ACRX_T(x) ACRX_T_WIDEN_(x)
#endif

// The fixed widths come from the compiler: C++03 has no <cstdint>, and the
// target's compiler has its own sized types.
struct Adesk {
#if defined(_MSC_VER)
  typedef signed char Int8;
  typedef unsigned char UInt8;
  typedef short Int16;
  typedef unsigned short UInt16;
  typedef int Int32;
  typedef unsigned int UInt32;
  typedef __int64 Int64;
  typedef unsigned __int64 UInt64;
#if defined(_WIN64)
  typedef __int64 IntPtr;
  typedef unsigned __int64 UIntPtr;
#else
  typedef int IntPtr;
  typedef unsigned int UIntPtr;
#endif
#else
  typedef __INT8_TYPE__ Int8;
  typedef __UINT8_TYPE__ UInt8;
  typedef __INT16_TYPE__ Int16;
  typedef __UINT16_TYPE__ UInt16;
  typedef __INT32_TYPE__ Int32;
  typedef __UINT32_TYPE__ UInt32;
  typedef __INT64_TYPE__ Int64;
  typedef __UINT64_TYPE__ UInt64;
  typedef __INTPTR_TYPE__ IntPtr;
  typedef __UINTPTR_TYPE__ UIntPtr;
#endif
  typedef IntPtr LongPtr;
  typedef UIntPtr ULongPtr;
  typedef IntPtr GsMarker;
  typedef bool Boolean;
  typedef bool Bool;
  typedef unsigned char uchar;
  typedef unsigned short ushort;
  typedef unsigned int uint;
  enum { kFalse = 0, kTrue = 1 };
};

#endif  // ARX_ADESK_H_
