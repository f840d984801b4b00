// An arxhost session: the command-line options, the start (one new drawing
// or a DXF file, modules to load), the "Command: " loop and the end
// (modules unloaded, drawings closed).
#ifndef ARXHOST_HOST_SESSION_H_
#define ARXHOST_HOST_SESSION_H_

#include <cstdio>
#include <string>
#include <vector>

namespace arxhost {

// Exit statuses: the session ran (whatever its commands did), it ran but
// discarded unsaved changes at its end (no one was left to answer whether
// to save them), or it could not run (bad arguments, a missing script,
// drawing or module).
constexpr int kExitRan = 0;
constexpr int kExitDiscarded = 1;
constexpr int kExitCouldNotRun = 2;

struct Options {
    bool help = false;
    std::string script;                 // "" reads standard input
    std::vector<std::wstring> modules;  // loaded at start, in order
    std::wstring drawing;               // DXF file to open; "" starts a new drawing
};

// Reads argv. False with a message in error for a bad argument.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// The --help text.
std::string UsageText();

// Runs a session over input (commands) and output (the command line).
// echo repeats each input line, for input that is no terminal; terminal
// makes Ctrl-C and Ctrl-D cancel a prompt (see HostConsole). Returns the
// exit status.
int RunSession(const Options& options, std::FILE* input, std::FILE* output, bool echo,
               bool terminal = false);

// The program: arguments, script file, session. Returns the exit status.
int Main(int argc, const char* const* argv);

}  // namespace arxhost

#endif  // ARXHOST_HOST_SESSION_H_
