// Windows as records of state, CCmdTarget's command routing, CWnd, the
// control wrappers and dialog data exchange (afxwin.h).
#include <afxwin.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <string>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "mfc_internal.h"
#include "window_data.h"

namespace mfc_internal {
namespace {

// Owns every window record, keyed by its handle, while foreign keeps wrappers for handles with no
// record. One recursive mutex guards both maps.
struct Registry {
  std::recursive_mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<WindowData>> windows;
  // Wrappers for handles this stand-in did not create (the host's main
  // window): they live to the end of the process, as MFC's permanent map.
  std::unordered_map<HWND, std::unique_ptr<CWnd>> foreign;
};

// The registry is created on first use and never deleted, so CWnd destructors that run during
// static destruction can still look windows up.
Registry& GetRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

// Compares without regard to case. upper_bound puts a new entry after any entries equal to it. For
// example, inserting "b" into {"a", "C"} returns index 1 and gives {"a", "b", "C"}.
int InsertSorted(std::vector<std::wstring>& entries, const std::wstring& text) {
  auto it = std::upper_bound(entries.begin(), entries.end(), text,
                             [](const std::wstring& a, const std::wstring& b) {
                               return _wcsicmp(a.c_str(), b.c_str()) < 0;
                             });
  int index = static_cast<int>(it - entries.begin());
  entries.insert(it, text);
  return index;
}

// Serves both combo and list boxes, where isList picks the sort style bit and decides whether a
// selection also sets the window text. count is taken before any change.
LRESULT ComboMessage(WindowData& w, UINT msg, WPARAM wParam, LPARAM lParam, bool isList) {
  int count = static_cast<int>(w.entries.size());
  const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
  bool sorted = (w.style & (isList ? LBS_SORT : CBS_SORT)) != 0;
  switch (msg) {
    case CB_ADDSTRING:
    case LB_ADDSTRING: {
      // A null string adds an empty entry. Unsorted additions go to the end, so the index returned
      // is the old count.
      std::wstring entry = text != nullptr ? text : L"";
      if (sorted) return InsertSorted(w.entries, entry);
      w.entries.push_back(entry);
      return count;
    }
    case CB_INSERTSTRING: {
      // wParam is read as signed, so -1 means append. The sort style does not apply to insertion.
      int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index == -1) index = count;
      if (index < 0 || index > count) return CB_ERR;
      w.entries.insert(w.entries.begin() + index, text != nullptr ? text : L"");
      // The selection follows its entry: with selection 2, inserting at 1 moves it to 3. A
      // selection of -1 stays -1.
      if (w.selection >= index) ++w.selection;
      return index;
    }
    case CB_DELETESTRING: {
      int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index < 0 || index >= count) return CB_ERR;
      w.entries.erase(w.entries.begin() + index);
      // Deleting the selected entry clears the selection, and later entries shift down by one. The
      // result is the number of entries left.
      if (w.selection == index)
        w.selection = -1;
      else if (w.selection > index)
        --w.selection;
      return count - 1;
    }
    case CB_GETCOUNT:
    case LB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
    case LB_GETCURSEL:
      return w.selection;
    case CB_SETCURSEL:
    case LB_SETCURSEL: {
      int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Out of range (or -1) clears the selection and reports CB_ERR.
      if (index < 0 || index >= count) {
        w.selection = -1;
        return CB_ERR;
      }
      w.selection = index;
      // A combo box's edit text takes the chosen entry; list boxes keep no such text.
      if (!isList) w.text = w.entries[static_cast<size_t>(index)];
      return index;
    }
    case CB_RESETCONTENT:
    case LB_RESETCONTENT:
      w.entries.clear();
      w.selection = -1;
      return 0;
    case CB_GETLBTEXTLEN: {
      int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index < 0 || index >= count) return CB_ERR;
      return static_cast<LRESULT>(w.entries[static_cast<size_t>(index)].size());
    }
    case CB_GETLBTEXT: {
      // As on Windows, the caller's buffer must hold CB_GETLBTEXTLEN + 1.
      int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      wchar_t* out = reinterpret_cast<wchar_t*>(lParam);
      if (index < 0 || index >= count || out == nullptr) return CB_ERR;
      const std::wstring& e = w.entries[static_cast<size_t>(index)];
      std::copy(e.begin(), e.end(), out);
      out[e.size()] = L'\0';
      return static_cast<LRESULT>(e.size());
    }
    case CB_FINDSTRINGEXACT: {
      if (text == nullptr || count == 0) return CB_ERR;
      int start = static_cast<int>(static_cast<INT_PTR>(wParam));
      // The search starts after start and wraps around. With count 4 and start 2 it checks 3, 0,
      // 1, 2, and any start out of range searches from 0. Matching ignores case.
      int first = start < 0 || start >= count ? 0 : start + 1;
      for (int k = 0; k < count; ++k) {
        int i = (first + k) % count;
        if (_wcsicmp(w.entries[static_cast<size_t>(i)].c_str(), text) == 0) return i;
      }
      return CB_ERR;
    }
    default:
      // Unhandled messages return 0.
      return 0;
  }
}

}  // namespace

