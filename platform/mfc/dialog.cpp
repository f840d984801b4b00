// CDialog: a modal dialog built from its template, initialised from its
// RT_DLGINIT data and run by the dialog driver (afxwin.h, standin/dialogs.h).
#include <afxwin.h>

#include <cstring>
#include <memory>

#include <standin/dialog_template.h>
#include <standin/dialogs.h>
#include <standin/utf8.h>

#include "mfc_internal.h"
#include "window_data.h"

using mfc_internal::Lookup;
using mfc_internal::Send;
using mfc_internal::WindowData;

namespace {

// Predefined window classes come as ordinals: 0x80 to 0x85 map to their names, any other ordinal
// becomes "#" and its decimal value (0x86 gives "#134"), and a named class is returned as written.
std::wstring ClassName(const standin::NameOrOrdinal& c) {
  if (!c.isOrdinal) return c.text;
  switch (c.ordinal) {
    case 0x80:
      return L"Button";
    case 0x81:
      return L"Edit";
    case 0x82:
      return L"Static";
    case 0x83:
      return L"ListBox";
    case 0x84:
      return L"ScrollBar";
    case 0x85:
      return L"ComboBox";
    default:
      return L"#" + std::to_wstring(c.ordinal);
  }
}

// Chooses the wrapper object by class name, ignoring case, so "BUTTON" also gets a CButton; list
// boxes, scroll bars and custom classes get a plain CWnd.
CWnd* NewWrapper(const std::wstring& className) {
  if (_wcsicmp(className.c_str(), L"Button") == 0) return new CButton();
  if (_wcsicmp(className.c_str(), L"ComboBox") == 0) return new CComboBox();
  if (_wcsicmp(className.c_str(), L"Static") == 0) return new CStatic();
  if (_wcsicmp(className.c_str(), L"Edit") == 0) return new CEdit();
  return new CWnd();
}

// The combo and list box tests come first, so a control those helpers recognise is never classed
// by its name or its button style. Buttons are sorted by their BS_TYPEMASK bits: BS_AUTO3STATE
// gives kCheckBox, while a type not listed, such as an owner-drawn button, falls to kOther.
standin::ControlKind KindOf(const WindowData& w) {
  using standin::ControlKind;
  if (mfc_internal::IsComboBox(w)) return ControlKind::kComboBox;
  if (mfc_internal::IsListBox(w)) return ControlKind::kListBox;
  if (_wcsicmp(w.className.c_str(), L"Edit") == 0) return ControlKind::kEdit;
  if (_wcsicmp(w.className.c_str(), L"Static") == 0) return ControlKind::kStatic;
  if (mfc_internal::IsButton(w)) {
    switch (w.style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        return ControlKind::kPushButton;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return ControlKind::kCheckBox;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return ControlKind::kRadioButton;
      case BS_GROUPBOX:
        return ControlKind::kGroupBox;
      default:
        return ControlKind::kOther;
    }
  }
  return ControlKind::kOther;
}

// Builds the dialog window and its controls from the template.
HWND CreateFromTemplate(const standin::DialogTemplate& t, CWnd* dialog, CWnd* parent) {
  auto d = std::make_unique<WindowData>();
  d->className = L"#32770";
  d->style = t.style;
  d->exStyle = t.exStyle;
  // Coordinates stay in the template's own units: x 10 and cx 100 give a rect from 10 to 110.
  d->rect = {t.x, t.y, t.x + t.cx, t.y + t.cy};
  d->text = t.title;
  d->parent = parent != nullptr ? parent->m_hWnd : nullptr;
  if (d->parent != nullptr && Lookup(d->parent) == nullptr)
    d->parent = nullptr;  // a foreign owner is not our parent
  // The dialog's record points at the caller's CDialog and does not set ownsWrapper, unlike each
  // control's record below.
  d->wrapper = dialog;
  HWND hDlg = mfc_internal::CreateWindowData(std::move(d));
  for (const standin::DialogItemTemplate& item : t.items) {
    auto c = std::make_unique<WindowData>();
    c->className = ClassName(item.windowClass);
    c->id = static_cast<int>(item.id);
    c->style = item.style;
    c->exStyle = item.exStyle;
    c->rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
    // A title given as an ordinal leaves the control's text empty.
    c->text = item.title.isOrdinal ? std::wstring() : item.title.text;
    // Visibility and the enabled state come from the item's WS_VISIBLE and WS_DISABLED bits.
    c->visible = (item.style & WS_VISIBLE) != 0;
    c->enabled = (item.style & WS_DISABLED) == 0;
    c->parent = hDlg;
    c->wrapper = NewWrapper(c->className);
    c->ownsWrapper = true;
    // Kept before the move on the next line, since c is empty afterwards and the wrapper can learn
    // its handle only once the record exists.
    CWnd* wrapper = c->wrapper;
    wrapper->m_hWnd = mfc_internal::CreateWindowData(std::move(c));
  }
  return hDlg;
}

}  // namespace

