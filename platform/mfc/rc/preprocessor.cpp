/*
 * Reads a script and each file it includes into one token stream, with object-like macros
 * expanded. ReadFile cuts the text into logical lines and strips comments. Lines that start with
 * '#' go to Directive; other lines go through Tokenize and Expand, but only while the current
 * conditional branch is taken. Directive keeps a per-file stack of Cond entries, updates the
 * macros_ and functionMacros_ tables, and re-enters ReadFile through Include. Macros live in
 * members, so a definition made in an included file still holds after that file ends. Run is the
 * entry point: it appends the kEnd token.
 */
#include "preprocessor.h"

#include <fstream>
#include <sstream>

namespace standin_rc {

namespace {

// "dir/a.rc" gives "dir" and "a.rc" gives "."; "/a.rc" gives an empty folder, so a file included
// from it resolves to "/file".
std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Removes // and /* */ comments outside strings; inComment carries an open
// /* */ comment to the next line.
std::string StripComments(const std::string& line, bool& inComment) {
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
      // An escaped character is copied with its backslash, so \" does not end the string.
      if (line[i] == '\\' && i + 1 < line.size())
        out += line[++i];
      else if (line[i] == '"')
        inString = false;
      continue;
    }
    // Strings are checked before comment markers, so "//" inside quotes is kept.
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
  return out;
}

// The one name after #ifdef, #ifndef or #undef.
std::string OneName(const std::string& rest, const std::string& directive, const Location& at) {
  std::vector<Token> t;
  Tokenize(rest, at, t);
  // "#ifdef A B" tokenizes to two tokens and fails here.
  if (t.size() != 1 || t[0].kind != Tok::kIdent) Fail(at, "#" + directive + " needs one name");
  return t[0].text;
}

std::string ReadAll(const std::string& path, const Location& from) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(from, "cannot open '" + path + "'");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto starts = [&](const char* mark) {
    return text.compare(0, std::char_traits<char>::length(mark), mark) == 0;
  };
  // The byte-order mark is removed before the UTF-16 check; a file shorter than a mark just fails
  // the comparison.
  if (starts("\xEF\xBB\xBF")) text.erase(0, 3);  // UTF-8 byte-order mark
  if (starts("\xFF\xFE") || starts("\xFE\xFF"))
    Fail(from, "'" + path + "' is UTF-16; save it as UTF-8 or ASCII");
  return text;
}

}  // namespace

std::vector<Token> Preprocessor::Run(const std::string& path) {
  std::vector<Token> out;
  ReadFile(path, Location{path, 0}, out, 0);
  Token end;
  end.at = Location{path, lastLine_};
  out.push_back(end);
  return out;
}

void Preprocessor::ReadFile(const std::string& path, const Location& from, std::vector<Token>& out,
                            int depth) {
  if (depth > 32) Fail(from, "#include nested too deeply");
  const std::string text = ReadAll(path, from);
  files_.insert(path);

  std::vector<Cond> conds;
  bool inComment = false;
  int lineNo = 0;
  size_t pos = 0;
  // The condition uses <=, so the text after the last newline is read as a final line even when it
  // is empty; the loop ends when pos is set to size + 1.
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
      // A backslash joins lines only if more text follows, so one on the file's last line stays in
      // the line.
      bool joined = !phys.empty() && phys.back() == '\\' && pos <= text.size();
      if (joined) phys.pop_back();
      line += phys;
      if (!joined) break;
    }
    // The top file finishes last, so Run's kEnd token carries that file's last line.
    lastLine_ = lineNo;
    Location at{path, firstLine};
    line = StripComments(line, inComment);
    size_t first = line.find_first_not_of(" \t");
    // Directives are handled even inside skipped branches, so nested #ifdef and #endif keep the
    // stack balanced.
    if (first != std::string::npos && line[first] == '#') {
      Directive(line.substr(first + 1), at, conds, out, depth);
      continue;
    }
    if (!conds.empty() && !conds.back().active) continue;
    std::vector<Token> raw;
    Tokenize(line, at, raw);
    Expand(raw, out, 0);
  }
  // Conditions are kept per file, so an #ifdef must be closed in the same file.
  if (inComment) Fail(Location{path, lineNo}, "unterminated comment");
  if (!conds.empty()) Fail(Location{path, lineNo}, "missing #endif");
}

