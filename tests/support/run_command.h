// Running a shell command line from a test (header only, no dependencies).
#ifndef TESSIMO_TESTS_SUPPORT_RUN_COMMAND_H_
#define TESSIMO_TESTS_SUPPORT_RUN_COMMAND_H_

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace test_support {

struct CommandRun {
    std::string output;  // what the command wrote to its standard output
    int status = -1;     // its exit status; -1 when it did not run or did not exit
};

// Runs command through /bin/sh; add "2>&1" to catch its errors too.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// text as one word of a shell command line, whatever it holds.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace test_support

#endif  // TESSIMO_TESTS_SUPPORT_RUN_COMMAND_H_