// Controls are told apart by class name, compared without regard to case.
bool IsComboBox(const WindowData& w) { return _wcsicmp(w.className.c_str(), L"ComboBox") == 0; }
bool IsListBox(const WindowData& w) { return _wcsicmp(w.className.c_str(), L"ListBox") == 0; }
bool IsButton(const WindowData& w) { return _wcsicmp(w.className.c_str(), L"Button") == 0; }

// The handle is the address of the record's token. The record is heap-owned through the
// unique_ptr, so the address stays fixed when the map rehashes and no two live records share a
// handle. A child is linked to its parent only if the parent is already registered; otherwise
// Child and GetDlgItem cannot reach it.
HWND CreateWindowData(std::unique_ptr<WindowData> data) {
  Registry& r = GetRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  HWND h = &data->token;
  if (data->parent != nullptr) {
    auto parent = r.windows.find(data->parent);
    if (parent != r.windows.end()) parent->second->children.push_back(h);
  }
  r.windows[h] = std::move(data);
  return h;
}

WindowData* Lookup(HWND h) {
  if (h == nullptr) return nullptr;
  Registry& r = GetRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  auto it = r.windows.find(h);
  return it == r.windows.end() ? nullptr : it->second.get();
}

void DestroyWindowData(HWND h) {
  Registry& r = GetRegistry();
  std::unique_ptr<WindowData> data;
  {
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto it = r.windows.find(h);
    if (it == r.windows.end()) return;
    data = std::move(it->second);
    r.windows.erase(it);
  }
  // Children are destroyed depth-first, each one through the same removal.
  for (HWND child : data->children) DestroyWindowData(child);
  if (data->wrapper != nullptr) {
    // m_hWnd is cleared first, so when ~CWnd looks it up it finds nothing and does not destroy the
    // window again. Only an owned wrapper is deleted; any other is left to its owner.
    data->wrapper->m_hWnd = nullptr;
    if (data->ownsWrapper) delete data->wrapper;
  }
}

// Works on the record directly. A handle with no record answers 0 to every message.
LRESULT Send(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowData* w = Lookup(h);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXT: {
      wchar_t* out = reinterpret_cast<wchar_t*>(lParam);
      size_t size = static_cast<size_t>(wParam);
      if (out == nullptr || size == 0) return 0;
      // The text is cut to fit the buffer with its terminator: with "hello" and size 3, "he" is
      // copied and 2 returned.
      size_t n = std::min(w->text.size(), size - 1);
      std::copy(w->text.begin(), w->text.begin() + static_cast<std::ptrdiff_t>(n), out);
      out[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case BM_GETCHECK:
      return IsButton(*w) ? w->check : 0;
    case BM_SETCHECK:
      // Only the low two bits are kept, for clear, checked and indeterminate, so 5 stores 1.
      // Windows that are not buttons ignore check messages.
      if (IsButton(*w)) w->check = static_cast<int>(wParam) & 3;
      return 0;
    default:
      // Every other message reaches the list logic by class; all other classes answer 0.
      if (IsComboBox(*w)) return ComboMessage(*w, msg, wParam, lParam, false);
      if (IsListBox(*w)) return ComboMessage(*w, msg, wParam, lParam, true);
      return 0;
  }
}

// Finds the first direct child with the given id; grandchildren are not searched.
HWND Child(HWND parent, int id) {
  WindowData* w = Lookup(parent);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    WindowData* cw = Lookup(c);
    if (cw != nullptr && cw->id == id) return c;
  }
  return nullptr;
}

// operator[] creates an empty slot on the first call for a handle, which is then filled. Later
// calls return the same pointer, and it is kept for the life of the process.
CWnd* ForeignWrapper(HWND h) {
  Registry& r = GetRegistry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  std::unique_ptr<CWnd>& w = r.foreign[h];
  if (!w) {
    w = std::make_unique<CWnd>();
    w->m_hWnd = h;
  }
  return w.get();
}

}  // namespace mfc_internal

using mfc_internal::Lookup;
using mfc_internal::Send;

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return Send(hWnd, Msg, wParam, lParam);
}
BOOL WINAPI IsWindow(HWND hWnd) { return Lookup(hWnd) != nullptr; }
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) { return mfc_internal::Child(hDlg, nIDDlgItem); }

