// arxhost's session: options, start, command loop, end.
#include "host_session.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "acdocman.h"
#include "acutads.h"
#include "dbmain.h"
#include "dxf/dxf_file.h"
#include "host_commands.h"
#include "host_console.h"
#include "rxdlinkr.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/documents.h"
#include "standin/modules.h"
#include "standin/utf8.h"
#include "standin/registry.h"

namespace arxhost {

// Options are reset first, so a false return leaves nothing from an earlier call. "-" alone passes
// the size test and is taken as a drawing name; --help does not stop the scan, so a later bad
// argument still fails.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
    options = Options();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--script" || arg == "--load") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                error = arg + " needs a file name";
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--script") {
                if (!options.script.empty()) {
                    error = "only one --script may be given";
                    return false;
                }
                options.script = value;
            } else {
                // Module names are decoded as UTF-8, the drawing name keeps any byte via
                // FileNameFromBytes, and the script name stays as bytes for fopen.
                options.modules.push_back(standin::FromUtf8(value));
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            if (!options.drawing.empty()) {
                error = "only one drawing may be given";
                return false;
            }
            options.drawing = dxf::FileNameFromBytes(arg);
        }
    }
    return true;
}

std::string UsageText() {
    std::string text =
        "Usage: arxhost [--script FILE] [--load MODULE]... [DRAWING.dxf]\n"
        "\n"
        "The stand-in CAD host: starts with a new drawing (or opens DRAWING.dxf),\n"
        "loads modules (.arx) and runs a command line, one input a line, from the\n"
        "terminal, from standard input or from a script file.\n"
        "\n"
        "  --script FILE   read the command line from FILE instead of standard input\n"
        "  --load MODULE   load a module at start (path, or a name looked for in the\n"
        "                  current folder and beside arxhost); may be repeated\n"
        "  --help          show this text\n"
        "\n"
        "Built-in commands: _arx (Load/Unload/?/Commands), _menuload, _dxfin,\n"
        "_saveas (DXF), _zoom (Extents/All), _quit. Dialogs are asked as prompts;\n"
        "end of input inside a prompt cancels it.\n"
        "\n"
        "Exit status: 0 when the session ran (failed commands show in the\n"
        "transcript), 1 when it ran but discarded unsaved changes at its end (the\n"
        "input ended where no one could answer whether to save them), 2 when it\n"
        "could not run (bad arguments, a missing script, drawing or module).\n";
    // Appends the settings file that standin::RegistryFile finds, or "(none found)" when it
    // returns an empty name.
    const std::string registry = standin::RegistryFile();
    text += "\nSettings file: " + (registry.empty() ? std::string("(none found)") : registry) +
            "\n(set TESSIMO_REGISTRY_FILE to use another)\n";
    return text;
}

int RunSession(const Options& options, std::FILE* input, std::FILE* output, bool echo,
               bool terminal) {
    // The console is installed as the global one only for this scope, so console and state must
    // outlive everything run below, cleanup included.
    HostConsole console(input, output, echo, terminal);
    standin::ScopedConsole scoped(&console);
    HostState state;
    state.console = &console;
    RegisterHostCommands(&state);

    int status = kExitRan;
    AcDbDatabase* db = new AcDbDatabase();
    if (options.drawing.empty()) {
        standin::CreateDocument(db);
    } else {
        std::wstring error;
        std::vector<dxf::UnreadKind> unread;
        if (dxf::ReadDxf(db, options.drawing, &error, dxf::ReadMode::kOpen, &unread) != Acad::eOk) {
            const std::wstring text = error.empty() ? L"cannot open " + options.drawing : error;
            std::fprintf(stderr, "arxhost: %s\n", TerminalText(text).c_str());
            // The database is deleted here only when the open fails; on success it is handed to
            // CreateDocument, and the loop below is skipped while cleanup still runs.
            delete db;
            status = kExitCouldNotRun;
        } else {
            standin::CreateDocument(db, options.drawing);
            ReportUnread(&state, unread);
        }
    }
    // The saved baseline is taken after the drawing is created or opened, so opening it is not
    // itself an unsaved change.
    if (status == kExitRan) MarkDrawingSaved(&state);
    // Modules load in the given order; the first failure stops the remaining loads and the command
    // loop.
    for (size_t i = 0; status == kExitRan && i < options.modules.size(); ++i) {
        if (!acrxDynamicLinker->loadModule(options.modules[i].c_str(), true))
            status = kExitCouldNotRun;
    }

    std::wstring line;
    while (status == kExitRan && !state.quit) {
        if (console.ReadCommand(L"Command: ", line)) {
            standin::RunCommand(line);
        } else if (SaveChangesBeforeEnd(&state)) {
            break;  // end of input: the session ends
        }
    }

    // Modules are unloaded before documents are destroyed, and the host commands are removed last,
    // while state and console still exist.
    standin::UnloadAllModules();
    standin::DestroyAllDocuments();
    UnregisterHostCommands();
    // Discarded changes change the status only for a session that ran; a start failure keeps
    // kExitCouldNotRun.
    if (status == kExitRan && state.discarded) status = kExitDiscarded;
    return status;
}

int Main(int argc, const char* const* argv) {
    // A file-size limit (ulimit -f) fails a write with EFBIG, which the save
    // reports, instead of killing the session with the user's work in it.
    ::signal(SIGXFSZ, SIG_IGN);
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "arxhost: %s\n%s", error.c_str(), "Try 'arxhost --help'.\n");
        return kExitCouldNotRun;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitRan;
    }
    std::FILE* input = stdin;
    if (!options.script.empty()) {
        // The name to show is made terminal-safe before the open, and it is used by both error
        // messages.
        const std::string shown = TerminalText(dxf::FileNameFromBytes(options.script));
        input = std::fopen(options.script.c_str(), "rb");
        if (input == nullptr) {
            std::fprintf(stderr, "arxhost: cannot open script %s\n", shown.c_str());
            return kExitCouldNotRun;
        }
        // A folder opens for reading on Linux and reads as nothing: refuse
        // it instead of running an empty session.
        struct stat st;
        if (::fstat(::fileno(input), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::fprintf(stderr, "arxhost: the script %s is a folder, not a file\n", shown.c_str());
            std::fclose(input);
            return kExitCouldNotRun;
        }
    }
    // Echo is turned on only for input that is no terminal, since a terminal already shows what is
    // typed.
    const bool terminal = ::isatty(::fileno(input)) != 0;
    const int status = RunSession(options, input, stdout, !terminal, terminal);
    // Only a script file is closed; stdin is left open.
    if (input != stdin) std::fclose(input);
    return status;
}

}  // namespace arxhost
