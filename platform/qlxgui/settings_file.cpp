// The settings file behind QLXRegistry: parsing, formatting, atomic save.
#include "settings_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwctype>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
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
  std::wstring key;  // current key; empty: none valid
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // a last line without its end is cut off: skipped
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

Settings LoadSettingsFile(const std::string& path) {
  if (path.empty()) return Settings();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Settings();
  std::string text;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize;
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > static_cast<size_t>(kMaxFileSize)) ok = false;  // grew while read
  }
  ::close(fd);
  return ok ? ParseSettings(text) : Settings();
}

bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error) {
  if (path.empty()) {
    *error = "no settings file location (set TESSIMO_REGISTRY_FILE or HOME)";
    return false;
  }
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (!dir.empty() && !MakeDirectories(dir)) {
    *error = ErrnoText("cannot create folder", dir);
    return false;
  }
  // A fresh temporary name in the same folder (rename is atomic only there).
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *error = ErrnoText("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, FormatSettings(settings));
  if (!ok) *error = ErrnoText("cannot write", temp);
  if (ok && ::fsync(fd) != 0) {
    *error = ErrnoText("cannot flush", temp);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    *error = ErrnoText("cannot close", temp);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    *error = ErrnoText("cannot replace", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable (best effort: some file systems refuse).
  const int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

}  // namespace qlxgui
