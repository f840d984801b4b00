// Wide-character formatting with the Windows rules, shared by
// CString::Format, swprintf_s and the host's acutPrintf.
//
//   %s  wide string (const wchar_t*)      %S  narrow string (const char*, UTF-8)
//   %c  wide character                    %C  narrow character
//   %hs %hc narrow, %ls %lc %ws %wc wide, whatever the letter's case
//   %d %i %u %o %x %X  int; h short, hh char, l long (32 bits, as on Windows),
//                      ll / I64 64 bits, I32 32 bits, I pointer-sized
//   %f %F %e %E %g %G %a %A  double (L: long double)
//   %p  pointer as 16 upper-case hex digits (as 64-bit Windows prints it)
//   %%  a percent sign
// Flags - + space # 0, width and precision (also '*'). A null string prints
// "(null)". %n writes nothing (it is disabled on Windows too); an unknown
// conversion is copied as written. Widths and precisions above 1,000,000 are
// clamped there. The output has no length limit.
#ifndef TESSIMO_STANDIN_FORMAT_H_
#define TESSIMO_STANDIN_FORMAT_H_

#include <cstdarg>
#include <string>

namespace standin {

// Formats the arguments in args (which is consumed, as by vprintf).
// A null format gives an empty text.
std::wstring FormatV(const wchar_t* format, va_list args);

// The same with the arguments given directly.
std::wstring Format(const wchar_t* format, ...);

}  // namespace standin

#endif  // TESSIMO_STANDIN_FORMAT_H_
