// standin_rc: compiles the part of Windows resource-script (.rc) syntax that
// a module's resources use into a C++ source that registers them for the
// module it is linked into (standin/resources.h).
//
//   standin_rc [-d depfile] -o out.cpp in.rc
//
// lexer.h, preprocessor.h and parser.h list what is understood; output.h
// says what is written. A bad script gets an error with its file and line
// and leaves no output.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "output.h"
#include "parser.h"
#include "preprocessor.h"

namespace {

// Writes through a temporary file, and not at all when nothing changed, so
// that the build does not recompile an unchanged source.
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

// A make-style dependency list: the output depends on every file read.
std::string DependencyList(const std::string& output, const std::set<std::string>& files) {
  std::string dep = output + ":";
  for (const std::string& f : files) {
    dep += ' ';
    for (char c : f) {
      if (c == ' ') dep += '\\';
      dep += c;
    }
  }
  return dep + "\n";
}

int Usage() {
  std::fprintf(stderr, "usage: standin_rc [-d depfile] -o out.cpp in.rc\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output, depfile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" || a == "-d") {
      if (i + 1 >= argc) return Usage();
      (a == "-o" ? output : depfile) = argv[++i];
    } else if (a.empty() || a[0] == '-' || !input.empty()) {
      return Usage();
    } else {
      input = a;
    }
  }
  if (input.empty() || output.empty()) return Usage();
  try {
    standin_rc::Preprocessor preprocessor;
    std::vector<standin_rc::Resource> resources =
        standin_rc::Encode(standin_rc::Parse(preprocessor.Run(input)));
    for (const auto& [path, text] :
         {std::make_pair(output, standin_rc::Generate(resources, input)),
          std::make_pair(depfile, DependencyList(output, preprocessor.Files()))}) {
      if (path.empty() || WriteIfChanged(path, text)) continue;
      std::fprintf(stderr, "standin_rc: cannot write '%s'\n", path.c_str());
      return 1;
    }
  } catch (const standin_rc::RcError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
