// Where QLXRegistry keeps its values, and how (stand-in hooks; the real
// library uses the Windows registry).
//
// The settings file is, first found:
//   1. the path set with SetRegistryFile (tests, arxhost);
//   2. the environment variable TESSIMO_REGISTRY_FILE;
//   3. $XDG_CONFIG_HOME/Tessimo/registry.ini (an absolute XDG_CONFIG_HOME);
//   4. $HOME/.config/Tessimo/registry.ini (HOME, else the user database).
//
// Format: UTF-8 text, one item a line:
//   ; comment
//   [Software\Quenlix\Tessimo for AutoCAD]
//   Import As=int:2
//   Warning=bool:1
// In key and value names the characters %, =, [, ], control characters
// and a space at either end are written as %XX (the UTF-8 bytes in hex).
// Reading skips what it cannot use, line by line: garbage, unknown types,
// numbers outside the int range, a last line without its line end (a
// truncated file), values before any valid [key] line; such values read as
// absent. The next write rewrites the whole file cleanly with every value
// that did parse. Files beyond 4 MiB are not read at all.
//
// Writes go to a temporary file in the same folder, which is flushed to disk
// and renamed over the settings file, so a reader sees the old file or the
// new one, never a mix; missing folders are created. Writes within one
// process are serialised; two processes writing at the same moment may
// lose one of the two changes (the last rename wins).
#ifndef TESSIMO_STANDIN_REGISTRY_H_
#define TESSIMO_STANDIN_REGISTRY_H_

#include <string>

namespace standin {

// Sets the settings file (a UTF-8 path); empty: back to the environment and
// the default. Returns the previous setting.
std::string SetRegistryFile(const std::string& path);

// The settings file now in use, or "" when no location can be found.
std::string RegistryFile();

// Why the last failed write failed ("" before any failure).
std::string RegistryLastError();

// Sets the settings file for the lifetime of the object.
class ScopedRegistryFile {
 public:
  explicit ScopedRegistryFile(const std::string& path) : previous_(SetRegistryFile(path)) {}
  ~ScopedRegistryFile() { SetRegistryFile(previous_); }
  ScopedRegistryFile(const ScopedRegistryFile&) = delete;
  ScopedRegistryFile& operator=(const ScopedRegistryFile&) = delete;

 private:
  std::string previous_;
};

}  // namespace standin

#endif  // TESSIMO_STANDIN_REGISTRY_H_
