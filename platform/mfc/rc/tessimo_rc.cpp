// tessimo_rc: compiles the part of Windows resource-script (.rc) syntax
// that our modules use into a C++ source that registers the compiled
// resources for the module it is linked into (standin/resources.h).
//
//   tessimo_rc [-I dir]... [-D name[=value]]... [-d depfile] -o out.cpp in.rc
//
// Understood: // and /* */ comments; #include "file" (searched beside the
// including file, then in -I folders; <...> includes are skipped, their
// constants are built in), #define / #undef of object-like macros, #if /
// #ifdef / #ifndef / #elif / #else / #endif with defined(), ! && || and
// comparisons, #pragma (ignored); LANGUAGE; DIALOG and DIALOGEX with STYLE,
// EXSTYLE, CAPTION, FONT, CLASS, MENU and the controls CONTROL, LTEXT,
// RTEXT, CTEXT, PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX, STATE3,
// AUTO3STATE, RADIOBUTTON, AUTORADIOBUTTON, GROUPBOX, EDITTEXT, COMBOBOX,
// LISTBOX, SCROLLBAR; DLGINIT and RCDATA blocks (numbers are 16-bit words,
// 32-bit with an L suffix, "texts" are their bytes without a terminator,
// L"texts" UTF-16); STRINGTABLE. TEXTINCLUDE, DESIGNINFO and VERSIONINFO
// blocks are skipped. Anything else is an error with its file and line.
//
// Dialogs are written as the Windows resource compiler writes them
// (DLGTEMPLATEEX for DIALOGEX, DLGTEMPLATE for DIALOG), little-endian with
// UTF-16 texts; control styles get WS_CHILD | WS_VISIBLE and each statement's
// default style, from which NOT removes bits.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- errors

struct Location {
  std::string file;
  int line = 0;
};

struct RcError : std::runtime_error {
  explicit RcError(const std::string& m) : std::runtime_error(m) {}
};

[[noreturn]] void Fail(const Location& at, const std::string& message) {
  throw RcError(at.file + ":" + std::to_string(at.line) + ": error: " + message);
}

// ---------------------------------------------------------------- built-in constants

const std::map<std::string, long long>& BuiltIns() {
  static const std::map<std::string, long long> table = {
      {"IDOK", 1},
      {"IDCANCEL", 2},
      {"IDABORT", 3},
      {"IDRETRY", 4},
      {"IDIGNORE", 5},
      {"IDYES", 6},
      {"IDNO", 7},
      {"IDCLOSE", 8},
      {"IDHELP", 9},
      {"IDC_STATIC", -1},
      {"LANG_NEUTRAL", 0x00},
      {"LANG_ENGLISH", 0x09},
      {"LANG_GERMAN", 0x07},
      {"LANG_FRENCH", 0x0c},
      {"SUBLANG_NEUTRAL", 0x00},
      {"SUBLANG_DEFAULT", 0x01},
      {"SUBLANG_SYS_DEFAULT", 0x02},
      {"SUBLANG_ENGLISH_US", 0x01},
      {"SUBLANG_ENGLISH_UK", 0x02},
      {"SUBLANG_GERMAN", 0x01},
      {"SUBLANG_FRENCH", 0x01},
      {"WS_OVERLAPPED", 0},
      {"WS_POPUP", 0x80000000LL},
      {"WS_CHILD", 0x40000000},
      {"WS_MINIMIZE", 0x20000000},
      {"WS_VISIBLE", 0x10000000},
      {"WS_DISABLED", 0x08000000},
      {"WS_CLIPSIBLINGS", 0x04000000},
      {"WS_CLIPCHILDREN", 0x02000000},
      {"WS_MAXIMIZE", 0x01000000},
      {"WS_CAPTION", 0x00C00000},
      {"WS_BORDER", 0x00800000},
      {"WS_DLGFRAME", 0x00400000},
      {"WS_VSCROLL", 0x00200000},
      {"WS_HSCROLL", 0x00100000},
      {"WS_SYSMENU", 0x00080000},
      {"WS_THICKFRAME", 0x00040000},
      {"WS_GROUP", 0x00020000},
      {"WS_TABSTOP", 0x00010000},
      {"WS_MINIMIZEBOX", 0x00020000},
      {"WS_MAXIMIZEBOX", 0x00010000},
      {"WS_EX_DLGMODALFRAME", 0x1},
      {"WS_EX_NOPARENTNOTIFY", 0x4},
      {"WS_EX_TOPMOST", 0x8},
      {"WS_EX_ACCEPTFILES", 0x10},
      {"WS_EX_TRANSPARENT", 0x20},
      {"WS_EX_TOOLWINDOW", 0x80},
      {"WS_EX_WINDOWEDGE", 0x100},
      {"WS_EX_CLIENTEDGE", 0x200},
      {"WS_EX_CONTEXTHELP", 0x400},
      {"WS_EX_RIGHT", 0x1000},
      {"WS_EX_STATICEDGE", 0x20000},
      {"WS_EX_APPWINDOW", 0x40000},
      {"DS_ABSALIGN", 0x01},
      {"DS_SYSMODAL", 0x02},
      {"DS_3DLOOK", 0x04},
      {"DS_FIXEDSYS", 0x08},
      {"DS_NOFAILCREATE", 0x10},
      {"DS_LOCALEDIT", 0x20},
      {"DS_SETFONT", 0x40},
      {"DS_MODALFRAME", 0x80},
      {"DS_NOIDLEMSG", 0x100},
      {"DS_SETFOREGROUND", 0x200},
      {"DS_CONTROL", 0x400},
      {"DS_CENTER", 0x800},
      {"DS_CENTERMOUSE", 0x1000},
      {"DS_CONTEXTHELP", 0x2000},
      {"DS_SHELLFONT", 0x48},
      {"BS_PUSHBUTTON", 0},
      {"BS_DEFPUSHBUTTON", 1},
      {"BS_CHECKBOX", 2},
      {"BS_AUTOCHECKBOX", 3},
      {"BS_RADIOBUTTON", 4},
      {"BS_3STATE", 5},
      {"BS_AUTO3STATE", 6},
      {"BS_GROUPBOX", 7},
      {"BS_USERBUTTON", 8},
      {"BS_AUTORADIOBUTTON", 9},
      {"BS_PUSHBOX", 10},
      {"BS_OWNERDRAW", 11},
      {"BS_LEFTTEXT", 0x20},
      {"BS_TEXT", 0},
      {"BS_ICON", 0x40},
      {"BS_BITMAP", 0x80},
      {"BS_LEFT", 0x100},
      {"BS_RIGHT", 0x200},
      {"BS_CENTER", 0x300},
      {"BS_TOP", 0x400},
      {"BS_BOTTOM", 0x800},
      {"BS_VCENTER", 0xC00},
      {"BS_PUSHLIKE", 0x1000},
      {"BS_MULTILINE", 0x2000},
      {"BS_NOTIFY", 0x4000},
      {"BS_FLAT", 0x8000},
      {"SS_LEFT", 0},
      {"SS_CENTER", 1},
      {"SS_RIGHT", 2},
      {"SS_ICON", 3},
      {"SS_BLACKRECT", 4},
      {"SS_GRAYRECT", 5},
      {"SS_WHITERECT", 6},
      {"SS_BLACKFRAME", 7},
      {"SS_GRAYFRAME", 8},
      {"SS_WHITEFRAME", 9},
      {"SS_SIMPLE", 0xB},
      {"SS_LEFTNOWORDWRAP", 0xC},
      {"SS_BITMAP", 0xE},
      {"SS_ETCHEDHORZ", 0x10},
      {"SS_ETCHEDVERT", 0x11},
      {"SS_ETCHEDFRAME", 0x12},
      {"SS_NOPREFIX", 0x80},
      {"SS_NOTIFY", 0x100},
      {"SS_CENTERIMAGE", 0x200},
      {"SS_SUNKEN", 0x1000},
      {"ES_LEFT", 0},
      {"ES_CENTER", 1},
      {"ES_RIGHT", 2},
      {"ES_MULTILINE", 4},
      {"ES_UPPERCASE", 8},
      {"ES_LOWERCASE", 0x10},
      {"ES_PASSWORD", 0x20},
      {"ES_AUTOVSCROLL", 0x40},
      {"ES_AUTOHSCROLL", 0x80},
      {"ES_NOHIDESEL", 0x100},
      {"ES_READONLY", 0x800},
      {"ES_WANTRETURN", 0x1000},
      {"ES_NUMBER", 0x2000},
      {"CBS_SIMPLE", 1},
      {"CBS_DROPDOWN", 2},
      {"CBS_DROPDOWNLIST", 3},
      {"CBS_OWNERDRAWFIXED", 0x10},
      {"CBS_OWNERDRAWVARIABLE", 0x20},
      {"CBS_AUTOHSCROLL", 0x40},
      {"CBS_OEMCONVERT", 0x80},
      {"CBS_SORT", 0x100},
      {"CBS_HASSTRINGS", 0x200},
      {"CBS_NOINTEGRALHEIGHT", 0x400},
      {"CBS_DISABLENOSCROLL", 0x800},
      {"CBS_UPPERCASE", 0x2000},
      {"CBS_LOWERCASE", 0x4000},
      {"LBS_NOTIFY", 1},
      {"LBS_SORT", 2},
      {"LBS_NOREDRAW", 4},
      {"LBS_MULTIPLESEL", 8},
      {"LBS_HASSTRINGS", 0x40},
      {"LBS_USETABSTOPS", 0x80},
      {"LBS_NOINTEGRALHEIGHT", 0x100},
      {"LBS_MULTICOLUMN", 0x200},
      {"LBS_WANTKEYBOARDINPUT", 0x400},
      {"LBS_EXTENDEDSEL", 0x800},
      {"LBS_DISABLENOSCROLL", 0x1000},
      {"LBS_NOSEL", 0x4000},
      {"LBS_STANDARD", 0xA00003},
      {"SBS_HORZ", 0},
      {"SBS_VERT", 1},
  };
  return table;
}

