// The console of arxhost: the target's command line on a terminal or over
// a script. Writes to an output stream (stdout); reads one input a line
// from an input stream (stdin or the script file), echoing each line when
// the input is no terminal so that a transcript reads as the session did.
//
// Cancelling, as Esc does on the target: Ctrl-C (on a terminal) cancels the
// prompt being read, "*Cancel*" is shown and the command ends; at
// "Command: " it shows "*Cancel*" and asks again. End of input inside a
// prompt is a cancel too; on a terminal (Ctrl-D) it ends that prompt only,
// while the end of a script or pipe is final and every later read fails.
// Input lines are UTF-8; bytes that are no UTF-8 are kept (see
// dxf::FileNameFromBytes), so that any file name can be typed.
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
    // Neither stream is closed by the console. terminal: the input is a
    // terminal, where Ctrl-C and Ctrl-D cancel a prompt and reading goes on.
    HostConsole(std::FILE* input, std::FILE* output, bool echo, bool terminal = false);
    ~HostConsole() override;
    HostConsole(const HostConsole&) = delete;
    HostConsole& operator=(const HostConsole&) = delete;

    void Write(const std::wstring& text) override;
    bool ReadLine(const std::wstring& prompt, std::wstring& line) override;

    // Reads at the "Command: " prompt: Ctrl-C asks again; end of input ends
    // the session (false) instead of cancelling.
    bool ReadCommand(const std::wstring& prompt, std::wstring& line);

    // True when someone can still answer a question: a terminal, or input
    // that has not ended.
    bool CanAnswer() const { return terminal_ || !atEnd_; }

private:
    enum class ReadResult { kLine, kInterrupted, kEnd };
    ReadResult Read(const std::wstring& prompt, std::wstring& line);
    static constexpr int kEndOfInput = -1;
    static constexpr int kInterrupted = -2;
    int TerminalByte();

    std::FILE* input_;
    std::FILE* output_;
    bool echo_;
    bool terminal_;
    bool atEnd_ = false;
};

}  // namespace arxhost

#endif  // ARXHOST_HOST_CONSOLE_H_
