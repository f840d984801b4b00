// The one way the stand-ins and the host open, read and save files.
//
// Reading: a path is opened only when it names a regular file; anything
// else (a FIFO, whose open waits for a writer; a device that never ends; a
// folder; a socket) is refused before anything can block. Whole-file reads
// are bounded by a size the caller states and grow with what is read, never
// with what the file claims.
//
// Saving: what the caller produces is written to a temporary file created
// exclusively beside the target, synced and renamed over it. A symbolic link
// is written through (the linked file is replaced, the link kept); an
// existing file keeps its mode and, where allowed, its owner; a read-only
// target or one that is no regular file is refused. A failed write (full
// disk, file-size limit) leaves the old file intact and no temporary file;
// a size limit fails the write with EFBIG instead of killing the process
// with SIGXFSZ, as writes fail on the target.
//
// Paths are UTF-8. Every function is thread-safe.
#ifndef PLATFORM_FILEIO_STANDIN_FILE_IO_H_
#define PLATFORM_FILEIO_STANDIN_FILE_IO_H_

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace standin {
namespace file {

// What failed, and why.
struct FileError {
  enum class Step {
    kNone,
    kOpen,        // the file cannot be opened (err), or is no regular file (err 0)
    kRead,        // a read failed (err)
    kTooLarge,    // over the caller's size limit
    kNotText,     // a NUL byte in what should be text
    kFollowLink,  // a symbolic link cannot be followed (err)
    kReadOnly,    // the target is read-only and was not changed
    kCreate,      // the temporary file cannot be created (err)
    kWrite,       // writing, syncing or closing failed (err)
    kReplace,     // the rename over the target failed (err)
    kAborted,     // the caller's writer gave up; it says why
  };
  Step step = Step::kNone;
  int err = 0;       // errno of the failed call, 0 when text alone says why
  std::string text;  // in words, without the path: "File too large"

  bool ok() const { return step == Step::kNone; }
};

// Opens path for reading when it is a regular file; *st gets its status.
// Returns a blocking descriptor (the caller closes it), or -1 with *error set
// (step kOpen; err ENOENT for a missing file, 0 for one that is no regular
// file, with the text saying what it is).
int OpenRegular(const std::string& path, struct stat* st, FileError* error);

// Reads the regular file open as fd whole, from its start, into *bytes. The
// file may hold at most max_size bytes (kTooLarge, checked before reading and
// while reading, so a file that grows is caught too); with text set, a NUL
// byte refuses it as kNotText at the chunk that holds it. Memory grows with
// what has been read. False with *error set on failure.
bool ReadAll(int fd, size_t max_size, bool text, std::string* bytes, FileError* error);

// OpenRegular and ReadAll.
bool ReadFile(const std::string& path, size_t max_size, bool text, std::string* bytes,
              FileError* error);

// Where a save's bytes go. Write stops at the first failure and remembers
// its errno.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  bool Write(const char* data, size_t size);
  bool Write(std::string_view data) { return Write(data.data(), data.size()); }
  int err() const { return err_; }

 private:
  int fd_;
  int err_ = 0;
};

// Saves the file at path safely (see the top of this file): write() fills the
// temporary file and returns true when it produced all of it. False from
// write() after a failed Output::Write gives kWrite; without one, kAborted
// (the writer knows why). Returns true on success; false with *error set,
// the target unchanged and no temporary file left.
bool SaveFile(const std::string& path, const std::function<bool(Output*)>& write, FileError* error);
// Saves bytes as the whole file.
bool SaveFile(const std::string& path, std::string_view bytes, FileError* error);

}  // namespace file
}  // namespace standin

#endif  // PLATFORM_FILEIO_STANDIN_FILE_IO_H_
