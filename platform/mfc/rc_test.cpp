// tessimo_rc on bad scripts: each gets a clear error with its file and
// line and no output file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string ToolPath() {
  const char* bin = std::getenv("TESSIMO_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/tessimo_rc";
}

struct ToolRun {
  int status;
  std::string output;
};

// Runs the compiler on script; the output of the tool (stderr) is returned.
ToolRun Compile(const std::string& script, const std::string& dir) {
  std::string rc = dir + "/in.rc";
  std::ofstream(rc) << script;
  std::string out = dir + "/out.cpp";
  std::remove(out.c_str());
  std::string command = "'" + ToolPath() + "' -o '" + out + "' '" + rc + "' 2>&1";
  ToolRun r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (r.status == 0 && !std::ifstream(out).good()) r.status = -2;
  return r;
}

class RcToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mfc_rc_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

TEST_F(RcToolTest, ValidScriptCompiles) {
  ToolRun r = Compile(
      "#define IDD_X 5\n"
      "IDD_X DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"A\", 1, 0, 0, 5, 5\nEND\n"
      "NAMED RCDATA\nBEGIN\n  1, 2L, \"ab\", L\"c\"\nEND\n",
      dir_);
  EXPECT_EQ(0, r.status) << r.output;
  std::ifstream in(dir_ + "/out.cpp");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(
      std::string::npos,
      text.find("standin::RegisterResource(module_, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(5)"));
  EXPECT_NE(std::string::npos, text.find("L\"NAMED\""));
  // 1 as a word, 2L as a double word, two bytes, one UTF-16 unit: 10 bytes.
  EXPECT_NE(std::string::npos,
            text.find("0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00,"));
}

TEST_F(RcToolTest, BadScriptsGiveAnErrorWithTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"1 DIALOGEX 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", "in.rc:2: error: unterminated string"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  SLIDER 1,0,0,1,1\nEND\n",
       "in.rc:3: error: control SLIDER is not supported"},
      {"1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"x\",1,0,0,1,1\n", "error: expected"},
      {"1 DIALOGEX 0,0,1,1\nSTYLE WS_BOGUS\nBEGIN\nEND\n",
       "in.rc:2: error: unknown name 'WS_BOGUS'"},
      {"#include \"missing.h\"\n", "in.rc:1: error: cannot find include file 'missing.h'"},
      {"1 DLGINIT\nBEGIN\n  70000\nEND\n", "in.rc:3: error: value does not fit 16 bits"},
      {"1 ICON \"app.ico\"\n", "in.rc:1: error: resource type ICON is not supported"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n",
       "in.rc:4: error: string 1 is defined twice"},
      {"#if 1\n1 RCDATA BEGIN 1 END\n", "error: missing #endif"},
      {"/* never closed\n", "error: unterminated comment"},
      {"1 DIALOGEX 0,0,99999,1\nBEGIN\nEND\n", "in.rc:1: error: coordinate out of range"},
      {"#define F(x) x\n1 RCDATA BEGIN F(1) END\n",
       "in.rc:2: error: function-like macro 'F' is not supported"},
      {"1 RCDATA BEGIN 0x END\n", "in.rc:1: error: malformed number"},
  };
  for (const Case& c : cases) {
    ToolRun r = Compile(c.script, dir_);
    EXPECT_EQ(1, r.status) << c.script;
    EXPECT_NE(std::string::npos, r.output.find(c.message)) << c.script << "\n-> " << r.output;
    EXPECT_FALSE(std::ifstream(dir_ + "/out.cpp").good()) << c.script;
  }
}

}  // namespace
