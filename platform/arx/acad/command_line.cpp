// The command processor: built-in commands, module commands from the
// command stack, acedCommand with its words fed to the command's prompts,
// and keyword prompts of the built-in commands.
#include <cstdarg>
#include <cwctype>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "acad_internal.h"
#include "aced.h"
#include "modules_internal.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/format.h"
#include "standin/utf8.h"

namespace {

// One host command: its display names and the callable that Execute runs; the map key is the
// normalised global name.
struct BuiltIn {
  std::wstring globalName;
  std::wstring localName;
  standin::HostCommand body;
};

// The pointer is never deleted, so the table is never destroyed.
std::map<std::wstring, BuiltIn>& BuiltIns() {
  static auto* commands = new std::map<std::wstring, BuiltIn>;  // lives for the process
  return *commands;
}

// Modules whose commands are running, innermost last.
std::vector<HINSTANCE>& Running() {
  // Execute pushes the module instance of each module command it starts and pops it when the
  // command returns or throws; IsCommandOfInstanceRunning scans it.
  static auto* running = new std::vector<HINSTANCE>;
  return *running;
}

// The console while a command runs: it answers prompts from acedCommand's
// words first, then from the console it wraps, and notes a cancel (end of
// input) on the way.
class CommandConsole : public standin::Console {
 public:
  CommandConsole(standin::Console& outer, std::deque<std::wstring> words, bool echo)
      : outer_(outer), words_(std::move(words)), echo_(echo) {}

  void Write(const std::wstring& text) override { outer_.Write(text); }

  // Each queued word answers one prompt; with echo on, the prompt and word are written as if
  // typed, e.g. "First: one\n". Once the words run out the wrapped console answers, and its end of
  // input is recorded so Execute can turn the command's result into RTCAN.
  bool ReadLine(const std::wstring& prompt, std::wstring& line) override {
    if (!words_.empty()) {
      line = words_.front();
      words_.pop_front();
      if (echo_) outer_.Write(prompt + line + L"\n");
      return true;
    }
    if (!outer_.ReadLine(prompt, line)) {
      cancelled_ = true;
      return false;
    }
    return true;
  }

  // Takes the next word without echo; RunWords uses it to read the next command name and writes
  // its own "Command: " line.
  bool TakeWord(std::wstring& word) {
    if (words_.empty()) return false;
    word = words_.front();
    words_.pop_front();
    return true;
  }
  bool cancelled() const { return cancelled_; }
  void ResetCancelled() { cancelled_ = false; }
  standin::Console& outer() { return outer_; }
  bool echo() const { return echo_; }

