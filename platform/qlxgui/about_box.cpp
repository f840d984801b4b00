// QLXGUIUtils::About: the maker's about box, shown on the host's console.
#include <QLXGUIUtils.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <standin/about_box.h>
#include <standin/console.h>

namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

std::vector<standin::AboutBoxCall>& Calls() {
  static std::vector<standin::AboutBoxCall> calls;
  return calls;
}

}  // namespace

namespace standin {

std::vector<AboutBoxCall> AboutBoxCalls() {
  std::lock_guard<std::mutex> guard(Lock());
  return Calls();
}

void ClearAboutBoxCalls() {
  std::lock_guard<std::mutex> guard(Lock());
  Calls().clear();
}

}  // namespace standin

void QLXGUIUtils::About(const CString& caption, HWND* pParent) {
  const std::wstring title(caption.GetString(), static_cast<size_t>(caption.GetLength()));
  {
    std::lock_guard<std::mutex> guard(Lock());
    Calls().push_back(standin::AboutBoxCall{title, pParent});
  }
  // A framed box: the caption, the maker's line, and the OK button that the
  // host presses at once.
  const std::wstring maker = L"Quenlix";
  const size_t width = std::max(title.size(), maker.size()) + 2;
  const std::wstring rule = L"+" + std::wstring(width, L'-') + L"+\n";
  auto row = [&](const std::wstring& text) {
    return L"| " + text + std::wstring(width - 1 - text.size(), L' ') + L"|\n";
  };
  standin::GetConsole().Write(rule + row(title) + row(maker) + rule + L"[OK]\n");
}
