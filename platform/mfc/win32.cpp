// The Win32 calls and C runtime extensions of windows.h, over POSIX.
//
// File names: a wide path is turned into UTF-8, with '\\' read as a folder
// separator, as Windows does (so "folder\\file" and "folder/file" name the
// same file; a Linux name with a literal backslash cannot be reached).
#include <windows.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <standin/console.h>
#include <standin/format.h>
#include <standin/recorder.h>
#include <standin/utf8.h>

#include "mfc_internal.h"

namespace {

// thread_local, so each thread's GetLastError sees only that thread's own errors.
thread_local DWORD t_lastError = 0;
// When set, MessageBoxW and ShellExecuteW record their calls in it. It is atomic so that
// SetRecorder can swap it while other threads read it.
std::atomic<standin::Recorder*> g_recorder{nullptr};

// A null path becomes empty. Only backslashes are rewritten; a drive prefix such as "C:" is left
// in the name.
std::string NativePath(const wchar_t* path) {
  std::wstring p(path != nullptr ? path : L"");
  std::replace(p.begin(), p.end(), L'\\', L'/');
  return standin::ToUtf8(p);
}

std::wstring Text(const wchar_t* s) { return s != nullptr ? std::wstring(s) : std::wstring(); }

// Case folding of file names as the target's file system does it, without
// depending on the process's locale: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic capitals, then whatever towlower knows.
wchar_t Lower(wchar_t c) {
  // ASCII letters fold by +0x20, so L'Q' becomes L'q'.
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
  // 0xC0..0xDE except 0xD7 fold by +0x20, so 0xC9 becomes 0xE9.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 0x20);
  // Latin Extended-A pairs: capital even, small odd ...
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return static_cast<wchar_t>(c | 1);
  // ... or capital odd, small even.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
    return (c & 1) != 0 ? static_cast<wchar_t>(c + 1) : c;
  // 0x178 folds to 0xFF, outside its own block.
  if (c == 0x178) return 0xFF;
  // 0x391..0x3AB except 0x3A2, and 0x410..0x42F, fold by +0x20.
  if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return static_cast<wchar_t>(c + 0x20);
  // 0x400..0x40F fold by +0x50 into 0x450..0x45F.
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 0x50);
  // Only this last step depends on the process locale.
  return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// ---------------------------------------------------------------- loaded objects

// The load base of an object: the lowest address of its loadable segments,
// which is where the ELF header is mapped (dladdr's dli_fbase).
struct ObjectInfo {
  // Cast to HMODULE, this is the handle that GetModuleHandleW returns and that GetModuleFileNameW
  // matches.
  uintptr_t base = 0;
  std::string name;  // empty for the executable
};

// Called by dl_iterate_phdr once per object; returning 0 continues the walk. An object with no
// PT_LOAD segment is skipped.
int CollectObject(struct dl_phdr_info* info, size_t, void* data) {
  auto* list = static_cast<std::vector<ObjectInfo>*>(data);
  uintptr_t lowest = UINTPTR_MAX;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type == PT_LOAD) {
      // The address where file offset 0 of this segment is mapped. For example, dlpi_addr
      // 0x7f0000000000 with p_vaddr 0x1000 and p_offset 0x1000 gives 0x7f0000000000.
      uintptr_t start = static_cast<uintptr_t>(info->dlpi_addr + ph.p_vaddr - ph.p_offset);
      lowest = std::min(lowest, start);
    }
  }
  if (lowest == UINTPTR_MAX) return 0;
  ObjectInfo o;
  o.base = lowest;
  o.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
  list->push_back(o);
  return 0;
}

// A fresh snapshot is taken on each call, so objects loaded with dlopen since the last call are
// included.
std::vector<ObjectInfo> LoadedObjects() {
  std::vector<ObjectInfo> list;
  dl_iterate_phdr(CollectObject, &list);
  return list;
}

// readlink neither terminates nor reports truncation, so a result as long as the buffer may be cut
// short; the buffer is doubled and the call retried.
std::string ExecutablePath() {
  std::vector<char> buf(PATH_MAX + 1);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

std::string RealPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  // Falls back to the path as given when it cannot be resolved.
  if (resolved == nullptr) return path;
  std::string r(resolved);
  std::free(resolved);
  return r;
}

