// Text conversions of DXF files: the Windows code pages with \U+ escapes
// (tables, or iconv for the Asian code pages without one), UTF-8, and the
// case-blind name comparison of the drawing's tables.
#include "dxf_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "code_page_tables.h"

namespace dxf {

namespace {

// Windows-1252 characters 0x80..0x9F; the rest of the upper half is Latin-1.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of a character of its 0x80..0x9F range, or -1.
int Cp1252Byte(char32_t c) {
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c && c > 0x9F) return 0x80 + i;
    }
    return -1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 if invalid.
size_t Utf8Char(std::string_view s, size_t i, char32_t* out) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t cp;
    if (c < 0x80) {
        *out = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *out = cp;
    return n;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        size_t n = Utf8Char(s, i, &cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void AppendUtf8(std::string* out, char32_t cp) {
    if (cp < 0x80) {
        *out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out += static_cast<char>(0xC0 | (cp >> 6));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out += static_cast<char>(0xE0 | (cp >> 12));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (cp >> 18));
        *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendEscape(std::string* out, unsigned unit) {
    static const char kHex[] = "0123456789ABCDEF";
    *out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) *out += kHex[(unit >> shift) & 0xF];
}

// Reads "\U+XXXX" at s[i]; returns the UTF-16 unit or -1.
long EscapeAt(std::string_view s, size_t i) {
    if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
        return -1;
    long v = 0;
    for (size_t k = 3; k < 7; ++k) {
        int d = HexDigit(s[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

}  // namespace

namespace {

// The Windows code pages past kCp874, in enum order, and the iconv names of
// those that have no table here (nullptr for those that have one).
const int kCodePages[] = {874,  932,  936,  949,  950,  1250, 1251,
                          1253, 1254, 1255, 1256, 1257, 1258, 1361};
const char* const kIconvNames[] = {nullptr, nullptr, "GBK",   "CP949", "CP950", nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "JOHAB"};
constexpr size_t kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];

// The index of an encoding past kCp874 in kCodePages, or kCodePageCount.
size_t CodePageIndex(TextEncoding encoding) {
    const size_t i = static_cast<size_t>(encoding) - static_cast<size_t>(TextEncoding::kCp874);
    return encoding < TextEncoding::kCp874 || i >= kCodePageCount ? kCodePageCount : i;
}

// The table of an encoding, or null (Windows-1252, UTF-8, iconv's pages).
const CodePageTable* TableOf(TextEncoding encoding) {
    const size_t i = CodePageIndex(encoding);
    return i < kCodePageCount ? FindCodePageTable(kCodePages[i]) : nullptr;
}

// Decodes one character of a table's code page at bytes[i] (a byte of
// 0x80 or more); its length, 0 if the bytes there are no character.
size_t TableChar(const CodePageTable& t, std::string_view bytes, size_t i, char32_t* out) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (t.leads != nullptr) {
        const LeadByte& lead = t.leads[b - 0x80];
        if (lead.chars != nullptr || lead.first != 0) {
            if (i + 1 >= bytes.size()) return 0;
            const unsigned trail = static_cast<unsigned char>(bytes[i + 1]);
            if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
            const char16_t c =
                lead.chars != nullptr
                    ? lead.chars[trail - 0x40]
                    : static_cast<char16_t>(lead.first + trail - 0x40 - (trail > 0x7F));
            if (c == kNoChar) return 0;
            *out = c;
            return 2;
        }
    }
    const char16_t c = t.high[b - 0x80];
    if (c == kNoChar) return 0;
    *out = c;
    return 1;
}

// The bytes of each character of a table's code page (a byte, or lead
// byte * 256 + trail byte), made on first use. A character that several
// byte pairs give (the vendor duplicates of code page 932) takes the lowest,
// as Python's codec does; Windows reads each of them as that character.
const std::unordered_map<char16_t, uint16_t>& BytesOf(const CodePageTable& t) {
    static std::mutex mutex;
    static std::unordered_map<const CodePageTable*, std::unordered_map<char16_t, uint16_t>> maps;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, made] = maps.try_emplace(&t);
    if (!made) return it->second;
    std::unordered_map<char16_t, uint16_t>& m = it->second;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        char32_t c;
        const char byte = static_cast<char>(b);
        if (TableChar(t, std::string_view(&byte, 1), 0, &c) == 1)
            m.emplace(static_cast<char16_t>(c), b);
    }
    for (unsigned lead = 0x80; t.leads != nullptr && lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char32_t c;
            if (TableChar(t, std::string_view(pair, 2), 0, &c) == 2)
                m.emplace(static_cast<char16_t>(c), static_cast<uint16_t>(lead << 8 | trail));
        }
    }
    return m;
}

// Converters opened on first use, one per encoding, direction and thread.
class Converters {
public:
    ~Converters() {
        for (size_t i = 0; i < kCodePageCount; ++i) {
            for (int d = 0; d < 2; ++d) {
                if (tried_[d][i] && cd_[d][i] != kNone) iconv_close(cd_[d][i]);
            }
        }
    }
    // The converter to UTF-32 (little-endian), or from it with to_bytes;
    // kNone for an encoding without one.
    iconv_t Get(TextEncoding encoding, bool to_bytes = false) {
        const size_t i = CodePageIndex(encoding);
        if (i >= kCodePageCount || kIconvNames[i] == nullptr) return kNone;
        const int d = to_bytes ? 1 : 0;
        if (!tried_[d][i]) {
            tried_[d][i] = true;
            cd_[d][i] = to_bytes ? iconv_open(kIconvNames[i], "UTF-32LE")
                                 : iconv_open("UTF-32LE", kIconvNames[i]);
        }
        return cd_[d][i];
    }
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

private:
    iconv_t cd_[2][kCodePageCount] = {};
    bool tried_[2][kCodePageCount] = {};
};

Converters& ThreadConverters() {
    thread_local Converters converters;
    return converters;
}

// Decodes one character of a code page at bytes[i] with cd; its length,
// 0 if the bytes there are no character.
size_t CodePageChar(iconv_t cd, std::string_view bytes, size_t i, char32_t* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Double-byte code pages: a character is one or two bytes.
    for (size_t n = 1; n <= 2 && i + n <= bytes.size(); ++n) {
        char* in = const_cast<char*>(bytes.data() + i);
        size_t in_left = n;
        unsigned char utf32[8];
        char* dst = reinterpret_cast<char*>(utf32);
        size_t out_left = sizeof utf32;
        size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
        if (r != static_cast<size_t>(-1) && in_left == 0 && out_left == 4) {
            *out = static_cast<char32_t>(utf32[0] | utf32[1] << 8 | utf32[2] << 16 |
                                         static_cast<char32_t>(utf32[3]) << 24);
            return n;
        }
        if (r == static_cast<size_t>(-1) && errno != EINVAL) return 0;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
}

// The bytes of c in an iconv code page into *out; false when it has none,
// or none that reads back as c.
bool IconvBytes(TextEncoding encoding, char32_t c, std::string* out) {
    Converters& converters = ThreadConverters();
    const iconv_t to = converters.Get(encoding, true);
    const iconv_t from = converters.Get(encoding);
    if (to == Converters::kNone || from == Converters::kNone) return false;
    const unsigned char utf32[4] = {static_cast<unsigned char>(c),
                                    static_cast<unsigned char>(c >> 8),
                                    static_cast<unsigned char>(c >> 16), 0};
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(utf32));
    size_t in_left = sizeof utf32;
    char bytes[8];
    char* dst = bytes;
    size_t out_left = sizeof bytes;
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to, &in, &in_left, &dst, &out_left) == static_cast<size_t>(-1) || in_left != 0)
        return false;
    const std::string_view written(bytes, sizeof bytes - out_left);
    char32_t back = 0;
    if (written.empty() || static_cast<unsigned char>(written[0]) < 0x80 ||
        CodePageChar(from, written, 0, &back) != written.size() || back != c)
        return false;
    out->append(written);
    return true;
}

}  // namespace