// A single static state is shared, and all three getters below return the same object.
struct AFX_MODULE_STATE {
  int unused;
};
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() {
  static AFX_MODULE_STATE state = {0};
  return &state;
}
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState() { return AfxGetStaticModuleState(); }
AFX_MODULE_STATE* AFXAPI AfxGetModuleState() { return AfxGetStaticModuleState(); }

// ---------------------------------------------------------------- CCmdTarget

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The base map has no base of its own and only the end entry, so the walk in OnCmdMsg stops here.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {0, 0, 0, 0, AfxSig_end, static_cast<AFX_PMSG>(nullptr)}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Walks the maps from the most derived class toward its bases, and the first entry wins. It must
// be a WM_COMMAND entry with the same notification code and nID within nID..nLastID inclusive. The
// handler is called with no arguments, and the last two parameters are ignored.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e != nullptr && e->nSig != AfxSig_end; ++e) {
      if (e->nMessage == WM_COMMAND && e->nCode == static_cast<UINT>(nCode) && nID >= e->nID &&
          nID <= e->nLastID && e->pfn != nullptr) {
        (this->*(e->pfn))();
        return TRUE;
      }
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------- CWnd

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr) {}

// Only the wrapper registered on the record destroys the window. A detached wrapper, or one that
// was never registered, leaves the window alone.
CWnd::~CWnd() {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w != nullptr && w->wrapper == this) {
    w->wrapper = nullptr;  // being destroyed: the record must not delete it again
    mfc_internal::DestroyWindowData(m_hWnd);
  }
}

// The registered wrapper comes first. Any other handle gets a permanent foreign wrapper, so
// repeated calls return the same object.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  return mfc_internal::ForeignWrapper(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  mfc_internal::WindowData* w = Lookup(hWnd);
  return w != nullptr ? w->wrapper : nullptr;
}

// Fails if the wrapper already has a handle or the handle is null. It registers only when a record
// exists with no wrapper yet; otherwise the handle is still attached but unregistered.
BOOL CWnd::Attach(HWND hWndNew) {
  if (m_hWnd != nullptr || hWndNew == nullptr) return FALSE;
  m_hWnd = hWndNew;
  mfc_internal::WindowData* w = Lookup(hWndNew);
  if (w != nullptr && w->wrapper == nullptr) w->wrapper = this;
  return TRUE;
}

// Unregisters only if this wrapper is the registered one. The handle is returned even when it has
// no record.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  mfc_internal::WindowData* w = Lookup(h);
  if (w != nullptr && w->wrapper == this) w->wrapper = nullptr;
  m_hWnd = nullptr;
  return h;
}

// TRUE copies controls into members and FALSE copies members into controls. A Fail stops the
// remaining exchanges, but controls or members already exchanged keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// A missing control gives a null handle, which FromHandle turns into a null pointer.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int CWnd::GetDlgCtrlID() const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  return w != nullptr ? w->id : 0;
}

CWnd* CWnd::GetParent() const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  // A window with no parent gives null. A parent that has no record gets a foreign wrapper.
  return w != nullptr ? FromHandle(w->parent) : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

void CWnd::SetWindowText(LPCWSTR lpszString) {
  Send(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString != nullptr ? lpszString : L""));
}

// Reads the record's text directly without a length limit. With no record the result is empty.
void CWnd::GetWindowText(CString& rString) const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  rString = w != nullptr ? w->text.c_str() : L"";
}

int CWnd::GetWindowTextLength() const {
  return static_cast<int>(Send(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) {
  Send(::GetDlgItem(m_hWnd, nID), WM_SETTEXT, 0,
       reinterpret_cast<LPARAM>(lpszString != nullptr ? lpszString : L""));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  mfc_internal::WindowData* w = Lookup(::GetDlgItem(m_hWnd, nID));
  rString = w != nullptr ? w->text.c_str() : L"";
  return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  Send(::GetDlgItem(m_hWnd, nIDButton), BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(Send(::GetDlgItem(m_hWnd, nIDButton), BM_GETCHECK, 0, 0));
}

// Returns nonzero if the window was disabled before the call, so the result says nothing about the
// new state.
BOOL CWnd::EnableWindow(BOOL bEnable) {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w == nullptr) return FALSE;
  BOOL wasDisabled = !w->enabled;
  w->enabled = bEnable != FALSE;
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  return w != nullptr && w->enabled;
}

// Every command other than SW_HIDE makes the window visible. The previous visibility is returned.
BOOL CWnd::ShowWindow(int nCmdShow) {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w == nullptr) return FALSE;
  BOOL wasVisible = w->visible;
  w->visible = nCmdShow != SW_HIDE;
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  return w != nullptr && w->visible;
}

// Visibility and enabling are tracked apart from the stored style, so their bits are replaced by
// the current state before returning.
DWORD CWnd::GetStyle() const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w == nullptr) return 0;
  DWORD style = w->style & ~static_cast<DWORD>(WS_VISIBLE | WS_DISABLED);
  if (w->visible) style |= WS_VISIBLE;
  if (!w->enabled) style |= WS_DISABLED;
  return style;
}

