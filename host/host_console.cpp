// arxhost's console over stdio streams.
#include "host_console.h"

#include <string>

#include "standin/utf8.h"

namespace arxhost {

HostConsole::HostConsole(std::FILE* input, std::FILE* output, bool echo)
    : input_(input), output_(output), echo_(echo) {}

void HostConsole::Write(const std::wstring& text) {
    const std::string bytes = standin::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), output_);
    std::fflush(output_);
}

bool HostConsole::Read(const std::wstring& prompt, std::wstring& line) {
    Write(prompt);
    if (atEnd_) return false;
    std::string bytes;
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(input_)) != EOF) {
        any = true;
        if (c == '\n') break;
        bytes += static_cast<char>(c);
    }
    if (!any) {
        atEnd_ = true;
        return false;
    }
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    line = standin::FromUtf8(bytes);
    if (echo_) Write(line + L"\n");
    return true;
}

bool HostConsole::ReadLine(const std::wstring& prompt, std::wstring& line) {
    if (Read(prompt, line)) return true;
    Write(L"*Cancel*\n");
    return false;
}

bool HostConsole::ReadCommand(const std::wstring& prompt, std::wstring& line) {
    if (Read(prompt, line)) return true;
    Write(L"\n");
    return false;
}

}  // namespace arxhost