// Gives the session access to CDialog's private state.
class CDialogAccess {
 public:
  // Session reads the end flag and the result through these two and keeps no copy of its own.
  static bool Ended(const CDialog& d) { return d.m_bEnded; }
  static int Result(const CDialog& d) { return d.m_nModalResult; }
};

namespace {

// Lets the dialog driver look at and act on a running CDialog: queries address a control by its
// position among the dialog's children, actions address it by control id, and each successful
// action is reported to the dialog through OnCmdMsg so its message map runs the handlers.
class Session : public standin::DialogSession {
 public:
  explicit Session(CDialog& dialog) : dialog_(dialog) {}

  // A template given by name reports 0; an integer resource gives its number.
  int TemplateId() const override {
    LPCWSTR name = dialog_.m_lpszTemplateName;
    return name != nullptr && IS_INTRESOURCE(name)
               ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name))
               : 0;
  }
  std::wstring Caption() const override {
    WindowData* w = Lookup(dialog_.m_hWnd);
    return w != nullptr ? w->text : std::wstring();
  }
  int ControlCount() const override {
    WindowData* w = Lookup(dialog_.m_hWnd);
    return w != nullptr ? static_cast<int>(w->children.size()) : 0;
  }
  // The index getters return a neutral value for an index out of range or a dead handle: id 0,
  // kOther, empty text, an empty rect, false, no entries, selection -1 and BST_UNCHECKED.
  int ControlId(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->id : 0;
  }
  standin::ControlKind Kind(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? KindOf(*c) : standin::ControlKind::kOther;
  }
  std::wstring Text(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->text : std::wstring();
  }
  RECT Rect(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->rect : RECT{0, 0, 0, 0};
  }
  bool Enabled(int index) const override {
    WindowData* c = At(index);
    return c != nullptr && c->enabled;
  }
  bool Visible(int index) const override {
    WindowData* c = At(index);
    return c != nullptr && c->visible;
  }
  std::vector<std::wstring> Entries(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->entries : std::vector<std::wstring>();
  }
  int Selection(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->selection : -1;
  }
  int CheckState(int index) const override {
    WindowData* c = At(index);
    return c != nullptr ? c->check : BST_UNCHECKED;
  }

  // With four entries, entry 3 is the last accepted and entry 4 fails without notifying. The
  // selection goes through CB_SETCURSEL for list boxes too, then CBN_SELCHANGE reaches the
  // handler.
  bool Select(int controlId, int entry) override {
    WindowData* c = Usable(controlId);
    if (c == nullptr || (KindOf(*c) != standin::ControlKind::kComboBox &&
                         KindOf(*c) != standin::ControlKind::kListBox))
      return false;
    if (entry < 0 || entry >= static_cast<int>(c->entries.size())) return false;
    Send(c->wrapper->m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    Notify(controlId, CBN_SELCHANGE);
    return true;
  }
  // States run from BST_UNCHECKED to BST_INDETERMINATE, and the last is refused unless the button
  // is one of the two three-state types. The state is written straight into the record before
  // BN_CLICKED is sent.
  bool SetCheck(int controlId, int state) override {
    WindowData* c = Usable(controlId);
    if (c == nullptr || state < BST_UNCHECKED || state > BST_INDETERMINATE) return false;
    standin::ControlKind kind = KindOf(*c);
    if (kind != standin::ControlKind::kCheckBox && kind != standin::ControlKind::kRadioButton)
      return false;
    if (state == BST_INDETERMINATE && (c->style & BS_TYPEMASK) != BS_3STATE &&
        (c->style & BS_TYPEMASK) != BS_AUTO3STATE)
      return false;
    // Only an automatic radio button being checked clears its group; a plain radio button leaves
    // the others as they are.
    if (kind == standin::ControlKind::kRadioButton &&
        (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && state == BST_CHECKED)
      ClearRadioGroup(c);
    c->check = state;
    Notify(controlId, BN_CLICKED);
    return true;
  }
  // Only edit controls take text, and the change is reported as EN_CHANGE.
  bool SetText(int controlId, const std::wstring& text) override {
    WindowData* c = Usable(controlId);
    if (c == nullptr || KindOf(*c) != standin::ControlKind::kEdit) return false;
    c->text = text;
    Notify(controlId, EN_CHANGE);
    return true;
  }
  bool Press(int controlId) override {
    // OK and Cancel always reach the dialog (Enter and Esc), other buttons
    // only when they exist and are enabled.
    if (controlId != IDOK && controlId != IDCANCEL) {
      // Any other id must name an enabled, visible push button.
      WindowData* c = Usable(controlId);
      if (c == nullptr || KindOf(*c) != standin::ControlKind::kPushButton) return false;
    }
    Notify(controlId, BN_CLICKED);
    return true;
  }
  bool Ended() const override { return CDialogAccess::Ended(dialog_); }
  int Result() const override { return CDialogAccess::Result(dialog_); }

 private:
  // Resolves a child position through the dialog's record; a negative or too large index gives
  // null.
  WindowData* At(int index) const {
    WindowData* w = Lookup(dialog_.m_hWnd);
    if (w == nullptr || index < 0 || index >= static_cast<int>(w->children.size())) return nullptr;
    return Lookup(w->children[static_cast<size_t>(index)]);
  }
  // Once the dialog has ended no control counts as usable, so every action after EndDialog fails.
  // A control must also be enabled, visible and carry a wrapper.
  WindowData* Usable(int controlId) const {
    if (Ended()) return nullptr;
    WindowData* c = Lookup(mfc_internal::Child(dialog_.m_hWnd, controlId));
    return c != nullptr && c->enabled && c->visible && c->wrapper != nullptr ? c : nullptr;
  }
  void Notify(int controlId, int code) {
    // Nothing reaches the dialog after it has ended, so a handler that ended it is never followed
    // by further notifications. The control id travels as nID and the notification as nCode.
    if (!Ended()) dialog_.OnCmdMsg(static_cast<UINT>(controlId), code, nullptr, nullptr);
  }
  // Automatic radio buttons: checking one clears the others of its group.
  void ClearRadioGroup(WindowData* chosen) {
    WindowData* w = Lookup(dialog_.m_hWnd);
    if (w == nullptr) return;
    // Finds the chosen control's position among the children.
    size_t at = 0;
    while (at < w->children.size() && Lookup(w->children[at]) != chosen) ++at;
    size_t first = at;
    while (first > 0 && (Lookup(w->children[first])->style & WS_GROUP) == 0) --first;
    // Goes forward until the next WS_GROUP child: in the example A and B are cleared and the walk
    // stops at D. Controls in the range that are not radio buttons are left alone.
    for (size_t i = first; i < w->children.size(); ++i) {
      WindowData* c = Lookup(w->children[i]);
      if (i > first && (c->style & WS_GROUP) != 0) break;
      if (c != chosen && KindOf(*c) == standin::ControlKind::kRadioButton) c->check = BST_UNCHECKED;
    }
  }

  CDialog& dialog_;
};

}  // namespace

