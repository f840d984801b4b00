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
// A UTF-8 byte-order mark at the start is skipped. Reading skips what it
// cannot use, line by line: unknown types, numbers outside the int range,
// values before any valid [key] line; such values read as absent. A last
// line without its line end is read like any other. A write changes only
// the line of the value it writes (or adds one): every other line, comments
// and values it cannot read included, stays as it was. A file with a line
// that is no [key], name=value or comment, or with control characters, is
// another program's file: it reads as absent values and is never written.
//
// A write reads the file, changes one value and replaces the file, holding
// an exclusive lock (flock) on the file all the while, so that writers in
// other processes keep each other's values. The new text goes to a
// temporary file created exclusively under an unpredictable name in the
// same folder, which is flushed to disk and renamed over the settings file:
// a reader sees the old file or the new one, never a mix. The file keeps
// its permissions; a symbolic link in its place is kept and the file it
// points to is replaced; missing folders are created.
//
// A file that cannot be read whole (no permission, over 4 MiB, not a regular
// file such as a FIFO or a folder, binary data) reads as absent values and is never
// written, nor is a read-only one (no write permission bit, or none for
// this user): the write fails, RegistryLastError tells why and the text is
// also printed on stderr. Nothing here blocks on a FIFO.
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
