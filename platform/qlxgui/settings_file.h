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
  int value;  // a kBool holds 0 or 1
};

struct SettingKey {
  std::wstring name;
  std::vector<SettingValue> values;  // in file order, names unique
};

// All keys of a file, in file order, names unique (compared ignoring case).
struct Settings {
  std::vector<SettingKey> keys;

  const SettingKey* FindKey(const std::wstring& key) const;
  const SettingValue* Find(const std::wstring& key, const std::wstring& name) const;
  // Sets or adds the value, adding the key when needed.
  void Set(const std::wstring& key, const std::wstring& name, ValueType type, int value);
};

// Case-insensitive name comparison, as the registry compares names.
bool SameName(const std::wstring& a, const std::wstring& b);

// Parses file text, keeping every line that can be read and skipping the
// rest (see standin/registry.h). A UTF-8 byte-order mark at the start and a
// last line without its line end are read.
Settings ParseSettings(const std::string& text);
// The file text for settings; ParseSettings(FormatSettings(s)) equals s.
std::string FormatSettings(const Settings& settings);

// Reads the file at path into *settings (emptied first); a missing file
// gives no settings. Returns false, with the reason in *error, when the
// file exists but cannot be read whole: no permission, not a regular file,
// over the size limit (4 MiB), a read error. Never blocks on a FIFO.
bool LoadSettingsFile(const std::string& path, Settings* settings, std::string* error);

// Reads the file at path, applies change and replaces the file atomically,
// all under an exclusive lock on the file, so that writers in other
// processes keep each other's changes. A symbolic link is followed and
// kept: the file it points to is replaced. The file keeps its permissions
// (a new one gets 0666 less the umask); missing folders are created. A
// file that cannot be read whole (as LoadSettingsFile), is read-only or is
// not a regular file is not written. On failure returns false, sets *error
// and leaves the old file and no temporary file behind.
bool UpdateSettingsFile(const std::string& path, const std::function<void(Settings*)>& change,
                        std::string* error);

}  // namespace qlxgui

#endif  // QLXGUI_SETTINGS_FILE_H_
