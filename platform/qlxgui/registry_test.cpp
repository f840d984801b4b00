// Tests of QLXRegistry over its settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLXRegistry.h>
#include <standin/registry.h>

#include "support/temp_dir.h"

namespace {

const wchar_t kKey[] = L"Software\\Quenlix\\Tessimo for AutoCAD";

// Each test gets a fresh folder; the settings file lies two folders below it
// (so that writes must create them).
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.Path();
    dir_ = root_ + "/config/Tessimo";
    file_ = dir_ + "/registry.ini";
    previous_ = standin::SetRegistryFile(file_);
  }
  void TearDown() override { standin::SetRegistryFile(previous_); }

  std::string ReadFile() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) const {
    ::mkdir((root_ + "/config").c_str(), 0700);
    ::mkdir(dir_.c_str(), 0700);
    std::ofstream(file_, std::ios::binary) << text;
  }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
      }
      ::closedir(d);
    }
    return names;
  }

  test_support::TempDir temp_;
  std::string root_, dir_, file_, previous_;
};

QLXRegistry Open(const wchar_t* key = kKey) {
  QLXRegistry r;
  EXPECT_EQ(r.SetKey(CString(key), 1), 1);
  return r;
}

TEST_F(RegistryTest, MissingFileGivesDefaultsAndReadsCreateNothing) {
  QLXRegistry r = Open();
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 0);
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), -7), -7);
  EXPECT_EQ(r.ReadBool(CString(L"Warning"), 1), 1);
  EXPECT_EQ(r.ReadBool(CString(L"Warning"), 0), 0);
  EXPECT_EQ(r.ReadBool(CString(L"Warning"), 5), 1);  // the default, too, as 0 or 1
  EXPECT_EQ(::access(dir_.c_str(), F_OK), -1);
}

TEST_F(RegistryTest, ValuesSurviveInALaterObject) {
  {
    QLXRegistry r = Open();
    EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 1);
    EXPECT_EQ(r.WriteBool(CString(L"Warning"), 0), 1);
    EXPECT_EQ(r.WriteInt(CString(L"Big"), INT32_MIN), 1);
  }
  QLXRegistry later = Open();  // as in a later run
  EXPECT_EQ(later.ReadInt(CString(L"Import As"), 0), 2);
  EXPECT_EQ(later.ReadBool(CString(L"Warning"), 1), 0);
  EXPECT_EQ(later.ReadInt(CString(L"Big"), 0), INT32_MIN);
  // Names compare as the registry compares them: ignoring case.
  EXPECT_EQ(later.ReadInt(CString(L"import as"), 0), 2);
  QLXRegistry upper = Open(L"SOFTWARE\\QUENLIX\\TESSIMO FOR AUTOCAD");
  EXPECT_EQ(upper.ReadInt(CString(L"Import As"), 0), 2);
  // Overwriting keeps one value.
  EXPECT_EQ(later.WriteInt(CString(L"IMPORT AS"), 3), 1);
  EXPECT_EQ(later.ReadInt(CString(L"Import As"), 0), 3);
  EXPECT_EQ(ReadFile().find("IMPORT AS"), std::string::npos)
      << ReadFile();  // the first spelling stays
}

TEST_F(RegistryTest, ReadBoolGivesZeroOrOne) {
  QLXRegistry r = Open();
  r.WriteBool(CString(L"Flag"), 7);
  EXPECT_EQ(r.ReadBool(CString(L"Flag"), 0), 1);
  EXPECT_EQ(r.ReadInt(CString(L"Flag"), 0), 1);  // stored as 1
  r.WriteInt(CString(L"Number"), -5);
  EXPECT_EQ(r.ReadBool(CString(L"Number"), 0), 1);
  r.WriteInt(CString(L"Zero"), 0);
  EXPECT_EQ(r.ReadBool(CString(L"Zero"), 1), 0);
}

TEST_F(RegistryTest, KeysAreIndependent) {
  QLXRegistry a = Open(L"Software\\Quenlix\\A");
  QLXRegistry b = Open(L"Software\\Quenlix\\B");
  a.WriteInt(CString(L"Value"), 1);
  b.WriteInt(CString(L"Value"), 2);
  a.WriteInt(CString(L"Only A"), 3);
  EXPECT_EQ(a.ReadInt(CString(L"Value"), 0), 1);
  EXPECT_EQ(b.ReadInt(CString(L"Value"), 0), 2);
  EXPECT_EQ(b.ReadInt(CString(L"Only A"), -1), -1);
}

TEST_F(RegistryTest, NoKeyMeansDefaultsAndRefusedWrites) {
  QLXRegistry none;
  EXPECT_EQ(none.ReadInt(CString(L"Import As"), 4), 4);
  EXPECT_EQ(none.WriteInt(CString(L"Import As"), 1), 0);
  EXPECT_EQ(none.SetKey(CString(L""), 1), 0);
  EXPECT_EQ(none.WriteInt(CString(L"Import As"), 1), 0);
  // Without the create flag, only an existing key can be selected.
  EXPECT_EQ(none.SetKey(CString(kKey), 0), 0);
  EXPECT_EQ(none.WriteInt(CString(L"Import As"), 1), 0);
  QLXRegistry r = Open();
  EXPECT_EQ(r.WriteInt(CString(L""), 1), 0);  // a value needs a name
  r.WriteInt(CString(L"Import As"), 1);
  EXPECT_EQ(none.SetKey(CString(kKey), 0), 1);
  EXPECT_EQ(none.ReadInt(CString(L"Import As"), 0), 1);
}

