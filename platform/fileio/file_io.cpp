// Opening, reading and saving files: see standin/file_io.h.
#include "standin/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace standin {
namespace file {

namespace {

bool Fail(FileError* error, FileError::Step step, int err, std::string text) {
  error->step = step;
  error->err = err;
  error->text = std::move(text);
  return false;
}

bool FailErrno(FileError* error, FileError::Step step, int err, const char* what) {
  return Fail(error, step, err, std::string(what) + std::strerror(err));
}

// What a path that is no regular file names, in words.
std::string NotRegularText(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

// The file a path names after its symbolic links (up to 40 of them, as the
// kernel follows), so that saving updates the linked file rather than
// replacing the link. A dangling link gives the file it would name.
// 0, or the errno of the failure.
int ResolveLinks(std::string path, std::string* target) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = path;
      return 0;
    }
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
    link.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  return ELOOP;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// While it lives, a file-size limit (ulimit -f) fails this thread's writes
// with EFBIG instead of killing the process: SIGXFSZ is blocked, and one
// raised meanwhile is taken before the old mask returns. Nothing
// process-wide changes.
class SizeLimitGuard {
 public:
  SizeLimitGuard() {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &block, &old_);
  }
  ~SizeLimitGuard() {
    if (!sigismember(&old_, SIGXFSZ)) {
      sigset_t xfsz;
      sigemptyset(&xfsz);
      sigaddset(&xfsz, SIGXFSZ);
      const struct timespec now = {0, 0};
      while (sigtimedwait(&xfsz, nullptr, &now) == SIGXFSZ) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SizeLimitGuard(const SizeLimitGuard&) = delete;
  SizeLimitGuard& operator=(const SizeLimitGuard&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

int OpenRegular(const std::string& path, struct stat* st, FileError* error) {
  *error = FileError();
  // What is no regular file is told apart before it is opened: a device is
  // never opened, and a socket cannot be.
  if (::stat(path.c_str(), st) == 0 && !S_ISREG(st->st_mode)) {
    Fail(error, FileError::Step::kOpen, 0, NotRegularText(st->st_mode));
    return -1;
  }
  // Non-blocking, in case a FIFO took the file's place meanwhile: checked
  // below, before anything reads.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FailErrno(error, FileError::Step::kOpen, errno, "");
    return -1;
  }
  if (::fstat(fd, st) != 0) {
    FailErrno(error, FileError::Step::kOpen, errno, "");
  } else if (!S_ISREG(st->st_mode)) {
    Fail(error, FileError::Step::kOpen, 0, NotRegularText(st->st_mode));
  } else {
    // A regular file: plain blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
    FailErrno(error, FileError::Step::kOpen, errno, "");
  }
  ::close(fd);
  return -1;
}

bool ReadAll(int fd, size_t max_size, bool text, std::string* bytes, FileError* error) {
  *error = FileError();
  bytes->clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) return FailErrno(error, FileError::Step::kRead, errno, "");
  if (!S_ISREG(st.st_mode))
    return Fail(error, FileError::Step::kOpen, 0, NotRegularText(st.st_mode));
  const std::string too_large =
      "it is larger than " + std::to_string(max_size) + " bytes, the most this file can hold";
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > max_size)
    return Fail(error, FileError::Step::kTooLarge, 0, too_large);
  // Chunks of 64 KB; the string grows with what was read (its own doubling),
  // whatever the file's size claims.
  char chunk[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FailErrno(error, FileError::Step::kRead, errno, "");
    if (n == 0) return true;
    if (bytes->size() + static_cast<size_t>(n) > max_size) {  // grew while read
      bytes->clear();
      return Fail(error, FileError::Step::kTooLarge, 0, too_large);
    }
    if (text && std::memchr(chunk, '\0', static_cast<size_t>(n)) != nullptr) {
      bytes->clear();
      return Fail(error, FileError::Step::kNotText, 0, "it holds binary data, not text");
    }
    bytes->append(chunk, static_cast<size_t>(n));
    at += n;
  }
}

bool ReadFile(const std::string& path, size_t max_size, bool text, std::string* bytes,
              FileError* error) {
  bytes->clear();
  struct stat st;
  const int fd = OpenRegular(path, &st, error);
  if (fd < 0) return false;
  const bool ok = ReadAll(fd, max_size, text, bytes, error);
  ::close(fd);
  return ok;
}

bool Output::Write(const char* data, size_t size) {
  if (err_ != 0) return false;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      err_ = errno;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SaveFile(const std::string& path, const std::function<bool(Output*)>& write,
              FileError* error) {
  *error = FileError();
  std::string target;
  int err = ResolveLinks(path, &target);
  if (err != 0)
    return FailErrno(error, FileError::Step::kFollowLink, err, "cannot follow the link: ");
  // An existing target keeps its permissions (and owner, where allowed);
  // one that is read-only (even for root, who could write it) or no regular
  // file is refused.
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode))
    return Fail(error, FileError::Step::kOpen, 0, "not a regular file");
  if (exists && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Fail(error, FileError::Step::kReadOnly, 0, "the file is read-only and was not changed");
  // The temporary file: created exclusively (mkstemp) under a random name in
  // the target's folder (rename is atomic only there), whatever the target
  // name's length, so that no other file or planted link is overwritten.
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : target.substr(0, slash);
  std::string temp =
      (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".save-XXXXXX";
  SizeLimitGuard size_limit;
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return FailErrno(error, FileError::Step::kCreate, errno, "cannot create the file: ");
  if (exists) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Not the owner: the file becomes ours, as any editor's save makes
      // it, with the old group where we may.
      (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    ::fchmod(fd, 0666 & ~CurrentUmask());
  }
  Output out(fd);
  bool written = write(&out);
  err = out.err();
  if (!written && err == 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, FileError::Step::kAborted, 0, "");
  }
  // On disk before the rename: a crash just after it must not leave an empty
  // or partial file in place of the old one. File systems that cannot sync
  // at all are no fault.
  if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    written = false;
    err = errno;
  }
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return FailErrno(error, FileError::Step::kWrite, err, "cannot write the file: ");
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return FailErrno(error, FileError::Step::kReplace, err, "cannot replace the file: ");
  }
  // Make the rename itself durable (best effort: some file systems refuse).
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

bool SaveFile(const std::string& path, std::string_view bytes, FileError* error) {
  return SaveFile(
      path, [bytes](Output* out) { return out->Write(bytes); }, error);
}

}  // namespace file
}  // namespace standin
