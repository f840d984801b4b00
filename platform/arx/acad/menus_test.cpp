// Menu files, MENULOAD and acedMenuCmd.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "acedads.h"
#include "standin/console.h"
#include "standin/menus.h"
#include "standin/utf8.h"

namespace {

// Covers a comment line, CRLF endings, a blank line, an alias, a first item that becomes the
// title, a "[--]" separator, a macro continued on the next line, and an ignored ***HELPSTRINGS
// section.
const char kTessimoMenu[] =
    "// Tessimo menu\r\n"
    "***MENUGROUP=Tessimo\r\n"
    "\r\n"
    "***POP1\r\n"
    "**TESSIMO\r\n"
    "ID_Tessimo [&Tessimo]\r\n"
    "ID_TImport [&Import STL...]^C^C_Tessimo\r\n"
    "[--]\r\n"
    "ID_THelp   [&Help]^C^C+\r\n"
    "_TessimoHelp\r\n"
    "ID_TAbout  [&About]^C^C_TessimoAbout\r\n"
    "***HELPSTRINGS\r\n"
    "ID_TImport [Imports an STL file]\r\n";

// TearDown resets the menus so a group loaded by one test does not make the next test's load fail
// as already loaded.
class MenuTest : public ::testing::Test {
 protected:
  void TearDown() override { standin::ResetMenus(); }
  std::wstring Write(const std::string& name, const std::string& content) {
    const std::string path = dir_.File(name);
    // Binary mode writes the content byte for byte, keeping CRLF endings as given.
    std::ofstream(path, std::ios::binary) << content;
    return standin::FromUtf8(path);
  }
  static std::vector<std::wstring> Titles() {
    std::vector<std::wstring> titles;
    for (const auto& e : standin::MenuBar()) titles.push_back(e.title);
    return titles;
  }

