// QLXRegistry over the settings file, and the hooks that place that file.
#include <QLXRegistry.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include <standin/registry.h>

#include "settings_file.h"

namespace {

// Guards the file override and the last error, and serialises this
// process's writes (other processes are kept out by the file's lock).
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

std::string& LastError() {
  static std::string text;
  return text;
}

std::string& Override() {
  static std::string path;
  return path;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  struct passwd pw;
  struct passwd* result = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir)
    return result->pw_dir;
  return std::string();
}

// Requires Lock() held.
std::string ResolveFile() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("TESSIMO_REGISTRY_FILE"); env && *env) return env;
  // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    return std::string(xdg) + "/Tessimo/registry.ini";
  }
  const std::string home = HomeFolder();
  if (home.empty()) return std::string();
  return home + "/.config/Tessimo/registry.ini";
}

std::wstring Wide(const CString& s) {
  return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// The settings as they are now; what cannot be read reads as absent.
qlxgui::Settings LoadSettings() {
  std::lock_guard<std::mutex> guard(Lock());
  qlxgui::Settings settings;
  std::string unused;
  qlxgui::LoadSettingsFile(ResolveFile(), &settings, &unused);
  return settings;
}

// Stores one value; 1 on success. A failure is kept for RegistryLastError
// and told on stderr, since callers may not look at the result.
int StoreSetting(const std::wstring& key, const std::wstring& name, qlxgui::ValueType type,
                 int value) {
  std::lock_guard<std::mutex> guard(Lock());
  std::string error;
  if (qlxgui::UpdateSettingsFile(
          ResolveFile(), [&](qlxgui::Settings* s) { s->Set(key, name, type, value); }, &error))
    return 1;
  LastError() = error;
  std::fprintf(stderr, "QLXRegistry: %s\n", error.c_str());
  return 0;
}

}  // namespace

namespace standin {

std::string SetRegistryFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(Lock());
  std::string previous = Override();
  Override() = path;
  return previous;
}

std::string RegistryFile() {
  std::lock_guard<std::mutex> guard(Lock());
  return ResolveFile();
}

std::string RegistryLastError() {
  std::lock_guard<std::mutex> guard(Lock());
  return LastError();
}

}  // namespace standin

QLXRegistry::QLXRegistry() : m_bKeySelected(0), m_bCreate(0) {}

QLXRegistry::~QLXRegistry() = default;

int QLXRegistry::SetKey(CString key, int bCreate) {
  m_bKeySelected = 0;
  m_strKey = key;
  m_bCreate = bCreate != 0;
  if (key.IsEmpty()) return 0;
  if (!m_bCreate && !LoadSettings().FindKey(Wide(key))) return 0;
  m_bKeySelected = 1;
  return 1;
}

int QLXRegistry::ReadInt(CString name, int def) {
  if (!m_bKeySelected || name.IsEmpty()) return def;
  const qlxgui::Settings settings = LoadSettings();
  const qlxgui::SettingValue* v = settings.Find(Wide(m_strKey), Wide(name));
  return v ? v->value : def;
}

int QLXRegistry::ReadBool(CString name, int def) {
  return ReadInt(name, def != 0 ? 1 : 0) != 0 ? 1 : 0;
}

int QLXRegistry::WriteInt(CString name, int value) {
  if (!m_bKeySelected || name.IsEmpty()) return 0;
  return StoreSetting(Wide(m_strKey), Wide(name), qlxgui::ValueType::kInt, value);
}

int QLXRegistry::WriteBool(CString name, int value) {
  if (!m_bKeySelected || name.IsEmpty()) return 0;
  return StoreSetting(Wide(m_strKey), Wide(name), qlxgui::ValueType::kBool, value != 0 ? 1 : 0);
}