 private:
  standin::Console& outer_;
  std::deque<std::wstring> words_;
  bool echo_;
  bool cancelled_ = false;
};

std::wstring Trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(static_cast<wint_t>(s[b]))) ++b;
  while (e > b && std::iswspace(static_cast<wint_t>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

struct Resolved {
  const BuiltIn* builtIn = nullptr;
  AcEdCommand* command = nullptr;
};

// Strips any mix of leading '.', '\'' and '_' characters; an underscore among them restricts
// matching to global names, so "'_hello" looks up "hello" globally and "_Sonde" misses a command
// whose local name is Sonde. Host commands are searched before the command stack, so a host
// command hides a module command of the same name.
Resolved Resolve(const std::wstring& input) {
  Resolved r;
  std::wstring name = Trim(input);
  bool global = false;
  while (!name.empty() && (name[0] == L'.' || name[0] == L'\'' || name[0] == L'_')) {
    if (name[0] == L'_') global = true;
    name.erase(0, 1);
  }
  if (name.empty()) return r;
  const std::wstring key = acad_internal::Upper(name);
  for (const auto& entry : BuiltIns()) {
    const BuiltIn& b = entry.second;
    if (entry.first == key || (!global && acad_internal::NormalizedName(b.localName) == key)) {
      r.builtIn = &b;
      return r;
    }
  }
  AcEdCommandStack* stack = acedRegCmds;
  if (stack == nullptr) return r;
  // Local names are tried first unless the input was global; the global name is the fallback
  // either way.
  if (!global) r.command = stack->lookupLocalCmd(name.c_str());
  if (r.command == nullptr) r.command = stack->lookupGlobalCmd(name.c_str());
  // The stack lookups do not skip undefined commands, so they are dropped here and the input
  // counts as unknown.
  if (r.command != nullptr && (r.command->commandFlags() & ACRX_CMD_UNDEFINED) != 0) {
    r.command = nullptr;
  }
  return r;
}

// Runs a resolved command under a console that notes cancels.
int Execute(const Resolved& r, CommandConsole& console) {
  // Clears a cancel left over from an earlier command run through the same console.
  console.ResetCancelled();
  int status = RTNORM;
  try {
    if (r.builtIn != nullptr) {
      standin::HostCommand body = r.builtIn->body;  // the table may change meanwhile
      status = body();
    } else {
      AcRxFunctionPtr function = r.command->functionAddr();
      // The instance is found from the function's address, so IsCommandOfInstanceRunning can tell
      // that the module's command is running; the inner catch pops it before rethrowing so the
      // stack stays balanced.
      Running().push_back(
          acad_internal::InstanceOfAddress(reinterpret_cast<const void*>(function)));
      try {
        function();
      } catch (...) {
        Running().pop_back();
        throw;
      }
      Running().pop_back();
    }
  } catch (const std::exception& e) {
    // The exception text is narrow, hence %S.
    acutPrintf(L"Error: %S\n", e.what());
    return RTERROR;
  } catch (...) {
    acutPrintf(L"Error: the command failed.\n");
    return RTERROR;
  }
  // Module commands return nothing, so a prompt that hit end of input is the only way their run
  // reports RTCAN; a host command's own non-RTNORM status is kept as it is.
  if (status == RTNORM && console.cancelled()) status = RTCAN;
  return status;
}

int RunOne(const std::wstring& input, CommandConsole& console) {
  const std::wstring trimmed = Trim(input);
  // A blank line is not an error; callers read RTNONE as nothing having run.
  if (trimmed.empty()) return RTNONE;
  const Resolved r = Resolve(trimmed);
  if (r.builtIn == nullptr && r.command == nullptr) {
    // The message shows the upper-cased input with its prefixes, e.g. "_NONSENSE".
    acutPrintf(L"Unknown command \"%s\".  Press F1 for help.\n",
               acad_internal::Upper(trimmed).c_str());
    return RTERROR;
  }
  return Execute(r, console);
}

// Up to 16 significant digits with trailing zeros dropped, so 0.1 prints "0.1" and -2.0 prints
// "-2".
std::wstring FormatReal(double value) { return standin::Format(L"%.16g", value); }

bool CommandEcho() {
  resbuf rb{};
  // Echo stays on when CMDECHO can't be read; only a value of zero silences it.
  return acedGetVar(L"CMDECHO", &rb) != RTNORM || rb.resval.rint != 0;
}

// Runs the commands that a list of words names, as acedCommand does.
int RunWords(std::deque<std::wstring> words) {
  // The command console becomes current for the whole run, so every prompt of every command
  // started here draws on the remaining words first.
  CommandConsole console(standin::GetConsole(), std::move(words), CommandEcho());
  standin::ScopedConsole scoped(&console);
  std::wstring word;
  int status = RTNORM;
  while (console.TakeWord(word)) {
    // An empty word is skipped only at the command prompt; inside a command it is an empty answer
    // to a prompt.
    if (Trim(word).empty()) continue;  // Enter at the command prompt
    if (console.echo()) console.outer().Write(L"Command: " + word + L"\n");
    const int result = RunOne(word, console);
    // The first failing or cancelled command stops the run, the words after it are dropped and its
    // status is returned.
    if (result != RTNORM && result != RTNONE) {
      status = result;
      break;
    }
  }
  return status;
}

}  // namespace

namespace acad_internal {

bool IsCommandOfInstanceRunning(HINSTANCE instance) {
  for (HINSTANCE h : Running()) {
    // A null instance never matches, even when a running command's instance is null.
    if (h == instance && h != nullptr) return true;
  }
  return false;
}

}  // namespace acad_internal

int acedCommand(int rtype, ...) {
  va_list args;
  va_start(args, rtype);
  std::deque<std::wstring> words;
  bool ok = true;
  // The list ends at RTNONE or 0; each type code is followed by its value.
  for (int type = rtype; type != RTNONE && type != 0; type = va_arg(args, int)) {
    switch (type) {
      case RTSTR: {
        const ACHAR* s = va_arg(args, const ACHAR*);
        // A null string becomes an empty word.
        words.push_back(s != nullptr ? s : L"");
        break;
      }
      case RTSHORT:
      case RTLONG:
        // Short values passed through the variadic list arrive promoted to int, so both types are
        // read as int.
        words.push_back(std::to_wstring(va_arg(args, int)));
        break;
      case RTREAL:
      case RTANG:
      case RTORINT:
        words.push_back(FormatReal(va_arg(args, double)));
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(args, const double*);
        // A null point, like an unknown type code, fails the whole call before any command runs.
        if (p == nullptr) {
          ok = false;
          break;
        }
        std::wstring w = FormatReal(p[0]) + L"," + FormatReal(p[1]);
        if (type == RT3DPOINT) w += L"," + FormatReal(p[2]);
        words.push_back(w);
        break;
      }
      default:
        ok = false;
        break;
    }
    if (!ok) break;
  }
  va_end(args);
  if (!ok) return RTERROR;
  return RunWords(std::move(words));
}