// ---------------------------------------------------------------- CDialog

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr),
      m_nIDHelp(0),
      m_pParentWnd(nullptr),
      m_nModalResult(-1),
      m_bEnded(false) {}

// An integer template id also serves as the help id.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)),
      m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd),
      m_nModalResult(-1),
      m_bEnded(false) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(nullptr),
      m_nIDHelp(0),
      m_pParentWnd(pParentWnd),
      m_nModalResult(-1),
      m_bEnded(false) {
  // SetTemplate decides whether the name is an integer resource or text.
  SetTemplate(lpszTemplateName);
}

CDialog::~CDialog() {
  // A window still open when the object dies is destroyed with it.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CDialog::SetTemplate(LPCWSTR name) {
  // A null or integer name is kept as the pointer itself, and an integer also becomes the help id.
  if (name == nullptr || IS_INTRESOURCE(name)) {
    m_lpszTemplateName = name;
    if (name != nullptr) m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    return;
  }
  // The text is copied into m_templateText so the pointer stays valid after the caller's string is
  // gone.
  m_templateText = name;
  m_lpszTemplateName = m_templateText.c_str();
}

INT_PTR CDialog::DoModal() {
  // No template or a window already open gives -1 at once, as do a missing resource and a template
  // that does not parse; none of these runs the driver.
  if (m_lpszTemplateName == nullptr || m_hWnd != nullptr) return -1;
  HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC res = FindResourceW(module, m_lpszTemplateName, RT_DIALOG);
  if (res == nullptr) return -1;
  const void* data = LockResource(LoadResource(module, res));
  standin::DialogTemplate t;
  std::wstring error;
  if (!standin::ParseDialogTemplate(data, SizeofResource(module, res), t, error)) return -1;

  // Reset on every call, so the same object can be shown again: a second DoModal starts unended
  // with result -1.
  m_bEnded = false;
  m_nModalResult = -1;
  m_hWnd = CreateFromTemplate(t, this, m_pParentWnd);
  // Whatever OnInitDialog or the driver throws, the window is destroyed before the exception goes
  // on.
  try {
    OnInitDialog();
    // A dialog that OnInitDialog already ended, as on bad initialisation data, is never shown to
    // the driver.
    if (!m_bEnded) {
      Session session(*this);
      standin::GetDialogDriver().RunDialog(session);
    }
    if (!m_bEnded) {
      // The user gave up (end of input): Cancel, through the dialog's own handling.
      OnCmdMsg(IDCANCEL, BN_CLICKED, nullptr, nullptr);
      // If the dialog's own Cancel handling did not end it, IDCANCEL is forced so DoModal always
      // returns with the dialog ended.
      if (!m_bEnded) EndDialog(IDCANCEL);
    }
  } catch (...) {
    DestroyWindow();
    throw;
  }
  DestroyWindow();
  // The result is whatever EndDialog last stored.
  return m_nModalResult;
}

