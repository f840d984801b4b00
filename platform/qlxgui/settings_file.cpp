// The settings file behind QLXRegistry: parsing, formatting, locked and
// atomic update.
#include "settings_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cwctype>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <standin/file_io.h>
#include <standin/utf8.h>

namespace qlxgui {
namespace {

// Larger files are not settings files this library wrote; they are ignored
// rather than read into memory.
constexpr off_t kMaxFileSize = 4 << 20;

const char kHeader[] =
    "; Tessimo settings (QLXRegistry). One [key] per section, name=int:N or name=bool:0/1.\n";

bool NeedsEscape(unsigned char c, bool at_end) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']' ||
         (at_end && c == ' ');
}

std::string Escape(const std::wstring& name) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = standin::ToUtf8(name);
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const bool at_end = i == 0 || i + 1 == utf8.size();
    // A leading ';' or '#' would make the line a comment.
    if (NeedsEscape(c, at_end) || (i == 0 && (c == ';' || c == '#'))) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Escape; false for a malformed escape or an empty name.
bool Unescape(const std::string& text, std::wstring* name) {
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      utf8 += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;  // two hex digits must follow
    const int hi = HexDigit(text[i + 1]);
    const int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    utf8 += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  if (utf8.empty()) return false;
  *name = standin::FromUtf8(utf8);
  return true;
}

// A decimal int with an optional sign; false when not one or out of range.
bool ParseInt(const std::string& text, int* value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool EqualsNoCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Parses "int:N" / "bool:N"; false when the line is unusable.
bool ParseValue(const std::string& text, ValueType* type, int* value) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string type_name = Trim(text.substr(0, colon));
  if (!ParseInt(Trim(text.substr(colon + 1)), value)) return false;
  if (EqualsNoCase(type_name, "int")) {
    *type = ValueType::kInt;
  } else if (EqualsNoCase(type_name, "bool")) {
    *type = ValueType::kBool;
    *value = *value != 0 ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

// Creates dir and its missing parents. True when dir exists afterwards.
bool MakeDirectories(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
    return false;
  return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string LeftUnchanged(const std::string& fault) { return fault + "; it was left unchanged"; }

std::string CannotRead(const std::string& path, const std::string& reason) {
  return LeftUnchanged("cannot read the settings file \"" + path + "\": " + reason);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads the whole open file into *text. False, with the reason in *error,
// for anything but a regular file within the size limit read without error.
bool ReadSettingsText(int fd, const std::string& path, std::string* text, std::string* error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    *error = CannotRead(path, std::strerror(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = CannotRead(path, S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    return false;
  }
  const std::string too_large = "it is larger than " + std::to_string(kMaxFileSize >> 20) +
                                " MiB, too large to be a settings file";
  if (st.st_size > kMaxFileSize) {
    *error = CannotRead(path, too_large);
    return false;
  }
  text->clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = CannotRead(path, std::strerror(errno));
      return false;
    }
    if (n == 0) return true;
    text->append(buffer, static_cast<size_t>(n));
    at += n;
    if (text->size() > static_cast<size_t>(kMaxFileSize)) {  // grew while read
      *error = CannotRead(path, too_large);
      return false;
    }
  }
}

// The file that path names after following symbolic links in its last
// component, whether or not that file exists yet (a link into a folder of
// dotfiles is written where it points, and stays a link).
bool FollowLinks(const std::string& path, std::string* real, std::string* error) {
  *real = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(real->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(real->c_str(), &target[0], target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) {
      *error = ErrnoText("cannot follow the link", *real);
      return false;
    }
    target.resize(static_cast<size_t>(n));
    *real = target[0] == '/' ? target : FolderOf(*real) + "/" + target;
  }
  errno = ELOOP;
  *error = ErrnoText("cannot follow the link", path);
  return false;
}

// The settings file opened for a read-modify-write: created empty when
// missing, refused when read-only or not a regular file, and locked
// (flock) against other writers until it has been replaced. The file
// itself is the lock: a writer that waited for a file that was replaced
// meanwhile sees so and locks the new one.
class LockedTarget {
 public:
  LockedTarget() = default;
  LockedTarget(const LockedTarget&) = delete;
  LockedTarget& operator=(const LockedTarget&) = delete;
  ~LockedTarget() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }

  bool Open(const std::string& path, std::string* error) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      if (!FollowLinks(path, &path_, error)) return false;
      const std::string dir = FolderOf(path_);
      if (!MakeDirectories(dir)) {
        *error = ErrnoText("cannot create folder", dir);
        return false;
      }
      // O_NOFOLLOW: a link put in place after FollowLinks fails the open
      // with ELOOP and is followed on the next attempt.
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
      if (fd_ < 0) {
        if (errno == ELOOP) continue;
        return OpenFailed(error);
      }
      if (::fstat(fd_, &st_) != 0) {
        *error = ErrnoText("cannot read", path_);
        return false;
      }
      if (!S_ISREG(st_.st_mode)) {
        *error = LeftUnchanged("the settings file \"" + path_ + "\" is not a regular file");
        return false;
      }
      if ((st_.st_mode & 0222) == 0) return ReadOnly(error);  // even for root
      while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
          *error = ErrnoText("cannot lock", path_);
          return false;
        }
      }
      struct stat now;
      if (::lstat(path_.c_str(), &now) == 0 && now.st_dev == st_.st_dev && now.st_ino == st_.st_ino)
        return true;
      ::close(fd_);  // replaced while we waited: lock the new file
      fd_ = -1;
    }
    *error = "the settings file \"" + path_ + "\" keeps changing; it was not written";
    return false;
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Replaces the file with text by the one safe save of every file written
  // (standin/file_io.h): an exclusive temporary file in the same folder with
  // the old file's permissions and owner, synced and renamed over it. On
  // failure the file is unchanged and no temporary file is left.
  bool Replace(const std::string& text, std::string* error) {
    standin::file::FileError failure;
    if (standin::file::SaveFile(path_, text, &failure)) return true;
    *error = LeftUnchanged("cannot save the settings file \"" + path_ + "\": " + failure.text);
    return false;
  }

 private:
  bool ReadOnly(std::string* error) {
    *error = LeftUnchanged("the settings file \"" + path_ + "\" is read-only");
    return false;
  }

  // Tells why the open for writing failed: a read-only file, one that
  // cannot even be read, a folder, or a file that cannot be created.
  bool OpenFailed(std::string* error) {
    const int write_errno = errno;
    if (write_errno == EISDIR) {
      *error = LeftUnchanged("the settings file \"" + path_ + "\" is a folder");
      return false;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return ReadOnly(error);
    }
    if (errno == EACCES) {
      *error = CannotRead(path_, std::strerror(errno));
    } else {
      errno = write_errno;
      *error = ErrnoText("cannot create", path_);
    }
    return false;
  }

  std::string path_;
  int fd_ = -1;
  struct stat st_ = {};
};

}  // namespace

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] &&
        std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
      return false;
  }
  return true;
}

