// A record of the calls that reach outside the process on the target: the
// message boxes shown and the files handed to the shell. Tests install a
// Recorder; MessageBoxW records into it (and still prints on the console),
// ShellExecuteW records into it instead of starting a program.
#ifndef TESSIMO_STANDIN_RECORDER_H_
#define TESSIMO_STANDIN_RECORDER_H_

#include <string>
#include <vector>

#include <windows.h>

namespace standin {

struct MessageBoxCall {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;  // MB_* flags as passed
};

struct ShellExecuteCall {
  HWND owner;
  std::wstring verb;  // "" for a null verb
  std::wstring file;
  std::wstring parameters;  // "" for null
  std::wstring directory;   // "" for null
  int show;                 // SW_* as passed
};

class Recorder {
 public:
  std::vector<MessageBoxCall> messageBoxes;
  std::vector<ShellExecuteCall> shellExecutes;
  void Clear() {
    messageBoxes.clear();
    shellExecutes.clear();
  }
};

// The installed recorder, or nullptr.
Recorder* GetRecorder();
// Installs recorder (nullptr: none) and returns the previous one.
Recorder* SetRecorder(Recorder* recorder);

// Installs a recorder for the lifetime of the object.
class ScopedRecorder {
 public:
  explicit ScopedRecorder(Recorder* recorder) : previous_(SetRecorder(recorder)) {}
  ~ScopedRecorder() { SetRecorder(previous_); }
  ScopedRecorder(const ScopedRecorder&) = delete;
  ScopedRecorder& operator=(const ScopedRecorder&) = delete;

 private:
  Recorder* previous_;
};

}  // namespace standin

#endif  // TESSIMO_STANDIN_RECORDER_H_
