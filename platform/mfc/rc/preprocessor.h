// standin_rc's preprocessor: reads a script and the files it includes into
// tokens, with object-like macros expanded.
//
// Understood: // and /* */ comments, lines joined at a trailing backslash,
// #include "file" (searched beside the including file), #define and #undef
// of object-like macros, #ifdef / #ifndef / #else / #endif, #pragma
// (ignored) and #error. Any other directive is an error.
#ifndef STANDIN_RC_PREPROCESSOR_H_
#define STANDIN_RC_PREPROCESSOR_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lexer.h"

namespace standin_rc {

class Preprocessor {
 public:
  // The tokens of path and everything it includes, ending with a kEnd token.
  std::vector<Token> Run(const std::string& path);

  // Every file read, for the build's dependency list.
  const std::set<std::string>& Files() const { return files_; }

 private:
  struct Cond {
    bool active;  // this branch is taken
    bool parentActive;
    bool inElse;
  };

  void ReadFile(const std::string& path, const Location& from, std::vector<Token>& out, int depth);
  void Directive(const std::string& body, const Location& at, std::vector<Cond>& conds,
                 std::vector<Token>& out, int depth);
  void Include(const std::string& rest, const Location& at, std::vector<Token>& out, int depth);
  void Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth);

  std::map<std::string, std::vector<Token>> macros_;
  std::set<std::string> functionMacros_;
  std::set<std::string> files_;
  int lastLine_ = 0;
};

}  // namespace standin_rc

#endif  // STANDIN_RC_PREPROCESSOR_H_