TextEncoding EncodingOfCodePage(std::string_view code_page) {
    std::string_view t = code_page;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.remove_suffix(1);
    std::string prefix(t.substr(0, 5));
    for (char& ch : prefix) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    if (prefix == "ANSI_") {
        t.remove_prefix(5);
        for (size_t i = 0; i < kCodePageCount; ++i) {
            if (t == std::to_string(kCodePages[i]))
                return static_cast<TextEncoding>(static_cast<size_t>(TextEncoding::kCp874) + i);
        }
    }
    return TextEncoding::kCp1252;
}

std::string CodePageName(TextEncoding encoding) {
    const size_t i = CodePageIndex(encoding);
    return "ANSI_" + std::to_string(i < kCodePageCount ? kCodePages[i] : 1252);
}

std::string EncodeText(std::wstring_view text, TextEncoding encoding, bool caret) {
    const CodePageTable* table = TableOf(encoding);
    const std::unordered_map<char16_t, uint16_t>* bytes_of =
        table != nullptr ? &BytesOf(*table) : nullptr;
    const bool iconv_page = table == nullptr && CodePageIndex(encoding) < kCodePageCount;
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        char32_t c = static_cast<char32_t>(wc);
        if (c < 0x20 || c == 0x7F) {
            if (caret) {
                out += '^';
                out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
            } else {
                out += ' ';
            }
            continue;
        }
        if (c == '^' && caret) {
            out += "^ ";
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (bytes_of != nullptr) {
            auto it = c <= 0xFFFF ? bytes_of->find(static_cast<char16_t>(c)) : bytes_of->end();
            if (it != bytes_of->end()) {
                if (it->second > 0xFF) out += static_cast<char>(it->second >> 8);
                out += static_cast<char>(it->second & 0xFF);
                continue;
            }
        } else if (iconv_page) {
            if (c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF)) {
                if (IconvBytes(encoding, c, &out)) continue;
            }
        } else if (c >= 0xA0 && c <= 0xFF) {
            out += static_cast<char>(c);
            continue;
        } else if (int b = Cp1252Byte(c); b >= 0) {
            out += static_cast<char>(b);
            continue;
        }
        if (c > 0x10FFFF) {
            out += '?';
        } else if (c >= 0x10000) {
            c -= 0x10000;
            AppendEscape(&out, 0xD800 + (c >> 10));
            AppendEscape(&out, 0xDC00 + (c & 0x3FF));
        } else {
            AppendEscape(&out, c);  // lone surrogates too: kept as they are
        }
    }
    return out;
}

