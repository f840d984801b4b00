// Tests of QLXGUIUtils::About.
#include <gtest/gtest.h>

#include <QLXGUIUtils.h>
#include <standin/about_box.h>
#include <standin/console.h>

namespace {

// A 36-character caption gives a box width of 38, so its row is "| ", the caption, one pad space
// and "|", as checked below.
TEST(AboutBoxTest, ShowsTheCaptionOnTheConsoleAndRecordsTheCall) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  // The call record is shared across the process, so it is cleared first; earlier calls would
  // shift the indices checked below.
  standin::ClearAboutBoxCalls();
  HWND owner = nullptr;

  QLXGUIUtils::About(CString(L"Tessimo for AutoCAD 2008 version 1.0"), nullptr);
  // An empty caption and a non-null owner show that both are recorded exactly as passed.
  QLXGUIUtils::About(CString(L""), &owner);

  const std::vector<standin::AboutBoxCall> calls = standin::AboutBoxCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].caption, L"Tessimo for AutoCAD 2008 version 1.0");
  EXPECT_EQ(calls[0].parent, nullptr);
  EXPECT_EQ(calls[1].caption, L"");
  EXPECT_EQ(calls[1].parent, &owner);
  EXPECT_NE(console.Output().find(L"| Tessimo for AutoCAD 2008 version 1.0 |\n"),
            std::wstring::npos)
      << std::string(console.Output().begin(), console.Output().end());
  EXPECT_NE(console.Output().find(L"[OK]"), std::wstring::npos);

  standin::ClearAboutBoxCalls();
  EXPECT_TRUE(standin::AboutBoxCalls().empty());
}

}  // namespace