// ---------------------------------------------------------------- tokens

enum class Tok { kIdent, kNumber, kString, kPunct, kEnd };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;      // identifier, punctuation
  long long number = 0;  // kNumber
  bool isLong = false;   // number with an L suffix
  std::string bytes;     // kString: the bytes after escapes (UTF-8)
  bool wide = false;     // L"..."
  Location at;
};

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits one logical line (comments already removed) into tokens.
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
    bool wideString = (c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"';
    if (c == '"' || wideString) {
      t.kind = Tok::kString;
      t.wide = wideString;
      i += wideString ? 2 : 1;
      for (;;) {
        if (i >= line.size()) Fail(at, "unterminated string");
        char s = line[i++];
        if (s == '"') {
          if (i < line.size() && line[i] == '"') {  // "" is a quote
            t.bytes += '"';
            ++i;
            continue;
          }
          break;
        }
        if (s != '\\') {
          t.bytes += s;
          continue;
        }
        if (i >= line.size()) Fail(at, "unterminated string");
        char e = line[i++];
        switch (e) {
          case 'n':
            t.bytes += '\n';
            break;
          case 't':
            t.bytes += '\t';
            break;
          case 'r':
            t.bytes += '\r';
            break;
          case 'a':
            t.bytes += '\a';
            break;
          case '\\':
            t.bytes += '\\';
            break;
          case '"':
            t.bytes += '"';
            break;
          case 'x':
          case 'X': {
            int v = 0, n = 0;
            while (n < 4 && i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) {
              v = v * 16 + (std::isdigit(static_cast<unsigned char>(line[i]))
                                ? line[i] - '0'
                                : (std::tolower(line[i]) - 'a' + 10));
              ++i;
              ++n;
            }
            if (n == 0) Fail(at, "\\x without hex digits");
            if (v <= 0xFF) {
              t.bytes += static_cast<char>(v);
            } else if (v < 0x800) {  // a character beyond 8 bits: kept as UTF-8
              t.bytes += static_cast<char>(0xC0 | (v >> 6));
              t.bytes += static_cast<char>(0x80 | (v & 0x3F));
            } else {
              t.bytes += static_cast<char>(0xE0 | (v >> 12));
              t.bytes += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
              t.bytes += static_cast<char>(0x80 | (v & 0x3F));
            }
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              int v = e - '0', n = 1;
              while (n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7') {
                v = v * 8 + (line[i++] - '0');
                ++n;
              }
              t.bytes += static_cast<char>(v & 0xFF);
            } else {
              t.bytes += '\\';
              t.bytes += e;
            }
        }
      }
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Tok::kNumber;
      size_t start = i;
      int base = 10;
      if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        base = 16;
        i += 2;
      } else if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'o' || line[i + 1] == 'O')) {
        base = 8;
        i += 2;
      }
      size_t digits = i;
      while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])) &&
             (base == 16 || std::isdigit(static_cast<unsigned char>(line[i]))))
        ++i;
      if (i == digits) Fail(at, "malformed number '" + line.substr(start, i - start + 1) + "'");
      errno = 0;
      unsigned long long v = std::strtoull(line.substr(digits, i - digits).c_str(), nullptr, base);
      if (errno != 0 || v > 0xFFFFFFFFULL) Fail(at, "number out of range");
      t.number = static_cast<long long>(v);
      while (i < line.size() &&
             (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        if (line[i] == 'L' || line[i] == 'l') t.isLong = true;
        ++i;
      }
      if (i < line.size() && IsIdentChar(line[i]))
        Fail(at, "malformed number '" + line.substr(start, i - start + 1) + "'");
    } else if (IsIdentStart(c)) {
      t.kind = Tok::kIdent;
      size_t start = i;
      while (i < line.size() && IsIdentChar(line[i])) ++i;
      t.text = line.substr(start, i - start);
    } else {
      t.kind = Tok::kPunct;
      static const char* twoChar[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
      t.text = std::string(1, c);
      for (const char* op : twoChar) {
        if (line.compare(i, 2, op) == 0) {
          t.text = op;
          break;
        }
      }
      if (std::strchr(",|&+-*/~!()<>={}=", c) == nullptr)
        Fail(at, std::string("unexpected character '") + c + "'");
      i += t.text.size();
    }
    out.push_back(t);
  }
}