int acedCmd(const struct resbuf* rbp) {
  std::deque<std::wstring> words;
  // Links of type RTNONE add nothing; any other unknown type returns RTERROR before a command
  // runs.
  for (const resbuf* rb = rbp; rb != nullptr; rb = rb->rbnext) {
    switch (rb->restype) {
      case RTSTR:
        words.push_back(rb->resval.rstring != nullptr ? rb->resval.rstring : L"");
        break;
      case RTSHORT:
        words.push_back(std::to_wstring(rb->resval.rint));
        break;
      case RTLONG:
        words.push_back(std::to_wstring(rb->resval.rlong));
        break;
      case RTREAL:
      case RTANG:
      case RTORINT:
        words.push_back(FormatReal(rb->resval.rreal));
        break;
      case RTPOINT:
        words.push_back(FormatReal(rb->resval.rpoint[0]) + L"," + FormatReal(rb->resval.rpoint[1]));
        break;
      case RT3DPOINT:
        words.push_back(FormatReal(rb->resval.rpoint[0]) + L"," + FormatReal(rb->resval.rpoint[1]) +
                        L"," + FormatReal(rb->resval.rpoint[2]));
        break;
      case RTNONE:
        break;
      default:
        return RTERROR;
    }
  }
  return RunWords(std::move(words));
}

namespace standin {

void RegisterHostCommand(const std::wstring& globalName, const std::wstring& localName,
                         HostCommand command) {
  const std::wstring key = acad_internal::NormalizedName(globalName);
  // An empty name or an empty callable is ignored; registering an existing name replaces that
  // entry.
  if (key.empty() || !command) return;
  // An empty local name falls back to the global name.
  BuiltIns()[key] =
      BuiltIn{globalName, localName.empty() ? globalName : localName, std::move(command)};
}

void UnregisterHostCommand(const std::wstring& globalName) {
  // Erasing a name that is not registered does nothing.
  BuiltIns().erase(acad_internal::NormalizedName(globalName));
}

int RunCommand(const std::wstring& input) {
  // With no words and no echo, the command's prompts go straight to the current console; end of
  // input there still yields RTCAN.
  CommandConsole console(GetConsole(), {}, false);
  ScopedConsole scoped(&console);
  return RunOne(input, console);
}

bool IsCommand(const std::wstring& input) {
  // Resolves the name the way RunCommand does but runs nothing.
  const Resolved r = Resolve(input);
  return r.builtIn != nullptr || r.command != nullptr;
}

std::wstring MatchKeyword(const std::wstring& keywords, const std::wstring& input) {
  std::wstring in = Trim(input);
  if (!in.empty() && in[0] == L'_') in.erase(0, 1);
  in = acad_internal::Upper(in);
  // The input "_" is empty once the underscore goes, and matches nothing.
  if (in.empty()) return std::wstring();
  // The whole keyword or its capital letters name it at once; an
  // abbreviation must reach past the last capital and fit one keyword only.
  std::wstring abbreviated;
  int abbreviations = 0;
  size_t pos = 0;
  while (pos < keywords.size()) {
    while (pos < keywords.size() && std::iswspace(static_cast<wint_t>(keywords[pos]))) ++pos;
    size_t end = pos;
    while (end < keywords.size() && !std::iswspace(static_cast<wint_t>(keywords[end]))) ++end;
    if (end == pos) break;
    const std::wstring keyword = keywords.substr(pos, end - pos);
    pos = end;
    const std::wstring upper = acad_internal::Upper(keyword);
    std::wstring shortcut;
    // needed is one past the last capital, so for "LType" the shortcut is "LT" and an abbreviation
    // needs at least 2 letters; a keyword without capitals, like "?", needs 1.
    size_t needed = 1;
    for (size_t i = 0; i < keyword.size(); ++i) {
      if (std::iswupper(static_cast<wint_t>(keyword[i]))) {
        shortcut += keyword[i];
        needed = i + 1;
      }
    }
    // An exact or shortcut match returns at once, in list order, so "L" gives "Load" even though
    // "LType" also begins with L, and a later capital shortcut beats earlier abbreviations: with
    // "load list Line", "l" gives "Line".
    if (in == upper || in == shortcut) return keyword;
    // An abbreviation must be a proper prefix at least needed letters long: "ltyp" counts for
    // LType, but "e" is too short for eXit and "loads" is longer than Load. A keyword equal to the
    // last one counted is not counted again.
    if (in.size() >= needed && in.size() < upper.size() && upper.compare(0, in.size(), in) == 0 &&
        keyword != abbreviated) {
      abbreviated = keyword;
      ++abbreviations;
    }
  }
  // Two or more abbreviations, as "l" with "load list", are ambiguous and give an empty result.
  return abbreviations == 1 ? abbreviated : std::wstring();
}

int GetKeyword(const std::wstring& prompt, const std::wstring& keywords, bool allowNone,
               std::wstring& result) {
  for (;;) {
    std::wstring line;
    if (!GetConsole().ReadLine(prompt, line)) return RTCAN;
    // A blank answer returns RTNONE only when allowed; otherwise the prompt is shown again without
    // a message.
    if (Trim(line).empty()) {
      if (allowNone) return RTNONE;
      continue;
    }
    result = MatchKeyword(keywords, line);
    if (!result.empty()) return RTNORM;
    GetConsole().Write(L"Invalid option keyword.\n");
  }
}

}  // namespace standin
