// Resources compiled by standin_rc from testdata/fixture.rc into this test
// program, the Win32 resource calls and MFC's resource chain.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <standin/dialog_template.h>
#include <standin/resources.h>

#include "testdata/fixture_resource.h"

namespace {

std::vector<unsigned char> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC res = FindResourceW(module, name, type);
  if (res == nullptr) return {};
  const unsigned char* p =
      static_cast<const unsigned char*>(LockResource(LoadResource(module, res)));
  return std::vector<unsigned char>(p, p + SizeofResource(module, res));
}

TEST(ResourceCompilerTest, DialogInitialisationDataIsTheExactBytes) {
  const unsigned char expected[] = {
      0x2d, 0x01, 0x03, 0x04, 7, 0, 0, 0, 'S', 'p', 'h', 'e', 'r', 'e', 0,  // IDC_SHAPE,
                                                                            // 0x403, 7
      0x2d, 0x01, 0x03, 0x04, 5, 0, 0, 0, 'C', 'u', 'b', 'e', 0, 0x2d, 0x01, 0x03, 0x04, 6, 0, 0, 0,
      'C', 'o', 'n', 'e', 's', 0, 0x2d, 0x01, 0x03, 0x04, 6, 0, 0, 0, 'T', 'o', 'r', 'u', 's', 0, 0,
      0,  // end
  };
  std::vector<unsigned char> bytes =
      ResourceBytes(nullptr, MAKEINTRESOURCEW(IDD_FIXTURE), RT_DLGINIT);
  EXPECT_EQ(std::vector<unsigned char>(expected, expected + sizeof expected), bytes);
}

TEST(ResourceCompilerTest, DialogExIsWrittenInTheWindowsLayout) {
  std::vector<unsigned char> b =
      ResourceBytes(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FIXTURE), RT_DIALOG);
  ASSERT_GT(b.size(), 26u);
  // dlgVer 1, signature 0xFFFF, helpID 0, exStyle 0, style, 8 items, 0, 0, 186, 80, no menu, no
  // class.
  const unsigned char header[] = {0x01, 0x00, 0xff, 0xff, 0,    0,    0,    0,    0, 0,
                                  0,    0,    0xc0, 0x00, 0xc8, 0x80, 0x08, 0x00, 0, 0,
                                  0,    0,    0xba, 0,    0x50, 0,    0,    0,    0, 0};
  EXPECT_EQ(0, std::memcmp(header, b.data(), sizeof header));

  standin::DialogTemplate t;
  std::wstring error;
  ASSERT_TRUE(standin::ParseDialogTemplate(b.data(), b.size(), t, error)) << error;
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(L"Fixture \"Options\"", t.title);
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(8, t.pointSize);
  EXPECT_EQ(0, t.weight);
  EXPECT_EQ(0, t.charset);
  EXPECT_EQ(L"MS Sans Serif", t.typeface);

  struct Expected {
    DWORD id;
    WORD cls;
    DWORD style;
    const wchar_t* text;
    short x, y, cx, cy;
  };
  const Expected items[] = {
      {IDC_SHAPE, 0x85, 0x50210003, L"", 50, 7, 122, 93},
      {IDC_OUTLINE, 0x80, 0x50010003, L"Draw &outline", 7, 27, 126, 10},
      {IDOK, 0x80, 0x50010001, L"&OK", 35, 59, 50, 14},
      {IDCANCEL, 0x80, 0x50010000, L"&Cancel", 93, 59, 50, 14},
      {IDC_APPLY, 0x80, 0x50010000, L"&Apply", 129, 59, 50, 14},
      {0xFFFFFFFF, 0x82, 0x50020000, L"Shape:", 7, 9, 30, 8},
      {0xFFFFFFFF, 0x80, 0x50000007, L"", 4, 40, 178, 16},
      {0xFFFFFFFF, 0x82, 0x50000010, L"", 7, 44, 165, 1},
  };
  ASSERT_EQ(8u, t.items.size());
  for (size_t i = 0; i < t.items.size(); ++i) {
    const standin::DialogItemTemplate& it = t.items[i];
    EXPECT_EQ(items[i].id, it.id) << i;
    EXPECT_TRUE(it.windowClass.isOrdinal) << i;
    EXPECT_EQ(items[i].cls, it.windowClass.ordinal) << i;
    EXPECT_EQ(items[i].style, it.style) << i;
    EXPECT_EQ(std::wstring(items[i].text), it.title.text) << i;
    EXPECT_EQ(items[i].x, it.x) << i;
    EXPECT_EQ(items[i].y, it.y) << i;
    EXPECT_EQ(items[i].cx, it.cx) << i;
    EXPECT_EQ(items[i].cy, it.cy) << i;
  }
}