// ---------------------------------------------------------------- preprocessor

class Preprocessor {
 public:
  Preprocessor(std::vector<std::string> includeDirs, std::map<std::string, std::string> defines)
      : includeDirs_(std::move(includeDirs)) {
    for (const auto& d : defines) {
      Location at{"<command line>", 0};
      std::vector<Token> body;
      Tokenize(d.second, at, body);
      macros_[d.first] = body;
    }
  }

  // Reads path and everything it includes into tokens, macros expanded.
  void Run(const std::string& path, std::vector<Token>& out) {
    ReadFile(path, Location{path, 0}, out, 0);
    Token end;
    end.kind = Tok::kEnd;
    end.at = Location{path, lastLine_};
    out.push_back(end);
  }

  const std::set<std::string>& Files() const { return files_; }

 private:
  struct Cond {
    bool active;    // this branch is taken
    bool anyTaken;  // some branch of this #if was taken
    bool parentActive;
  };

  static std::string Folder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }

  void ReadFile(const std::string& path, const Location& from, std::vector<Token>& out, int depth) {
    if (depth > 32) Fail(from, "#include nested too deeply");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(from, "cannot open '" + path + "'");
    files_.insert(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
      text.erase(0, 3);  // UTF-8 byte-order mark
    if (text.size() >= 2 && ((static_cast<unsigned char>(text[0]) == 0xFF &&
                              static_cast<unsigned char>(text[1]) == 0xFE) ||
                             (static_cast<unsigned char>(text[0]) == 0xFE &&
                              static_cast<unsigned char>(text[1]) == 0xFF)))
      Fail(from, "'" + path + "' is UTF-16; save it as UTF-8 or ASCII");

    std::vector<Cond> conds;
    bool inComment = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
      // One logical line: physical lines joined at a trailing backslash.
      std::string line;
      int firstLine = lineNo + 1;
      for (;;) {
        size_t nl = text.find('\n', pos);
        std::string phys = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!phys.empty() && phys.back() == '\r') phys.pop_back();
        if (!phys.empty() && phys.back() == '\\' && pos <= text.size()) {
          phys.pop_back();
          line += phys;
          continue;
        }
        line += phys;
        break;
      }
      lastLine_ = lineNo;
      Location at{path, firstLine};
      line = StripComments(line, inComment, at);
      size_t first = line.find_first_not_of(" \t");
      bool active = conds.empty() || conds.back().active;
      if (first != std::string::npos && line[first] == '#') {
        Directive(line.substr(first + 1), at, conds, out, depth, active);
        continue;
      }
      if (!active) continue;
      std::vector<Token> raw;
      Tokenize(line, at, raw);
      Expand(raw, out, 0);
    }
    if (inComment) Fail(Location{path, lineNo}, "unterminated comment");
    if (!conds.empty()) Fail(Location{path, lineNo}, "missing #endif");
  }

  static std::string StripComments(const std::string& line, bool& inComment, const Location& at) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (inComment) {
        if (line.compare(i, 2, "*/") == 0) {
          inComment = false;
          ++i;
          out += ' ';
        }
        continue;
      }
      if (inString) {
        out += line[i];
        if (line[i] == '\\' && i + 1 < line.size()) {
          out += line[++i];
        } else if (line[i] == '"') {
          inString = false;
        }
        continue;
      }
      if (line[i] == '"') {
        inString = true;
        out += line[i];
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else if (line.compare(i, 2, "/*") == 0) {
        inComment = true;
        ++i;
      } else {
        out += line[i];
      }
    }
    (void)at;
    return out;
  }

  void Directive(const std::string& body, const Location& at, std::vector<Cond>& conds,
                 std::vector<Token>& out, int depth, bool active) {
    size_t i = body.find_first_not_of(" \t");
    if (i == std::string::npos) return;  // a lone '#'
    size_t j = i;
    while (j < body.size() && IsIdentChar(body[j])) ++j;
    std::string name = body.substr(i, j - i);
    std::string rest = body.substr(j);
    if (name == "if" || name == "ifdef" || name == "ifndef") {
      bool parentActive = active;
      bool value = false;
      if (parentActive) {
        if (name == "if") {
          value = Evaluate(rest, at) != 0;
        } else {
          std::vector<Token> t;
          Tokenize(rest, at, t);
          if (t.size() != 1 || t[0].kind != Tok::kIdent) Fail(at, "#" + name + " needs one name");
          value = macros_.count(t[0].text) != 0;
          if (name == "ifndef") value = !value;
        }
      }
      conds.push_back({parentActive && value, value, parentActive});
    } else if (name == "elif") {
      if (conds.empty()) Fail(at, "#elif without #if");
      Cond& c = conds.back();
      bool value = c.parentActive && !c.anyTaken && Evaluate(rest, at) != 0;
      c.active = value;
      c.anyTaken = c.anyTaken || value;
    } else if (name == "else") {
      if (conds.empty()) Fail(at, "#else without #if");
      Cond& c = conds.back();
      c.active = c.parentActive && !c.anyTaken;
      c.anyTaken = true;
    } else if (name == "endif") {
      if (conds.empty()) Fail(at, "#endif without #if");
      conds.pop_back();
    } else if (!active) {
      return;
    } else if (name == "define") {
      size_t k = rest.find_first_not_of(" \t");
      if (k == std::string::npos || !IsIdentStart(rest[k])) Fail(at, "#define needs a name");
      size_t e = k;
      while (e < rest.size() && IsIdentChar(rest[e])) ++e;
      std::string macro = rest.substr(k, e - k);
      if (e < rest.size() && rest[e] == '(') {
        functionMacros_.insert(macro);  // not expanded; an error if a resource uses it
        macros_.erase(macro);
        return;
      }
      std::vector<Token> value;
      Tokenize(rest.substr(e), at, value);
      macros_[macro] = value;
      functionMacros_.erase(macro);
    } else if (name == "undef") {
      std::vector<Token> t;
      Tokenize(rest, at, t);
      if (t.size() != 1 || t[0].kind != Tok::kIdent) Fail(at, "#undef needs one name");
      macros_.erase(t[0].text);
    } else if (name == "include") {
      std::string target = rest.substr(rest.find_first_not_of(" \t") == std::string::npos
                                           ? rest.size()
                                           : rest.find_first_not_of(" \t"));
      if (!target.empty() && target[0] == '<') return;  // system headers: constants are built in
      if (target.size() < 2 || target[0] != '"' || target.find('"', 1) == std::string::npos)
        Fail(at, "#include needs \"file\"");
      std::string file = target.substr(1, target.find('"', 1) - 1);
      std::string found;
      std::vector<std::string> dirs;
      dirs.push_back(Folder(at.file));
      dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
      for (const std::string& d : dirs) {
        std::string candidate = file[0] == '/' ? file : d + "/" + file;
        if (std::ifstream(candidate).good()) {
          found = candidate;
          break;
        }
      }
      if (found.empty()) Fail(at, "cannot find include file '" + file + "'");
      ReadFile(found, at, out, depth + 1);
    } else if (name == "pragma" || name == "line") {
      return;
    } else if (name == "error") {
      Fail(at, "#error" + rest);
    } else {
      Fail(at, "unknown directive #" + name);
    }
  }

  void Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth) {
    if (depth > 64) Fail(in.empty() ? Location() : in[0].at, "macro expansion too deep");
    for (const Token& t : in) {
      if (t.kind == Tok::kIdent) {
        auto m = macros_.find(t.text);
        if (m != macros_.end()) {
          std::vector<Token> body = m->second;
          for (Token& b : body) b.at = t.at;
          Expand(body, out, depth + 1);
          continue;
        }
        if (functionMacros_.count(t.text) != 0)
          Fail(t.at, "function-like macro '" + t.text + "' is not supported");
      }
      out.push_back(t);
    }
  }

  // #if expression: integers, defined(X) / defined X, ! ~ - unary, * / + -
  // << >> < > <= >= == != & | && || and parentheses; unknown names are 0.
  long long Evaluate(const std::string& text, const Location& at) {
    std::vector<Token> raw;
    Tokenize(text, at, raw);
    std::vector<Token> tokens;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i].kind == Tok::kIdent && raw[i].text == "defined") {
        bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
        size_t n = i + (paren ? 2 : 1);
        if (n >= raw.size() || raw[n].kind != Tok::kIdent) Fail(at, "defined needs a name");
        Token v;
        v.kind = Tok::kNumber;
        v.number = macros_.count(raw[n].text) != 0 ? 1 : 0;
        v.at = at;
        tokens.push_back(v);
        i = n + (paren ? 1 : 0);
        if (paren && (i >= raw.size() || raw[i].text != ")")) Fail(at, "defined( needs ')'");
        continue;
      }
      std::vector<Token> one{raw[i]};
      Expand(one, tokens, 0);
    }
    for (Token& t : tokens) {
      if (t.kind == Tok::kIdent) {  // unknown names are 0, as in C
        t.kind = Tok::kNumber;
        t.number = 0;
      }
    }
    size_t pos = 0;
    long long v = CondExpr(tokens, pos, 0, at);
    if (pos != tokens.size()) Fail(at, "malformed #if expression");
    return v;
  }

  static int Precedence(const std::string& op) {
    if (op == "||") return 1;
    if (op == "&&") return 2;
    if (op == "|") return 3;
    if (op == "&") return 4;
    if (op == "==" || op == "!=") return 5;
    if (op == "<" || op == ">" || op == "<=" || op == ">=") return 6;
    if (op == "<<" || op == ">>") return 7;
    if (op == "+" || op == "-") return 8;
    if (op == "*" || op == "/") return 9;
    return 0;
  }

  long long CondExpr(const std::vector<Token>& t, size_t& pos, int minPrec, const Location& at) {
    long long left = CondUnary(t, pos, at);
    while (pos < t.size() && t[pos].kind == Tok::kPunct && Precedence(t[pos].text) > minPrec) {
      std::string op = t[pos++].text;
      long long right = CondExpr(t, pos, Precedence(op), at);
      if (op == "||")
        left = left || right;
      else if (op == "&&")
        left = left && right;
      else if (op == "|")
        left |= right;
      else if (op == "&")
        left &= right;
      else if (op == "==")
        left = left == right;
      else if (op == "!=")
        left = left != right;
      else if (op == "<")
        left = left < right;
      else if (op == ">")
        left = left > right;
      else if (op == "<=")
        left = left <= right;
      else if (op == ">=")
        left = left >= right;
      else if (op == "<<")
        left = right >= 0 && right < 63 ? left << right : 0;
      else if (op == ">>")
        left = right >= 0 && right < 63 ? left >> right : 0;
      else if (op == "+")
        left += right;
      else if (op == "-")
        left -= right;
      else if (op == "*")
        left *= right;
      else if (op == "/") {
        if (right == 0) Fail(at, "division by zero in #if");
        left /= right;
      }
    }
    return left;
  }

  long long CondUnary(const std::vector<Token>& t, size_t& pos, const Location& at) {
    if (pos >= t.size()) Fail(at, "malformed #if expression");
    const Token& k = t[pos++];
    if (k.kind == Tok::kNumber) return k.number;
    if (k.text == "!") return !CondUnary(t, pos, at);
    if (k.text == "~") return ~CondUnary(t, pos, at);
    if (k.text == "-") return -CondUnary(t, pos, at);
    if (k.text == "(") {
      long long v = CondExpr(t, pos, 0, at);
      if (pos >= t.size() || t[pos].text != ")") Fail(at, "missing ')' in #if");
      ++pos;
      return v;
    }
    Fail(at, "malformed #if expression");
  }

  std::vector<std::string> includeDirs_;
  std::map<std::string, std::vector<Token>> macros_;
  std::set<std::string> functionMacros_;
  std::set<std::string> files_;
  int lastLine_ = 0;
};