  test_support::TempDir dir_;
};

TEST_F(MenuTest, ReadsGroupPopsItemsAndContinuedMacros) {
  std::wstring error;
  ASSERT_TRUE(standin::LoadMenuFile(Write("Tessimo.mnu", kTessimoMenu), &error)) << error.size();
  const standin::MenuGroup* g = standin::FindMenuGroup(L"TESSIMO");
  ASSERT_NE(nullptr, g);
  ASSERT_EQ(1u, g->menus.size());
  const standin::PopMenu& pop = g->menus[0];
  EXPECT_EQ(L"POP1", pop.section);
  EXPECT_EQ(L"TESSIMO", pop.alias);
  EXPECT_EQ(L"&Tessimo", pop.title);
  // The title line is consumed, leaving import, separator, the joined help item and about.
  ASSERT_EQ(4u, pop.items.size());
  EXPECT_EQ(L"ID_TImport", pop.items[0].name);
  EXPECT_EQ(L"^C^C_Tessimo", pop.items[0].macro);
  EXPECT_EQ(L"--", pop.items[1].label);
  EXPECT_EQ(L"^C^C_TessimoHelp", pop.items[2].macro);
  EXPECT_EQ((std::vector<std::wstring>{L"ACAD", L"Tessimo"}), standin::LoadedMenuGroups());
}

TEST_F(MenuTest, MenuCmdInsertsAPullDownAtItsPosition) {
  ASSERT_TRUE(standin::LoadMenuFile(Write("Tessimo.mnu", kTessimoMenu)));
  // Loading adds a group but not a bar entry: the bar still holds the eleven host pull-downs.
  ASSERT_EQ(11u, Titles().size());
  // Position 10 means index 9, between "&Modify" at 8 and "&Window", which moves to 10.
  EXPECT_EQ(RTNORM, acedMenuCmd(L"P10=+Tessimo.pop1"));
  std::vector<std::wstring> titles = Titles();
  ASSERT_EQ(12u, titles.size());
  EXPECT_EQ(L"&Modify", titles[8]);
  EXPECT_EQ(L"&Tessimo", titles[9]);
  EXPECT_EQ(L"&Window", titles[10]);
  EXPECT_EQ(L"Tessimo", standin::MenuBar()[9].group);

  // Found by its alias in another case; since it is already on the bar, position 3 is ignored and
  // the count stays.
  EXPECT_EQ(RTNORM, acedMenuCmd(L"p3=+TESSIMO.tessimo"));  // already there: stays
  EXPECT_EQ(12u, Titles().size());
  EXPECT_EQ(RTNORM, acedMenuCmd(L"P10=-"));
  // After the removal the bar is back to eleven, so 99 is past the end and the entry is appended.
  EXPECT_EQ(RTNORM, acedMenuCmd(L"P99=+tessimo.POP1"));  // past the end: appended
  EXPECT_EQ(L"&Tessimo", Titles().back());
}

TEST_F(MenuTest, MenuCmdRefusesBadRequests) {
  ASSERT_TRUE(standin::LoadMenuFile(Write("Tessimo.mnu", kTessimoMenu)));
  for (const wchar_t* bad :
       {L"", L"P", L"P10", L"P0=+Tessimo.pop1", L"P10=+Nope.pop1", L"P10=+Tessimo.pop2",
        L"P10=+Tessimo", L"P10=+.pop1", L"X10=+Tessimo.pop1", L"P99=-", L"P10=?"}) {
    EXPECT_EQ(RTERROR, acedMenuCmd(bad)) << std::wstring(bad).size();
  }
  EXPECT_EQ(RTERROR, acedMenuCmd(nullptr));
  // No refused request changed the bar.
  EXPECT_EQ(11u, Titles().size());
}

TEST_F(MenuTest, BrokenOrMissingFilesAreRefusedWithAReason) {
  struct Case {
    const char* content;
    const wchar_t* reason;
  } cases[] = {
      {"", L"no ***MENUGROUP line"},
      {"***POP1\n[x]\n", L"line 1: ***POP section before ***MENUGROUP"},
      {"***MENUGROUP=A\n***POP1\nID_X [unclosed\n", L"line 3: label without a closing bracket"},
      {"***MENUGROUP=A\n***POP1\n", L"***POP1 has no title"},
      {"***MENUGROUP=A\n***POPx\n", L"line 2: invalid section ***POPx"},
      {"***MENUGROUP=A B\n", L"line 1: invalid menu group name"},
      {"text first\n", L"line 1: text outside of a section"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring error;
    EXPECT_FALSE(
        standin::LoadMenuFile(Write("bad" + std::to_string(n++) + ".mnu", c.content), &error));
    EXPECT_EQ(std::wstring(c.reason), error);
  }
  std::wstring error;
  EXPECT_FALSE(standin::LoadMenuFile(L"/no/such/file.mnu", &error));
  EXPECT_EQ(L"cannot open the file", error);
  // No failed load added a group; only the host group remains.
  EXPECT_EQ(1u, standin::LoadedMenuGroups().size());
}

TEST_F(MenuTest, MenuloadCommandReportsOnTheCommandLine) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  const std::wstring path = Write("Tessimo.mnu", kTessimoMenu);
  // The path answers the MENULOAD prompt read from the console.
  EXPECT_EQ(RTNORM, acedCommand(RTSTR, L"_menuload", RTSTR, path.c_str(), RTNONE));
  EXPECT_NE(std::wstring::npos, console.Output().find(L"Menu group \"Tessimo\" loaded.\n"));
  console.ClearOutput();
  // Loading the same group again is refused, the first copy stays.
  EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"_menuload", RTSTR, path.c_str(), RTNONE));
  EXPECT_NE(std::wstring::npos, console.Output().find(L"is already loaded"));
  // A missing file also fails, and the group count stays at two.
  EXPECT_EQ(RTERROR, acedCommand(RTSTR, L"_menuload", RTSTR, L"/no/such.mnu", RTNONE));
  EXPECT_EQ(2u, standin::LoadedMenuGroups().size());
}

TEST_F(MenuTest, AnsiFilesAreReadAsLatin1) {
  // The high bytes do not form valid UTF-8, so the whole file is read byte by byte; the first item
  // becomes the title and the next is items[0]. The literal is split so that the "e" after "\xDF"
  // is not read as another hex digit of that escape.
  ASSERT_TRUE(standin::LoadMenuFile(Write("ansi.mnu",
                                          "***MENUGROUP=Ansi\n***POP1\n[Men\xFC]\n[Gr\xF6\xDF"
                                          "e]^C^C_x\n")));
  const standin::MenuGroup* g = standin::FindMenuGroup(L"ansi");
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(L"Men\u00fc", g->menus[0].title);
  EXPECT_EQ(L"Gr\u00f6\u00dfe", g->menus[0].items[0].label);
}

}  // namespace
