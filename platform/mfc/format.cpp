// Windows-rule wide formatting (see standin/format.h).
//
// The format is parsed here; numbers are rendered by the C library's
// snprintf with a rebuilt narrow conversion (their text is ASCII), strings and
// characters are padded here so that wide text never passes through the
// C library's locale-dependent conversions.
#include <standin/format.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include <standin/utf8.h>

namespace standin {
namespace {

// The cap for width and precision, whether read from digits or from '*' arguments.
constexpr int kMaxWidth = 1000000;

// Length modifiers as parsed. kLong32 is 'l' or "I32" (Windows long is 32 bits), kWide is 'w', and
// kPointer is 'I', 'z', 'j' or 't'.
enum class Size {
  kDefault,
  kChar,
  kShort,
  kLong32,
  kLong64,
  kPointer,
  kLongDouble,
  kWide,
  kNarrow
};

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // -1: none
  Size size = Size::kDefault;
};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits beyond the cap are still consumed, so p always ends after the number; "%99999999d" gets
// width 1000000.
int ReadNumber(const wchar_t*& p) {
  long long n = 0;
  while (IsDigit(*p)) {
    if (n <= kMaxWidth) n = n * 10 + (*p - L'0');
    ++p;
  }
  return n > kMaxWidth ? kMaxWidth : static_cast<int>(n);
}

// Pads text to the field's width (zeros only when '0' is given without '-',
// as the Windows runtime does for strings too).
void AppendPadded(std::wstring& out, const std::wstring& text, const Spec& field) {
  // Width is counted in wchar_t units of the finished text.
  size_t width = field.width > 0 ? static_cast<size_t>(field.width) : 0;
  size_t pad = text.size() < width ? width - text.size() : 0;
  if (field.left) {
    out += text;
    out.append(pad, L' ');
  } else {
    out.append(pad, field.zero ? L'0' : L' ');
    out += text;
  }
}

// Renders one number with snprintf. conv is the conversion letter,
// lengthMod the C length modifier that matches the value's type.
template <typename T>
void AppendNumber(std::wstring& out, const Spec& field, const char* lengthMod, char conv, T value) {
  // Builds a format such as "%-+*.*lld". A precision of -1 passed through '*' is taken by C as no
  // precision, so one shape serves every field.
  std::string fmt = "%";
  if (field.left) fmt += '-';
  if (field.plus) fmt += '+';
  if (field.space) fmt += ' ';
  if (field.alt) fmt += '#';
  if (field.zero) fmt += '0';
  fmt += "*.*";
  fmt += lengthMod;
  fmt += conv;
  char small[128];
  // 128 bytes cover most fields; a longer result is rendered again into a buffer of the exact size
  // snprintf reported.
  int n = std::snprintf(small, sizeof small, fmt.c_str(), field.width, field.precision, value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, small + n);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(&big[0], big.size(), fmt.c_str(), field.width, field.precision, value);
  out.append(big.begin(), big.begin() + n);
}

// Narrow sizes are read as int and truncated, so 200 printed with "%hhd" gives -56. The default
// branch reads int for the plain, 'l' and 'w' sizes.
void AppendSigned(std::wstring& out, const Spec& field, char conv, va_list& args) {
  long long v;
  switch (field.size) {
    case Size::kChar:
      v = static_cast<signed char>(va_arg(args, int));
      break;
    case Size::kShort:
      v = static_cast<short>(va_arg(args, int));
      break;
    case Size::kLong64:
      v = va_arg(args, long long);
      break;
    case Size::kPointer:
      v = static_cast<long long>(va_arg(args, std::intptr_t));
      break;
    default:
      v = va_arg(args, int);
      break;  // int, and Windows' 32-bit long
  }
  // Every integer is widened to long long, so "ll" is the only modifier snprintf needs.
  AppendNumber(out, field, "ll", conv, v);
}

void AppendUnsigned(std::wstring& out, const Spec& field, char conv, va_list& args) {
  unsigned long long v;
  switch (field.size) {
    case Size::kChar:
      v = static_cast<unsigned char>(va_arg(args, unsigned int));
      break;
    case Size::kShort:
      v = static_cast<unsigned short>(va_arg(args, unsigned int));
      break;
    case Size::kLong64:
      v = va_arg(args, unsigned long long);
      break;
    case Size::kPointer:
      v = static_cast<unsigned long long>(va_arg(args, std::uintptr_t));
      break;
    default:
      v = va_arg(args, unsigned int);
      break;
  }
  AppendNumber(out, field, "ll", conv, v);
}

void AppendFloat(std::wstring& out, const Spec& field, char conv, va_list& args) {
  // Only 'L' changes the argument type; any other length modifier reads a double.
  if (field.size == Size::kLongDouble) {
    long double v = va_arg(args, long double);
    AppendNumber(out, field, "L", conv, v);
  } else {
    double v = va_arg(args, double);
    AppendNumber(out, field, "", conv, v);
  }
}

// Under %s, 'h' selects narrow text. Narrow text is limited in bytes before the UTF-8 conversion
// and again in characters after it.
void AppendString(std::wstring& out, const Spec& field, bool wide, va_list& args) {
  std::wstring text;
  if (wide) {
    const wchar_t* s = va_arg(args, const wchar_t*);
    if (s == nullptr) s = L"(null)";
    // Never read past precision characters: the text need not be terminated.
    size_t n =
        field.precision >= 0 ? wcsnlen(s, static_cast<size_t>(field.precision)) : std::wcslen(s);
    text.assign(s, n);
  } else {
    const char* s = va_arg(args, const char*);
    if (s == nullptr) s = "(null)";
    size_t n =
        field.precision >= 0 ? strnlen(s, static_cast<size_t>(field.precision)) : std::strlen(s);
    text = FromUtf8(s, n);
    if (field.precision >= 0 && text.size() > static_cast<size_t>(field.precision))
      text.resize(field.precision);
  }
  AppendPadded(out, text, field);
}

void AppendChar(std::wstring& out, const Spec& field, bool wide, va_list& args) {
  // A char argument arrives promoted to int.
  int c = va_arg(args, int);
  std::wstring text;
  if (wide) {
    text.assign(1, static_cast<wchar_t>(c));
  } else {
    char narrow = static_cast<char>(c);
    text = FromUtf8(&narrow, 1);
  }
  AppendPadded(out, text, field);
}

void AppendPointer(std::wstring& out, const Spec& field, va_list& args) {
  const void* p = va_arg(args, const void*);
  char buf[32];
  // Always 16 upper-case hex digits. The '0' flag is dropped so that padding is in spaces.
  std::snprintf(buf, sizeof buf, "%016llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
  std::wstring text(buf, buf + std::strlen(buf));
  Spec padding = field;
  padding.zero = false;
  AppendPadded(out, text, padding);
}

}  // namespace

std::wstring FormatV(const wchar_t* format, va_list argsIn) {
  std::wstring out;
  if (format == nullptr) return out;
  va_list args;
  // Works on a copy so the caller's va_list is left unconsumed.
  va_copy(args, argsIn);
  const wchar_t* p = format;
  while (*p != L'\0') {
    if (*p != L'%') {
      const wchar_t* run = p;
      while (*p != L'\0' && *p != L'%') ++p;
      out.append(run, p);
      continue;
    }
    const wchar_t* start = p++;
    // "%%" writes one '%' and consumes no argument.
    if (*p == L'%') {
      out += L'%';
      ++p;
      continue;
    }
    Spec field;
    // flags
    for (;; ++p) {
      if (*p == L'-')
        field.left = true;
      else if (*p == L'+')
        field.plus = true;
      else if (*p == L' ')
        field.space = true;
      else if (*p == L'#')
        field.alt = true;
      else if (*p == L'0')
        field.zero = true;
      else
        break;
    }
    // width
    if (*p == L'*') {
      int w = va_arg(args, int);
      if (w < 0) {
        field.left = true;
        // INT32_MIN cannot be negated in int, so it goes straight to the cap.
        w = w == INT32_MIN ? kMaxWidth : -w;
      }
      field.width = w > kMaxWidth ? kMaxWidth : w;
      ++p;
    } else {
      field.width = ReadNumber(p);
    }
    // precision
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        int prec = va_arg(args, int);
        // A negative precision from '*' means none, as in C.
        field.precision = prec < 0 ? -1 : (prec > kMaxWidth ? kMaxWidth : prec);
        ++p;
      } else {
        field.precision = ReadNumber(p);
      }
    }
    // length modifier
    if (p[0] == L'h' && p[1] == L'h') {
      field.size = Size::kChar;
      p += 2;
    } else if (p[0] == L'h') {
      field.size = Size::kShort;
      ++p;
    } else if (p[0] == L'l' && p[1] == L'l') {
      field.size = Size::kLong64;
      p += 2;
    } else if (p[0] == L'l') {
      field.size = Size::kLong32;
      ++p;
    } else if (p[0] == L'w') {
      field.size = Size::kWide;
      ++p;
    } else if (p[0] == L'L') {
      field.size = Size::kLongDouble;
      ++p;
    } else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      field.size = Size::kLong64;
      p += 3;
    } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
      field.size = Size::kLong32;
      p += 3;
    } else if (p[0] == L'I') {
      field.size = Size::kPointer;
      ++p;
    } else if (p[0] == L'z' || p[0] == L'j' || p[0] == L't') {
      field.size = Size::kPointer;
      ++p;
    }
    wchar_t conv = *p;
    // A format such as "50%" ends inside a conversion, so "%" and any flags read so far are copied
    // literally.
    if (conv == L'\0') {  // the format ends inside a conversion: copy it
      out.append(start, p);
      break;
    }
    ++p;
    // 'h' asks for narrow, 'l' / 'w' for wide text and characters.
    bool narrowAsked = field.size == Size::kShort || field.size == Size::kChar;
    bool wideAsked = field.size == Size::kLong32 || field.size == Size::kWide;
    switch (conv) {
      case L'd':
      case L'i':
        AppendSigned(out, field, 'd', args);
        break;
      case L'u':
      case L'o':
      case L'x':
      case L'X':
        AppendUnsigned(out, field, static_cast<char>(conv), args);
        break;
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A':
        AppendFloat(out, field, static_cast<char>(conv), args);
        break;
      case L's':
        AppendString(out, field, !narrowAsked, args);
        break;
      case L'S':
        AppendString(out, field, wideAsked, args);
        break;
      case L'c':
        AppendChar(out, field, !narrowAsked, args);
        break;
      case L'C':
        AppendChar(out, field, wideAsked, args);
        break;
      case L'p':
        AppendPointer(out, field, args);
        break;
      case L'n':
        (void)va_arg(args, void*);  // disabled, as on Windows: nothing is stored
        break;
      default:
        // The whole conversion, with its flags and width, is copied literally and consumes no
        // argument, though a '*' width already consumed one.
        out.append(start, p);  // unknown: copied as written
        break;
    }
  }
  va_end(args);
  return out;
}

// A varargs wrapper around FormatV; a null format gives "".
std::wstring Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring s = FormatV(format, args);
  va_end(args);
  return s;
}

}  // namespace standin
