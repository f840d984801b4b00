/*
 * Builds a Script from the token list with a recursive-descent Parser that keeps a cursor into the
 * tokens and the current language. At top level, LANGUAGE sets the language for everything that
 * follows, STRINGTABLE opens a block of strings, and any other statement is a resource id followed
 * by DIALOGEX or DLGINIT. Integer fields go through a precedence-climbing evaluator over numbers
 * and the built-in Windows names. Each fault throws RcError via Fail with the offending token's
 * location, so a Script is returned only when the whole input parses.
 */
#include "parser.h"

#include <algorithm>
#include <cctype>

namespace standin_rc {

namespace {

// The Windows constants a script may name without including their headers.
const std::map<std::string, long long>& BuiltIns() {
  // Built once on first use. Names are matched case-sensitively, since Unary looks them up with
  // the token text unchanged.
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
      {"SUBLANG_ENGLISH_US", 0x01},
      {"SUBLANG_ENGLISH_UK", 0x02},
      {"SUBLANG_GERMAN", 0x01},
      {"SUBLANG_FRENCH", 0x01},
      {"WS_OVERLAPPED", 0},
      {"WS_POPUP", 0x80000000LL},
      {"WS_CHILD", 0x40000000},
      {"WS_VISIBLE", 0x10000000},
      {"WS_DISABLED", 0x08000000},
      {"WS_CAPTION", 0x00C00000},
      {"WS_BORDER", 0x00800000},
      {"WS_DLGFRAME", 0x00400000},
      {"WS_VSCROLL", 0x00200000},
      {"WS_HSCROLL", 0x00100000},
      {"WS_SYSMENU", 0x00080000},
      {"WS_GROUP", 0x00020000},
      {"WS_TABSTOP", 0x00010000},
      {"DS_SETFONT", 0x40},
      {"DS_MODALFRAME", 0x80},
      {"DS_3DLOOK", 0x04},
      {"DS_FIXEDSYS", 0x08},
      {"DS_CENTER", 0x800},
      {"DS_SHELLFONT", 0x48},
      {"BS_PUSHBUTTON", 0},
      {"BS_DEFPUSHBUTTON", 1},
      {"BS_CHECKBOX", 2},
      {"BS_AUTOCHECKBOX", 3},
      {"BS_RADIOBUTTON", 4},
      {"BS_GROUPBOX", 7},
      {"BS_AUTORADIOBUTTON", 9},
      {"SS_LEFT", 0},
      {"SS_CENTER", 1},
      {"SS_RIGHT", 2},
      {"SS_ETCHEDHORZ", 0x10},
      {"SS_ETCHEDVERT", 0x11},
      {"SS_NOPREFIX", 0x80},
      {"ES_LEFT", 0},
      {"ES_AUTOHSCROLL", 0x80},
      {"CBS_SIMPLE", 1},
      {"CBS_DROPDOWN", 2},
      {"CBS_DROPDOWNLIST", 3},
      {"CBS_SORT", 0x100},
  };
  return table;
}

// ASCII upper-casing, so that keywords, statements and control classes match in any case.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : t_(tokens) {}

  Script Run() {
    // Run stops only on a kEnd token, so the token list is expected to end with one.
    while (Peek().kind != Tok::kEnd) {
      if (IsWord("LANGUAGE")) {
        Next();
        language_ = Language();
      } else if (IsWord("STRINGTABLE")) {
        Next();
        StringTable();
      } else {
        const Token& at = Peek();
        long long id = Expr();
        // Ids are 16-bit; a negative or larger value, such as 70000, is refused.
        if (id < 0 || id > 0xFFFF) Fail(at.at, "resource id out of range");
        const Token& kind = Next();
        // A number, string or punctuation after the id gives an empty k and the "expected a
        // resource type" error.
        std::string k = kind.kind == Tok::kIdent ? Upper(kind.text) : std::string();
        if (k == "DIALOGEX")
          ParseDialog(static_cast<unsigned>(id));
        else if (k == "DLGINIT")
          ParseDialogInit(static_cast<unsigned>(id));
        else if (k.empty())
          Fail(kind.at, "expected a resource type after the resource id");
        else
          Fail(kind.at, "resource type " + kind.text + " is not supported");
      }
    }
    // Moves the result out and leaves script_ empty.
    return std::move(script_);
  }

