// Tests of QLXRegistry over its settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <filesystem>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

  std::string ReadFile() const { return ReadPath(file_); }
  static std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) const {
    ::mkdir((root_ + "/config").c_str(), 0700);
    ::mkdir(dir_.c_str(), 0700);
    std::ofstream(file_, std::ios::binary) << text;
  }
  std::vector<std::string> FolderEntries() const { return Entries(dir_); }
  static std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
      }
      ::closedir(d);
    }
    std::sort(names.begin(), names.end());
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
// Lines a write cannot read (values of other types, numbers out of range, a
// damaged key line, values before any key) read as absent and are kept as
// they are: the write adds its one line and changes nothing else.
TEST_F(RegistryTest, LinesThatCannotBeReadAreKeptByAWrite) {
  const std::string good = "[Software\\Quenlix\\Tessimo for AutoCAD]\nKeep=int:11\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"wrong type", good + "Import As=text:2\nWarning=bool\n"},
      {"out of int range", good + "Import As=int:2147483648\nWarning=bool:-99999999999\n"},
      {"not a number", good + "Import As=int:2x\nWarning=bool: \n"},
      {"value before any key", "Import As=int:2\n" + good},
      {"damaged key line", "[Software\\Quenlix\\Tessimo for AutoCAD\nImport As=int:2\n" + good},
      {"bad escape", good + "Import%2 As=int:2\nImport%ZZAs=int:2\n"},
      {"comments and blank lines", "# mine\n\n" + good + "; keep this\n\n[Other]\nX=int:1\n"},
  };
  for (const Case& c : cases) {
    WriteFile(c.text);
    QLXRegistry r = Open();
    EXPECT_EQ(r.ReadInt(CString(L"Import As"), -1), -1) << c.what;
    EXPECT_EQ(r.ReadBool(CString(L"Warning"), 1), 1) << c.what;
    EXPECT_EQ(r.ReadInt(CString(L"Keep"), -1), 11) << c.what;

    ASSERT_EQ(r.WriteBool(CString(L"Warning"), 0), 1) << c.what;
    const std::string written = ReadFile();
    const std::string added = "Warning=bool:0\n";
    const size_t at = written.find(added);
    ASSERT_NE(at, std::string::npos) << c.what << ":\n" << written;
    EXPECT_EQ(written.substr(0, at) + written.substr(at + added.size()), c.text) << c.what;
    EXPECT_EQ(r.ReadBool(CString(L"Warning"), 1), 0) << c.what;
    EXPECT_EQ(r.ReadInt(CString(L"Keep"), -1), 11) << c.what;
  }
  // An empty file becomes a settings file.
  WriteFile("");
  QLXRegistry r = Open();
  ASSERT_EQ(r.WriteBool(CString(L"Warning"), 0), 1);
  EXPECT_NE(ReadFile().find("\n\n[Software\\Quenlix\\Tessimo for AutoCAD]\nWarning=bool:0\n"),
            std::string::npos)
      << ReadFile();
}

// Another program's file named as the settings file (a README, binary
// data) reads as absent values and is never written: the write fails with
// a message and the file keeps every byte.
TEST_F(RegistryTest, AFileThatIsNoSettingsFileIsLeftAlone) {
  const struct Case {
    const char* what;
    std::string text;
    const char* why;
  } cases[] = {
      {"a README",
       "# Tessimo\n\nImports STL files.\n\n```sh\ntools/test.sh --sanitize\n```\n"
       "[Software\\Quenlix\\Tessimo for AutoCAD]\nImport As=int:2\n",
       "(line 3 is no [key], value or comment)"},
      {"binary garbage",
       std::string("[Software\\Quenlix\\Tessimo for AutoCAD]\nImport As=int:2\n\x7f"
                   "ELF\x01\x00\x00[\x00]=\xff\xfe",
                   69),
       "(it holds binary data)"},
      {"control characters", "[k]\nv=int:1\n\x1b[2J\n", "(line 3 holds control characters)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    QLXRegistry r = Open();
    EXPECT_EQ(r.ReadInt(CString(L"Import As"), -1), -1);
    EXPECT_EQ(r.WriteInt(CString(L"Import As"), 1), 0);
    EXPECT_NE(standin::RegistryLastError().find("\"" + file_ + "\" is not a settings file " +
                                                c.why + "; it was left unchanged"),
              std::string::npos)
        << standin::RegistryLastError();
    EXPECT_EQ(ReadFile(), c.text);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"});
  }
}

TEST_F(RegistryTest, OtherKeysAndCommentsOfAHandEditedFileArePreserved) {
  const std::string before =
      "; settings\r\n[Other]\r\n  Colour = int: 5  \r\n\r\n[Software\\Quenlix\\Tessimo for "
      "AutoCAD]\r\nImport As=int:+3\r\n";
  WriteFile(before);
  QLXRegistry r = Open();
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 3);
  r.WriteInt(CString(L"Import As"), 1);
  QLXRegistry other = Open(L"Other");
  EXPECT_EQ(other.ReadInt(CString(L"Colour"), 0), 5);
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 1);
  // Only the written value's line changed, its line end kept.
  std::string after = before;
  after.replace(after.find("Import As=int:+3"), 16, "Import As=int:1");
  EXPECT_EQ(ReadFile(), after);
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

