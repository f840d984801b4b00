// The host's main window handle and the UI library start-up.
#include <windows.h>

#include "acedads.h"
#include "acui.h"
#include "standin/editor.h"

namespace {

// The handle names this object: fixed, non-null and unique in the process.
struct MainWindow {
  int unused;
} g_mainWindow;

int g_acUiInitCount = 0;

}  // namespace

HWND adsw_acadMainWnd() { return reinterpret_cast<HWND>(&g_mainWindow); }

void InitAcUiDLL() { ++g_acUiInitCount; }

namespace standin {

int AcUiInitCount() { return g_acUiInitCount; }

}  // namespace standin