// ---------------------------------------------------------------- output blobs

class Blob {
 public:
  void Byte(unsigned v) { b_.push_back(static_cast<unsigned char>(v & 0xFF)); }
  void Word(unsigned v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Dword(unsigned long v) {
    Word(static_cast<unsigned>(v & 0xFFFF));
    Word(static_cast<unsigned>((v >> 16) & 0xFFFF));
  }
  void AlignDword() {
    while (b_.size() % 4 != 0) Byte(0);
  }
  // UTF-8 text as UTF-16 units, with (terminate) or without a zero.
  void Utf16(const std::string& utf8, bool terminate) {
    for (char32_t c : Decode(utf8)) {
      if (c >= 0x10000) {
        c -= 0x10000;
        Word(0xD800 + static_cast<unsigned>(c >> 10));
        Word(0xDC00 + static_cast<unsigned>(c & 0x3FF));
      } else {
        Word(static_cast<unsigned>(c));
      }
    }
    if (terminate) Word(0);
  }
  void Bytes(const std::string& raw) {
    for (char c : raw) Byte(static_cast<unsigned char>(c));
  }
  size_t Size() const { return b_.size(); }
  const std::vector<unsigned char>& Data() const { return b_; }

  static std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      int extra = b >= 0xF0 && b <= 0xF4  ? 3
                  : b >= 0xE0 && b < 0xF0 ? 2
                  : b >= 0xC2 && b < 0xE0 ? 1
                                          : 0;
      char32_t c = b;
      bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
      if (ok) {
        c = b & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
        for (int k = 1; k <= extra && ok; ++k) {
          unsigned char cb = static_cast<unsigned char>(s[i + k]);
          if ((cb & 0xC0) != 0x80) ok = false;
          c = (c << 6) | (cb & 0x3F);
        }
      }
      if (!ok) {
        out += static_cast<char32_t>(b);  // Latin-1, as the code page would give
        ++i;
      } else {
        out += c;
        i += static_cast<size_t>(extra) + 1;
      }
    }
    return out;
  }

 private:
  std::vector<unsigned char> b_;
};

