/*
 * Turns one logical script line into tokens, each stamped with the line's location. Whitespace is
 * skipped, and the first character picks a reader for a string, a number, a name or punctuation;
 * that reader moves the shared index past what it took. Strings collect their bytes after escapes,
 * numbers their value, and names and punctuation their text. Any malformed input throws RcError
 * through Fail, so a line either yields all its tokens or stops the run.
 */
#include "lexer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace standin_rc {

// The message reads "file:line: error: message", e.g. "app.rc:12: error: unterminated string".
void Fail(const Location& at, const std::string& message) {
  throw RcError(at.file + ":" + std::to_string(at.line) + ": error: " + message);
}

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A code point as UTF-8; beyond 8 bits a \x escape names a character.
void AppendUtf8(unsigned v, std::string& out) {
  // Values up to 0xFF go out as one byte as they are; larger ones become two or three UTF-8 bytes,
  // e.g. 0x20AC gives E2 82 AC. At most four hex digits are read, so v never exceeds 0xFFFF.
  if (v <= 0xFF) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
}

// The escape after a backslash at line[i]; i moves past it.
void Escape(const std::string& line, size_t& i, const Location& at, std::string& out) {
  // A backslash as the line's last character leaves no escape to read.
  if (i >= line.size()) Fail(at, "unterminated string");
  char e = line[i++];
  switch (e) {
    case 'n':
      out += '\n';
      return;
    case 't':
      out += '\t';
      return;
    case 'r':
      out += '\r';
      return;
    case '\\':
    case '"':
      out += e;
      return;
    case 'x':
    case 'X': {
      unsigned v = 0;
      int n = 0;
      // Takes at most four hex digits, so "\x41BCDE" reads 41BC and leaves "DE" as plain text.
      for (; n < 4 && i < line.size() && IsHexDigit(line[i]); ++n, ++i)
        v = v * 16 + (IsDigit(line[i]) ? line[i] - '0' : (std::tolower(line[i]) - 'a' + 10));
      if (n == 0) Fail(at, "\\x without hex digits");
      AppendUtf8(v, out);
      return;
    }
    default:
      // Octal takes the first digit plus at most two more, kept to 8 bits: \101 gives 'A', \777
      // gives 0xFF.
      if (e >= '0' && e <= '7') {
        int v = e - '0';
        for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
          v = v * 8 + (line[i++] - '0');
        out += static_cast<char>(v & 0xFF);
      } else {
        // Any other escape is kept as written, backslash included.
        out += '\\';
        out += e;
      }
  }
}

void String(const std::string& line, size_t& i, Token& t) {
  t.kind = Tok::kString;
  ++i;
  for (;;) {
    if (i >= line.size()) Fail(t.at, "unterminated string");
    char s = line[i++];
    // A quote ends the string unless a second quote follows at once.
    if (s == '"') {
      if (i < line.size() && line[i] == '"') {  // "" is a quote
        t.bytes += '"';
        ++i;
        continue;
      }
      return;
    }
    if (s == '\\')
      Escape(line, i, t.at, t.bytes);
    else
      t.bytes += s;
  }
}

void Number(const std::string& line, size_t& i, Token& t) {
  t.kind = Tok::kNumber;
  size_t start = i;
  // A leading 0x or 0X switches to hex, and the digit scan starts after it.
  bool hex = line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X');
  if (hex) i += 2;
  size_t digits = i;
  while (i < line.size() && (hex ? IsHexDigit(line[i]) : IsDigit(line[i]))) ++i;
  // Needs at least one digit and no name character straight after, so "0x", "12L" and "0x1G" are
  // rejected; the quoted text includes the offending character.
  if (i == digits || (i < line.size() && IsIdentChar(line[i])))
    Fail(t.at, "malformed number '" + line.substr(start, i - start + 1) + "'");
  errno = 0;
  unsigned long long v =
      std::strtoull(line.substr(digits, i - digits).c_str(), nullptr, hex ? 16 : 10);
  // Values above 32 bits are refused, so number stays within 0..0xFFFFFFFF.
  if (errno != 0 || v > 0xFFFFFFFFULL) Fail(t.at, "number out of range");
  t.number = static_cast<long long>(v);
}

}  // namespace

void Tokenize(const std::string& line, const Location& at, std::vector<Token>& out) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.at = at;
    if (c == '"') {
      String(line, i, t);
    } else if (IsDigit(c)) {
      Number(line, i, t);
    } else if (IsIdentStart(c)) {
      t.kind = Tok::kIdent;
      size_t start = i;
      while (i < line.size() && IsIdentChar(line[i])) ++i;
      t.text = line.substr(start, i - start);
    } else if (c != '\0' && std::strchr(",|&+-*/~(){}", c) != nullptr) {
      t.kind = Tok::kPunct;
      t.text = std::string(1, c);
      ++i;
    } else {
      Fail(at, std::string("unexpected character '") + c + "'");
    }
    out.push_back(t);
  }
}

}  // namespace standin_rc
