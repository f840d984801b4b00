// The state behind a stand-in window handle; internal to the stand-in.
#ifndef TESSIMO_STANDIN_WINDOW_DATA_H_
#define TESSIMO_STANDIN_WINDOW_DATA_H_

#include <memory>
#include <string>
#include <vector>

#include <afxwin.h>

namespace mfc_internal {

struct WindowData {
  HWND__ token = {0};      // the window's handle is &token
  std::wstring className;  // "#32770" for a dialog, "Button", "ComboBox", ...
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect = {0, 0, 0, 0};  // dialog units
  std::wstring text;
  bool enabled = true;
  bool visible = true;
  HWND parent = nullptr;
  std::vector<HWND> children;         // template order
  std::vector<std::wstring> entries;  // combo / list box
  int selection = -1;
  int check = BST_UNCHECKED;
  CWnd* wrapper = nullptr;  // the permanent CWnd of the handle
  bool ownsWrapper = false;
};

bool IsComboBox(const WindowData& w);
bool IsListBox(const WindowData& w);
bool IsButton(const WindowData& w);

// Registers data (linked to its parent's children) and returns its handle.
HWND CreateWindowData(std::unique_ptr<WindowData> data);
WindowData* Lookup(HWND h);
// Destroys the window and its children; owned wrappers are deleted, others
// lose their handle.
void DestroyWindowData(HWND h);
LRESULT Send(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
HWND Child(HWND parent, int id);
CWnd* ForeignWrapper(HWND h);

}  // namespace mfc_internal

#endif  // TESSIMO_STANDIN_WINDOW_DATA_H_
