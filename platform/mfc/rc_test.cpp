// standin_rc on good and bad scripts: each gets a clear error with its file and
// line and no output file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// The folder comes from the TESSIMO_BIN_DIR environment variable, or from the current directory
// when that variable is unset; "/standin_rc" is appended either way.
std::string ToolPath() {
  const char* bin = std::getenv("TESSIMO_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/standin_rc";
}

using test_support::CommandRun;
using test_support::ShellQuote;

// Runs the compiler on script; its status and what it wrote (stderr). A zero
// status without an output file is -2.
CommandRun Compile(const std::string& script, const test_support::TempDir& dir) {
  // The script is always written to in.rc, which is why every message in the error table begins
  // with "in.rc:".
  std::string rc = dir.File("in.rc");
  std::ofstream(rc) << script;
  std::string out = dir.File("out.cpp");
  // All cases share one folder, so out.cpp has to go first: a file left by an earlier successful
  // compile would otherwise make a failing case look as if it produced output.
  std::remove(out.c_str());
  // Each path is shell-quoted so that it stays one argument, and 2>&1 folds stderr into the
  // captured output that the tests search.
  CommandRun r = test_support::RunCommand(ShellQuote(ToolPath()) + " -o " + ShellQuote(out) + " " +
                                          ShellQuote(rc) + " 2>&1");
  // Using -2 makes this case fail both the success test, which expects status 0, and the error
  // tests, which expect status 1.
  if (r.status == 0 && !std::ifstream(out).good()) r.status = -2;
  return r;
}

class RcToolTest : public ::testing::Test {
 protected:
  test_support::TempDir dir_;
};

TEST_F(RcToolTest, ValidScriptCompiles) {
  CommandRun r = Compile(
      "#define IDD_X 5\n"
      "IDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"A\", 1, 0, 0, 5, 5\nEND\n"
      "IDD_X DLGINIT\nBEGIN\n  1, -2, \"ab\"\nEND\n",
      dir_);
  // The compiler's own output is printed only when the status check fails, so a diagnostic is
  // visible right away.
  EXPECT_EQ(0, r.status) << r.output;
  std::ifstream in(dir_.File("out.cpp"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Type 5 is RT_DIALOG in Win32's numbering, and name 5 comes from #define IDD_X 5, so this
  // checks that the define reached the dialog's name and that ordinals are written as
  // MAKEINTRESOURCEW.
  EXPECT_NE(
      std::string::npos,
      text.find("standin::RegisterResource(module_, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(5)"));
  // 1 and -2 as 16-bit words, then the two bytes without a terminator.
  EXPECT_NE(std::string::npos, text.find("{\n    0x01, 0x00, 0xfe, 0xff, 0x61, 0x62,\n}"));
}

TEST_F(RcToolTest, BadScriptsGiveAnErrorWithTheLine) {
  // message is a substring of the expected output, not the whole of it.
  struct Case {
    const char* script;
    const char* message;
  };
  // Messages are matched with find, so a case may expect only "error: ..." where no file and line
  // are checked, as for the missing #endif and the unclosed comment.
  const Case cases[] = {
      {"1 DIALOGEX 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", "in.rc:2: error: unterminated string"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  SLIDER 1,0,0,1,1\nEND\n",
       "in.rc:3: error: control SLIDER is not supported"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  CONTROL \"\",1,\"msctls_trackbar32\",0,0,0,1,1\nEND\n",
       "in.rc:3: error: control class msctls_trackbar32 is not supported"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"x\",1,0,0,1,1\n", "in.rc:4: error: missing END"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"x\" 1,0,0,1,1\nEND\n", "in.rc:3: error: expected ','"},
      {"1 DIALOGEX 0,0,1,1\nSTYLE WS_BOGUS\nBEGIN\nEND\n",
       "in.rc:2: error: unknown name 'WS_BOGUS'"},
      {"IDD_UNDEFINED DIALOGEX 0,0,1,1\nBEGIN\nEND\n",
       "in.rc:1: error: unknown name 'IDD_UNDEFINED'"},
      {"1 DIALOGEX 0,0,1,1\nMENU 5\nBEGIN\nEND\n", "in.rc:2: error: unknown dialog statement MENU"},
      {"#include \"missing.h\"\n", "in.rc:1: error: cannot find include file 'missing.h'"},
      {"1 DLGINIT\nBEGIN\n  70000\nEND\n", "in.rc:3: error: value does not fit 16 bits"},
      {"1 ICON \"app.ico\"\n", "in.rc:1: error: resource type ICON is not supported"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n",
       "in.rc:4: error: string 1 is defined twice"},
      {"#ifdef X\n1 DLGINIT BEGIN 1 END\n", "error: missing #endif"},
      {"#if 1\n#endif\n", "in.rc:1: error: unknown directive #if"},
      {"#ifndef X\n#else\n#else\n#endif\n", "in.rc:3: error: #else without #ifdef"},
      {"/* never closed\n", "error: unterminated comment"},
      {"1 DIALOGEX 0,0,99999,1\nBEGIN\nEND\n", "in.rc:1: error: coordinate out of range"},
      {"#define F(x) x\n1 DLGINIT BEGIN F(1) END\n",
       "in.rc:2: error: function-like macro 'F' is not supported"},
      {"1 DLGINIT BEGIN 0x END\n", "in.rc:1: error: malformed number"},
      {"1 DLGINIT BEGIN 1 / 0 END\n", "in.rc:1: error: division by zero"},
  };
  for (const Case& c : cases) {
    CommandRun r = Compile(c.script, dir_);
    // Exactly 1 is required, so a crash, a -2 from Compile or any other exit code fails the case.
    EXPECT_EQ(1, r.status) << c.script;
    EXPECT_NE(std::string::npos, r.output.find(c.message)) << c.script << "\n-> " << r.output;
    // No output file may remain after an error, since Compile removed the previous one before
    // running the tool.
    EXPECT_FALSE(std::ifstream(dir_.File("out.cpp")).good()) << c.script;
  }
}

}  // namespace
