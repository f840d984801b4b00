// Stand-in hooks of the host's command line (not part of the SDK): the
// host's built-in commands and running an input of the "Command: " prompt.
//
// Commands read their answers through standin::GetConsole(); while
// acedCommand runs, that console answers from acedCommand's words first.
#ifndef ARX_STANDIN_COMMANDS_H_
#define ARX_STANDIN_COMMANDS_H_

#include <functional>
#include <string>
#include <vector>

namespace standin {

// A built-in command's body: returns RTNORM, RTERROR (failed) or RTCAN.
using HostCommand = std::function<int()>;

// Registers a built-in command of the host under its global name (without
// underscore, e.g. L"ZOOM") and local name; replaces one of the same global
// name. The editor itself registers ARX and MENULOAD.
void RegisterHostCommand(const std::wstring& globalName, const std::wstring& localName,
                         HostCommand command);
void UnregisterHostCommand(const std::wstring& globalName);

// Runs one input of the "Command: " prompt: a command name, optionally
// prefixed with "_" (global name), "." or "'". Built-in commands come
// first, then the command stack (local names, then global names; only
// global names after "_"); case-insensitive. An unknown name prints
// `Unknown command "NAME".  Press F1 for help.` and gives RTERROR; an empty
// input gives RTNONE. Otherwise the command's result, or RTCAN when one of
// its prompts was cancelled (end of input), RTNORM for a module command.
int RunCommand(const std::wstring& input);

// True when the input names a command that RunCommand would run.
bool IsCommand(const std::wstring& input);

// Asks for a keyword on the command line with the target's matching: the
// whole keyword, its capital letters, or a longer abbreviation that only one
// keyword of the list begins with, in any case, with an optional leading
// "_". keywords are blank-separated, e.g. L"? Load Unload". An invalid or
// ambiguous answer prints "Invalid option keyword." and asks again. Returns RTNORM with the full
// keyword in result, RTNONE for an empty answer when allowNone, RTCAN at end of input.
int GetKeyword(const std::wstring& prompt, const std::wstring& keywords, bool allowNone,
               std::wstring& result);

// The keyword of the blank-separated list that input selects, or "" (same
// matching as GetKeyword).
std::wstring MatchKeyword(const std::wstring& keywords, const std::wstring& input);

}  // namespace standin

#endif  // ARX_STANDIN_COMMANDS_H_