TEST_F(RegistryTest, LastLineWithoutLineEndAndByteOrderMarkAreReadAndKept) {
  const std::string key = "[Software\\Quenlix\\Tessimo for AutoCAD]\n";
  // The file is kept as it is, its mark and line ends too; the new line
  // takes the line end of the one before it.
  const struct {
    std::string text, written;
  } cases[] = {
      {key + "Keep=int:11\nImport As=int:2",
       key + "Keep=int:11\nImport As=int:2\nWarning=bool:0\n"},
      {"\xEF\xBB\xBF" + key + "Keep=int:11\r\nImport As=int:2\r\n",
       "\xEF\xBB\xBF" + key + "Keep=int:11\r\nImport As=int:2\r\nWarning=bool:0\r\n"},
  };
  for (const auto& c : cases) {
    WriteFile(c.text);
    QLXRegistry r = Open();
    EXPECT_EQ(r.ReadInt(CString(L"Import As"), -1), 2) << c.text;
    ASSERT_EQ(r.WriteBool(CString(L"Warning"), 0), 1) << c.text;
    EXPECT_EQ(ReadFile(), c.written);
  }
}

// A settings file that is a link (into a folder of dotfiles, say) is
// written where the link points, and stays a link.
TEST_F(RegistryTest, SymbolicLinkIsFollowedAndKept) {
  const std::string dotfiles = root_ + "/dotfiles";
  const std::string real = dotfiles + "/tessimo.ini";
  const struct Case {
    const char* what;
    std::string link;  // what file_ points to
    bool chain;        // through a second link in dotfiles
    bool exists;       // the file pointed to exists already
  } cases[] = {
      {"relative", "../../dotfiles/tessimo.ini", false, true},
      {"absolute", real, false, true},
      {"a link to a link", dotfiles + "/second-link", true, true},
      {"dangling", "../../dotfiles/tessimo.ini", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_);
    ASSERT_EQ(::mkdir(root_.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dotfiles.c_str(), 0700), 0);
    WriteFile("");
    ASSERT_EQ(::unlink(file_.c_str()), 0);
    if (c.exists) std::ofstream(real) << "[Other]\nColour=int:5\n";
    ASSERT_EQ(::symlink(c.link.c_str(), file_.c_str()), 0);
    if (c.chain) {
      ASSERT_EQ(::symlink("tessimo.ini", (dotfiles + "/second-link").c_str()), 0);
    }

    QLXRegistry r = Open();
    ASSERT_EQ(r.WriteInt(CString(L"Import As"), 3), 1) << standin::RegistryLastError();
    struct stat st;
    ASSERT_EQ(::lstat(file_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
    char target[4096] = {};
    ASSERT_GT(::readlink(file_.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), c.link);
    EXPECT_NE(ReadPath(real).find("Import As=int:3\n"), std::string::npos) << ReadPath(real);
    if (c.exists) {
      EXPECT_NE(ReadPath(real).find("Colour=int:5\n"), std::string::npos);
    }
    EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 3);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"});
    std::vector<std::string> expected = {"tessimo.ini"};
    if (c.chain) expected.insert(expected.begin(), "second-link");
    EXPECT_EQ(Entries(dotfiles), expected) << "no temporary file left behind";
  }
}

TEST_F(RegistryTest, PermissionsAreKeptAndReadOnlyFilesLeftAlone) {
  const std::string text = "[Software\\Quenlix\\Tessimo for AutoCAD]\nImport As=int:1\n";
  for (const mode_t mode : {0600, 0640, 0604, 0660, 0200}) {
    WriteFile(text);
    ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
    QLXRegistry r = Open();
    EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 1) << std::oct << mode;
    struct stat st;
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    ::chmod(file_.c_str(), 0600);
    EXPECT_NE(ReadFile().find("Import As=int:2"), std::string::npos) << std::oct << mode;
  }
  // Read-only: refused with a clear message, even for root, and untouched.
  for (const mode_t mode : {0444, 0400, 0000}) {
    WriteFile(text);
    ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
    struct stat before, after;
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    QLXRegistry r = Open();
    EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 0) << std::oct << mode;
    EXPECT_NE(standin::RegistryLastError().find("\"" + file_ +
                                                "\" is read-only; it was left "
                                                "unchanged"),
              std::string::npos)
        << standin::RegistryLastError();
    ASSERT_EQ(::stat(file_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    ::chmod(file_.c_str(), 0600);
    EXPECT_EQ(ReadFile(), text);
  }
  // A new file: 0666 less the umask, as any new file.
  ASSERT_EQ(::unlink(file_.c_str()), 0);
  for (const mode_t mask : {022, 077}) {
    const mode_t previous = ::umask(mask);
    QLXRegistry r = Open();
    EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 1);
    ::umask(previous);
    struct stat st;
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ASSERT_EQ(::unlink(file_.c_str()), 0);
  }
}

