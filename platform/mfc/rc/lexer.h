// standin_rc's tokens: where they come from, how a bad script is reported,
// and the splitting of one logical line into tokens.
#ifndef STANDIN_RC_LEXER_H_
#define STANDIN_RC_LEXER_H_

#include <stdexcept>
#include <string>
#include <vector>

namespace standin_rc {

struct Location {
  std::string file;
  int line = 0;
};

// A fault in the script, with its file and line in the message.
struct RcError : std::runtime_error {
  explicit RcError(const std::string& m) : std::runtime_error(m) {}
};

[[noreturn]] void Fail(const Location& at, const std::string& message);

enum class Tok { kIdent, kNumber, kString, kPunct, kEnd };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;      // identifier, punctuation
  long long number = 0;  // kNumber
  std::string bytes;     // kString: the bytes after escapes (UTF-8)
  Location at;
};

bool IsIdentStart(char c);
bool IsIdentChar(char c);

// Splits one logical line (comments already removed) into tokens: names,
// decimal and 0x numbers, "strings" with C escapes ("" is a quote) and the
// punctuation , | & + - * / ~ ( ) { }.
void Tokenize(const std::string& line, const Location& at, std::vector<Token>& out);

}  // namespace standin_rc

#endif  // STANDIN_RC_LEXER_H_