void Preprocessor::Directive(const std::string& body, const Location& at, std::vector<Cond>& conds,
                             std::vector<Token>& out, int depth) {
  size_t i = body.find_first_not_of(" \t");
  if (i == std::string::npos) return;  // a lone '#'
  size_t j = i;
  while (j < body.size() && IsIdentChar(body[j])) ++j;
  const std::string name = body.substr(i, j - i);
  const std::string rest = body.substr(j);
  const bool active = conds.empty() || conds.back().active;
  if (name == "ifdef" || name == "ifndef") {
    // For "#ifndef X" with X undefined, the count is 0 and 0 == false, so the branch is taken;
    // inside a skipped parent it is always false.
    bool value = active && (macros_.count(OneName(rest, name, at)) != 0) == (name == "ifdef");
    conds.push_back({value, active, false});
  } else if (name == "else") {
    if (conds.empty() || conds.back().inElse) Fail(at, "#else without #ifdef");
    // A parent that is not taken keeps the #else branch skipped too.
    conds.back().active = conds.back().parentActive && !conds.back().active;
    conds.back().inElse = true;
  } else if (name == "endif") {
    if (conds.empty()) Fail(at, "#endif without #ifdef");
    conds.pop_back();
  } else if (!active) {
    return;
  } else if (name == "define") {
    size_t k = rest.find_first_not_of(" \t");
    if (k == std::string::npos || !IsIdentStart(rest[k])) Fail(at, "#define needs a name");
    size_t e = k;
    while (e < rest.size() && IsIdentChar(rest[e])) ++e;
    std::string macro = rest.substr(k, e - k);
    // A redefinition replaces the old one, and each name sits in at most one of the two tables.
    macros_.erase(macro);
    functionMacros_.erase(macro);
    if (e < rest.size() && rest[e] == '(') {
      functionMacros_.insert(macro);  // not expanded; an error if a resource uses it
      return;
    }
    // "#define A" with nothing after it gives an empty body, so A expands to nothing.
    Tokenize(rest.substr(e), at, macros_[macro]);
  } else if (name == "undef") {
    std::string macro = OneName(rest, name, at);
    macros_.erase(macro);
    functionMacros_.erase(macro);
  } else if (name == "include") {
    Include(rest, at, out, depth);
  } else if (name == "pragma") {
    return;
  } else if (name == "error") {
    Fail(at, "#error" + rest);
  } else {
    Fail(at, "unknown directive #" + name);
  }
}

void Preprocessor::Include(const std::string& rest, const Location& at, std::vector<Token>& out,
                           int depth) {
  size_t open = rest.find_first_not_of(" \t");
  size_t close = open == std::string::npos ? open : rest.find('"', open + 1);
  if (open == std::string::npos || rest[open] != '"' || close == std::string::npos ||
      close == open + 1)
    Fail(at, "#include needs \"file\"");
  std::string file = rest.substr(open + 1, close - open - 1);
  // A relative path is searched beside the including file.
  std::string path = file[0] == '/' ? file : Folder(at.file) + "/" + file;
  if (!std::ifstream(path).good()) Fail(at, "cannot find include file '" + file + "'");
  ReadFile(path, at, out, depth + 1);
}

void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out, int depth) {
  // "#define A A" recurses until depth 65 and then fails here.
  if (depth > 64) Fail(in.empty() ? Location() : in[0].at, "macro expansion too deep");
  for (const Token& t : in) {
    if (t.kind == Tok::kIdent) {
      auto m = macros_.find(t.text);
      if (m != macros_.end()) {
        std::vector<Token> body = m->second;
        // Expanded tokens take the location of the use, so errors point at the script line.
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

}  // namespace standin_rc
