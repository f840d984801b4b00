// The Win32 calls: paths, module file names, directory search, the shell
// and message boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <standin/console.h>
#include <standin/recorder.h>
#include <standin/resources.h>
#include <standin/utf8.h>

#include "support/temp_dir.h"

namespace {

using test_support::TempDir;

// Creates name in dir holding content; its path.
std::string MakeFile(const TempDir& dir, const std::string& name,
                     const std::string& content = "x") {
  std::string path = dir.File(name);
  std::ofstream(path) << content;
  return path;
}

// Expected _wsplitpath outputs for one input path; an empty string means that part is absent.
struct SplitCase {
  const wchar_t* path;
  const wchar_t* drive;
  const wchar_t* dir;
  const wchar_t* fname;
  const wchar_t* ext;
};

// The cases show that both separators are accepted. A drive appears only for a letter-colon
// prefix. Dots inside folders never start the extension, the extension begins at the last dot of
// the last component, and a name that is only a leading-dot word goes wholly to the extension.
TEST(SplitPathTest, SplitsDriveFolderNameAndExtension) {
  const SplitCase cases[] = {
      {L"D:\\Apps\\Plugin\\Tessimo.arx", L"D:", L"\\Apps\\Plugin\\", L"Tessimo", L".arx"},
      {L"/opt/tessimo/bin/Tessimo.arx", L"", L"/opt/tessimo/bin/", L"Tessimo", L".arx"},
      {L"C:/mixed\\seps/file.tar.gz", L"C:", L"/mixed\\seps/", L"file.tar", L".gz"},
      {L"relative/name", L"", L"relative/", L"name", L""},
      {L"name.only", L"", L"", L"name", L".only"},
      {L"/dir.with.dots/noext", L"", L"/dir.with.dots/", L"noext", L""},
      {L"/trailing/", L"", L"/trailing/", L"", L""},
      {L".hidden", L"", L"", L"", L".hidden"},
      {L"", L"", L"", L"", L""},
  };
  // Streaming c.path into each expectation names the input that failed.
  for (const SplitCase& c : cases) {
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(c.drive, drive) << c.path;
    EXPECT_STREQ(c.dir, dir) << c.path;
    EXPECT_STREQ(c.fname, fname) << c.path;
    EXPECT_STREQ(c.ext, ext) << c.path;
  }
  // Outputs may be left out.
  wchar_t dir[_MAX_DIR];
  // Null output pointers are skipped, so a caller can ask for the folder alone.
  _wsplitpath(L"/a/b.c", nullptr, dir, nullptr, nullptr);
  EXPECT_STREQ(L"/a/", dir);
}

// The 400-character folder and 300-character name exceed their buffers, so each part is cut to its
// buffer size less one for the terminator, while the short extension survives whole.
TEST(SplitPathTest, LongPartsAreCutToTheirBuffers) {
  std::wstring longFolder = L"/" + std::wstring(400, L'd') + L"/";
  std::wstring path = longFolder + std::wstring(300, L'n') + L".ext";
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  _wsplitpath(path.c_str(), drive, dir, fname, ext);
  EXPECT_EQ(static_cast<size_t>(_MAX_DIR - 1), wcslen(dir));
  EXPECT_EQ(static_cast<size_t>(_MAX_FNAME - 1), wcslen(fname));
  EXPECT_STREQ(L".ext", ext);

  // "/abc/" needs five characters plus the terminator, so a four-element buffer gets ERANGE and
  // the outputs are emptied (fname too). A five-element buffer holds "/ab/" exactly.
  wchar_t smallDir[4];
  EXPECT_EQ(ERANGE, _wsplitpath_s(L"/abc/def.x", drive, _MAX_DRIVE, smallDir, 4, fname, _MAX_FNAME,
                                  ext, _MAX_EXT));
  EXPECT_STREQ(L"", smallDir);
  EXPECT_STREQ(L"", fname);
  wchar_t fitDir[5];
  EXPECT_EQ(0, _wsplitpath_s(L"/ab/def.x", drive, _MAX_DRIVE, fitDir, 5, fname, _MAX_FNAME, ext,
                             _MAX_EXT));
  EXPECT_STREQ(L"/ab/", fitDir);
  // A null path is rejected with EINVAL rather than read.
  EXPECT_EQ(EINVAL, _wsplitpath_s(nullptr, drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext,
                                  _MAX_EXT));
}

std::wstring RealExecutablePath() {
  char buf[4096];
  // readlink does not terminate its result, hence the room kept for the terminator. On failure n
  // is -1 and the path comes back empty.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  buf[n > 0 ? n : 0] = '\0';
  return standin::FromUtf8(buf);
}

TEST(ModuleFileNameTest, ExecutableAndSharedObject) {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  EXPECT_EQ(RealExecutablePath(), path);
  // The return value is the length without the terminator.
  EXPECT_EQ(wcslen(path), n);

  // The handle of the executable is its load base and names the same file.
  HMODULE exe = standin::ModuleHandleOf(reinterpret_cast<const void*>(&RealExecutablePath));
  ASSERT_NE(nullptr, exe);
  EXPECT_EQ(exe, GetModuleHandleW(nullptr));
  wchar_t again[MAX_PATH];
  GetModuleFileNameW(exe, again, MAX_PATH);
  EXPECT_STREQ(path, again);

  // A shared object: the stand-in library itself, by its real path.
  HMODULE lib = standin::ModuleHandleOf(reinterpret_cast<const void*>(&GetModuleFileNameW));
  ASSERT_NE(nullptr, lib);
  ASSERT_NE(exe, lib);
  GetModuleFileNameW(lib, again, MAX_PATH);
  std::wstring libPath(again);
  EXPECT_EQ(L'/', libPath[0]);
  EXPECT_NE(std::wstring::npos, libPath.find(L"libmfc.so"));
  EXPECT_EQ(lib, GetModuleHandleW(L"libmfc.so"));

  // 0x10 is not the base of any loaded module, so the call returns 0 and sets ERROR_MOD_NOT_FOUND.
  EXPECT_EQ(0u, GetModuleFileNameW(reinterpret_cast<HMODULE>(0x10), again, MAX_PATH));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
}

TEST(ModuleFileNameTest, SmallBufferIsTruncatedAsOnWindows) {
  wchar_t full[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, full, MAX_PATH);
  ASSERT_GT(length, 5u);
  wchar_t small[6];
  // Clearing the error first proves that the call itself sets ERROR_INSUFFICIENT_BUFFER.
  SetLastError(0);
  // With a buffer of 6 the name is cut to 5 characters plus a terminator, and the result is the
  // buffer size, 6.
  EXPECT_EQ(6u, GetModuleFileNameW(nullptr, small, 6));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(std::wstring(full, 5), small);
}

TEST(FindFileTest, MatchesNamesCaseInsensitively) {
  TempDir dir;
  MakeFile(dir, "Model.STL");
  MakeFile(dir, "other.stl");
  MakeFile(dir, "readme.txt");
  // A directory whose name fits the pattern is listed too, flagged as a directory.
  mkdir((dir.Path() + "/sub.stl").c_str(), 0755);

  std::set<std::wstring> found;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW((standin::FromUtf8(dir.Path()) + L"/*.stl").c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  do {
    found.insert(data.cFileName);
    if (std::wstring(data.cFileName) == L"sub.stl") {
      EXPECT_NE(0u, data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    if (std::wstring(data.cFileName) == L"other.stl") {
      // The size is 1 because MakeFile writes the single character "x" by default.
      EXPECT_EQ(1u, data.nFileSizeLow);
    }
  } while (FindNextFileW(h, &data));
  // The loop ends when FindNextFileW fails, and the reason it leaves is ERROR_NO_MORE_FILES.
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_MORE_FILES), GetLastError());
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ((std::set<std::wstring>{L"Model.STL", L"other.stl", L"sub.stl"}), found);

  // An exact name in another case, '?' and a backslash separator.
  h = FindFirstFileW((standin::FromUtf8(dir.Path()) + L"\\MODEL.stl").c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  EXPECT_STREQ(L"Model.STL", data.cFileName);
  FindClose(h);
  h = FindFirstFileW((standin::FromUtf8(dir.Path()) + L"/read??.TXT").c_str(), &data);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  EXPECT_STREQ(L"readme.txt", data.cFileName);
  FindClose(h);

  // No match in an existing folder gives ERROR_FILE_NOT_FOUND. A folder that does not exist gives
  // ERROR_PATH_NOT_FOUND instead.
  EXPECT_EQ(INVALID_HANDLE_VALUE,
            FindFirstFileW((standin::FromUtf8(dir.Path()) + L"/*.dxf").c_str(), &data));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ(INVALID_HANDLE_VALUE,
            FindFirstFileW((standin::FromUtf8(dir.Path()) + L"/missing/*").c_str(), &data));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  // Handles that are not open are refused, not followed.
  EXPECT_FALSE(FindNextFileW(h, &data));
  EXPECT_FALSE(FindClose(h));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

// Patterns of a stem followed by "*" and an extension, as a folder of drawings
// holds them: names compare without regard to case (beyond ASCII too), '?'
// stands for exactly one character.
TEST(FindFileTest, PatternTable) {
  TempDir dir;
  // The last two names are non-ASCII UTF-8, and the table pairs each of them with a pattern
  // written in the other case.
  for (const char* name : {"part.dxf", "part1.DXF", "Part_top.Dxf", "PART.dxf.bak", "other.dxf",
                           "\xc3\x84nderung.dxf", "\xd0\xa7\xd0\xb5\xd1\x80\xd1\x82.dxf"})
    MakeFile(dir, name);
  struct Case {
    const wchar_t* pattern;
    std::set<std::wstring> names;
  } cases[] = {
      {L"part*.dxf", {L"part.dxf", L"part1.DXF", L"Part_top.Dxf"}},
      {L"PART?.dxf", {L"part1.DXF"}},
      {L"part?.dxf.bak", {}},
      {L"p*t.dxf*", {L"part.dxf", L"PART.dxf.bak"}},
      {L"\u00e4nderung*.DXF", {L"\u00c4nderung.dxf"}},
      {L"\u0447\u0415\u0420\u0422.dxf", {L"\u0427\u0435\u0440\u0442.dxf"}},
      {L"*.dwg", {}},
  };
  for (const Case& c : cases) {
    std::set<std::wstring> found;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((standin::FromUtf8(dir.Path()) + L"\\" + c.pattern).c_str(), &data);
    // A pattern with no match returns INVALID_HANDLE_VALUE and leaves found empty, which is what
    // the empty expected sets check.
    if (h != INVALID_HANDLE_VALUE) {
      do {
        found.insert(data.cFileName);
      } while (FindNextFileW(h, &data));
      FindClose(h);
    }
    EXPECT_EQ(c.names, found) << c.pattern;
  }
}

TEST(FileCallsTest, UnlinkAndAttributes) {
  TempDir dir;
  std::string file = MakeFile(dir, "gone.txt");
  std::wstring wide = standin::FromUtf8(file);
  // A plain file written by MakeFile reports FILE_ATTRIBUTE_NORMAL.
  EXPECT_EQ(FILE_ATTRIBUTE_NORMAL, GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(0, _wunlink(wide.c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(wide.c_str()));
  // The second unlink fails with -1 because the file is already gone; a null path fails the same
  // way.
  EXPECT_EQ(-1, _wunlink(wide.c_str()));
  EXPECT_EQ(-1, _wunlink(nullptr));
}

TEST(ShellExecuteTest, MissingFileFailsWithFileNotFound) {
  standin::Recorder recorder;
  standin::ScopedRecorder scoped(&recorder);
  INT_PTR r = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", L"/no/such/folder/Tessimo.chm", L"", nullptr, SW_SHOW));
  // Results of 32 or below mean failure by the Win32 convention. A missing file reports SE_ERR_FNF
  // and records nothing.
  EXPECT_EQ(SE_ERR_FNF, r);
  EXPECT_LE(r, 32);
  EXPECT_TRUE(recorder.shellExecutes.empty());
  EXPECT_LE(reinterpret_cast<INT_PTR>(
                ShellExecuteW(nullptr, L"open", nullptr, nullptr, nullptr, SW_SHOW)),
            32);
}

TEST(ShellExecuteTest, ExistingFileIsRecordedWhenARecorderIsInstalled) {
  TempDir dir;
  std::wstring help = standin::FromUtf8(MakeFile(dir, "Tessimo.chm"));
  standin::Recorder recorder;
  standin::ScopedRecorder scoped(&recorder);
  INT_PTR r = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", help.c_str(), L"", nullptr, SW_SHOW));
  // A result above 32 means success, and the installed recorder receives exactly one call carrying
  // the verb, file, parameters and show command unchanged.
  EXPECT_GT(r, 32);
  ASSERT_EQ(1u, recorder.shellExecutes.size());
  const standin::ShellExecuteCall& call = recorder.shellExecutes[0];
  EXPECT_EQ(L"open", call.verb);
  EXPECT_EQ(help, call.file);
  EXPECT_EQ(L"", call.parameters);
  EXPECT_EQ(SW_SHOW, call.show);
}

// Runs ShellExecuteW with PATH set to path, restoring it afterwards.
INT_PTR ShellWithPath(const std::string& path, const std::wstring& file) {
  const char* old = std::getenv("PATH");
  // The old value is copied before setenv, because setenv may invalidate the pointer getenv
  // returned. An unset PATH is restored as an empty one.
  std::string saved = old != nullptr ? old : "";
  setenv("PATH", path.c_str(), 1);
  INT_PTR r = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", file.c_str(), L"", nullptr, SW_SHOW));
  setenv("PATH", saved.c_str(), 1);
  return r;
}

// Without an opener the call fails, and the user is told where the file is.
TEST(ShellExecuteTest, WithoutAnOpenerThereIsNoAssociation) {
  TempDir dir;
  std::wstring file = standin::FromUtf8(MakeFile(dir, "doc.chm"));
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  // The empty-bin folder is never created, so PATH offers no opener at all.
  EXPECT_EQ(SE_ERR_NOASSOC, ShellWithPath(dir.Path() + "/empty-bin", file));
  EXPECT_NE(console.Output().find(L"the file is " + file + L"\n"), std::wstring::npos)
      << standin::ToUtf8(console.Output());
}

TEST(ShellExecuteTest, HandsTheFileToTheDesktopOpenerWithoutAShell) {
  TempDir dir;
  // The file name holds shell characters: they must reach the opener as they are.
  std::wstring file = standin::FromUtf8(MakeFile(dir, "it's $(odd) & fun.chm"));
  mkdir((dir.Path() + "/bin").c_str(), 0755);
  std::string opener = dir.Path() + "/bin/xdg-open";
  std::string record = dir.Path() + "/opened.txt";
  // The script quotes "$1" so the name arrives as one argument. It writes to a temporary file and
  // then renames it, so the reader never sees a half-written line.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << ".tmp' && /bin/mv '"
                        << record << ".tmp' '" << record << "'\n";
  chmod(opener.c_str(), 0755);
  // 42 is the value this ShellExecuteW returns once it has handed the file to the opener.
  EXPECT_EQ(42, ShellWithPath(dir.Path() + "/bin", file));
  std::string opened;
  // The file may appear only after the call returns, so the test polls up to 500 times at 10 ms,
  // about five seconds in all.
  for (int i = 0; i < 500 && opened.empty(); ++i) {
    std::ifstream in(record);
    std::getline(in, opened);
    if (opened.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(standin::ToUtf8(file), opened);
}

TEST(MessageBoxTest, PrintsCaptionAndTextAndRecordsTheCall) {
  standin::TestConsole console;
  standin::ScopedConsole scopedConsole(&console);
  standin::Recorder recorder;
  standin::ScopedRecorder scopedRecorder(&recorder);
  HWND owner = reinterpret_cast<HWND>(0x1234);
  // MB_OK is zero, so the recorded type below is just MB_ICONWARNING.
  EXPECT_EQ(IDOK, MessageBoxW(owner, L"Error displaying Tessimo for AutoCAD help file.",
                              L"Tessimo for AutoCAD 2008 version 1.0", MB_OK | MB_ICONWARNING));
  // The console receives the caption line first and the text line second.
  EXPECT_EQ(
      L"Tessimo for AutoCAD 2008 version 1.0\nError displaying Tessimo for AutoCAD help file.\n",
      console.Output());
  ASSERT_EQ(1u, recorder.messageBoxes.size());
  EXPECT_EQ(owner, recorder.messageBoxes[0].owner);
  EXPECT_EQ(L"Error displaying Tessimo for AutoCAD help file.", recorder.messageBoxes[0].text);
  EXPECT_EQ(L"Tessimo for AutoCAD 2008 version 1.0", recorder.messageBoxes[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), recorder.messageBoxes[0].type);
  // A yes/no box answers IDYES without input, and a null caption is recorded as "Error".
  EXPECT_EQ(IDYES, MessageBoxW(nullptr, L"Go on?", nullptr, MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(L"Error", recorder.messageBoxes[1].caption);
}

TEST(ConsoleTest, TestConsoleAnswersFromItsQueueThenEndsInput) {
  standin::TestConsole console;
  standin::ScopedConsole scoped(&console);
  console.AddInput(L"first");
  std::wstring line;
  // ReadLine echoes the prompt and the answer into the output. Once the queue is empty it returns
  // false after printing the prompt, which explains the final "Again: " with no line break.
  EXPECT_TRUE(standin::GetConsole().ReadLine(L"Prompt: ", line));
  EXPECT_EQ(L"first", line);
  EXPECT_FALSE(standin::GetConsole().ReadLine(L"Again: ", line));
  EXPECT_EQ(L"Prompt: first\nAgain: ", console.Output());
}

}  // namespace
