// standin_rc's parser: the resource statements of a preprocessed script.
//
// Understood: LANGUAGE; DIALOGEX with STYLE, CAPTION and FONT, and the
// controls CONTROL (classes Button, Edit, Static, ListBox, ScrollBar,
// ComboBox), LTEXT, PUSHBUTTON, DEFPUSHBUTTON and COMBOBOX; DLGINIT (16-bit
// numbers and the bytes of "texts" without a terminator); STRINGTABLE.
// Resources are named by number. Anything else is an error with its file
// and line.
#ifndef STANDIN_RC_PARSER_H_
#define STANDIN_RC_PARSER_H_

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lexer.h"

namespace standin_rc {

// Position and size in dialog units.
struct Rect {
  short x = 0, y = 0, cx = 0, cy = 0;
};

struct Control {
  std::string text;
  unsigned long id = 0;
  unsigned classOrdinal = 0;  // 0x80 button ... 0x85 combo box
  unsigned long style = 0;
  Rect rect;
};

struct Dialog {
  unsigned id = 0;
  unsigned language = 0;
  Rect rect;
  unsigned long style = 0;
  std::string caption;
  bool hasFont = false;
  unsigned pointSize = 0, weight = 0, italic = 0, charset = 1;  // charset 1: DEFAULT_CHARSET
  std::string face;
  std::vector<Control> controls;
};

// A DLGINIT block: the bytes as written.
struct DialogInit {
  unsigned id = 0;
  unsigned language = 0;
  std::vector<unsigned char> bytes;
};

struct Script {
  std::vector<Dialog> dialogs;
  std::vector<DialogInit> inits;
  std::map<std::pair<unsigned, unsigned>, std::string> strings;  // (language, id) -> text
};

// The script's resources; tokens end with a kEnd token (Preprocessor::Run).
Script Parse(const std::vector<Token>& tokens);

}  // namespace standin_rc

#endif  // STANDIN_RC_PARSER_H_