struct NameOrId {
  bool isId = true;
  unsigned id = 0;
  std::string name;  // upper-cased, as the resource compiler stores names
};

struct Resource {
  unsigned type;  // 5 dialog, 6 string, 10 rcdata, 240 dlginit
  NameOrId name;
  unsigned language;
  Blob data;
  Location at;
};

// ---------------------------------------------------------------- parser

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : t_(tokens) {}

  std::vector<Resource> Parse() {
    while (Peek().kind != Tok::kEnd) {
      if (IsWord("LANGUAGE")) {
        Next();
        language_ = Language();
        continue;
      }
      if (IsWord("STRINGTABLE")) {
        Next();
        StringTable();
        continue;
      }
      NameOrId name = ResourceName();
      const Token& kind = Next();
      if (kind.kind != Tok::kIdent)
        Fail(kind.at, "expected a resource type after the resource name");
      std::string k = Upper(kind.text);
      if (k == "DIALOGEX" || k == "DIALOG") {
        Dialog(name, k == "DIALOGEX", kind.at);
      } else if (k == "DLGINIT" || k == "RCDATA") {
        RawData(name, k == "DLGINIT" ? 240 : 10, kind.at);
      } else if (k == "TEXTINCLUDE" || k == "DESIGNINFO" || k == "GUIDELINES" ||
                 k == "VERSIONINFO") {
        SkipBlock();
      } else {
        Fail(kind.at, "resource type " + kind.text + " is not supported");
      }
    }
    FlushStrings();
    return std::move(out_);
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    size_t i = std::min(pos_ + ahead, t_.size() - 1);
    return t_[i];
  }
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < t_.size() - 1) ++pos_;
    return t;
  }
  static std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  }
  bool IsWord(const char* w, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == Tok::kIdent && Upper(t.text) == w;
  }
  bool IsPunct(const char* p) const { return Peek().kind == Tok::kPunct && Peek().text == p; }
  void Expect(const char* p) {
    if (!IsPunct(p)) Fail(Peek().at, std::string("expected '") + p + "'" + Found());
    Next();
  }
  bool Optional(const char* p) {
    if (!IsPunct(p)) return false;
    Next();
    return true;
  }
  std::string Found() const {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::kIdent:
        return " before '" + t.text + "'";
      case Tok::kNumber:
        return " before " + std::to_string(t.number);
      case Tok::kString:
        return " before a string";
      case Tok::kPunct:
        return " before '" + t.text + "'";
      default:
        return " at the end of the file";
    }
  }
  bool AtBegin() const { return IsWord("BEGIN") || IsPunct("{"); }
  bool AtEnd() const { return IsWord("END") || IsPunct("}"); }
  void Begin() {
    if (!AtBegin()) Fail(Peek().at, "expected BEGIN" + Found());
    Next();
  }
  // True at the start of a list element that follows a comma.
  bool StartsValue() const {
    const Token& t = Peek();
    if (t.kind == Tok::kNumber || t.kind == Tok::kString) return true;
    if (t.kind == Tok::kPunct) return t.text == "(" || t.text == "-" || t.text == "~";
    return t.kind == Tok::kIdent && !AtEnd() && !AtBegin();
  }

  // Integer expression: | & + - * / with unary - ~ NOT and parentheses.
  long long Expr() { return Binary(0); }
  static int Prec(const std::string& op) {
    if (op == "|") return 1;
    if (op == "&") return 2;
    if (op == "+" || op == "-") return 3;
    if (op == "*" || op == "/") return 4;
    return 0;
  }
  long long Binary(int minPrec) {
    long long left = Unary();
    while (Peek().kind == Tok::kPunct && Prec(Peek().text) > minPrec) {
      Token op = Next();
      long long right = Binary(Prec(op.text));
      if (op.text == "|")
        left |= right;
      else if (op.text == "&")
        left &= right;
      else if (op.text == "+")
        left += right;
      else if (op.text == "-")
        left -= right;
      else if (op.text == "*")
        left *= right;
      else {
        if (right == 0) Fail(op.at, "division by zero");
        left /= right;
      }
    }
    return left;
  }
  long long Unary() {
    const Token& t = Next();
    if (t.kind == Tok::kNumber) return t.number;
    if (t.kind == Tok::kPunct && t.text == "-") return -Unary();
    if (t.kind == Tok::kPunct && t.text == "~") return ~Unary();
    if (t.kind == Tok::kIdent && Upper(t.text) == "NOT") return ~Unary();
    if (t.kind == Tok::kPunct && t.text == "(") {
      long long v = Expr();
      Expect(")");
      return v;
    }
    if (t.kind == Tok::kIdent) {
      auto b = BuiltIns().find(t.text);
      if (b != BuiltIns().end()) return b->second;
      Fail(t.at, "unknown name '" + t.text + "'");
    }
    Fail(t.at, "expected a number");
  }

  // A style: the default, then terms joined by '|'; "NOT x" clears x.
  unsigned long Style(unsigned long value) {
    for (;;) {
      if (IsWord("NOT")) {
        Next();
        value &= ~static_cast<unsigned long>(Binary(1));
      } else {
        value |= static_cast<unsigned long>(Binary(1));
      }
      if (!Optional("|")) break;
    }
    return value & 0xFFFFFFFFUL;
  }

  short Coord() {
    const Token& at = Peek();
    long long v = Expr();
    if (v < -32768 || v > 32767) Fail(at.at, "coordinate out of range");
    return static_cast<short>(v);
  }

  unsigned Language() {
    long long primary = Expr();
    Expect(",");
    long long sub = Expr();
    return static_cast<unsigned>(((sub & 0x3F) << 10) | (primary & 0x3FF));
  }

  NameOrId ResourceName() {
    const Token& t = Peek();
    NameOrId n;
    if (t.kind == Tok::kString) {
      Next();
      n.isId = false;
      n.name = Upper(t.bytes);
      return n;
    }
    if (t.kind == Tok::kIdent && BuiltIns().count(t.text) == 0) {
      // A name that no #define gave a value to names the resource itself.
      Next();
      n.isId = false;
      n.name = Upper(t.text);
      return n;
    }
    long long v = Expr();
    if (v < 0 || v > 0xFFFF) Fail(t.at, "resource id out of range");
    n.id = static_cast<unsigned>(v);
    return n;
  }

  std::string Text(const char* what) {
    const Token& t = Next();
    if (t.kind != Tok::kString) Fail(t.at, std::string("expected ") + what);
    return t.bytes;
  }

  void SkipBlock() {
    // Header values up to the block, then the block with nested blocks.
    while (!AtBegin()) {
      if (Peek().kind == Tok::kEnd) Fail(Peek().at, "expected BEGIN");
      Next();
    }
    int depth = 0;
    do {
      if (Peek().kind == Tok::kEnd) Fail(Peek().at, "missing END");
      if (AtBegin())
        ++depth;
      else if (AtEnd())
        --depth;
      Next();
    } while (depth > 0);
  }

  // Common options between a resource's header and its BEGIN.
  bool CommonOption() {
    if (IsWord("LANGUAGE")) {
      Next();
      pendingLanguage_ = Language();
      hasPendingLanguage_ = true;
      return true;
    }
    if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
      Next();
      Expr();
      return true;
    }
    return false;
  }
  unsigned TakeLanguage() {
    unsigned l = hasPendingLanguage_ ? pendingLanguage_ : language_;
    hasPendingLanguage_ = false;
    return l;
  }

  void RawData(const NameOrId& name, unsigned type, const Location& at) {
    while (!AtBegin()) {
      if (!CommonOption()) Fail(Peek().at, "expected BEGIN" + Found());
    }
    Resource r{type, name, TakeLanguage(), Blob(), at};
    Begin();
    while (!AtEnd()) {
      const Token& t = Peek();
      if (t.kind == Tok::kEnd) Fail(t.at, "missing END");
      if (Optional(",")) continue;
      if (t.kind == Tok::kString) {
        Next();
        if (t.wide)
          r.data.Utf16(t.bytes, false);
        else
          r.data.Bytes(t.bytes);
        continue;
      }
      bool isLong = t.kind == Tok::kNumber && t.isLong;
      long long v = Expr();
      if (isLong) {
        r.data.Dword(static_cast<unsigned long>(v) & 0xFFFFFFFFUL);
      } else {
        if (v < -32768 || v > 0xFFFF) Fail(t.at, "value does not fit 16 bits (add L for 32 bits)");
        r.data.Word(static_cast<unsigned>(v) & 0xFFFF);
      }
    }
    Next();
    out_.push_back(std::move(r));
  }

  void StringTable() {
    while (!AtBegin()) {
      if (!CommonOption()) Fail(Peek().at, "expected BEGIN" + Found());
    }
    unsigned language = TakeLanguage();
    Begin();
    while (!AtEnd()) {
      if (Peek().kind == Tok::kEnd) Fail(Peek().at, "missing END");
      const Token& at = Peek();
      long long id = Expr();
      if (id < 0 || id > 0xFFFF) Fail(at.at, "string id out of range");
      Optional(",");
      std::string text = Text("the string's text");
      auto key = std::make_pair(language, static_cast<unsigned>(id));
      if (strings_.count(key) != 0)
        Fail(at.at, "string " + std::to_string(id) + " is defined twice");
      strings_[key] = text;
      stringAt_[key] = at.at;
    }
    Next();
  }

  void FlushStrings() {
    // Blocks of 16 strings: block (id / 16 + 1), each string a 16-bit
    // count of UTF-16 units and the units, no terminator.
    std::map<std::pair<unsigned, unsigned>, std::vector<const std::string*>> blocks;
    for (const auto& s : strings_) {
      auto& block = blocks[{s.first.first, s.first.second / 16 + 1}];
      block.resize(16, nullptr);
      block[s.first.second % 16] = &s.second;
    }
    for (const auto& b : blocks) {
      Resource r;
      r.type = 6;
      r.name.id = b.first.second;
      r.language = b.first.first;
      for (const std::string* s : b.second) {
        if (s == nullptr) {
          r.data.Word(0);
          continue;
        }
        Blob units;
        units.Utf16(*s, false);
        if (units.Size() / 2 > 0xFFFF) Fail(Location(), "string too long");
        r.data.Word(static_cast<unsigned>(units.Size() / 2));
        for (unsigned char c : units.Data()) r.data.Byte(c);
      }
      out_.push_back(std::move(r));
    }
  }

  struct Control {
    bool textIsOrdinal = false;
    unsigned textOrdinal = 0;
    std::string text;
    long long id = 0;
    bool classIsOrdinal = true;
    unsigned classOrdinal = 0;
    std::string className;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    unsigned long helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
  };

  static bool ClassOrdinal(const std::string& name, unsigned& ordinal) {
    static const std::map<std::string, unsigned> known = {{"BUTTON", 0x80},    {"EDIT", 0x81},
                                                          {"STATIC", 0x82},    {"LISTBOX", 0x83},
                                                          {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
    auto it = known.find(Upper(name));
    if (it == known.end()) return false;
    ordinal = it->second;
    return true;
  }

  // A control's text: a string, or an ordinal (an icon or bitmap id).
  void ControlText(Control& c) {
    if (Peek().kind == Tok::kString) {
      c.text = Next().bytes;
    } else {
      c.textIsOrdinal = true;
      c.textOrdinal = static_cast<unsigned>(Expr()) & 0xFFFF;
    }
  }

  // x, y, cx, cy of a control.
  void ControlRect(Control& c) {
    c.x = Coord();
    Expect(",");
    c.y = Coord();
    Expect(",");
    c.cx = Coord();
    Expect(",");
    c.cy = Coord();
  }

  // [, exstyle [, helpid]]; a help id only in a DIALOGEX.
  void ControlExStyle(Control& c, bool extended) {
    if (Optional(",")) {
      c.exStyle = static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL;
      if (extended && Optional(",")) c.helpId = static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL;
    }
  }

  // [, style [, exstyle [, helpid]]] after the rectangle of a control
  // statement other than CONTROL.
  void ControlTail(Control& c, bool extended) {
    if (Optional(",")) {
      c.style = Style(c.style);
      ControlExStyle(c, extended);
    }
  }

  Control ParseControl(const Token& keyword, bool extended) {
    const unsigned long base = 0x50000000UL;  // WS_CHILD | WS_VISIBLE
    std::string k = Upper(keyword.text);
    Control c;
    struct Kind {
      unsigned cls;
      unsigned long style;
      bool hasText;
    };
    static const std::map<std::string, Kind> kinds = {
        {"LTEXT", {0x82, 0x00000 | 0x20000, true}},
        {"RTEXT", {0x82, 0x2 | 0x20000, true}},
        {"CTEXT", {0x82, 0x1 | 0x20000, true}},
        {"PUSHBUTTON", {0x80, 0x0 | 0x10000, true}},
        {"DEFPUSHBUTTON", {0x80, 0x1 | 0x10000, true}},
        {"CHECKBOX", {0x80, 0x2 | 0x10000, true}},
        {"AUTOCHECKBOX", {0x80, 0x3 | 0x10000, true}},
        {"STATE3", {0x80, 0x5 | 0x10000, true}},
        {"AUTO3STATE", {0x80, 0x6 | 0x10000, true}},
        {"RADIOBUTTON", {0x80, 0x4 | 0x10000, true}},
        {"AUTORADIOBUTTON", {0x80, 0x9 | 0x10000, true}},
        {"GROUPBOX", {0x80, 0x7, true}},
        {"PUSHBOX", {0x80, 0xA | 0x10000, true}},
        {"EDITTEXT", {0x81, 0x0 | 0x800000 | 0x10000, false}},
        {"COMBOBOX", {0x85, 0x1 | 0x10000, false}},
        {"LISTBOX", {0x83, 0x1 | 0x800000, false}},
        {"SCROLLBAR", {0x84, 0x0, false}},
    };
    if (k == "CONTROL") {
      // CONTROL text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
      ControlText(c);
      Expect(",");
      c.id = Expr();
      Expect(",");
      const Token& cls = Peek();
      std::string className;
      if (cls.kind == Tok::kString) {
        className = Next().bytes;
      } else if (cls.kind == Tok::kIdent) {
        className = Next().text;
      } else {
        Fail(cls.at, "expected the control's class");
      }
      c.classIsOrdinal = ClassOrdinal(className, c.classOrdinal);
      if (!c.classIsOrdinal) c.className = className;
      Expect(",");
      c.style = Style(base);
      Expect(",");
      ControlRect(c);
      ControlExStyle(c, extended);
      return c;
    }
    auto it = kinds.find(k);
    if (it == kinds.end()) Fail(keyword.at, "control " + keyword.text + " is not supported");
    c.classOrdinal = it->second.cls;
    c.style = base | it->second.style;
    if (it->second.hasText) {
      ControlText(c);
      Expect(",");
    }
    c.id = Expr();
    Expect(",");
    ControlRect(c);
    ControlTail(c, extended);
    return c;
  }

  void Dialog(const NameOrId& name, bool extended, const Location& at) {
    short x = Coord();
    Expect(",");
    short y = Coord();
    Expect(",");
    short cx = Coord();
    Expect(",");
    short cy = Coord();
    unsigned long helpId = 0;
    if (extended && Optional(",")) helpId = static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL;

    bool hasStyle = false, hasCaption = false, hasFont = false;
    unsigned long style = 0, exStyle = 0;
    std::string caption, face, className, menuName;
    bool menuIsId = false;
    unsigned menuId = 0;
    long long pointSize = 0, weight = 0, italic = 0, charset = 1;  // charset 1: DEFAULT_CHARSET
    while (!AtBegin()) {
      if (Peek().kind == Tok::kEnd) Fail(Peek().at, "expected BEGIN");
      if (CommonOption()) continue;
      const Token& opt = Next();
      std::string o = opt.kind == Tok::kIdent ? Upper(opt.text) : std::string();
      if (o == "STYLE") {
        hasStyle = true;
        style = Style(0);
      } else if (o == "EXSTYLE") {
        exStyle = static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL;
      } else if (o == "CAPTION") {
        hasCaption = true;
        caption = Text("the caption");
      } else if (o == "FONT") {
        hasFont = true;
        pointSize = Expr();
        Expect(",");
        face = Text("the font's name");
        if (extended && Optional(",")) {
          weight = Expr();
          if (Optional(",")) {
            italic = Expr();
            if (Optional(",")) charset = Expr();
          }
        }
      } else if (o == "CLASS") {
        className = Peek().kind == Tok::kString ? Next().bytes : Next().text;
      } else if (o == "MENU") {
        if (Peek().kind == Tok::kNumber) {
          menuIsId = true;
          menuId = static_cast<unsigned>(Expr()) & 0xFFFF;
        } else {
          menuName = Upper(Peek().kind == Tok::kString ? Next().bytes : Next().text);
        }
      } else {
        Fail(opt.at, "unknown dialog statement" +
                         (opt.kind == Tok::kIdent ? " " + opt.text : std::string()));
      }
    }
    if (!hasStyle)
      style = 0x80000000UL | 0x00800000UL | 0x00080000UL;  // WS_POPUP | WS_BORDER | WS_SYSMENU
    if (hasCaption) style |= 0x00C00000UL;                 // WS_CAPTION
    if (hasFont) style |= 0x40;                            // DS_SETFONT
    unsigned language = TakeLanguage();

    Begin();
    std::vector<Control> controls;
    while (!AtEnd()) {
      const Token& keyword = Next();
      if (keyword.kind != Tok::kIdent) Fail(keyword.at, "expected a control statement");
      controls.push_back(ParseControl(keyword, extended));
    }
    Next();
    if (controls.size() > 0xFFFF) Fail(at, "too many controls");

    Resource r{5, name, language, Blob(), at};
    Blob& b = r.data;
    auto nameOrOrd = [&](bool isOrd, unsigned ord, const std::string& text) {
      if (isOrd) {
        b.Word(0xFFFF);
        b.Word(ord);
      } else {
        b.Utf16(text, true);
      }
    };
    if (extended) {
      b.Word(1);
      b.Word(0xFFFF);
      b.Dword(helpId);
      b.Dword(exStyle);
      b.Dword(style);
    } else {
      b.Dword(style);
      b.Dword(exStyle);
    }
    b.Word(static_cast<unsigned>(controls.size()));
    b.Word(static_cast<unsigned short>(x));
    b.Word(static_cast<unsigned short>(y));
    b.Word(static_cast<unsigned short>(cx));
    b.Word(static_cast<unsigned short>(cy));
    if (menuIsId)
      nameOrOrd(true, menuId, std::string());
    else
      b.Utf16(menuName, true);
    b.Utf16(className, true);
    b.Utf16(caption, true);
    if (hasFont) {
      b.Word(static_cast<unsigned>(pointSize));
      if (extended) {
        b.Word(static_cast<unsigned>(weight));
        b.Byte(static_cast<unsigned>(italic));
        b.Byte(static_cast<unsigned>(charset));
      }
      b.Utf16(face, true);
    }
    for (const Control& c : controls) {
      b.AlignDword();
      if (extended) {
        b.Dword(c.helpId);
        b.Dword(c.exStyle);
        b.Dword(c.style);
      } else {
        b.Dword(c.style);
        b.Dword(c.exStyle);
      }
      b.Word(static_cast<unsigned short>(c.x));
      b.Word(static_cast<unsigned short>(c.y));
      b.Word(static_cast<unsigned short>(c.cx));
      b.Word(static_cast<unsigned short>(c.cy));
      if (extended)
        b.Dword(static_cast<unsigned long>(c.id) & 0xFFFFFFFFUL);
      else
        b.Word(static_cast<unsigned>(c.id) & 0xFFFF);
      nameOrOrd(c.classIsOrdinal, c.classOrdinal, c.className);
      nameOrOrd(c.textIsOrdinal, c.textOrdinal, c.text);
      b.Word(0);  // no creation data
    }
    out_.push_back(std::move(r));
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
  unsigned language_ = 0;  // LANG_NEUTRAL until a LANGUAGE statement
  unsigned pendingLanguage_ = 0;
  bool hasPendingLanguage_ = false;
  std::vector<Resource> out_;
  std::map<std::pair<unsigned, unsigned>, std::string> strings_;
  std::map<std::pair<unsigned, unsigned>, Location> stringAt_;
};

// ---------------------------------------------------------------- generated source

std::string WideLiteral(const std::string& name) {
  std::string s = "L\"";
  for (char c : name) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

std::string Generate(const std::vector<Resource>& resources, const std::string& input) {
  std::ostringstream o;
  o << "// Generated by tessimo_rc from " << input << "; do not edit.\n"
    << "// Registers the module's resources for the module this source is linked\n"
    << "// into, at its static initialisation, and removes them at unload.\n"
    << "#include <standin/resources.h>\n\nnamespace {\n\n"
    << "const unsigned char kAnchor = 0;\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const std::vector<unsigned char>& d = resources[i].data.Data();
    o << "\n// type " << resources[i].type << ", "
      << (resources[i].name.isId ? "id " + std::to_string(resources[i].name.id)
                                 : "name " + resources[i].name.name)
      << ", language " << resources[i].language << ", " << d.size() << " bytes\n";
    o << "const unsigned char kResource" << i << "[] = {";
    if (d.empty()) o << "0";
    for (size_t k = 0; k < d.size(); ++k) {
      if (k % 16 == 0) o << "\n   ";
      char buf[8];
      std::snprintf(buf, sizeof buf, " 0x%02x,", d[k]);
      o << buf;
    }
    o << "\n};\n";
  }
  auto args = [&](size_t i) {
    const Resource& r = resources[i];
    std::ostringstream a;
    a << "module_, MAKEINTRESOURCEW(" << r.type << "), "
      << (r.name.isId ? "MAKEINTRESOURCEW(" + std::to_string(r.name.id) + ")"
                      : WideLiteral(r.name.name))
      << ", " << r.language;
    return a.str();
  };
  o << "\nclass ResourceRegistration {\n public:\n"
    << "  ResourceRegistration() : module_(standin::ModuleHandleOf(&kAnchor)) {\n";
  for (size_t i = 0; i < resources.size(); ++i)
    o << "    standin::RegisterResource(" << args(i) << ", kResource" << i << ", "
      << resources[i].data.Size() << ");\n";
  o << "  }\n  ~ResourceRegistration() {\n";
  for (size_t i = 0; i < resources.size(); ++i)
    o << "    standin::UnregisterResource(" << args(i) << ");\n";
  o << "  }\n  ResourceRegistration(const ResourceRegistration&) = delete;\n"
    << "  ResourceRegistration& operator=(const ResourceRegistration&) = delete;\n\n private:\n"
    << "  HINSTANCE module_;\n};\n\nconst ResourceRegistration g_registration;\n\n}  // "
       "namespace\n";
  return o.str();
}

bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str() == text) return true;
  }
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