// The executable is the object that dl_iterate_phdr reports with an empty name.
HMODULE ExecutableHandle() {
  for (const ObjectInfo& o : LoadedObjects())
    if (o.name.empty()) return reinterpret_cast<HMODULE>(o.base);
  return nullptr;
}

// ---------------------------------------------------------------- directory search

bool WildcardMatch(const std::wstring& pattern, const std::wstring& name) {
  if (pattern == L"*.*" || pattern == L"*") return true;  // everything, as on Windows
  // p and n walk pattern and name. On a mismatch after a '*', the star is retried one name
  // character further on. Example: "*.txt" against "a.b.txt" fails at 'b', moves on, and matches
  // at the second dot. Letters compare through Lower, without case.
  size_t p = 0, n = 0, starP = std::wstring::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

FILETIME ToFileTime(time_t t) {
  // 100-ns intervals since 1601-01-01.
  unsigned long long v = (static_cast<unsigned long long>(t) + 11644473600ULL) * 10000000ULL;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(v & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(v >> 32);
  return ft;
}

struct FoundFile {
  std::wstring name;
  struct stat st;
};

struct FindState {
  std::vector<FoundFile> files;
  // Index of the entry the next FindNextFileW call fills in.
  size_t next = 0;
};

// Registry of live find handles. FindNextFileW and FindClose look a handle up here before using
// it, so an unknown or closed handle gives ERROR_INVALID_HANDLE.
std::mutex g_findMutex;
std::set<FindState*> g_findStates;

// Read-only means no write bit for anyone. Dot names other than "." and ".." count as hidden.
// FILE_ATTRIBUTE_NORMAL is used only when no other flag applies, as Win32 requires.
DWORD Attributes(const std::wstring& name, const struct stat& st) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == L'.' && name != L"." && name != L"..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

void Fill(const FoundFile& f, LPWIN32_FIND_DATAW data) {
  // Zeroing first leaves unused fields, such as the alternate name, empty.
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = Attributes(f.name, f.st);
  data->ftCreationTime = ToFileTime(f.st.st_ctime);
  data->ftLastAccessTime = ToFileTime(f.st.st_atime);
  data->ftLastWriteTime = ToFileTime(f.st.st_mtime);
  unsigned long long size =
      S_ISDIR(f.st.st_mode) ? 0 : static_cast<unsigned long long>(f.st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  // Longer names are cut to MAX_PATH - 1 characters so the terminator always fits.
  size_t n = std::min(f.name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::wmemcpy(data->cFileName, f.name.data(), n);
  data->cFileName[n] = L'\0';
}

std::wstring FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::wstring();
  std::string all(path);
  size_t start = 0;
  // The test is <=, so a trailing ':' still gives a final empty element. As in POSIX, an empty
  // element means the current directory.
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + program;
    struct stat st;
    // The first regular file that is executable wins, in PATH order.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return standin::FromUtf8(candidate);
    start = end + 1;
  }
  return std::wstring();
}

// Starts program with one argument, detached: a grandchild runs it so that
// nothing is left to reap. No shell takes part. False when it cannot start.
bool StartDetached(const std::string& program, const std::string& argument) {
  std::string arg0 = program;
  // argv points into arg0 and argument, which the forked children inherit as copies.
  std::vector<char*> argv = {&arg0[0], const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      // The opener's standard streams go to /dev/null, so it writes nothing into this program's
      // console.
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      execv(program.c_str(), argv.data());
      // _exit skips atexit handlers and stdio flushing, so the child does not flush the parent's
      // copied buffers.
      _exit(127);
    }
    // The middle child exits at once, and the grandchild is then adopted by init, which reaps it.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // Waits for the middle child and retries when a signal interrupts the wait. Success means only
  // that the middle child exited with 0, that is, the second fork succeeded.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

size_t CopyTruncated(wchar_t* dest, size_t count, const wchar_t* src, size_t length) {
  if (dest == nullptr || count == 0) return 0;
  // Copies at most count - 1 characters, always terminates the copy, and returns the number
  // copied. A null or zero-size destination is left untouched.
  size_t n = std::min(length, count - 1);
  std::wmemcpy(dest, src, n);
  dest[n] = L'\0';
  return n;
}

}  // namespace

namespace mfc_internal {
void SetError(DWORD error) { t_lastError = error; }
}  // namespace mfc_internal

namespace standin {
Recorder* GetRecorder() { return g_recorder.load(); }
// exchange returns the previous recorder, so a caller can put it back afterwards.
Recorder* SetRecorder(Recorder* recorder) { return g_recorder.exchange(recorder); }
}  // namespace standin

DWORD WINAPI GetLastError() { return t_lastError; }
void WINAPI SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

// ---------------------------------------------------------------- message box

int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  std::wstring text = Text(lpText);
  std::wstring caption = lpCaption != nullptr ? std::wstring(lpCaption) : std::wstring(L"Error");
  if (standin::Recorder* r = standin::GetRecorder())
    r->messageBoxes.push_back({hWnd, text, caption, uType});
  // The box is also written to the console, whether or not a recorder is set.
  standin::GetConsole().Write(caption + L"\n" + text + L"\n");
  // Answered with the default (first) button.
  switch (uType & 0x0F) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

// ---------------------------------------------------------------- modules

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  // A null handle means the executable. Any other handle must equal one object's load base, and a
  // shared object's name is resolved through realpath.
  std::string path;
  if (hModule == nullptr) {
    path = ExecutablePath();
  } else {
    for (const ObjectInfo& o : LoadedObjects()) {
      if (o.base == reinterpret_cast<uintptr_t>(hModule)) {
        path = o.name.empty() ? ExecutablePath() : RealPath(o.name);
        break;
      }
    }
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    if (lpFilename != nullptr && nSize > 0) lpFilename[0] = L'\0';
    return 0;
  }
  std::wstring wide = standin::FromUtf8(path);
  // A missing buffer is reported as too small only after the module is known to exist, so an
  // unknown module still gives ERROR_MOD_NOT_FOUND.
  if (lpFilename == nullptr || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  size_t n = CopyTruncated(lpFilename, nSize, wide.data(), wide.size());
  // As in Win32, a truncated copy returns nSize and sets ERROR_INSUFFICIENT_BUFFER, while a full
  // copy returns the length without the terminator.
  if (n < wide.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(n);
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  if (lpModuleName == nullptr) return ExecutableHandle();
  std::string wanted = NativePath(lpModuleName);
  // A name containing a separator is compared as a resolved path. Otherwise only the base name is
  // compared, without case, so L"libm.so.6" matches "/lib/x86_64-linux-gnu/libm.so.6".
  bool byPath = wanted.find('/') != std::string::npos;
  for (const ObjectInfo& o : LoadedObjects()) {
    // The executable has an empty name and is skipped, so it is found only through a null
    // argument.
    if (o.name.empty()) continue;
    if (byPath) {
      if (RealPath(o.name) == RealPath(wanted)) return reinterpret_cast<HMODULE>(o.base);
    } else {
      size_t slash = o.name.rfind('/');
      std::string base = slash == std::string::npos ? o.name : o.name.substr(slash + 1);
      if (_wcsicmp(standin::FromUtf8(base).c_str(), standin::FromUtf8(wanted).c_str()) == 0)
        return reinterpret_cast<HMODULE>(o.base);
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// ---------------------------------------------------------------- shell

HINSTANCE WINAPI ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                               LPCWSTR lpDirectory, INT nShowCmd) {
  // By ShellExecute's convention a result above 32 means success, and 32 or below is an error
  // code.
  auto result = [](INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); };
  if (lpFile == nullptr || *lpFile == L'\0') return result(SE_ERR_FNF);
  std::string file = NativePath(lpFile);
  // file is not empty here, because lpFile was checked first. A relative file is joined to
  // lpDirectory when one is given.
  if (file[0] != '/' && lpDirectory != nullptr && *lpDirectory != L'\0')
    file = NativePath(lpDirectory) + "/" + file;
  struct stat st;
  if (stat(file.c_str(), &st) != 0) {
    // ENOTDIR means a folder in the path is a file, which is reported as a missing path rather
    // than a missing file.
    bool folderMissing = errno == ENOTDIR;
    SetLastError(folderMissing ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return result(folderMissing ? SE_ERR_PNF : SE_ERR_FNF);
  }
  if (standin::Recorder* r = standin::GetRecorder()) {
    r->shellExecutes.push_back(
        {hwnd, Text(lpOperation), Text(lpFile), Text(lpParameters), Text(lpDirectory), nShowCmd});
    // With a recorder set, the call is only recorded and nothing is launched; 42 is simply a value
    // above 32.
    return result(42);
  }
  // Only opening is supported by the desktop opener.
  std::wstring verb = Text(lpOperation);
  // An empty or null verb counts as "open".
  if (!verb.empty() && _wcsicmp(verb.c_str(), L"open") != 0) return result(SE_ERR_NOASSOC);
  std::wstring opener = FindOnPath("xdg-open");
  if (opener.empty()) {
    // No desktop opener on this machine: the caller reports the failure;
    // the host says where the file is, so the user can open it by hand.
    standin::GetConsole().Write(L"No program to open files is installed (xdg-open); the file is " +
                                standin::FromUtf8(file) + L"\n");
    SetLastError(ERROR_NO_ASSOCIATION);
    return result(SE_ERR_NOASSOC);
  }
  // Failing to fork is reported as SE_ERR_OOM.
  if (!StartDetached(standin::ToUtf8(opener), file)) return result(SE_ERR_OOM);
  return result(42);
}

// ---------------------------------------------------------------- files

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  // The whole folder is read, filtered and sorted before this call returns, so the handle holds a
  // snapshot that later changes to the folder do not affect.
  if (lpFileName == nullptr || lpFindFileData == nullptr || *lpFileName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring searchPath(lpFileName);
  std::replace(searchPath.begin(), searchPath.end(), L'\\', L'/');
  size_t slash = searchPath.rfind(L'/');
  std::wstring folder =
      slash == std::wstring::npos ? L"." : searchPath.substr(0, slash == 0 ? 1 : slash);
  std::wstring pattern = slash == std::wstring::npos ? searchPath : searchPath.substr(slash + 1);
  // A path ending in a separator has no pattern, and no file is reported.
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string nativeFolder = standin::ToUtf8(folder);
  DIR* dir = opendir(nativeFolder.c_str());
  if (dir == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto state = std::make_unique<FindState>();
  while (struct dirent* e = readdir(dir)) {
    std::wstring name = standin::FromUtf8(e->d_name);
    if (!WildcardMatch(pattern, name)) continue;
    FoundFile f;
    f.name = name;
    std::string full = nativeFolder + "/" + e->d_name;
    // stat follows symbolic links; a broken link falls back to lstat, and an entry that fails both
    // is skipped.
    if (stat(full.c_str(), &f.st) != 0 && lstat(full.c_str(), &f.st) != 0) continue;
    state->files.push_back(f);
  }
  closedir(dir);
  if (state->files.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Names in case-insensitive order, as NTFS lists them.
  std::sort(state->files.begin(), state->files.end(), [](const FoundFile& a, const FoundFile& b) {
    int c = _wcsicmp(a.name.c_str(), b.name.c_str());
    // Names equal except for case are ordered by exact comparison, so the order is fixed.
    return c != 0 ? c < 0 : a.name < b.name;
  });
  Fill(state->files[0], lpFindFileData);
  state->next = 1;
  std::lock_guard<std::mutex> lock(g_findMutex);
  FindState* handle = state.release();
  g_findStates.insert(handle);
  // The FindState pointer itself is the HANDLE. It stays owned by g_findStates until FindClose
  // deletes it.
  return handle;
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  std::lock_guard<std::mutex> lock(g_findMutex);
  // The handle is looked up in the set and never dereferenced before it is found there.
  auto it = g_findStates.find(static_cast<FindState*>(hFindFile));
  if (it == g_findStates.end() || lpFindFileData == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  FindState* state = *it;
  if (state->next >= state->files.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  Fill(state->files[state->next++], lpFindFileData);
  return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile) {
  std::lock_guard<std::mutex> lock(g_findMutex);
  auto it = g_findStates.find(static_cast<FindState*>(hFindFile));
  if (it == g_findStates.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting and erasing both happen under the lock, so a concurrent FindNextFileW cannot use the
  // freed state.
  delete *it;
  g_findStates.erase(it);
  return TRUE;
}

// A path that exists as written is returned at once. Otherwise each part is kept if it exists as
// typed, or else replaced by the one folder entry equal to it without case. Example:
// "Data/readme.TXT", with "data/README.txt" on disk, gives "data/README.txt". An empty result
// means not found or ambiguous. The result always uses '/'.
std::wstring mfc_internal::FindPathIgnoringCase(const std::wstring& path) {
  std::wstring p(path);
  std::replace(p.begin(), p.end(), L'\\', L'/');
  struct stat st;
  if (p.empty() || stat(standin::ToUtf8(p).c_str(), &st) == 0) return p;
  // A leading '/' is kept, so an absolute path stays absolute.
  std::wstring found = p[0] == L'/' ? L"/" : L"";
  for (size_t start = found.size(); start < p.size();) {
    size_t end = p.find(L'/', start);
    if (end == std::wstring::npos) end = p.size();
    const std::wstring name = p.substr(start, end - start);
    start = end + 1;
    // Repeated separators produce empty parts, which are dropped.
    if (name.empty()) continue;
    const std::wstring typed = found + name;
    // "." and ".." are kept as typed, without any lookup.
    if (name == L"." || name == L".." || stat(standin::ToUtf8(typed).c_str(), &st) == 0) {
      found = typed;
    } else {
      // The folder's entries that differ from the name only in case; a
      // wildcard would match others too.
      if (name.find_first_of(L"*?") != std::wstring::npos) return std::wstring();
      WIN32_FIND_DATAW data;
      HANDLE h = FindFirstFileW(typed.c_str(), &data);
      if (h == INVALID_HANDLE_VALUE) return std::wstring();
      std::wstring match = data.cFileName;
      const bool several = FindNextFileW(h, &data) != FALSE;
      FindClose(h);
      // Two names that differ only in case (Linux holds both, the target
      // cannot): neither is taken for the other.
      if (several) return std::wstring();
      found += match;
    }
    if (end < p.size()) found += L'/';
  }
  return found;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
  std::string path = NativePath(lpFileName);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    // ENOTDIR from stat means a folder in the path is a file, so the path, not the file, is
    // missing.
    SetLastError(errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  size_t slash = path.rfind('/');
  // Only the last part of the path decides the hidden flag.
  return Attributes(standin::FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1)),
                    st);
}

BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
  std::string path = NativePath(lpFileName);
  struct stat st;
  // lstat is used, so a symbolic link is itself deleted and its target is left alone.
  if (path.empty() || lstat(path.c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // A directory is refused with ERROR_ACCESS_DENIED, which is also returned when unlink fails.
  if (S_ISDIR(st.st_mode) || unlink(path.c_str()) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

int WINAPI lstrlenW(LPCWSTR lpString) {
  return lpString != nullptr ? static_cast<int>(std::wcslen(lpString)) : 0;
}
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  // A null string counts as empty.
  return _wcsicmp(a != nullptr ? a : L"", b != nullptr ? b : L"");
}
int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) {
  // Any wcscmp result is reduced to -1, 0 or 1.
  int c = std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- C runtime extensions

namespace {

struct SplitParts {
  std::wstring drive, dir, fname, ext;
};

// A drive is taken only when the second character is ':'. The dir part keeps its trailing
// separator, and ext keeps its dot but only when the last dot is after the last separator.
// Example: "C:\\a\\b.txt" gives "C:", "\\a\\", "b" and ".txt"; "a.d/file" gives no ext.
SplitParts SplitPath(const wchar_t* path) {
  SplitParts parts;
  std::wstring p(path);
  size_t pos = 0;
  if (p.size() >= 2 && p[1] == L':') {
    parts.drive = p.substr(0, 2);
    pos = 2;
  }
  size_t lastSep = p.find_last_of(L"/\\");
  size_t nameStart = pos;
  if (lastSep != std::wstring::npos && lastSep >= pos) {
    parts.dir = p.substr(pos, lastSep + 1 - pos);
    nameStart = lastSep + 1;
  }
  size_t dot = p.rfind(L'.');
  if (dot != std::wstring::npos && dot >= nameStart) {
    parts.fname = p.substr(nameStart, dot - nameStart);
    parts.ext = p.substr(dot);
  } else {
    parts.fname = p.substr(nameStart);
  }
  return parts;
}

}  // namespace

// Null outputs are skipped, and longer parts are cut to the _MAX_ sizes.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
  SplitParts parts = SplitPath(path != nullptr ? path : L"");
  CopyTruncated(drive, _MAX_DRIVE, parts.drive.data(), parts.drive.size());
  CopyTruncated(dir, _MAX_DIR, parts.dir.data(), parts.dir.size());
  CopyTruncated(fname, _MAX_FNAME, parts.fname.data(), parts.fname.size());
  CopyTruncated(ext, _MAX_EXT, parts.ext.data(), parts.ext.size());
}

int _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveCount, wchar_t* dir,
                  size_t dirCount, wchar_t* fname, size_t fnameCount, wchar_t* ext,
                  size_t extCount) {
  auto clear = [&]() {
    if (drive != nullptr && driveCount > 0) drive[0] = L'\0';
    if (dir != nullptr && dirCount > 0) dir[0] = L'\0';
    if (fname != nullptr && fnameCount > 0) fname[0] = L'\0';
    if (ext != nullptr && extCount > 0) ext[0] = L'\0';
  };
  // Each output must be a buffer with a nonzero count, or null with count 0. A mismatch, or a null
  // path, clears every output and returns EINVAL.
  if (path == nullptr || (drive == nullptr) != (driveCount == 0) ||
      (dir == nullptr) != (dirCount == 0) || (fname == nullptr) != (fnameCount == 0) ||
      (ext == nullptr) != (extCount == 0)) {
    clear();
    return EINVAL;
  }
  SplitParts parts = SplitPath(path);
  // All sizes are checked before anything is copied, so on ERANGE no output holds part of the
  // result.
  if ((drive != nullptr && parts.drive.size() >= driveCount) ||
      (dir != nullptr && parts.dir.size() >= dirCount) ||
      (fname != nullptr && parts.fname.size() >= fnameCount) ||
      (ext != nullptr && parts.ext.size() >= extCount)) {
    clear();
    return ERANGE;
  }
  CopyTruncated(drive, driveCount, parts.drive.data(), parts.drive.size());
  CopyTruncated(dir, dirCount, parts.dir.data(), parts.dir.size());
  CopyTruncated(fname, fnameCount, parts.fname.data(), parts.fname.size());
  CopyTruncated(ext, extCount, parts.ext.data(), parts.ext.size());
  return 0;
}

// Only the drive's first character is used, followed by ':'. A '\\' is added after dir unless it
// already ends in a separator, and a '.' is added before ext when it is missing. Example: ("c",
// "dir", "f", "txt") gives "c:dir\\f.txt", cut to _MAX_PATH.
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* dir, const wchar_t* fname,
                const wchar_t* ext) {
  if (path == nullptr) return;
  std::wstring p;
  if (drive != nullptr && *drive != L'\0') {
    p += drive[0];
    p += L':';
  }
  if (dir != nullptr && *dir != L'\0') {
    p += dir;
    if (p.back() != L'/' && p.back() != L'\\') p += L'\\';
  }
  if (fname != nullptr) p += fname;
  if (ext != nullptr && *ext != L'\0') {
    if (*ext != L'.') p += L'.';
    p += ext;
  }
  CopyTruncated(path, _MAX_PATH, p.data(), p.size());
}

int _wunlink(const wchar_t* filename) {
  if (filename == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // On failure, errno is left as unlink set it.
  return unlink(NativePath(filename).c_str()) == 0 ? 0 : -1;
}

int _wremove(const wchar_t* filename) {
  if (filename == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // std::remove on POSIX also removes an empty directory, unlike _wunlink.
  return std::remove(NativePath(filename).c_str()) == 0 ? 0 : -1;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  // A count of SIZE_MAX makes the comparison end only at a difference or at the shared terminator.
  return _wcsnicmp(a, b, static_cast<size_t>(-1));
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
  // A null string sorts before any other string, and two nulls are equal.
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  for (size_t i = 0; i < count; ++i) {
    wchar_t ca = Lower(a[i]);
    wchar_t cb = Lower(b[i]);
    // Strings are ordered by their lower-cased values, not by the original characters.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == L'\0') return 0;
  }
  return 0;
}

int _stricmp(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  // strcasecmp folds only what the C locale knows, not the Lower table used for wide strings.
  return strcasecmp(a, b);
}

wchar_t* _wcsupr(wchar_t* s) {
  for (wchar_t* p = s; p != nullptr && *p != L'\0'; ++p)
    *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
  return s;
}

wchar_t* _wcslwr(wchar_t* s) {
  for (wchar_t* p = s; p != nullptr && *p != L'\0'; ++p) *p = Lower(*p);
  return s;
}

int _wtoi(const wchar_t* s) {
  if (s == nullptr) return 0;
  long long v = std::wcstoll(s, nullptr, 10);
  // Out-of-range values are clamped instead of wrapping. For example, L"99999999999" gives
  // INT_MAX.
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

double _wtof(const wchar_t* s) { return s != nullptr ? std::wcstod(s, nullptr) : 0.0; }

int vswprintf_s(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  if (buffer == nullptr || count == 0) return -1;
  if (format == nullptr) {
    buffer[0] = L'\0';
    return -1;
  }
  std::wstring text = standin::FormatV(format, args);
  // The whole text is formatted first; when it does not fit together with its terminator, the
  // buffer is emptied and -1 returned.
  if (text.size() >= count) {
    buffer[0] = L'\0';
    return -1;
  }
  CopyTruncated(buffer, count, text.data(), text.size());
  return static_cast<int>(text.size());
}

int swprintf_s(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf_s(buffer, count, format, args);
  va_end(args);
  return n;
}

int _snwprintf_s(wchar_t* buffer, size_t count, size_t maxCount, const wchar_t* format, ...) {
  if (buffer == nullptr || count == 0) return -1;
  va_list args;
  va_start(args, format);
  std::wstring text = standin::FormatV(format, args);
  va_end(args);
  // With _TRUNCATE as much text as fits is copied; otherwise the smaller of maxCount and count -
  // 1. Example: count 6 with _TRUNCATE and "Hello, world" gives limit 5, copies "Hello" and
  // returns -1.
  size_t limit = maxCount == _TRUNCATE ? count - 1 : std::min(maxCount, count - 1);
  if (text.size() <= limit) {
    CopyTruncated(buffer, count, text.data(), text.size());
    return static_cast<int>(text.size());
  }
  if (maxCount == _TRUNCATE || maxCount < count) {
    CopyTruncated(buffer, count, text.data(), limit);
    return -1;
  }
  // With maxCount at least count and text too long, the result is an empty buffer.
  buffer[0] = L'\0';
  return -1;
}

int wcscpy_s(wchar_t* dest, size_t count, const wchar_t* src) {
  if (dest == nullptr || count == 0) return EINVAL;
  if (src == nullptr) {
    dest[0] = L'\0';
    return EINVAL;
  }
  size_t n = std::wcslen(src);
  if (n >= count) {
    dest[0] = L'\0';
    return ERANGE;
  }
  // wmemmove also copies the terminator and allows src and dest to overlap.
  std::wmemmove(dest, src, n + 1);
  return 0;
}

int wcscat_s(wchar_t* dest, size_t count, const wchar_t* src) {
  if (dest == nullptr || count == 0) return EINVAL;
  // have == count means dest has no terminator within count.
  size_t have = wcsnlen(dest, count);
  if (src == nullptr || have == count) {
    dest[0] = L'\0';
    return EINVAL;
  }
  size_t n = std::wcslen(src);
  if (have + n >= count) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemmove(dest + have, src, n + 1);
  return 0;
}

int wcsncpy_s(wchar_t* dest, size_t count, const wchar_t* src, size_t maxCount) {
  if (dest == nullptr || count == 0) return EINVAL;
  if (src == nullptr) {
    dest[0] = L'\0';
    return EINVAL;
  }
  // With _TRUNCATE the length is measured only up to count, so src need not end inside that range.
  size_t n = wcsnlen(src, maxCount == _TRUNCATE ? count : maxCount);
  if (maxCount == _TRUNCATE && n >= count) {
    CopyTruncated(dest, count, src, count - 1);
    // Truncation copies count - 1 characters and terminates the copy.
    return 80;  // STRUNCATE
  }
  // Without _TRUNCATE, a source that does not fit empties dest and returns ERANGE.
  if (n >= count) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemmove(dest, src, n);
  dest[n] = L'\0';
  return 0;
}
