// The settings file behind QLXRegistry: its data, text format, locking and
// atomic replacement (the format is described in include/standin/registry.h).
// Internal to the qlxgui library.
#ifndef QLXGUI_SETTINGS_FILE_H_
#define QLXGUI_SETTINGS_FILE_H_

#include <functional>
#include <string>
#include <vector>

namespace qlxgui {

enum class ValueType { kInt, kBool };

struct SettingValue {
  std::wstring name;
  ValueType type;
  int value;    // a kBool holds 0 or 1
  size_t line;  // the index in Settings::lines of the line that gives it
};

struct SettingKey {
  std::wstring name;
  std::vector<SettingValue> values;  // in file order, names unique
  size_t end;                        // the index after the key's last line
};

// All keys of a file, in file order, names unique (compared ignoring case),
// and the file's lines as read: a change rewrites only the line of the value
// it changes or adds lines, so that comments, values of other types and
// lines that cannot be read stay as they are.
struct Settings {
  std::vector<SettingKey> keys;
  std::vector<std::string> lines;  // without line ends ('\r' of CRLF kept)

  const SettingKey* FindKey(const std::wstring& key) const;
  const SettingValue* Find(const std::wstring& key, const std::wstring& name) const;
  // Sets or adds the value, adding the key when needed.
  void Set(const std::wstring& key, const std::wstring& name, ValueType type, int value);
};

// Case-insensitive name comparison, as the registry compares names.
bool SameName(const std::wstring& a, const std::wstring& b);

// True when text can be a settings file: each line blank, a comment, a
// [key] line or name=value (of any type), and no control characters. False,
// with the first line that is none in *why, for another program's file.
bool IsSettingsText(const std::string& text, std::string* why);
// Parses file text, reading every value that can be read and keeping every
// line (see standin/registry.h). A UTF-8 byte-order mark at the start and a
// last line without its line end are read.
Settings ParseSettings(const std::string& text);
// The file text for settings: their lines, each ending in '\n';
// ParseSettings(FormatSettings(s)) equals s.
std::string FormatSettings(const Settings& settings);

// Reads the file at path into *settings (emptied first); a missing file
// gives no settings. Returns false, with the reason in *error, when the
// file exists but cannot be read whole (no permission, not a regular file,
// over the size limit of 4 MiB, a read error) or is no settings file
// (IsSettingsText). Never blocks on a FIFO.
bool LoadSettingsFile(const std::string& path, Settings* settings, std::string* error);

// Reads the file at path, applies change and replaces the file atomically,
// all under an exclusive lock on the file, so that writers in other
// processes keep each other's changes. A symbolic link is followed and
// kept: the file it points to is replaced. The file keeps its permissions
// (a new one gets 0666 less the umask); missing folders are created. A
// file that cannot be read whole or is no settings file (as
// LoadSettingsFile), is read-only or is not a regular file is not written. On failure returns
// false, sets *error and leaves the old file and no temporary file behind.
bool UpdateSettingsFile(const std::string& path, const std::function<void(Settings*)>& change,
                        std::string* error);

}  // namespace qlxgui

#endif  // QLXGUI_SETTINGS_FILE_H_
