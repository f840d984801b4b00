// The open rule, bounded reads and the safe save, on real files: FIFOs,
// devices, sparse files, links, read-only targets and a file-size limit.
#include "standin/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using standin::file::FileError;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int Mode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class FileIoTest : public ::testing::Test {
 protected:
  test_support::TempDir dir_;
};

// What is no regular file is refused at once (alarm: a blocked open ends
// the run instead of stalling it); a missing file says ENOENT.
TEST_F(FileIoTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(0, ::mkfifo(dir_.File("pipe").c_str(), 0644));
  ASSERT_EQ(0, ::symlink("pipe", dir_.File("link").c_str()));
  const struct {
    std::string path;
    const char* text;
  } cases[] = {
      {dir_.File("pipe"), "it is a named pipe (FIFO), not a regular file"},
      {dir_.File("link"), "it is a named pipe (FIFO), not a regular file"},
      {"/dev/zero", "it is a device, not a regular file"},
      {dir_.Path(), "it is a folder, not a file"},
  };
  alarm(20);
  for (const auto& c : cases) {
    struct stat st;
    FileError error;
    EXPECT_EQ(-1, standin::file::OpenRegular(c.path, &st, &error)) << c.path;
    EXPECT_EQ(FileError::Step::kOpen, error.step) << c.path;
    EXPECT_EQ(0, error.err) << c.path;
    EXPECT_EQ(c.text, error.text) << c.path;
    std::string bytes;
    EXPECT_FALSE(standin::file::ReadFile(c.path, 1 << 20, true, &bytes, &error)) << c.path;
  }
  alarm(0);
  struct stat st;
  FileError error;
  EXPECT_EQ(-1, standin::file::OpenRegular(dir_.File("none"), &st, &error));
  EXPECT_EQ(ENOENT, error.err);
}

// Reads are bounded by the caller's size, checked before reading (a sparse
// file costs nothing), and text with a NUL byte stops at its chunk.
TEST_F(FileIoTest, ReadsAreBoundedBySizeAndText) {
  std::string bytes;
  FileError error;
  Put(dir_.File("small"), "solid x\n");
  ASSERT_TRUE(standin::file::ReadFile(dir_.File("small"), 8, true, &bytes, &error)) << error.text;
  EXPECT_EQ("solid x\n", bytes);
  EXPECT_FALSE(standin::file::ReadFile(dir_.File("small"), 7, true, &bytes, &error));
  EXPECT_EQ(FileError::Step::kTooLarge, error.step);
  EXPECT_TRUE(bytes.empty());

  // 1 GiB of holes behind a little text.
  const int fd = ::open(dir_.File("sparse").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(3, ::write(fd, "700", 3));
  ASSERT_EQ(0, ::ftruncate(fd, off_t{1} << 30));
  ::close(fd);
  EXPECT_FALSE(standin::file::ReadFile(dir_.File("sparse"), 1 << 20, true, &bytes, &error));
  EXPECT_EQ(FileError::Step::kTooLarge, error.step);
  EXPECT_FALSE(standin::file::ReadFile(dir_.File("sparse"), size_t{2} << 30, true, &bytes, &error));
  EXPECT_EQ(FileError::Step::kNotText, error.step);
  EXPECT_TRUE(bytes.empty());
  // Binary reads take NUL bytes.
  Put(dir_.File("binary"), std::string("a\0b", 3));
  ASSERT_TRUE(standin::file::ReadFile(dir_.File("binary"), 3, false, &bytes, &error));
  EXPECT_EQ(std::string("a\0b", 3), bytes);
}

// A save writes through links, keeps the mode, refuses a read-only target
// and what is no regular file, and leaves nothing else in the folder.
TEST_F(FileIoTest, SaveWritesThroughLinksAndKeepsTheFile) {
  FileError error;
  std::filesystem::create_directory(dir_.File("real"));
  Put(dir_.File("real/a.txt"), "old");
  ::chmod(dir_.File("real/a.txt").c_str(), 0640);
  ASSERT_EQ(0, ::symlink("real/a.txt", dir_.File("hop").c_str()));
  ASSERT_EQ(0, ::symlink("hop", dir_.File("link").c_str()));
  ASSERT_TRUE(standin::file::SaveFile(dir_.File("link"), "new", &error)) << error.text;
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("link")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("hop")));
  EXPECT_EQ("new", Slurp(dir_.File("real/a.txt")));
  EXPECT_EQ(0640, Mode(dir_.File("real/a.txt")));

  Put(dir_.File("ro"), "old");
  ::chmod(dir_.File("ro").c_str(), 0444);
  EXPECT_FALSE(standin::file::SaveFile(dir_.File("ro"), "new", &error));
  EXPECT_EQ(FileError::Step::kReadOnly, error.step);
  EXPECT_EQ("old", Slurp(dir_.File("ro")));
  EXPECT_EQ(0444, Mode(dir_.File("ro")));

  EXPECT_FALSE(standin::file::SaveFile(dir_.File("real"), "new", &error));
  EXPECT_EQ("not a regular file", error.text);
  EXPECT_FALSE(standin::file::SaveFile(dir_.File("none/a"), "new", &error));
  EXPECT_EQ(FileError::Step::kCreate, error.step);

  // A writer that gives up leaves the old file and no temporary.
  EXPECT_FALSE(standin::file::SaveFile(
      dir_.File("real/a.txt"),
      [](standin::file::Output* out) { return out->Write("partial") && false; }, &error));
  EXPECT_EQ(FileError::Step::kAborted, error.step);
  EXPECT_EQ("new", Slurp(dir_.File("real/a.txt")));
  EXPECT_EQ((std::vector<std::string>{"hop", "link", "real", "ro"}), Entries(dir_.Path()));
  EXPECT_EQ((std::vector<std::string>{"a.txt"}), Entries(dir_.File("real")));
}

// Under a file-size limit, with SIGXFSZ left at its default (which kills),
// a save fails with EFBIG, keeps the old file and leaves no temporary; the
// process lives on. Run in a child so the limit and signal stay there.
TEST_F(FileIoTest, SaveUnderFileSizeLimitFailsWithEfbig) {
  Put(dir_.File("a.txt"), "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileError error;
    const bool saved =
        standin::file::SaveFile(dir_.File("a.txt"), std::string(1 << 20, 'x'), &error);
    // Still alive: report what happened through the exit status.
    ::_exit(saved ? 1 : error.step != FileError::Step::kWrite ? 2 : error.err != EFBIG ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ("old", Slurp(dir_.File("a.txt")));
  EXPECT_EQ(std::vector<std::string>{"a.txt"}, Entries(dir_.Path()));
}

}  // namespace