// The temporary file's name does not grow with the settings file's: a name
// of 254 bytes can be written.
TEST_F(RegistryTest, LongFileNameIsWritten) {
  WriteFile("");
  const std::string longest = dir_ + "/" + std::string(250, 'r') + ".ini";
  standin::ScopedRegistryFile place(longest);
  QLXRegistry r = Open();
  EXPECT_EQ(r.WriteInt(CString(L"Import As"), 2), 1) << standin::RegistryLastError();
  EXPECT_EQ(r.ReadInt(CString(L"Import As"), 0), 2);
}

// Runs fn in a child process and returns the text it returns. An alarm ends
// the child if it hangs (as an open of a FIFO would). as_nobody: the child
// drops to the user nobody when this is root, who may read any file.
std::string RunInChild(const std::function<std::string()>& fn, bool as_nobody = false) {
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    ::alarm(30);
    if (as_nobody && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(3);
    const std::string text = fn();
    const bool written =
        ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) text.append(buffer, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child hung or failed, status " << status;
  return text;
}

// What a read and a write of "Import As" give, "|", the error of the write.
std::string ReadAndWrite() {
  QLXRegistry r = Open();
  const int read = r.ReadInt(CString(L"Import As"), -1);
  const int written = r.WriteInt(CString(L"Import As"), 2);
  return std::to_string(read) + " " + std::to_string(written) + "|" + standin::RegistryLastError();
}

// A file whose content could not be read is never rewritten (a write would
// replace every value in it with the one written).
TEST_F(RegistryTest, FilesThatCannotBeReadAreNeverRewritten) {
  const std::string text = "[Software\\Quenlix\\Tessimo for AutoCAD]\nImport As=int:1\n";
  const struct Case {
    const char* what;
    std::string content;
    mode_t mode;
    bool as_nobody;
    const char* fault;
  } cases[] = {
      {"no permission to read", text, 0000, true, "Permission denied; it was left unchanged"},
      {"no permission to write", text, 0644, true, "is read-only; it was left unchanged"},
      {"over the size limit", text + std::string(5 << 20, '\n'), 0644, false,
       "larger than 4 MiB, too large to be a settings file; it was left unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.content);
    // The folders are open to all: the file alone is protected.
    for (const std::string& d : {root_, root_ + "/config", dir_}) ::chmod(d.c_str(), 0777);
    ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
    struct stat before, after;
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    const std::string result = RunInChild(ReadAndWrite, c.as_nobody);
    const bool readable = c.content.size() < (4u << 20) && c.mode != 0000;
    EXPECT_EQ(result.substr(0, result.find('|')), readable ? "1 0" : "-1 0") << result;
    EXPECT_NE(result.find("\"" + file_ + "\""), std::string::npos) << result;
    EXPECT_NE(result.find(c.fault), std::string::npos) << result;
    ASSERT_EQ(::stat(file_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadFile(), c.content);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"});
  }
}

// A FIFO (or another special file) in the settings file's place neither
// blocks a read or a write nor is replaced.
TEST_F(RegistryTest, FifoInPlaceOfTheFileDoesNotBlock) {
  WriteFile("");
  ASSERT_EQ(::unlink(file_.c_str()), 0);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  const std::string result = RunInChild(ReadAndWrite);
  EXPECT_EQ(result.substr(0, result.find('|')), "-1 0") << result;
  EXPECT_NE(result.find("\"" + file_ + "\" is not a regular file; it was left unchanged"),
            std::string::npos)
      << result;
  struct stat st;
  ASSERT_EQ(::lstat(file_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Processes writing different values at the same moment keep every value:
// each read-modify-write holds the file's lock.
TEST_F(RegistryTest, ConcurrentWritersKeepEveryUpdate) {
  constexpr int kWriters = 8;
  constexpr int kValuesEach = 20;
  QLXRegistry r = Open();
  ASSERT_EQ(r.WriteInt(CString(L"Before"), 7), 1);
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(start[1]);
      ::alarm(60);
      char c;
      while (::read(start[0], &c, 1) < 0 && errno == EINTR) {
      }  // waits until every writer is ready
      QLXRegistry mine = Open();
      int stored = 0;
      for (int i = 0; i < kValuesEach; ++i) {
        const std::wstring name = L"W" + std::to_wstring(w) + L"-" + std::to_wstring(i);
        stored += mine.WriteInt(CString(name.c_str()), w * 100 + i);
      }
      ::_exit(stored == kValuesEach ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    children.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);  // all start now
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  int missing = 0;
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kValuesEach; ++i) {
      const std::wstring name = L"W" + std::to_wstring(w) + L"-" + std::to_wstring(i);
      missing += r.ReadInt(CString(name.c_str()), -1) != w * 100 + i;
    }
  }
  EXPECT_EQ(missing, 0) << ReadFile();
  EXPECT_EQ(r.ReadInt(CString(L"Before"), 0), 7);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"registry.ini"});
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