const SettingKey* Settings::FindKey(const std::wstring& key) const {
  for (const SettingKey& k : keys) {
    if (SameName(k.name, key)) return &k;
  }
  return nullptr;
}

const SettingValue* Settings::Find(const std::wstring& key, const std::wstring& name) const {
  const SettingKey* k = FindKey(key);
  if (!k) return nullptr;
  for (const SettingValue& v : k->values) {
    if (SameName(v.name, name)) return &v;
  }
  return nullptr;
}

void Settings::Set(const std::wstring& key, const std::wstring& name, ValueType type, int value) {
  SettingKey* k = const_cast<SettingKey*>(FindKey(key));
  if (!k) {
    keys.push_back(SettingKey{key, {}});
    k = &keys.back();
  }
  for (SettingValue& v : k->values) {
    if (SameName(v.name, name)) {
      v.type = type;
      v.value = value;
      return;
    }
  }
  k->values.push_back(SettingValue{name, type, value});
}

Settings ParseSettings(const std::string& text) {
  Settings settings;
  std::wstring key;                                                // current key; empty: none valid
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // UTF-8 byte-order mark
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();  // a last line without its line end
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    bool raw_control = false;
    for (const char c : line)
      raw_control = raw_control || (static_cast<unsigned char>(c) < 0x20 && c != '\t');
    if (raw_control) {  // binary garbage
      if (line[0] == '[') key.clear();
      continue;
    }
    if (line[0] == '[') {
      std::wstring name;
      if (line.size() >= 2 && line.back() == ']' &&
          Unescape(line.substr(1, line.size() - 2), &name)) {
        key = name;
        if (!settings.FindKey(key)) settings.keys.push_back(SettingKey{key, {}});
      } else {
        key.clear();  // values below a damaged key line belong to no known key
      }
      continue;
    }
    const size_t eq = line.find('=');
    if (key.empty() || eq == std::string::npos) continue;
    std::wstring name;
    ValueType type;
    int value;
    if (!Unescape(Trim(line.substr(0, eq)), &name) ||
        !ParseValue(Trim(line.substr(eq + 1)), &type, &value))
      continue;
    settings.Set(key, name, type, value);
  }
  // Keys whose every line was damaged are dropped.
  std::vector<SettingKey> kept;
  for (SettingKey& k : settings.keys) {
    if (!k.values.empty()) kept.push_back(std::move(k));
  }
  settings.keys.swap(kept);
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  std::string out = kHeader;
  for (const SettingKey& k : settings.keys) {
    out += "\n[" + Escape(k.name) + "]\n";
    for (const SettingValue& v : k.values) {
      out += Escape(v.name);
      out += v.type == ValueType::kBool ? "=bool:" : "=int:";
      out += std::to_string(v.value);
      out += '\n';
    }
  }
  return out;
}

bool LoadSettingsFile(const std::string& path, Settings* settings, std::string* error) {
  *settings = Settings();
  if (path.empty()) return true;
  // Non-blocking, so that a FIFO in the file's place cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;  // no file yet
    *error = CannotRead(path, std::strerror(errno));
    return false;
  }
  std::string text;
  const bool ok = ReadSettingsText(fd, path, &text, error);
  ::close(fd);
  if (ok) *settings = ParseSettings(text);
  return ok;
}

bool UpdateSettingsFile(const std::string& path, const std::function<void(Settings*)>& change,
                        std::string* error) {
  if (path.empty()) {
    *error = "no settings file location (set TESSIMO_REGISTRY_FILE or HOME)";
    return false;
  }
  LockedTarget target;
  if (!target.Open(path, error)) return false;
  std::string text;
  if (!ReadSettingsText(target.fd(), target.path(), &text, error)) return false;
  Settings settings = ParseSettings(text);
  change(&settings);
  return target.Replace(FormatSettings(settings), error);
}

}  // namespace qlxgui
