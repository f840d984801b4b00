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
    "; Tessimo settings (QLXRegistry). One [key] per section, name=int:N or name=bool:0/1.";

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

std::string NotSettings(const std::string& path, const std::string& why) {
  return LeftUnchanged("\"" + path + "\" is not a settings file (" + why + ")");
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads the whole open file into *text by the rule of every file reader
// (standin/file_io.h). False, with the reason in *error, for anything but a
// regular file of text within the size limit read without error.
bool ReadSettingsText(int fd, const std::string& path, std::string* text, std::string* error) {
  standin::file::FileError failure;
  if (standin::file::ReadAll(fd, static_cast<size_t>(kMaxFileSize), true, text, &failure))
    return true;
  switch (failure.step) {
    case standin::file::FileError::Step::kTooLarge:
      *error = CannotRead(path, "it is larger than " + std::to_string(kMaxFileSize >> 20) +
                                    " MiB, too large to be a settings file");
      break;
    case standin::file::FileError::Step::kNotText:
      *error = NotSettings(path, "it holds binary data");
      break;
    default:
      *error = CannotRead(path, failure.text);
      break;
  }
  return false;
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

namespace {

// The lines of text without their line ends ('\r' of a CRLF line kept); a
// last line without its line end is a line too.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line as read for its meaning: without the byte-order mark of the first
// line, the '\r' of a CRLF line and the blanks around it.
std::string Meaning(const std::string& raw, size_t index) {
  std::string line = raw;
  if (index == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Trim(line);
}

bool HasRawControl(const std::string& line) {
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  }
  return false;
}

std::string ValueLine(const std::wstring& name, ValueType type, int value) {
  return Escape(name) + (type == ValueType::kBool ? "=bool:" : "=int:") + std::to_string(value);
}

}  // namespace

bool IsSettingsText(const std::string& text, std::string* why) {
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Meaning(lines[i], i);
    if (HasRawControl(line)) {
      *why = "line " + std::to_string(i + 1) + " holds control characters";
      return false;
    }
    // Blank, a comment, a [key] (even a damaged one) or a name=value.
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[' ||
        line.find('=') != std::string::npos)
      continue;
    *why = "line " + std::to_string(i + 1) + " is no [key], value or comment";
    return false;
  }
  return true;
}

Settings ParseSettings(const std::string& text) {
  Settings settings;
  settings.lines = SplitLines(text);
  SettingKey* key = nullptr;  // the current key; null: none valid
  for (size_t i = 0; i < settings.lines.size(); ++i) {
    const std::string line = Meaning(settings.lines[i], i);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (HasRawControl(line)) {  // binary garbage
      if (line[0] == '[') key = nullptr;
      continue;
    }
    if (line[0] == '[') {
      std::wstring name;
      key = nullptr;  // values below a damaged key line belong to no known key
      if (line.size() >= 2 && line.back() == ']' &&
          Unescape(line.substr(1, line.size() - 2), &name)) {
        key = const_cast<SettingKey*>(settings.FindKey(name));
        if (key == nullptr) {
          settings.keys.push_back(SettingKey{name, {}, 0});
          key = &settings.keys.back();
        }
        key->end = i + 1;
      }
      continue;
    }
    if (key == nullptr) continue;
    key->end = i + 1;  // a new value goes after the key's last line
    const size_t eq = line.find('=');
    std::wstring name;
    ValueType type;
    int value;
    if (eq == std::string::npos || !Unescape(Trim(line.substr(0, eq)), &name) ||
        !ParseValue(Trim(line.substr(eq + 1)), &type, &value))
      continue;  // kept as it is, read as no value
    SettingValue* v = const_cast<SettingValue*>(settings.Find(key->name, name));
    if (v == nullptr) {
      key->values.push_back(SettingValue{name, type, value, i});
    } else {  // a later line wins, and a write changes that line
      *v = SettingValue{v->name, type, value, i};
    }
  }
  return settings;
}

void Settings::Set(const std::wstring& key, const std::wstring& name, ValueType type, int value) {
  SettingKey* k = const_cast<SettingKey*>(FindKey(key));
  if (k != nullptr) {
    for (SettingValue& v : k->values) {
      if (!SameName(v.name, name)) continue;
      // The value's own line changes, its name as written and its line end
      // kept; every other line stays as it was.
      std::string& raw = lines[v.line];
      const std::string meaning = Meaning(raw, v.line);
      const std::string written_name = Trim(meaning.substr(0, meaning.find('=')));
      const bool bom = v.line == 0 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0;
      const bool crlf = !raw.empty() && raw.back() == '\r';
      raw = (bom ? "\xEF\xBB\xBF" : "") + written_name +
            (type == ValueType::kBool ? "=bool:" : "=int:") + std::to_string(value) +
            (crlf ? "\r" : "");
      v.type = type;
      v.value = value;
      return;
    }
    // A new value of a known key: after its last line; the lines below move
    // down one.
    const size_t at = k->end;
    const bool crlf = at > 0 && !lines[at - 1].empty() && lines[at - 1].back() == '\r';
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 ValueLine(name, type, value) + (crlf ? "\r" : ""));
    for (SettingKey& other : keys) {
      if (other.end >= at) ++other.end;
      for (SettingValue& v : other.values) {
        if (v.line >= at) ++v.line;
      }
    }
    k->values.push_back(SettingValue{name, type, value, at});
    return;
  }
  // A new key, at the end of the file; a new file starts with its header.
  if (lines.empty()) lines.push_back(kHeader);
  const std::string end = !lines.back().empty() && lines.back().back() == '\r' ? "\r" : "";
  if (!Trim(lines.back()).empty() && Trim(lines.back()) != "\r") lines.push_back(end);
  lines.push_back("[" + Escape(key) + "]" + end);
  lines.push_back(ValueLine(name, type, value) + end);
  keys.push_back(
      SettingKey{key, {SettingValue{name, type, value, lines.size() - 1}}, lines.size()});
}

std::string FormatSettings(const Settings& settings) {
  std::string out;
  for (const std::string& line : settings.lines) {
    out += line;
    out += '\n';
  }
  return out;
}

bool LoadSettingsFile(const std::string& path, Settings* settings, std::string* error) {
  *settings = Settings();
  if (path.empty()) return true;
  // By the rule of every file reader: a FIFO in the file's place is refused
  // without blocking.
  struct stat st;
  standin::file::FileError failure;
  const int fd = standin::file::OpenRegular(path, &st, &failure);
  if (fd < 0) {
    if (failure.err == ENOENT || failure.err == ENOTDIR) return true;  // no file yet
    *error = CannotRead(path, failure.text);
    return false;
  }
  std::string text, why;
  bool ok = ReadSettingsText(fd, path, &text, error);
  ::close(fd);
  if (ok && !IsSettingsText(text, &why)) {
    *error = NotSettings(path, why);
    ok = false;
  }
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
  std::string text, why;
  if (!ReadSettingsText(target.fd(), target.path(), &text, error)) return false;
  // Another program's file (a README named by mistake) is left alone.
  if (!IsSettingsText(text, &why)) {
    *error = NotSettings(target.path(), why);
    return false;
  }
  Settings settings = ParseSettings(text);
  change(&settings);
  return target.Replace(FormatSettings(settings), error);
}

}  // namespace qlxgui