// A dialog without STYLE gets WS_POPUP | WS_BORDER | WS_SYSMENU; CAPTION and
// FONT add WS_CAPTION and DS_SETFONT. CONTROL maps its class to the ordinal.
TEST(ResourceCompilerTest, DefaultStyleAndControlClass) {
  std::vector<unsigned char> b = ResourceBytes(nullptr, MAKEINTRESOURCEW(IDD_PLAIN), RT_DIALOG);
  standin::DialogTemplate t;
  std::wstring error;
  ASSERT_TRUE(standin::ParseDialogTemplate(b.data(), b.size(), t, error)) << error;
  EXPECT_EQ(0x80C80040u, t.style);
  EXPECT_EQ(10, t.x);
  EXPECT_EQ(20, t.y);
  EXPECT_EQ(L"Plain", t.title);
  EXPECT_EQ(L"MS Shell Dlg", t.typeface);
  EXPECT_EQ(1, t.charset);  // DEFAULT_CHARSET when FONT does not name one
  ASSERT_EQ(3u, t.items.size());
  EXPECT_EQ(0x81, t.items[1].windowClass.ordinal);
  EXPECT_EQ(0x50810080u, t.items[1].style);
  EXPECT_EQ(0xFFFFFFFFu, t.items[0].id);
}

// The old DLGTEMPLATE layout, which no module script uses but Windows
// resources may hold: 16-bit control ids (0xFFFF is -1) and no font weight.
TEST(DialogTemplateTest, OldStyleLayoutIsRead) {
  const unsigned char b[] = {
      0x40, 0x00, 0xc8, 0x80, 0,    0,    0,   0,         // style with DS_SETFONT, extended style
      1,    0,    10,   0,    20,   0,    100, 0, 40, 0,  // one control, x, y, cx, cy
      0,    0,    0,    0,    'P',  0,    0,   0,         // no menu, no class, title "P"
      8,    0,    'F',  0,    0,    0,                    // 8 point "F"
      0x80, 0x00, 0x81, 0x50, 0,    0,    0,   0,         // (aligned) control style, extended style
      28,   0,    4,    0,    60,   0,    12,  0,         // x, y, cx, cy
      0xff, 0xff, 0xff, 0xff, 0x81, 0x00,                 // id -1, class: edit
      0,    0,    0,    0,                                // no text, no creation data
  };
  standin::DialogTemplate t;
  std::wstring error;
  ASSERT_TRUE(standin::ParseDialogTemplate(b, sizeof b, t, error)) << error;
  EXPECT_FALSE(t.extended);
  EXPECT_EQ(L"P", t.title);
  EXPECT_EQ(L"F", t.typeface);
  EXPECT_EQ(8, t.pointSize);
  ASSERT_EQ(1u, t.items.size());
  EXPECT_EQ(0xFFFFFFFFu, t.items[0].id);
  EXPECT_EQ(0x81, t.items[0].windowClass.ordinal);
  EXPECT_EQ(0x50810080u, t.items[0].style);
  EXPECT_EQ(60, t.items[0].cx);
  for (size_t n = 0; n < sizeof b; ++n)
    EXPECT_FALSE(standin::ParseDialogTemplate(b, n, t, error)) << n;
}

TEST(ResourceCompilerTest, TruncatedTemplatesAreRejected) {
  std::vector<unsigned char> b = ResourceBytes(nullptr, MAKEINTRESOURCEW(IDD_FIXTURE), RT_DIALOG);
  standin::DialogTemplate t;
  std::wstring error;
  for (size_t n = 0; n < b.size(); ++n) {
    bool ok = standin::ParseDialogTemplate(b.data(), n, t, error);
    // The last item's empty text and no-data word may not be cut off either.
    EXPECT_FALSE(ok) << n;
  }
}

