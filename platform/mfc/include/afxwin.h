// MFC stand-in: windows, message maps, dialogs, data exchange and the
// resource chain.
//
// A window here is a record of state (class, id, style, text, the entries
// and selection of a combo box, the state of a check box) behind an HWND;
// nothing is drawn. Modal dialogs are run by the dialog driver of
// standin/dialogs.h, which plays the user's part on the controls.
//
// Deviations from MFC that callers may notice:
// - GetMessageMap / GetThisMessageMap are public (tests read the maps).
// - Message-map handlers must be named &Class::Member (standard C++).
// - GetSafeHwnd on a null pointer is not supported (it is undefined C++).
#ifndef TESSIMO_STANDIN_AFXWIN_H_
#define TESSIMO_STANDIN_AFXWIN_H_
// MFC's own guard name, which the extension header checks.
#define __AFXWIN_H__

#include <afx.h>

class CWnd;
class CCmdTarget;
class CDataExchange;

// ---------------------------------------------------------------- Win32 window calls on stand-in
// windows

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW
BOOL WINAPI IsWindow(HWND hWnd);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);

// ---------------------------------------------------------------- message maps

typedef void (CCmdTarget::*AFX_PMSG)(void);

enum AfxSig { AfxSig_end = 0, AfxSigCmd_v = 1 };

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND for command and notification entries
  UINT nCode;     // notification code (0: a command or a button click)
  UINT nID;       // first control id
  UINT nLastID;   // last control id
  UINT_PTR nSig;  // AfxSig
  AFX_PMSG pfn;   // handler, called without arguments
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#ifndef PASCAL
#define PASCAL
#endif

#define DECLARE_MESSAGE_MAP()                          \
 public:                                               \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                          \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    (void)sizeof(ThisClass); /* a map without entries does not name it */           \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, AfxSig_end, static_cast<AFX_PMSG>(NULL) }                                       \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

#define CN_COMMAND 0
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_EDITCHANGE 5
#define EN_CHANGE 0x0300

#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND,     CN_COMMAND,  (UINT)(id),     \
   (UINT)(idLast), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)  \
  {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), \
   (UINT)(id), AfxSigCmd_v,         static_cast<AFX_PMSG>(memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

// ---------------------------------------------------------------- command targets and windows

class CCmdTarget : public CObject {
 public:
  CCmdTarget();
  ~CCmdTarget();

  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // Routes a command or control notification through the message maps,
  // most derived first. TRUE when a handler ran.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
};

class CWnd : public CCmdTarget {
  DECLARE_MESSAGE_MAP()

 public:
  CWnd();
  ~CWnd();

  HWND m_hWnd;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The window object of hWnd: the one created for it, or a wrapper that
  // lives until the process ends. NULL for a null handle.
  static CWnd* PASCAL FromHandle(HWND hWnd);
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  BOOL Attach(HWND hWndNew);
  HWND Detach();

  // Data exchange between the controls and the members (DoDataExchange).
  // FALSE when a control is missing or a value failed validation.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  void SetWindowText(LPCWSTR lpszString);
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, LPCWSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  CWnd* SetFocus();

  int MessageBoxW(LPCWSTR lpszText, LPCWSTR lpszCaption = NULL, UINT nType = MB_OK);

  virtual BOOL DestroyWindow();

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
};

// Control wrappers: thin views of a control's state.
class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int nCheck);
};

class CComboBox : public CWnd {
 public:
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int AddString(LPCWSTR lpszString);
  int InsertString(int nIndex, LPCWSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBTextLen(int nIndex) const;
  void GetLBText(int nIndex, CString& rString) const;
  int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
};

class CStatic : public CWnd {};
class CEdit : public CWnd {};

// ---------------------------------------------------------------- data exchange

// Thrown by CDataExchange::Fail; UpdateData catches it and returns FALSE.
class CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;

  // The control nIDC of the dialog; a missing control fails the exchange.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
  // Ends the exchange as failed (throws CUserException).
  __declspec(noreturn) void Fail();
};

// Selected index of a combo box (-1: none) <-> index.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Check box state (0 clear, 1 checked, 2 indeterminate) <-> value.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Window text <-> value.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Window text <-> an integer; a text that is not a number fails.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);

// ---------------------------------------------------------------- dialogs

class CDialog : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  ~CDialog();

  // Builds the dialog from its template (found through the resource
  // chain), runs OnInitDialog and lets the dialog driver play the user.
  // Returns the value given to EndDialog (IDOK, IDCANCEL), or -1 when the
  // template is missing or invalid.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult);

  // Plays the RT_DLGINIT resource of that name into the controls; TRUE when
  // there is none or it was played, FALSE when it is malformed.
  BOOL ExecuteDlgInit(LPCWSTR lpszResourceName);
  BOOL ExecuteDlgInit(LPVOID lpResource, DWORD size);

  LPCWSTR m_lpszTemplateName;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

 protected:
  virtual void OnOK();
  virtual void OnCancel();

 private:
  friend class CDialogAccess;
  void SetTemplate(LPCWSTR name);
  std::wstring m_templateText;  // holds a named template's text
  int m_nModalResult;
  bool m_bEnded;
};

// ---------------------------------------------------------------- module state

struct AFX_MODULE_STATE;
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// One process-wide module state here: managing it is a no-op.
#define AFX_MANAGE_STATE(p) ((void)(p))

// Extension modules and the resource chain.
#include <afxdll_.h>

#endif  // TESSIMO_STANDIN_AFXWIN_H_