// Focus is not tracked, so this always returns null.
CWnd* CWnd::SetFocus() { return nullptr; }

int CWnd::MessageBoxW(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}

// The registration is cleared first, so the destruction below neither deletes this wrapper, even
// when the record owns it, nor clears its handle; the handle is cleared here instead. Children go
// too.
BOOL CWnd::DestroyWindow() {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w == nullptr) return FALSE;
  if (w->wrapper == this) w->wrapper = nullptr;
  mfc_internal::DestroyWindowData(m_hWnd);
  m_hWnd = nullptr;
  return TRUE;
}

// ---------------------------------------------------------------- controls

int CButton::GetCheck() const { return static_cast<int>(Send(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int nCheck) { Send(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0); }

int CComboBox::GetCount() const { return static_cast<int>(Send(m_hWnd, CB_GETCOUNT, 0, 0)); }
int CComboBox::GetCurSel() const { return static_cast<int>(Send(m_hWnd, CB_GETCURSEL, 0, 0)); }
// The cast through INT_PTR keeps -1 as -1 when ComboMessage reads wParam back as a signed value.
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(
      Send(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nSelect)), 0));
}
int CComboBox::AddString(LPCWSTR lpszString) {
  return static_cast<int>(Send(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString) {
  return static_cast<int>(Send(m_hWnd, CB_INSERTSTRING,
                               static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)),
                               reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
  return static_cast<int>(Send(m_hWnd, CB_DELETESTRING, nIndex, 0));
}
void CComboBox::ResetContent() { Send(m_hWnd, CB_RESETCONTENT, 0, 0); }
int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(
      Send(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)), 0));
}
// Reads the entry directly, with no buffer limit, and an index out of range empties the string.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  mfc_internal::WindowData* w = Lookup(m_hWnd);
  if (w == nullptr || nIndex < 0 || nIndex >= static_cast<int>(w->entries.size())) {
    rString.Empty();
    return;
  }
  rString = w->entries[static_cast<size_t>(nIndex)].c_str();
}
int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
  return static_cast<int>(Send(m_hWnd, CB_FINDSTRINGEXACT,
                               static_cast<WPARAM>(static_cast<INT_PTR>(nIndexStart)),
                               reinterpret_cast<LPARAM>(lpszFind)));
}

// ---------------------------------------------------------------- data exchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Ids 0 and -1 are refused even when a child carries them. A missing dialog or control also calls
// Fail, which throws the CUserException that UpdateData catches.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (h == nullptr || nIDC == 0 || nIDC == -1) Fail();
  return h;
}

void CDataExchange::Fail() { throw CUserException(); }

// Saving reads the selection, -1 when none. Loading an index out of range clears the selection.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(Send(h, CB_GETCURSEL, 0, 0));
  else
    Send(h, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

// Saving stores the button's check state, 0 to 2.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(Send(h, BM_GETCHECK, 0, 0));
  } else {
    if (value < 0 || value > 2) value = 0;  // as MFC: an unknown state shows clear
    Send(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// Copies the text straight between the record and the member, with no length limit.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  mfc_internal::WindowData* w = Lookup(h);
  if (pDX->m_bSaveAndValidate)
    value = w->text.c_str();
  else
    w->text = value.GetString();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  mfc_internal::WindowData* w = Lookup(h);
  if (pDX->m_bSaveAndValidate) {
    wchar_t* end = nullptr;
    // errno is cleared so that an error left by an earlier call cannot fail this parse.
    errno = 0;
    // wcstoll skips leading whitespace, and the loop below allows trailing spaces and tabs. "
    // 42\t" gives 42, while "4x", an empty text and "3000000000", which is beyond the 32-bit
    // range, are refused with a message box and then Fail.
    long long v = std::wcstoll(w->text.c_str(), &end, 10);
    while (end != nullptr && (*end == L' ' || *end == L'\t')) ++end;
    if (w->text.empty() || end == nullptr || *end != L'\0' || errno != 0 || v < INT32_MIN ||
        v > INT32_MAX) {
      ::MessageBoxW(pDX->m_pDlgWnd->m_hWnd, L"Please enter an integer.", nullptr,
                    MB_OK | MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = static_cast<int>(v);
  } else {
    // Loading writes the plain decimal form, so -7 shows as "-7".
    w->text = std::to_wstring(value);
  }
}
