// The maker's GUI helpers (QLXGUI library stand-in).
#ifndef QLXGUI_QLXGUIUTILS_H_
#define QLXGUI_QLXGUIUTILS_H_

#include <afxstr.h>
#include <windows.h>

class QLXGUIUtils {
 public:
  // Shows the maker's about box titled caption and returns when it is
  // closed. Here the host shows it on its console (standin::Console) and it
  // is closed at once; tests read the call from standin/about_box.h.
  // pParent: the owner window, may be null.
  static void About(const CString& caption, HWND* pParent);
};

#endif  // QLXGUI_QLXGUIUTILS_H_