BOOL CDialog::OnInitDialog() {
  // As MFC: play the initialisation data, then move the members into the controls.
  if (!ExecuteDlgInit(m_lpszTemplateName)) {
    // Either failure ends the dialog with -1, which makes DoModal skip the driver and return -1.
    EndDialog(-1);
    return FALSE;
  }
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

// Only records the result; the window stays until DoModal destroys it, and the session checks the
// flag.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
}

void CDialog::OnOK() {
  // When reading the controls back fails the dialog stays open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::ExecuteDlgInit(LPCWSTR lpszResourceName) {
  // No template name, or no RT_DLGINIT resource for it, counts as success.
  if (lpszResourceName == nullptr) return TRUE;
  HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
  HRSRC res = FindResourceW(module, lpszResourceName, RT_DLGINIT);
  if (res == nullptr) return TRUE;  // no initialisation data
  return ExecuteDlgInit(LockResource(LoadResource(module, res)), SizeofResource(module, res));
}

// Records of: control id (16 bits), message (16 bits), data length (32
// bits), data; a control id of 0 ends them. The old 16-bit message codes of
// list and combo box "add string" carry 8-bit texts.
BOOL CDialog::ExecuteDlgInit(LPVOID lpResource, DWORD size) {
  // Walks the records over the raw bytes, reading words little-endian.
  const unsigned char* p = static_cast<const unsigned char*>(lpResource);
  if (p == nullptr) return TRUE;
  size_t pos = 0;
  auto word = [&](size_t at) { return static_cast<WORD>(p[at] | (p[at + 1] << 8)); };
  for (;;) {
    if (pos + 2 > size) return FALSE;  // no terminating zero
    WORD id = word(pos);
    if (id == 0) return TRUE;
    // A nonzero id needs the whole 8-byte header: id, message and the two length words.
    if (pos + 8 > size) return FALSE;
    WORD msg = word(pos + 2);
    // The length is two words, low then high: bytes 50 0 0 0 give 50.
    DWORD length = static_cast<DWORD>(word(pos + 4)) | (static_cast<DWORD>(word(pos + 6)) << 16);
    pos += 8;
    // Compared against what remains, since pos never exceeds size here, so a large length cannot
    // wrap a sum.
    if (length > size - pos) return FALSE;
    const char* text = reinterpret_cast<const char*>(p + pos);
    UINT message = 0;
    // Only the three add-string codes are played; a record with any other message is skipped by
    // its length.
    if (msg == 0x0401)
      message = LB_ADDSTRING;
    else if (msg == 0x0403 || msg == 0x1234)
      message = CB_ADDSTRING;
    if (message != 0) {
      // The text ends at its first zero byte or at the record's end, whichever comes first, and is
      // converted from UTF-8.
      std::wstring wide = standin::FromUtf8(text, strnlen(text, length));
      // Id 0xFFFF addresses a control whose id is -1, as the template reader stores a 16-bit
      // 0xFFFF as -1.
      HWND control = ::GetDlgItem(m_hWnd, id == 0xFFFF ? -1 : static_cast<int>(id));
      // A control that does not exist is passed over; a send that returns CB_ERR fails the whole
      // data.
      if (control != nullptr &&
          Send(control, message, 0, reinterpret_cast<LPARAM>(wide.c_str())) == CB_ERR)
        return FALSE;
    }
    pos += length;
  }
}