// Damaged files read as absent values; the next write keeps what did parse
// and writes a clean file.
TEST_F(RegistryTest, DamagedFileReadsDefaultsAndNextWriteRepairs) {
  const std::string good = "[Software\\Quenlix\\Tessimo for AutoCAD]\nKeep=int:11\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"binary garbage", std::string("\x7f"
                                     "ELF\x01\x00\x00[\x00]=\xff\xfe",
                                     14)},
      {"truncated line", good + "Import As=int:2"},  // no line end: cut off mid-value
      {"wrong type", good + "Import As=text:2\nWarning=bool\n"},
      {"out of int range", good + "Import As=int:2147483648\nWarning=bool:-99999999999\n"},
      {"not a number", good + "Import As=int:2x\nWarning=bool: \n"},
      {"value before any key", "Import As=int:2\n" + good},
      {"damaged key line", "[Software\\Quenlix\\Tessimo for AutoCAD\nImport As=int:2\n" + good},
      {"bad escape", good + "Import%2 As=int:2\nImport%ZZAs=int:2\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    WriteFile(c.text);
    QLXRegistry r = Open();
    EXPECT_EQ(r.ReadInt(CString(L"Import As"), -1), -1) << c.what;
    EXPECT_EQ(r.ReadBool(CString(L"Warning"), 1), 1) << c.what;
    const bool had_good = c.text.find(good) != std::string::npos;
    EXPECT_EQ(r.ReadInt(CString(L"Keep"), -1), had_good ? 11 : -1) << c.what;

    ASSERT_EQ(r.WriteBool(CString(L"Warning"), 0), 1) << c.what;
    const std::string repaired = ReadFile();
    std::string expected_body = "[Software\\Quenlix\\Tessimo for AutoCAD]\n";
    if (had_good) expected_body += "Keep=int:11\n";
    expected_body += "Warning=bool:0\n";
    EXPECT_NE(repaired.find("\n\n" + expected_body), std::string::npos) << c.what << ":\n"
                                                                        << repaired;
    EXPECT_EQ(repaired.find("Import As"), std::string::npos) << c.what << ":\n" << repaired;
    EXPECT_EQ(r.ReadBool(CString(L"Warning"), 1), 0) << c.what;
  }
}

TEST_F(RegistryTest, OtherKeysAndCommentsOfAHandEditedFileArePreserved) {
  WriteFile(
      "; settings\r\n[Other]\r\n  Colour = int: 5  \r\n\r\n[Software\\Quenlix\\Tessimo for "
      "AutoCAD]\r\nImport As=int:+3\r\n");
  QLXRegistry r = Open();
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 3);
  r.WriteInt(CString(L"Import As"), 1);
  QLXRegistry other = Open(L"Other");
  EXPECT_EQ(other.ReadInt(CString(L"Colour"), 0), 5);
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 1);
}

TEST_F(RegistryTest, WriteReplacesTheFileAtomically) {
  QLXRegistry r = Open();
  ASSERT_EQ(r.WriteInt(CString(L"Import As"), 1), 1);
  struct stat before;
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  std::ifstream old_reader(file_, std::ios::binary);  // holds the old file open

  ASSERT_EQ(r.WriteInt(CString(L"Import As"), 2), 1);
  struct stat after;
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file was renamed into place";
  std::stringstream old_text;
  old_text << old_reader.rdbuf();
  EXPECT_NE(old_text.str().find("Import As=int:1\n"), std::string::npos)
      << "the old file was left whole";
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"})
      << "no temporary file left behind";
}

TEST_F(RegistryTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  QLXRegistry r = Open();
  ASSERT_EQ(r.WriteInt(CString(L"Import As"), 1), 1);
  // The settings path names a folder: the final rename must fail.
  ASSERT_EQ(::unlink(file_.c_str()), 0);
  ASSERT_EQ(::mkdir(file_.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((file_ + "/x").c_str(), 0700), 0);  // not empty: rename cannot replace it
  EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 0);
  EXPECT_NE(standin::RegistryLastError().find(file_), std::string::npos)
      << standin::RegistryLastError();
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"});
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), -1), -1);  // a folder reads as no file

  // A folder that cannot be created: a plain file stands in its way.
  std::ofstream(root_ + "/plain", std::ios::binary) << "a file in the way";
  standin::ScopedRegistryFile blocked(root_ + "/plain/sub/registry.ini");
  EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 0);
  EXPECT_NE(standin::RegistryLastError().find("folder"), std::string::npos)
      << standin::RegistryLastError();
}

// The file's place when no test sets one: the environment decides.
TEST(RegistryFileTest, LocationFollowsOverrideEnvironmentAndHome) {
  struct SavedEnv {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<SavedEnv> saved;
  for (const char* name : {"TESSIMO_REGISTRY_FILE", "XDG_CONFIG_HOME", "HOME"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v != nullptr, v ? v : ""});
  }
  const std::string previous = standin::SetRegistryFile("");

  ::setenv("HOME", "/home/someone", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("TESSIMO_REGISTRY_FILE");
  EXPECT_EQ(standin::RegistryFile(), "/home/someone/.config/Tessimo/registry.ini");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(standin::RegistryFile(), "/home/someone/.config/Tessimo/registry.ini");
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(standin::RegistryFile(), "/xdg/Tessimo/registry.ini");
  ::setenv("TESSIMO_REGISTRY_FILE", "/env/settings.ini", 1);
  EXPECT_EQ(standin::RegistryFile(), "/env/settings.ini");
  {
    standin::ScopedRegistryFile hook("/hook/registry.ini");
    EXPECT_EQ(standin::RegistryFile(), "/hook/registry.ini");
  }
  EXPECT_EQ(standin::RegistryFile(), "/env/settings.ini");

  standin::SetRegistryFile(previous);
  for (const SavedEnv& e : saved) {
    if (e.had)
      ::setenv(e.name.c_str(), e.value.c_str(), 1);
    else
      ::unsetenv(e.name.c_str());
  }
}

}  // namespace
