// arxhost's console over stdio streams.
#include "host_console.h"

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

HostConsole::HostConsole(std::FILE* input, std::FILE* output, bool echo)
    : input_(input), output_(output), echo_(echo) {}

void HostConsole::Write(const std::wstring& text) {
    const std::string bytes = TerminalText(text);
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
    line = dxf::FileNameFromBytes(bytes);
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
