// arxhost's console over stdio streams.
#include "host_console.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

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

// The SIGINT action and signal mask that were in force before a terminal console was made,
// restored by its destructor; they are shared by every HostConsole, so only one terminal console
// should be alive at a time.
struct sigaction g_previousAction;
sigset_t g_previousMask;

// Does nothing: having a handler, without SA_RESTART, makes SIGINT interrupt ppoll with EINTR
// instead of ending the process.
void OnInterrupt(int) {}

}  // namespace

HostConsole::HostConsole(std::FILE* input, std::FILE* output, bool echo, bool terminal)
    : input_(input), output_(output), echo_(echo), terminal_(terminal) {
    if (!terminal_) return;
    // Ctrl-C cancels the read in progress instead of ending the process.
    // SIGINT stays blocked except while the console waits for a key, so
    // that one arriving between two reads is taken by the next wait
    // instead of being lost.
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previousAction);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigprocmask(SIG_BLOCK, &block, &g_previousMask);
}

HostConsole::~HostConsole() {
    if (!terminal_) return;
    // The mask is restored before the old action, so a SIGINT still pending is taken by
    // OnInterrupt at that point.
    sigprocmask(SIG_SETMASK, &g_previousMask, nullptr);
    sigaction(SIGINT, &g_previousAction, nullptr);
}

// One byte from the terminal: the byte, kEndOfInput (Ctrl-D) or
// kInterrupted (Ctrl-C).
int HostConsole::TerminalByte() {
    const int fd = ::fileno(input_);
    sigset_t waiting;
    // The wait mask is the current mask minus SIGINT, so ppoll unblocks SIGINT only for the wait;
    // a Ctrl-C that came while it was blocked is pending and interrupts the next wait at once.
    sigprocmask(SIG_SETMASK, nullptr, &waiting);
    sigdelset(&waiting, SIGINT);
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        if (::ppoll(&p, 1, nullptr, &waiting) < 0) {
            if (errno == EINTR) return kInterrupted;
            // Any other poll error is treated as end of input.
            return kEndOfInput;
        }
        unsigned char byte = 0;
        // One byte at a time with read(), bypassing stdio buffering; EINTR and EAGAIN poll again,
        // and any other error counts as end of input.
        const ssize_t n = ::read(fd, &byte, 1);
        if (n == 1) return byte;
        if (n == 0) return kEndOfInput;
        if (errno != EINTR && errno != EAGAIN) return kEndOfInput;
    }
}

void HostConsole::Write(const std::wstring& text) {
    const std::string bytes = TerminalText(text);
    std::fwrite(bytes.data(), 1, bytes.size(), output_);
    std::fflush(output_);
}

HostConsole::ReadResult HostConsole::Read(const std::wstring& prompt, std::wstring& line) {
    // The prompt is written even when input has ended, so a transcript shows every question asked.
    Write(prompt);
    if (atEnd_) return ReadResult::kEnd;
    std::string bytes;
    bool any = false;
    for (;;) {
        const int c = terminal_ ? TerminalByte() : std::fgetc(input_);
        if (c == kInterrupted) {
            // What was typed before Ctrl-C is dropped, as on the target.
            Write(L"\n");
            return ReadResult::kInterrupted;
        }
        if (c == EOF || c == kEndOfInput) break;
        any = true;
        if (c == '\n') break;
        bytes += static_cast<char>(c);
    }
    // any separates an empty line ("\n" gives kLine with an empty line) from no input at all; a
    // last script line without a newline still counts as a line.
    if (!any) {
        if (terminal_) {
            Write(L"\n");  // Ctrl-D: this prompt only
        } else {
            atEnd_ = true;
        }
        return ReadResult::kEnd;
    }
    // One trailing carriage return is removed, so scripts with CRLF line ends read the same.
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    line = dxf::FileNameFromBytes(bytes);
    // The echo follows the prompt, so script output reads like a typed session.
    if (echo_) Write(line + L"\n");
    return ReadResult::kLine;
}

bool HostConsole::ReadLine(const std::wstring& prompt, std::wstring& line) {
    if (Read(prompt, line) == ReadResult::kLine) return true;
    // An interrupt and an end of input both cancel the prompt here.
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
                // For a script the end gets a newline to close the "Command: " line; on a
                // terminal, Read has already written one.
                if (!terminal_) Write(L"\n");
                return false;
        }
    }
}

}  // namespace arxhost
