// CFileDialog over the dialog driver (afxdlgs.h).
#include <afxdlgs.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include <standin/dialogs.h>
#include <standin/utf8.h>

#include "mfc_internal.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

bool IsAbsolute(const std::wstring& p) {
  // A leading separator or a drive letter such as "C:" counts as absolute.
  return (!p.empty() && IsSeparator(p[0])) || (p.size() >= 2 && p[1] == L':');
}

// The dot must come after the last separator and must not be the last character: "a/b." and
// "x.y/z" have no extension.
bool HasExtension(const std::wstring& p) {
  size_t sep = p.find_last_of(L"/\\");
  size_t dot = p.rfind(L'.');
  return dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep) &&
         dot + 1 < p.size();
}

std::wstring WorkingFolder() {
  char buf[PATH_MAX];
  // An empty folder means a relative answer is used as typed, relative to the process.
  if (getcwd(buf, sizeof buf) == nullptr) return std::wstring();
  return standin::FromUtf8(buf, std::strlen(buf));
}

// Backslashes become '/' before stat; a folder counts as not existing.
bool Exists(const std::wstring& path) {
  std::wstring p(path);
  for (wchar_t& c : p)
    if (c == L'\\') c = L'/';
  struct stat st;
  return stat(standin::ToUtf8(p).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

size_t NameStart(const CString& path) {
  std::wstring p(path.GetString());
  size_t sep = p.find_last_of(L"/\\");
  return sep == std::wstring::npos ? 0 : sep + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
  // Zeroed first, so fields not set below, such as lpstrTitle and lpstrInitialDir, read as null in
  // DoModal.
  std::memset(&m_ofn, 0, sizeof m_ofn);
  m_ofn.lStructSize = dwSize != 0 ? dwSize : static_cast<DWORD>(sizeof m_ofn);
  m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  if (lpszDefExt != nullptr) m_strDefExt = lpszDefExt;
  m_ofn.lpstrDefExt = lpszDefExt != nullptr ? m_strDefExt.GetString() : nullptr;
  if (lpszFilter != nullptr) {
    m_strFilter = lpszFilter;
    // "Text|*.txt||" becomes NUL-separated pairs. m_filterPairs owns the storage that lpstrFilter
    // points to, so it must live as long as m_ofn.
    m_filterPairs = lpszFilter;
    for (wchar_t& c : m_filterPairs)
      if (c == L'|') c = L'\0';
    m_ofn.lpstrFilter = m_filterPairs.c_str();
  }
  // The name is cut to MAX_PATH - 1 characters so the buffer always keeps a terminating NUL.
  m_fileBuffer.assign(MAX_PATH, L'\0');
  if (lpszFileName != nullptr) {
    std::wstring name(lpszFileName);
    name = name.substr(0, MAX_PATH - 1);
    std::copy(name.begin(), name.end(), m_fileBuffer.begin());
  }
  m_ofn.lpstrFile = &m_fileBuffer[0];
  m_ofn.nMaxFile = MAX_PATH;
}

CFileDialog::~CFileDialog() = default;

// Asks the driver until an answer is accepted. A refusal or an empty answer returns IDCANCEL.
// Relative answers are joined to the initial folder, or to the working folder when none is given.
INT_PTR CFileDialog::DoModal() {
  standin::FileDialogRequest request;
  request.open = m_bOpenFileDialog != FALSE;
  request.defaultExtension = m_ofn.lpstrDefExt != nullptr ? m_ofn.lpstrDefExt : L"";
  request.fileName = m_ofn.lpstrFile != nullptr ? std::wstring(m_ofn.lpstrFile) : std::wstring();
  request.filter = m_strFilter.GetString();
  request.title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : L"";
  request.initialFolder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : L"";
  request.flags = m_ofn.Flags;
  for (;;) {
    std::wstring answer;
    if (!standin::GetDialogDriver().RunFileDialog(request, answer) || answer.empty())
      return IDCANCEL;
    if (!IsAbsolute(answer)) {
      std::wstring folder = request.initialFolder.empty() ? WorkingFolder() : request.initialFolder;
      if (!folder.empty() && !IsSeparator(folder.back())) folder += L'/';
      answer = folder + answer;
    }
    // The name before the default extension is added, kept so that "notes.v2" with no match as
    // "notes.v2.txt" can still be found as typed.
    const std::wstring typed = answer;
    if (!HasExtension(answer) && !request.defaultExtension.empty())
      answer += L"." + request.defaultExtension;
    if (request.open) {
      // The file the name finds on the target, whose file system ignores
      // case: "PART" opens PART.STL. The name with the default extension
      // first, then as typed.
      std::wstring found = mfc_internal::FindPathIgnoringCase(answer);
      if (!Exists(found) && typed != answer) found = mfc_internal::FindPathIgnoringCase(typed);
      if (Exists(found)) answer = found;
    }
    if (request.open && (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0 && !Exists(answer)) {
      // retry lets the driver tell that the previous answer was rejected.
      request.retry = true;  // as Windows: the dialog stays open for another name
      continue;
    }
    m_strPathName = answer.c_str();
    return IDOK;
  }
}

CString CFileDialog::GetPathName() const { return m_strPathName; }

CString CFileDialog::GetFileName() const {
  return m_strPathName.Mid(static_cast<int>(NameStart(m_strPathName)));
}

CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  // For "C:/d/part.stl" the extension is "stl"; with no dot it is empty.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  int start = static_cast<int>(NameStart(m_strPathName));
  // The separator itself is left out, so "C:/d/part.stl" gives "C:/d"; a name with no separator
  // gives "".
  return start > 0 ? m_strPathName.Left(start - 1) : CString();
}
