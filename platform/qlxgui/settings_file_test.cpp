// Tests of the settings file format: escaping and line-by-line parsing.
#include <gtest/gtest.h>

#include "settings_file.h"

namespace qlxgui {
namespace {

TEST(SettingsFileTest, AwkwardNamesRoundTrip) {
  const std::wstring names[] = {L"a=b",
                                L"[x]",
                                L"50%",
                                L" lead and trail ",
                                L"; not a comment",
                                L"# nor this",
                                L"tab\there",
                                L"line\nbreak",
                                L"\u00e9t\u00e9 \u65e5\u672c",
                                L"back\\slash",
                                L"x"};
  Settings s;
  for (const std::wstring& n : names) s.Set(n, n, ValueType::kInt, static_cast<int>(n.size()));
  s.Set(L"flags", L"on", ValueType::kBool, 1);
  const std::string text = FormatSettings(s);
  const Settings back = ParseSettings(text);
  ASSERT_EQ(back.keys.size(), s.keys.size()) << text;
  for (const std::wstring& n : names) {
    const SettingValue* v = back.Find(n, n);
    ASSERT_NE(v, nullptr) << text;
    EXPECT_EQ(v->name, n);
    EXPECT_EQ(v->value, static_cast<int>(n.size()));
    EXPECT_EQ(v->type, ValueType::kInt);
  }
  EXPECT_EQ(back.Find(L"flags", L"on")->type, ValueType::kBool);
  EXPECT_EQ(text.find("line\nbreak"), std::string::npos);  // escaped, not raw
}

TEST(SettingsFileTest, ParseKeepsUsableLinesOnly) {
  struct Case {
    const char* line;  // under a valid [k] line
    bool usable;
    int value;
  } cases[] = {
      {"v=int:42", true, 42},
      {"v = int : -2147483648", true, INT32_MIN},
      {"v=int:2147483647", true, INT32_MAX},
      {"v=INT:7", true, 7},
      {"v=bool:9", true, 1},  // a flag reads as 0 or 1
      {"v=bool:0", true, 0},
      {"v=int:2147483648", false, 0},
      {"v=int:-2147483649", false, 0},
      {"v=int:99999999999999999999999", false, 0},
      {"v=int:", false, 0},
      {"v=int:1.5", false, 0},
      {"v=int:0x10", false, 0},
      {"v=float:1", false, 0},
      {"v=1", false, 0},
      {"v", false, 0},
      {"=int:1", false, 0},
      {"v%=int:1", false, 0},
  };
  for (const Case& c : cases) {
    const Settings s = ParseSettings(std::string("[k]\n") + c.line + "\n");
    const SettingValue* v = s.Find(L"k", L"v");
    EXPECT_EQ(v != nullptr, c.usable) << c.line;
    if (v && c.usable) {
      EXPECT_EQ(v->value, c.value) << c.line;
    }
  }
}

TEST(SettingsFileTest, LaterLinesWinAndKeysMerge) {
  const Settings s = ParseSettings("[k]\nv=int:1\n[other]\nw=int:5\n[K]\nV=int:2\n");
  ASSERT_EQ(s.keys.size(), 2u);
  EXPECT_EQ(s.Find(L"k", L"v")->value, 2);
  EXPECT_EQ(s.Find(L"other", L"w")->value, 5);
  EXPECT_EQ(s.keys[0].values.size(), 1u);
}

// Files written by hand: a UTF-8 byte-order mark (Windows editors) and a
// last line without its line end are read like any other.
TEST(SettingsFileTest, ByteOrderMarkAndLastLineWithoutLineEndAreRead) {
  const struct Case {
    const char* text;
    int value;  // of k/v; 0: absent
  } cases[] = {
      {"[k]\nv=int:3", 3},
      {"[k]\r\nv=int:3\r", 3},
      {"\xEF\xBB\xBF[k]\nv=int:4\n", 4},
      {"\xEF\xBB\xBF[k]\r\nv=int:5", 5},
      {"\xEF\xBB\xBF; comment\n[k]\nv=int:6\n", 6},
      {"[k]\n\xEF\xBB\xBFv=int:7\n", 0},  // a mark inside the file is part of the name
      {"[k]\nv=int:8\n\n", 8},
      {"[k]\nv=int:", 0},  // a line cut mid-value is still unusable
  };
  for (const Case& c : cases) {
    const Settings s = ParseSettings(c.text);
    const SettingValue* v = s.Find(L"k", L"v");
    EXPECT_EQ(v ? v->value : 0, c.value) << c.text;
  }
}

}  // namespace
}  // namespace qlxgui