TEST(StringResourceTest, LoadStringAndCStringLoadString) {
  wchar_t buf[64];
  EXPECT_EQ(12, LoadStringW(GetModuleHandleW(nullptr), IDS_GREETING, buf, 64));
  EXPECT_STREQ(L"Hello, world", buf);
  EXPECT_EQ(5, LoadStringW(nullptr, IDS_GREETING, buf, 6));
  EXPECT_STREQ(L"Hello", buf);
  EXPECT_EQ(0, LoadStringW(nullptr, IDS_GREETING + 1, buf, 64));
  EXPECT_STREQ(L"", buf);
  CString s;
  EXPECT_TRUE(s.LoadString(IDS_SECOND));
  EXPECT_EQ(L"Caf\u00e9 \u263a", s);
  EXPECT_EQ(L"Hello, world", CString(MAKEINTRESOURCEW(IDS_GREETING)));
  CString f;
  f.Format(IDS_GREETING);
  EXPECT_EQ(L"Hello, world", f);
}

// A pretend module at an address that no real object uses.
HINSTANCE FakeModule() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7e570000)); }

TEST(ResourceChainTest, ExtensionModulesJoinAndLeaveTheChain) {
  const char text[] = "xyz";
  standin::RegisterResource(FakeModule(), RT_RCDATA, MAKEINTRESOURCEW(77), 1033, text, sizeof text);
  EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
  EXPECT_EQ(AfxGetResourceHandle(), AfxFindResourceHandle(MAKEINTRESOURCEW(77), RT_RCDATA));

  AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr, nullptr, nullptr};
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
  ASSERT_TRUE(AfxInitExtensionModule(state, FakeModule()));
  EXPECT_EQ(FakeModule(), state.hModule);
  EXPECT_EQ(FakeModule(), state.hResource);
  new CDynLinkLibrary(state, FALSE);
  EXPECT_EQ(FakeModule(), AfxGetFirstDynLinkLibrary()->m_hModule);
  EXPECT_EQ(FakeModule(), AfxFindResourceHandle(MAKEINTRESOURCEW(77), RT_RCDATA));
  // The current resource handle is searched first.
  EXPECT_EQ(GetModuleHandleW(nullptr),
            AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_FIXTURE), RT_DIALOG));
  // With another current handle the executable is no longer searched (it is
  // not in the chain), and the answer falls back to the current handle.
  AfxSetResourceHandle(FakeModule());
  EXPECT_EQ(FakeModule(), AfxGetResourceHandle());
  EXPECT_EQ(FakeModule(), AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_FIXTURE), RT_DIALOG));
  AfxSetResourceHandle(GetModuleHandleW(nullptr));

  AfxTermExtensionModule(state);
  EXPECT_FALSE(state.bInitialized);
  EXPECT_EQ(nullptr, AfxGetFirstDynLinkLibrary());
  EXPECT_EQ(AfxGetResourceHandle(), AfxFindResourceHandle(MAKEINTRESOURCEW(77), RT_RCDATA));

  standin::UnregisterResources(FakeModule());
  EXPECT_EQ(nullptr, FindResourceW(FakeModule(), MAKEINTRESOURCEW(77), RT_RCDATA));
}

TEST(ResourceChainTest, HandlesOfRemovedResourcesStayHarmless) {
  const char text[] = "abc";
  standin::RegisterResource(FakeModule(), L"Custom", L"Named", 0, text, sizeof text);
  HRSRC res = FindResourceW(FakeModule(), L"NAMED", L"custom");  // names ignore case
  ASSERT_NE(nullptr, res);
  EXPECT_EQ(4u, SizeofResource(FakeModule(), res));
  standin::UnregisterResource(FakeModule(), L"Custom", L"Named", 0);
  EXPECT_EQ(nullptr, LoadResource(FakeModule(), res));
  EXPECT_EQ(0u, SizeofResource(FakeModule(), res));
}

}  // namespace
