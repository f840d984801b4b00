// The host's console: every text that the target shows on its command line
// or in a message box, and every line the user types, goes through here.
// The default console writes UTF-8 to stdout and reads lines from stdin;
// arxhost and tests install their own.
//
// Not thread-safe beyond the installation of the pointer: the host has one
// command thread.
#ifndef TESSIMO_STANDIN_CONSOLE_H_
#define TESSIMO_STANDIN_CONSOLE_H_

#include <deque>
#include <string>

namespace standin {

class Console {
 public:
  virtual ~Console();
  // Shows text as it is (no newline added).
  virtual void Write(const std::wstring& text) = 0;
  // Shows prompt, then reads one line without its line end into line.
  // Returns false at end of input, which callers treat as a cancel.
  virtual bool ReadLine(const std::wstring& prompt, std::wstring& line) = 0;
};

// The console in use: the one installed last, or the default.
Console& GetConsole();
// Installs console (nullptr: the default again) and returns the previous
// one (nullptr when the default was in use). The caller keeps ownership.
Console* SetConsole(Console* console);

// A console for tests: Write collects the text; ReadLine collects the
// prompt, answers with the next queued line and collects that answer with a
// newline (as a terminal echoes it), or reports end of input when the queue
// is empty.
class TestConsole : public Console {
 public:
  void Write(const std::wstring& text) override;
  bool ReadLine(const std::wstring& prompt, std::wstring& line) override;

  void AddInput(const std::wstring& line) { input_.push_back(line); }
  // Everything written, prompts included, in order.
  const std::wstring& Output() const { return output_; }
  void ClearOutput() { output_.clear(); }
  size_t PendingInput() const { return input_.size(); }

 private:
  std::wstring output_;
  std::deque<std::wstring> input_;
};

// Installs a console for the lifetime of the object, then restores the
// previous one.
class ScopedConsole {
 public:
  explicit ScopedConsole(Console* console) : previous_(SetConsole(console)) {}
  ~ScopedConsole() { SetConsole(previous_); }
  ScopedConsole(const ScopedConsole&) = delete;
  ScopedConsole& operator=(const ScopedConsole&) = delete;

 private:
  Console* previous_;
};

}  // namespace standin

#endif  // TESSIMO_STANDIN_CONSOLE_H_
