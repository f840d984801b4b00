// arxhost's console over stdio streams.
#include "host_console.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "standin/utf8.h"

namespace arxhost {

namespace {

std::atomic<bool> g_interrupted{false};
struct sigaction g_previous;

void OnInterrupt(int) { g_interrupted = true; }

}  // namespace

HostConsole::HostConsole(std::FILE* input, std::FILE* output, bool echo, bool terminal)
    : input_(input), output_(output), echo_(echo), terminal_(terminal) {
    if (!terminal_) return;
    // Ctrl-C interrupts the read in progress (no SA_RESTART) instead of
    // ending the process.
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previous);
}

HostConsole::~HostConsole() {
    if (terminal_) sigaction(SIGINT, &g_previous, nullptr);
}

void HostConsole::Write(const std::wstring& text) {
    const std::string bytes = standin::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), output_);
    std::fflush(output_);
}

HostConsole::ReadResult HostConsole::Read(const std::wstring& prompt, std::wstring& line) {
    Write(prompt);
    if (atEnd_) return ReadResult::kEnd;
    g_interrupted = false;
    std::string bytes;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(input_)) != EOF) {
        any = true;
        if (c == '\n') break;
        bytes += static_cast<char>(c);
    }
    if (c == EOF && (g_interrupted || (std::ferror(input_) && errno == EINTR))) {
        // What was typed before Ctrl-C is dropped, as on the target.
        std::clearerr(input_);
        Write(L"\n");
        return ReadResult::kInterrupted;
    }
    if (!any) {
        if (terminal_) {
            std::clearerr(input_);  // Ctrl-D: this prompt only
            Write(L"\n");
        } else {
            atEnd_ = true;
        }
        return ReadResult::kEnd;
    }
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    line = standin::FromUtf8(bytes);
    if (echo_) Write(line + L"\n");
    return ReadResult::kLine;
}

bool HostConsole::ReadLine(const std::wstring& prompt, std::wstring& line) {
    if (Read(prompt, line) == ReadResult::kLine) return true;
    Write(L"*Cancel*\n");
    return false;
}

bool HostConsole::ReadCommand(const std::wstring& prompt, std::wstring& line) {
    for (;;) {
        switch (Read(prompt, line)) {
            case ReadResult::kLine:
                return true;
            case ReadResult::kInterrupted:
                Write(L"*Cancel*\n");
                continue;
            case ReadResult::kEnd:
                if (!terminal_) Write(L"\n");
                return false;
        }
    }
}

}  // namespace arxhost
