// UTF-8 <-> wide conversions (see standin/utf8.h).
#include <standin/utf8.h>

namespace standin {

// Each wchar_t is encoded as one code point, so UTF-16 surrogate pairs are not joined. The
// DC80..DCFF escapes made by FromUtf8 turn back into their bytes, so FromUtf8 followed by ToUtf8
// returns the input bytes unchanged.
std::string ToUtf8(const wchar_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    unsigned long c = static_cast<unsigned long>(text[i]);
    if (c >= 0xDC80 && c <= 0xDCFF) {  // a byte that was no UTF-8: back as it was
      // For example, 0xDCE9 gives back the byte 0xE9.
      out += static_cast<char>(c - 0xDC00);
      continue;
    }
    // Lone surrogates and values above 0x10FFFF become U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;  // not a character
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // For example, U+00E9 gives 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ToUtf8(const std::wstring& text) { return ToUtf8(text.data(), text.size()); }

std::wstring FromUtf8(const char* text, size_t length) {
  std::wstring out;
  out.reserve(length);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    unsigned char b = s[i];
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF cannot begin a valid sequence, so extra stays 0 and
    // they are escaped.
    int extra = b >= 0xF0 && b <= 0xF4  ? 3
                : b >= 0xE0 && b < 0xF0 ? 2
                : b >= 0xC2 && b < 0xE0 ? 1
                                        : 0;
    // A sequence needs bytes i through i + extra, so i + extra must be less than length.
    if (extra == 0 || i + static_cast<size_t>(extra) >= length) {
      // ASCII, or a byte that cannot start a sequence or starts one cut short.
      out += static_cast<wchar_t>(b < 0x80 ? b : 0xDC00 + b);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 bits for sequences of 2, 3 or 4 bytes.
    unsigned long c = b & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cb = s[i + k];
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    // Reject overlong forms, surrogates and values past Unicode.
    if (ok && ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
               (c >= 0xD800 && c <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      // Only the lead byte is escaped, and decoding resumes at the next byte, so a valid character
      // right after a bad lead byte is still decoded.
      out += static_cast<wchar_t>(0xDC00 + b);
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::wstring FromUtf8(const std::string& text) { return FromUtf8(text.data(), text.size()); }

}  // namespace standin
