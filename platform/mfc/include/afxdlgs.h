// MFC stand-in: the common file dialog.
//
// DoModal asks the dialog driver (standin/dialogs.h) for a name. A name
// without an extension gets the default extension, as Windows adds it; a
// relative name is taken from the initial folder (or the working folder).
// When OFN_FILEMUSTEXIST is set on an open dialog and the file does not
// exist, the driver is asked again (request.retry set), as Windows keeps
// its dialog open; without that flag the name is returned as it is. The
// overwrite prompt of a save dialog is answered Yes.
#ifndef TESSIMO_STANDIN_AFXDLGS_H_
#define TESSIMO_STANDIN_AFXDLGS_H_

#include <afxwin.h>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

typedef struct tagOFNW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;  // '\0'-separated pairs, as Windows holds them
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
} OPENFILENAMEW, *LPOPENFILENAMEW;
typedef OPENFILENAMEW OPENFILENAME;

class CCommonDialog : public CDialog {
 public:
  explicit CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}
};

class CFileDialog : public CCommonDialog {
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = NULL, LPCWSTR lpszFileName = NULL,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCWSTR lpszFilter = NULL, CWnd* pParentWnd = NULL, DWORD dwSize = 0);
  ~CFileDialog();

  // IDOK with the chosen name, IDCANCEL.
  INT_PTR DoModal();

  CString GetPathName() const;   // full path
  CString GetFileName() const;   // name with extension
  CString GetFileExt() const;    // extension without the dot
  CString GetFileTitle() const;  // name without extension
  CString GetFolderPath() const;

  OPENFILENAMEW m_ofn;  // callers may set lpstrTitle, lpstrInitialDir, Flags

 protected:
  BOOL m_bOpenFileDialog;

 private:
  CString m_strDefExt;
  CString m_strFilter;         // as given, '|'-separated
  std::wstring m_filterPairs;  // '\0'-separated, for m_ofn
  std::wstring m_fileBuffer;   // m_ofn.lpstrFile
  CString m_strPathName;
};

#endif  // TESSIMO_STANDIN_AFXDLGS_H_
