// The console of arxhost: the target's command line on a terminal or over
// a script. Writes to an output stream (stdout); reads one input a line
// from an input stream (stdin or the script file), echoing each line when
// the input is no terminal so that a transcript reads as the session did.
// End of input inside a command's prompt is a cancel: "*Cancel*" is shown
// and every later read fails too. Input lines are UTF-8; bytes that are
// no UTF-8 are kept (see dxf::FileNameFromBytes), so that any file name
// can be typed.
#ifndef ARXHOST_HOST_CONSOLE_H_
#define ARXHOST_HOST_CONSOLE_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "standin/console.h"

namespace arxhost {

// text as UTF-8 that is safe to show on a terminal: control characters
// other than line feed and tab in caret notation (ESC as ^[), so that no
// escape sequence from a drawing reaches the terminal; C1 controls, lone
// surrogates and values past Unicode as \uXXXX; the bytes that were no
// UTF-8 (kept as U+DC80..U+DCFF) as \xNN.
std::string TerminalText(std::wstring_view text);

class HostConsole : public standin::Console {
public:
    // Neither stream is closed by the console.
    HostConsole(std::FILE* input, std::FILE* output, bool echo);

    void Write(const std::wstring& text) override;
    bool ReadLine(const std::wstring& prompt, std::wstring& line) override;

    // Reads at the "Command: " prompt: end of input ends the session quietly
    // instead of cancelling.
    bool ReadCommand(const std::wstring& prompt, std::wstring& line);

    bool AtEnd() const { return atEnd_; }

private:
    bool Read(const std::wstring& prompt, std::wstring& line);

    std::FILE* input_;
    std::FILE* output_;
    bool echo_;
    bool atEnd_ = false;
};

}  // namespace arxhost

#endif  // ARXHOST_HOST_CONSOLE_H_
