// The one place through which every modal dialog runs.
//
// CDialog::DoModal builds the dialog from its template, runs OnInitDialog
// and hands a DialogSession to the installed DialogDriver, which plays the
// user: it reads the controls and acts on them (select an entry, set a
// check box, press a button), each action reaching the dialog as the
// control's notification would (message-map handlers run; OK and Cancel go
// to the virtual OnOK / OnCancel). When the driver returns and the dialog
// has not ended, DoModal presses Cancel. CFileDialog::DoModal asks the
// driver for a path.
//
// Drivers:
// - ConsoleDialogDriver (the default): asks on standin::Console, as the
//   target does with its file dialogs turned off. See its comment.
// - ScriptedDialogDriver: for tests; plays a queue of actions and records
//   each run (the state the dialog opened with and ended with).
#ifndef TESSIMO_STANDIN_DIALOGS_H_
#define TESSIMO_STANDIN_DIALOGS_H_

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

namespace standin {

enum class ControlKind {
  kPushButton,
  kCheckBox,
  kRadioButton,
  kGroupBox,
  kComboBox,
  kListBox,
  kEdit,
  kStatic,
  kOther
};

// The running modal dialog, as a driver sees and works it. Controls are
// addressed by their position in template order (which is the tab order)
// for reading, and by control id for acting.
class DialogSession {
 public:
  virtual ~DialogSession();

  virtual int TemplateId() const = 0;  // 0 for a template with a text name
  virtual std::wstring Caption() const = 0;

  virtual int ControlCount() const = 0;
  virtual int ControlId(int index) const = 0;
  virtual ControlKind Kind(int index) const = 0;
  virtual std::wstring Text(int index) const = 0;  // window text, '&' markers kept
  virtual RECT Rect(int index) const = 0;          // in dialog units, from the template
  virtual bool Enabled(int index) const = 0;
  virtual bool Visible(int index) const = 0;
  virtual std::vector<std::wstring> Entries(int index) const = 0;  // combo or list box
  virtual int Selection(int index) const = 0;                      // -1: none
  virtual int CheckState(int index) const = 0;  // BST_UNCHECKED / BST_CHECKED / BST_INDETERMINATE
  // Position of the control with that id, -1 when there is none.
  int IndexOf(int controlId) const;

  // User actions. Each returns false (and changes nothing) when the control
  // does not exist, is of another kind, or the value does not fit it.
  virtual bool Select(int controlId, int entry) = 0;    // combo/list box; CBN_SELCHANGE
  virtual bool SetCheck(int controlId, int state) = 0;  // check box / radio; BN_CLICKED
  virtual bool SetText(int controlId, const std::wstring& text) = 0;  // edit; EN_CHANGE
  virtual bool Press(int controlId) = 0;  // push button; BN_CLICKED (IDOK -> OnOK ...)

  virtual bool Ended() const = 0;
  virtual int Result() const = 0;  // the EndDialog value once Ended()
};

// What a file dialog was asked to show.
struct FileDialogRequest {
  bool open = true;               // open (TRUE) or save-as dialog
  std::wstring defaultExtension;  // without the dot, "" when none
  std::wstring fileName;          // initial file name
  std::wstring filter;            // "Text|*.txt|All|*.*||" as given
  std::wstring title;             // "" for the framework's own
  std::wstring initialFolder;
  DWORD flags = 0;     // OFN_* as the dialog holds them
  bool retry = false;  // asked again after a refused name
};

class DialogDriver {
 public:
  virtual ~DialogDriver();
  // Plays the user on dialog until it has ended or the user gives up.
  virtual void RunDialog(DialogSession& dialog) = 0;
  // Asks for a file: true with the name given, false for Cancel.
  virtual bool RunFileDialog(const FileDialogRequest& request, std::wstring& path) = 0;
};

// The driver in use (the installed one, or the console driver).
DialogDriver& GetDialogDriver();
// Installs driver (nullptr: the default again); returns the previous one
// (nullptr for the default). The caller keeps ownership.
DialogDriver* SetDialogDriver(DialogDriver* driver);

class ScopedDialogDriver {
 public:
  explicit ScopedDialogDriver(DialogDriver* driver) : previous_(SetDialogDriver(driver)) {}
  ~ScopedDialogDriver() { SetDialogDriver(previous_); }
  ScopedDialogDriver(const ScopedDialogDriver&) = delete;
  ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