std::wstring DecodeText(std::string_view bytes, TextEncoding encoding, bool caret) {
    const CodePageTable* table = TableOf(encoding);
    std::wstring out;
    out.reserve(bytes.size());
    const bool as_utf8 = encoding == TextEncoding::kUtf8 ||
                         (encoding == TextEncoding::kUnknown && IsValidUtf8(bytes));
    const iconv_t cd = ThreadConverters().Get(encoding);
    for (size_t i = 0; i < bytes.size();) {
        long unit = EscapeAt(bytes, i);
        if (unit >= 0) {
            i += 7;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                long low = EscapeAt(bytes, i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 7;
                    out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            out += static_cast<wchar_t>(unit);  // a lone surrogate stays as it is
            continue;
        }
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (caret && c == '^' && i + 1 < bytes.size()) {
            unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
            if (next == ' ' || next == '?' || (next >= 0x40 && next <= 0x5F)) {
                out += static_cast<wchar_t>(next == ' ' ? '^' : next == '?' ? 0x7F : next - 0x40);
                i += 2;
                continue;
            }
        }
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t n = 1;
        if (as_utf8) {
            n = Utf8Char(bytes, i, &cp);
        } else if (table != nullptr) {
            n = TableChar(*table, bytes, i, &cp);
        } else if (cd != Converters::kNone) {
            n = CodePageChar(cd, bytes, i, &cp);
        } else {
            cp = c < 0xA0 ? kCp1252High[c - 0x80] : c;
        }
        if (n == 0) {  // no character: the byte is kept
            cp = 0xDC00 + c;
            n = 1;
        }
        out += static_cast<wchar_t>(cp);
        i += n;
    }
    return out;
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        char32_t c = static_cast<char32_t>(wc);
        if (c >= 0xDC80 && c <= 0xDCFF) {
            out += static_cast<char>(c - 0xDC00);  // a byte that was no UTF-8
            continue;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        AppendUtf8(&out, c);
    }
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t n = Utf8Char(text, i, &cp);
        if (n == 0) {
            out += static_cast<wchar_t>(0xDC00 + static_cast<unsigned char>(text[i]));
            n = 1;
        } else {
            out += static_cast<wchar_t>(cp);
        }
        i += n;
    }
    return out;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'a' && x <= L'z') x = static_cast<wchar_t>(x - 32);
        if (y >= L'a' && y <= L'z') y = static_cast<wchar_t>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string_view LinetypeName(std::string_view raw) {
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    return raw;
}

}  // namespace dxf
