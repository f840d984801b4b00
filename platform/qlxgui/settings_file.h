// The settings file behind QLXRegistry: its data, text format and atomic
// replacement (the format is described in include/standin/registry.h).
// Internal to the qlxgui library.
#ifndef QLXGUI_SETTINGS_FILE_H_
#define QLXGUI_SETTINGS_FILE_H_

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
// rest (see standin/registry.h).
Settings ParseSettings(const std::string& text);
// The file text for settings; ParseSettings(FormatSettings(s)) equals s.
std::string FormatSettings(const Settings& settings);

// Reads the file at path. A missing, unreadable or oversized file gives no
// settings; this never fails.
Settings LoadSettingsFile(const std::string& path);
// Replaces the file at path atomically with settings, creating missing
// folders. On failure returns false, sets *error and leaves the old file
// and no temporary file behind.
bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error);

}  // namespace qlxgui

#endif  // QLXGUI_SETTINGS_FILE_H_