int Usage() {
  std::fprintf(
      stderr, "usage: tessimo_rc [-I dir]... [-D name[=value]]... [-d depfile] -o out.cpp in.rc\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::map<std::string, std::string> defines;
  std::string input, output, depfile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (a.size() > 2) {
        into = a.substr(2);
        return true;
      }
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a.compare(0, 2, "-I") == 0) {
      if (!value(v)) return Usage();
      includeDirs.push_back(v);
    } else if (a.compare(0, 2, "-D") == 0) {
      if (!value(v)) return Usage();
      size_t eq = v.find('=');
      defines[v.substr(0, eq)] = eq == std::string::npos ? "1" : v.substr(eq + 1);
    } else if (a.compare(0, 2, "-o") == 0) {
      if (!value(output)) return Usage();
    } else if (a.compare(0, 2, "-d") == 0) {
      if (!value(depfile)) return Usage();
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (input.empty()) {
      input = a;
    } else {
      return Usage();
    }
  }
  if (input.empty() || output.empty()) return Usage();
  try {
    Preprocessor pp(includeDirs, defines);
    std::vector<Token> tokens;
    pp.Run(input, tokens);
    Parser parser(tokens);
    std::vector<Resource> resources = parser.Parse();
    if (!WriteIfChanged(output, Generate(resources, input))) {
      std::fprintf(stderr, "tessimo_rc: cannot write '%s'\n", output.c_str());
      return 1;
    }
    if (!depfile.empty()) {
      std::string dep = output + ":";
      for (const std::string& f : pp.Files()) {
        std::string escaped;
        for (char c : f) {
          if (c == ' ') escaped += '\\';
          escaped += c;
        }
        dep += " " + escaped;
      }
      dep += "\n";
      if (!WriteIfChanged(depfile, dep)) {
        std::fprintf(stderr, "tessimo_rc: cannot write '%s'\n", depfile.c_str());
        return 1;
      }
    }
  } catch (const RcError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