 private:
  DialogDriver* previous_;
};

// Asks on the console (standin/console.h), as the target does when its
// file dialogs are off. End of input anywhere is Cancel.
//
// Template dialog: writes the caption on a line, then asks each enabled,
// visible control in template order:
//   combo/list box  "<label> [Mesh/3D Faces/Lines/Points] <Mesh>: "
//                   an entry's text (any case), its number counted from 1,
//                   or Enter to keep the current one (an empty current
//                   choice shows no <...>, and Enter keeps it empty)
//   check box       "<text> [Yes/No] <Yes>: "  Yes/Y/No/N (any case), Enter keeps
//   edit box        "<label> <current>: "  the new text, Enter keeps
//   then            "[OK/Cancel] <OK>: "   OK/O or Cancel/C, Enter is OK
// A wrong answer writes "Invalid option keyword." and asks again. The label
// of a combo, list or edit box is the static text on its left (without
// '&' and a trailing ':'), else "Control <id>".
// File dialog: "Enter file name: " ("Enter file name <name>: " when the
// dialog has an initial name, which Enter then takes). An empty answer
// without a default is Cancel. Surrounding double quotes are removed.
class ConsoleDialogDriver : public DialogDriver {
 public:
  void RunDialog(DialogSession& dialog) override;
  bool RunFileDialog(const FileDialogRequest& request, std::wstring& path) override;
};

// Plays queued actions for tests. Actions of template dialogs and answers
// of file dialogs have two separate queues, each consumed in order across
// runs. A template dialog takes actions until one ends it; an empty queue
// leaves it (DoModal then presses Cancel). An action that does not fit the
// dialog is recorded in Errors() and the dialog is cancelled.
class ScriptedDialogDriver : public DialogDriver {
 public:
  // Queue building; each returns *this for chaining.
  ScriptedDialogDriver& Select(int controlId, int entry);
  ScriptedDialogDriver& Check(int controlId, bool checked);
  ScriptedDialogDriver& SetText(int controlId, const std::wstring& text);
  ScriptedDialogDriver& Press(int controlId);
  ScriptedDialogDriver& PressOk() { return Press(IDOK); }
  ScriptedDialogDriver& PressCancel() { return Press(IDCANCEL); }
  ScriptedDialogDriver& AnswerFile(const std::wstring& path);
  ScriptedDialogDriver& CancelFile();

  // One template dialog run: the controls' state when the driver got the
  // dialog (after OnInitDialog) and when it left it. Maps are keyed by
  // control id; combo/list boxes appear in entries and selection, check
  // boxes and radio buttons in check.
  struct ControlState {
    std::map<int, std::vector<std::wstring>> entries;
    std::map<int, int> selection;
    std::map<int, int> check;
    std::map<int, std::wstring> text;
  };
  struct DialogRun {
    int templateId = 0;
    std::wstring caption;
    ControlState initial;
    ControlState final;
    int result = IDCANCEL;  // IDCANCEL when the queue ran out
  };

  const std::vector<DialogRun>& DialogRuns() const { return dialogRuns_; }
  const std::vector<FileDialogRequest>& FileRuns() const { return fileRuns_; }
  const std::vector<std::wstring>& Errors() const { return errors_; }
  size_t PendingActions() const { return actions_.size(); }
  size_t PendingFileAnswers() const { return fileAnswers_.size(); }

  void RunDialog(DialogSession& dialog) override;
  bool RunFileDialog(const FileDialogRequest& request, std::wstring& path) override;

 private:
  enum class Action { kSelect, kCheck, kText, kPress };
  struct Step {
    Action action;
    int controlId;
    int value;
    std::wstring text;
  };
  struct FileAnswer {
    bool cancel;
    std::wstring path;
  };
  static ControlState Snapshot(const DialogSession& dialog);

  std::deque<Step> actions_;
  std::deque<FileAnswer> fileAnswers_;
  std::vector<DialogRun> dialogRuns_;
  std::vector<FileDialogRequest> fileRuns_;
  std::vector<std::wstring> errors_;
};

}  // namespace standin

#endif  // TESSIMO_STANDIN_DIALOGS_H_
