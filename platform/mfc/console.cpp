// The host console: default over stdout/stdin, the installed one, and the
// test console (see standin/console.h).
#include <standin/console.h>

#include <atomic>
#include <cstdio>
#include <string>

#include <standin/utf8.h>

namespace standin {
namespace {

class StdConsole : public Console {
 public:
  void Write(const std::wstring& text) override {
    std::string bytes = ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }

  bool ReadLine(const std::wstring& prompt, std::wstring& line) override {
    Write(prompt);
    std::string bytes;
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
      any = true;
      if (c == '\n') break;
      bytes += static_cast<char>(c);
    }
    if (!any) return false;
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    line = FromUtf8(bytes);
    return true;
  }
};

std::atomic<Console*> g_console{nullptr};

}  // namespace

Console::~Console() = default;

Console& GetConsole() {
  static StdConsole defaultConsole;
  Console* c = g_console.load();
  return c != nullptr ? *c : defaultConsole;
}

Console* SetConsole(Console* console) { return g_console.exchange(console); }

void TestConsole::Write(const std::wstring& text) { output_ += text; }

bool TestConsole::ReadLine(const std::wstring& prompt, std::wstring& line) {
  output_ += prompt;
  if (input_.empty()) return false;
  line = input_.front();
  input_.pop_front();
  // Echo the answer as a terminal would, so transcripts read naturally.
  output_ += line;
  output_ += L'\n';
  return true;
}

}  // namespace standin
