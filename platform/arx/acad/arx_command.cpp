// The host's ARX command: list, load and unload modules, list commands.
#include <string>

#include "aced.h"
#include "rxdlinkr.h"
#include "standin/commands.h"
#include "standin/console.h"

namespace {

// Strips blanks and tabs at both ends, then one pair of enclosing double quotes, so `  "C:\a
// b.arx" ` becomes `C:\a b.arx`; an all-blank line gives an empty string.
std::wstring Unquote(std::wstring text) {
  size_t b = text.find_first_not_of(L" \t");
  size_t e = text.find_last_not_of(L" \t");
  text = b == std::wstring::npos ? std::wstring() : text.substr(b, e - b + 1);
  if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// Keeps the text after the last forward or back slash, so "dir\x.arx" gives "x.arx"; a path with
// no slash comes back whole.
std::wstring FileName(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

int ArxCommand() {
  std::wstring option;
  int status = standin::GetKeyword(L"Enter an option [?/Load/Unload/Commands]: ",
                                   L"? Load Unload Commands", false, option);
  // A blank answer is asked again because allowNone is false, so only a cancel reaches this
  // return.
  if (status != RTNORM) return status;
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (option == L"?") {
    const int n = linker->loadedApplicationCount();
    for (int i = 0; i < n; ++i) acutPrintf(L"%s\n", linker->loadedApplication(i));
    return RTNORM;
  }
  if (option == L"Commands") {
    AcEdCommandIterator* it = acedRegCmds->iterator();
    for (; !it->done(); it->next()) {
      acutPrintf(L"%s: %s (%s)\n", it->commandGroup(), it->command()->globalName(),
                 it->command()->localName());
    }
    delete it;
    return RTNORM;
  }
  std::wstring file;
  const bool load = option == L"Load";
  // End of input while asking for the file name cancels the command.
  if (!standin::GetConsole().ReadLine(
          load ? L"Runtime extension file: " : L"Enter ARX/DBX file name to unload: ", file)) {
    return RTCAN;
  }
  file = Unquote(file);
  if (load) {
    if (!linker->loadModule(file.c_str(), true, true)) return RTERROR;
    acutPrintf(L"%s successfully loaded.\n", FileName(file).c_str());
  } else {
    if (!linker->unloadModule(file.c_str(), true)) return RTERROR;
    acutPrintf(L"%s successfully unloaded.\n", FileName(file).c_str());
  }
  return RTNORM;
}

// Registers ARX during static initialisation; the bool only exists to hold the lambda's result.
const bool g_arxRegistered = [] {
  standin::RegisterHostCommand(L"ARX", L"ARX", ArxCommand);
  return true;
}();

}  // namespace
