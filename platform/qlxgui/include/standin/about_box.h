// A record of the maker's about boxes shown (stand-in hook for tests).
// QLXGUIUtils::About appends every call, whether or not anyone reads it.
#ifndef TESSIMO_STANDIN_ABOUT_BOX_H_
#define TESSIMO_STANDIN_ABOUT_BOX_H_

#include <string>
#include <vector>

#include <windows.h>

namespace standin {

struct AboutBoxCall {
  std::wstring caption;
  HWND* parent;  // as passed
};

// The calls since the start or the last ClearAboutBoxCalls, oldest first.
std::vector<AboutBoxCall> AboutBoxCalls();
void ClearAboutBoxCalls();

}  // namespace standin

#endif  // TESSIMO_STANDIN_ABOUT_BOX_H_
