// Conversions between wide text and the UTF-8 that Linux file names, the
// terminal and narrow strings use. A byte that is no UTF-8 becomes
// U+DC80..U+DCFF (its value plus 0xDC00) and turns back into the same byte,
// so any file name survives the round trip and no input is lost.
#ifndef TESSIMO_STANDIN_UTF8_H_
#define TESSIMO_STANDIN_UTF8_H_

#include <string>

namespace standin {

std::string ToUtf8(const std::wstring& text);
std::string ToUtf8(const wchar_t* text, size_t length);
std::wstring FromUtf8(const std::string& text);
std::wstring FromUtf8(const char* text, size_t length);

}  // namespace standin

#endif  // TESSIMO_STANDIN_UTF8_H_