 private:
  const Token& Peek() const { return t_[pos_]; }
  const Token& Next() {
    const Token& t = t_[pos_];
    // Next never moves past the final token, so at the end it keeps returning that kEnd token
    // instead of reading beyond the vector.
    if (pos_ + 1 < t_.size()) ++pos_;
    return t;
  }
  bool IsWord(const char* w) const { return Peek().kind == Tok::kIdent && Upper(Peek().text) == w; }
  bool IsPunct(const char* p) const { return Peek().kind == Tok::kPunct && Peek().text == p; }
  // Describes the current token for error messages, e.g. "expected ',' before 'END'".
  std::string Found() const {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::kIdent:
      case Tok::kPunct:
        return " before '" + t.text + "'";
      case Tok::kNumber:
        return " before " + std::to_string(t.number);
      case Tok::kString:
        return " before a string";
      default:
        return " at the end of the file";
    }
  }
  void Expect(const char* p) {
    if (!IsPunct(p)) Fail(Peek().at, std::string("expected '") + p + "'" + Found());
    Next();
  }
  bool Optional(const char* p) {
    if (!IsPunct(p)) return false;
    Next();
    return true;
  }
  bool AtBegin() const { return IsWord("BEGIN") || IsPunct("{"); }
  bool AtEnd() const { return IsWord("END") || IsPunct("}"); }
  void Begin() {
    if (!AtBegin()) Fail(Peek().at, "expected BEGIN" + Found());
    Next();
  }
  // True inside a block; a script that ends first is an error.
  bool BeforeEnd() {
    if (Peek().kind == Tok::kEnd) Fail(Peek().at, "missing END");
    // On END or } the closer is consumed here, so loops written as while (BeforeEnd()) need no
    // separate step.
    if (!AtEnd()) return true;
    Next();
    return false;
  }

  // Integer expression: | & + - * / with unary - ~ and parentheses.
  long long Expr() { return Binary(0); }
  static int Precedence(const std::string& op) {
    if (op == "|") return 1;
    if (op == "&") return 2;
    if (op == "+" || op == "-") return 3;
    if (op == "*" || op == "/") return 4;
    return 0;
  }
  // Precedence climbing: the right operand is parsed at the operator's own precedence, so equal
  // levels group to the left and tighter ones bind first. 8-2-1 gives (8-2)-1 = 5, and 1|2*3 gives
  // 1|6 = 7. Punctuation that is not an operator, such as ',' or ')', has precedence 0 and ends
  // the loop.
  long long Binary(int minPrecedence) {
    long long left = Unary();
    while (Peek().kind == Tok::kPunct && Precedence(Peek().text) > minPrecedence) {
      Token op = Next();
      long long right = Binary(Precedence(op.text));
      if (op.text == "|") {
        left |= right;
      } else if (op.text == "&") {
        left &= right;
      } else if (op.text == "+") {
        left += right;
      } else if (op.text == "-") {
        left -= right;
      } else if (op.text == "*") {
        left *= right;
      } else {
        // A zero divisor is reported as an error before the division is done.
        if (right == 0) Fail(op.at, "division by zero");
        left /= right;
      }
    }
    return left;
  }
  long long Unary() {
    const Token& t = Next();
    if (t.kind == Tok::kNumber) return t.number;
    // Unary minus and ~ apply only to the next unary operand, so -2*3 is (-2)*3.
    if (t.kind == Tok::kPunct && t.text == "-") return -Unary();
    if (t.kind == Tok::kPunct && t.text == "~") return ~Unary();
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
    Fail(t.at,
         "expected a number" + std::string(t.kind == Tok::kEnd ? " at the end of the file" : ""));
  }
  // Masked to 32 bits, so ~WS_TABSTOP gives 0xFFFEFFFF and -1 gives 0xFFFFFFFF.
  unsigned long Style() { return static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL; }
  short Coord() {
    const Token& at = Peek();
    long long v = Expr();
    // Coordinates must fit a signed 16-bit value.
    if (v < -32768 || v > 32767) Fail(at.at, "coordinate out of range");
    return static_cast<short>(v);
  }
  // x, y, cx, cy
  Rect ParseRect() {
    Rect r;
    r.x = Coord();
    for (short* v : {&r.y, &r.cx, &r.cy}) {
      Expect(",");
      *v = Coord();
    }
    return r;
  }
  std::string Text(const char* what) {
    const Token& t = Next();
    if (t.kind != Tok::kString) Fail(t.at, std::string("expected ") + what);
    return t.bytes;
  }
  unsigned Language() {
    long long primary = Expr();
    Expect(",");
    long long sub = Expr();
    // Packs the language id with the sub-language in bits 10-15 and the primary language in bits
    // 0-9. LANG_ENGLISH, SUBLANG_ENGLISH_US gives (1 << 10) | 9 = 0x409.
    return static_cast<unsigned>(((sub & 0x3F) << 10) | (primary & 0x3FF));
  }

  // CONTROL text, id, class, style, x, y, cx, cy; the other statements have
  // their class and default style and take [text,] id, x, y, cx, cy [, style].
  Control ParseControl(const Token& keyword) {
    struct Kind {
      unsigned cls;
      unsigned long style;
      bool hasText;
    };
    // For each short-form statement: its class ordinal, the style bits it adds to WS_CHILD |
    // WS_VISIBLE, and whether a text comes first.
    static const std::map<std::string, Kind> kinds = {
        {"LTEXT", {0x82, 0x20000, true}},          // SS_LEFT | WS_GROUP
        {"PUSHBUTTON", {0x80, 0x10000, true}},     // BS_PUSHBUTTON | WS_TABSTOP
        {"DEFPUSHBUTTON", {0x80, 0x10001, true}},  // BS_DEFPUSHBUTTON | WS_TABSTOP
        {"COMBOBOX", {0x85, 0x10001, false}},      // CBS_SIMPLE | WS_TABSTOP
    };
    static const std::map<std::string, unsigned> classes = {
        {"BUTTON", 0x80},  {"EDIT", 0x81},      {"STATIC", 0x82},
        {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};
    const unsigned long base = 0x50000000UL;  // WS_CHILD | WS_VISIBLE
    Control c;
    std::string k = Upper(keyword.text);
    auto kind = kinds.find(k);
    if (k != "CONTROL" && kind == kinds.end())
      Fail(keyword.at, "control " + keyword.text + " is not supported");
    // kind is dereferenced only when k is not CONTROL, and in that case the check above has
    // already found it.
    if (k == "CONTROL" || kind->second.hasText) {
      c.text = Text("the control's text");
      Expect(",");
    }
    // Ids are kept to 32 bits, so IDC_STATIC (-1) is stored as 0xFFFFFFFF.
    c.id = static_cast<unsigned long>(Expr()) & 0xFFFFFFFFUL;
    Expect(",");
    if (k == "CONTROL") {
      const Token& cls = Next();
      if (cls.kind != Tok::kString && cls.kind != Tok::kIdent)
        Fail(cls.at, "expected the control's class");
      // The class may be quoted or bare and matches in any case; it is stored as the predefined
      // class ordinal.
      std::string name = cls.kind == Tok::kString ? cls.bytes : cls.text;
      auto known = classes.find(Upper(name));
      if (known == classes.end()) Fail(cls.at, "control class " + name + " is not supported");
      c.classOrdinal = known->second;
      Expect(",");
      // CONTROL's explicit style is ORed with WS_CHILD | WS_VISIBLE, so those two bits are always
      // set.
      c.style = base | Style();
      Expect(",");
    } else {
      c.classOrdinal = kind->second.cls;
      c.style = base | kind->second.style;
    }
    c.rect = ParseRect();
    // A trailing style adds to the statement's default rather than replacing it: PUSHBUTTON "OK",
    // IDOK, 10, 10, 50, 14, WS_DISABLED gives 0x50010000 | 0x08000000 = 0x58010000.
    if (k != "CONTROL" && Optional(",")) c.style |= Style();
    return c;
  }

  void ParseDialog(unsigned id) {
    Dialog d;
    d.id = id;
    d.language = language_;
    // The dialog's rect follows DIALOGEX directly. Statements then run up to BEGIN in any order,
    // and a repeated STYLE or CAPTION overwrites the earlier one.
    d.rect = ParseRect();
    bool hasStyle = false, hasCaption = false;
    while (!AtBegin()) {
      const Token& statement = Next();
      std::string s = statement.kind == Tok::kIdent ? Upper(statement.text) : std::string();
      if (s == "STYLE") {
        hasStyle = true;
        d.style = Style();
      } else if (s == "CAPTION") {
        hasCaption = true;
        d.caption = Text("the caption");
      } else if (s == "FONT") {
        d.hasFont = true;
        d.pointSize = static_cast<unsigned>(Expr());
        Expect(",");
        d.face = Text("the font's name");
        // Weight, italic and charset are each read only if the one before them was given.
        if (Optional(",")) {
          d.weight = static_cast<unsigned>(Expr());
          if (Optional(",")) {
            d.italic = static_cast<unsigned>(Expr());
            if (Optional(",")) d.charset = static_cast<unsigned>(Expr());
          }
        }
      } else if (statement.kind == Tok::kEnd) {
        // At the end Next returns the kEnd token, whose empty s would otherwise be reported as an
        // unknown statement.
        Fail(statement.at, "expected BEGIN at the end of the file");
      } else {
        Fail(statement.at,
             "unknown dialog statement" + (s.empty() ? std::string() : " " + statement.text));
      }
    }
    // As the Windows resource compiler does: a default style, and the bits
    // that CAPTION and FONT imply.
    if (!hasStyle) d.style = 0x80880000UL;    // WS_POPUP | WS_BORDER | WS_SYSMENU
    // The CAPTION and FONT bits are added even over an explicit STYLE. With CAPTION alone, the
    // default 0x80880000 becomes 0x80C80000.
    if (hasCaption) d.style |= 0x00C00000UL;  // WS_CAPTION
    if (d.hasFont) d.style |= 0x40;           // DS_SETFONT
    Begin();
    while (BeforeEnd()) {
      const Token& keyword = Next();
      if (keyword.kind != Tok::kIdent) Fail(keyword.at, "expected a control statement");
      d.controls.push_back(ParseControl(keyword));
    }
    script_.dialogs.push_back(std::move(d));
  }

  void ParseDialogInit(unsigned id) {
    DialogInit init{id, language_, {}};
    Begin();
    while (BeforeEnd()) {
      // Commas are optional separators between values.
      if (Optional(",")) continue;
      const Token& t = Peek();
      if (t.kind == Tok::kString) {
        Next();
        // String bytes are appended as they are, with no terminator added.
        init.bytes.insert(init.bytes.end(), t.bytes.begin(), t.bytes.end());
        continue;
      }
      long long v = Expr();
      // Accepts signed or unsigned 16-bit values and stores each little-endian, so 0x1234 gives 34
      // 12 and -1 gives FF FF.
      if (v < -32768 || v > 0xFFFF) Fail(t.at, "value does not fit 16 bits");
      init.bytes.push_back(static_cast<unsigned char>(v & 0xFF));
      init.bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    }
    script_.inits.push_back(std::move(init));
  }

  void StringTable() {
    Begin();
    while (BeforeEnd()) {
      const Token& at = Peek();
      long long id = Expr();
      if (id < 0 || id > 0xFFFF) Fail(at.at, "string id out of range");
      // The comma between the id and the text may be left out.
      Optional(",");
      std::string text = Text("the string's text");
      // Keyed by language and id, so an id may appear once per LANGUAGE; a repeat in the same
      // language is an error.
      if (!script_.strings.emplace(std::make_pair(language_, static_cast<unsigned>(id)), text)
               .second)
        Fail(at.at, "string " + std::to_string(id) + " is defined twice");
    }
  }

  // Held by reference, so the token vector must outlive the Parser.
  const std::vector<Token>& t_;
  size_t pos_ = 0;
  unsigned language_ = 0;  // LANG_NEUTRAL until a LANGUAGE statement
  Script script_;
};

}  // namespace

// Uses a fresh Parser for each call, since Run moves its Script out.
Script Parse(const std::vector<Token>& tokens) { return Parser(tokens).Run(); }

}  // namespace standin_rc
