// QLXRegistry over the settings file, and the hooks that place that file.
#include <QLXRegistry.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include <standin/registry.h>

#include "settings_file.h"

namespace {

// Guards the file override and serialises this process's read-modify-write
// cycles, so that two writes from one process never lose each other.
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
  if (!m_bCreate) {
    std::lock_guard<std::mutex> guard(Lock());
    if (!qlxgui::LoadSettingsFile(ResolveFile()).FindKey(Wide(key))) return 0;
  }
  m_bKeySelected = 1;
  return 1;
}

int QLXRegistry::ReadInt(CString name, int def) {
  if (!m_bKeySelected || name.IsEmpty()) return def;
  std::lock_guard<std::mutex> guard(Lock());
  const qlxgui::Settings settings = qlxgui::LoadSettingsFile(ResolveFile());
  const qlxgui::SettingValue* v = settings.Find(Wide(m_strKey), Wide(name));
  return v ? v->value : def;
}

int QLXRegistry::ReadBool(CString name, int def) {
  return ReadInt(name, def != 0 ? 1 : 0) != 0 ? 1 : 0;
}

int QLXRegistry::WriteInt(CString name, int value) {
  if (!m_bKeySelected || name.IsEmpty()) return 0;
  std::lock_guard<std::mutex> guard(Lock());
  const std::string path = ResolveFile();
  qlxgui::Settings settings = qlxgui::LoadSettingsFile(path);
  settings.Set(Wide(m_strKey), Wide(name), qlxgui::ValueType::kInt, value);
  return qlxgui::SaveSettingsFile(path, settings, &LastError()) ? 1 : 0;
}

int QLXRegistry::WriteBool(CString name, int value) {
  if (!m_bKeySelected || name.IsEmpty()) return 0;
  std::lock_guard<std::mutex> guard(Lock());
  const std::string path = ResolveFile();
  qlxgui::Settings settings = qlxgui::LoadSettingsFile(path);
  settings.Set(Wide(m_strKey), Wide(name), qlxgui::ValueType::kBool, value != 0 ? 1 : 0);
  return qlxgui::SaveSettingsFile(path, settings, &LastError()) ? 1 : 0;
}
