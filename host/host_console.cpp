// arxhost's console over stdio streams.
#include "host_console.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "dxf/dxf_file.h"

namespace arxhost {

std::string TerminalText(std::wstring_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const unsigned long c = static_cast<unsigned long>(wc);
        if (c == '\n' || c == '\t') {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += '^';
            out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out += "\\x";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else if ((c >= 0x80 && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        } else {
            out += dxf::FileNameToBytes(std::wstring_view(&wc, 1));
        }
    }
    return out;
}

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
    const std::string bytes = TerminalText(text);
    std::fwrite(bytes.data(), 1, bytes.size(), output_);
    std::fflush(output_);
}

HostConsole::ReadResult HostConsole::Read(const std::wstring& prompt, std::wstring& line) {
    // Cleared before the prompt shows: a Ctrl-C typed once it is visible
    // belongs to this read.
    g_interrupted = false;
    Write(prompt);
    if (atEnd_) return ReadResult::kEnd;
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
    line = dxf::FileNameFromBytes(bytes);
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
