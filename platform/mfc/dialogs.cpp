// The dialog seam: the installed driver, the console driver and the
// scripted driver (standin/dialogs.h).
#include <standin/dialogs.h>

#include <sys/stat.h>

#include <atomic>
#include <cwctype>

#include <standin/console.h>
#include <standin/utf8.h>

#include "mfc_internal.h"

namespace standin {
namespace {

std::atomic<DialogDriver*> g_driver{nullptr};

// Removes leading and trailing characters that iswspace accepts; an all-blank string gives "".
std::wstring Trimmed(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::iswspace(static_cast<wint_t>(s[a]))) ++a;
  while (b > a && std::iswspace(static_cast<wint_t>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// A control's text without its '&' markers ("&&" stays one '&') and
// without a trailing ':'.
std::wstring Label(const std::wstring& text) {
  std::wstring out;
  // A single '&' is dropped and the character after it is kept, so "&Open" becomes "Open"; an '&'
  // as the last character ends the loop without adding anything.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      if (i + 1 < text.size() && text[i + 1] == L'&') out += L'&';
      ++i;
      if (i >= text.size()) break;
    }
    out += text[i];
  }
  // Trims on both sides of removing the ':' so that "Name :" ends as "Name" and not as "Name ".
  out = Trimmed(out);
  if (!out.empty() && out.back() == L':') out.pop_back();
  return Trimmed(out);
}

// Case-insensitive comparison, so "yes", "Y" and "YES" are all accepted as keyword answers.
bool SameText(const std::wstring& a, const std::wstring& b) {
  return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// Nine digits at most keeps n within int (999,999,999); a sign, blank or any other non-digit
// fails, so "-1" is not a number here.
bool ParseNumber(const std::wstring& s, int& n) {
  if (s.empty() || s.size() > 9) return false;
  n = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return false;
    n = n * 10 + (c - L'0');
  }
  return true;
}

// The static text that labels control index: on its left, overlapping its
// rows, the nearest one.
std::wstring LabelFor(const DialogSession& d, int index) {
  // A static qualifies only if its right edge is no more than 2 units past the control's left edge
  // and it overlaps the control's rows; the smallest gap wins and may be as low as -2. With no
  // match the fallback reads like "Control 1001".
  RECT r = d.Rect(index);
  int best = -1;
  LONG bestGap = 0;
  for (int i = 0; i < d.ControlCount(); ++i) {
    if (d.Kind(i) != ControlKind::kStatic || Label(d.Text(i)).empty()) continue;
    RECT s = d.Rect(i);
    if (s.right > r.left + 2 || s.bottom <= r.top || s.top >= r.bottom) continue;
    LONG gap = r.left - s.right;
    if (best < 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  if (best >= 0) return Label(d.Text(best));
  return L"Control " + std::to_wstring(d.ControlId(index));
}

// Upper-cased text without its blanks: "3D Faces" -> "3DFACES".
std::wstring Folded(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (!std::iswspace(static_cast<wint_t>(c))) out += static_cast<wchar_t>(std::towupper(c));
  return out;
}

// The entry an answer picks, as a keyword prompt takes it: the whole text,
// the entry's number (from 1), its capital letters and digits ("3DF" for
// "3D Faces", "L" for "Lines"), or a prefix that only one entry has; case
// and blanks do not matter. -1 when it picks none or several.
int ChooseEntry(const std::vector<std::wstring>& entries, const std::wstring& answer) {
  // Checks run in a fixed order: number, whole text, capitals, then unique prefix. With entries
  // {"Lines", "3D Faces"}, "3df" folds to "3DF", is not a number, matches no whole text, and
  // equals the capitals of entry 1, so 1 is returned.
  const std::wstring in = Folded(answer);
  if (in.empty()) return -1;
  int n = 0;
  // A number outside 1..count gives -1 at once and is never tried as a name, so "0" or "9" with
  // two entries picks nothing.
  if (ParseNumber(in, n)) return n >= 1 && n <= static_cast<int>(entries.size()) ? n - 1 : -1;
  for (size_t k = 0; k < entries.size(); ++k)
    if (Folded(entries[k]) == in) return static_cast<int>(k);
  for (size_t k = 0; k < entries.size(); ++k) {
    std::wstring capitals;
    for (wchar_t c : entries[k])
      if (std::iswupper(static_cast<wint_t>(c)) || std::iswdigit(static_cast<wint_t>(c)))
        capitals += c;
    // Capitals keep the entry's own case, and iswupper already limits them to upper case, so they
    // can be compared with the folded answer directly.
    if (capitals == in) return static_cast<int>(k);
  }
  int found = -1;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (Folded(entries[k]).compare(0, in.size(), in) != 0) continue;
    // A second entry that has the prefix makes the answer ambiguous: "L" against "Lines" and
    // "Loops" gives -1.
    if (found >= 0) return -1;  // ambiguous
    found = static_cast<int>(k);
  }
  return found;
}

// Why path (relative to the working folder, with the default extension
// added when it has none; names matched case-insensitively, as on the
// target) names no file to open; "" when it does.
std::wstring WhyNotAFile(const std::wstring& path, const std::wstring& defaultExtension) {
  // First tries the path as given; an existing folder is reported, and an existing non-folder is
  // accepted.
  struct stat st;
  std::wstring found = mfc_internal::FindPathIgnoringCase(path);
  if (!found.empty() && stat(ToUtf8(found).c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return L"\"" + path + L"\" is a folder, not a file.\n";
    return std::wstring();
  }
  // The search for a dot starts after the last separator, so "dir.v2/part" counts as having no
  // extension, and with "stl" as the default it is tried again as "dir.v2/part.stl".
  const size_t name = path.find_last_of(L"/\\");
  if (path.find(L'.', name == std::wstring::npos ? 0 : name + 1) == std::wstring::npos &&
      !defaultExtension.empty()) {
    found = mfc_internal::FindPathIgnoringCase(path + L"." + defaultExtension);
    if (!found.empty() && stat(ToUtf8(found).c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
      return std::wstring();
  }
  return L"Cannot find the file \"" + path + L"\".\n";
}

}  // namespace

DialogSession::~DialogSession() = default;

int DialogSession::IndexOf(int controlId) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (ControlId(i) == controlId) return i;
  return -1;
}

DialogDriver::~DialogDriver() = default;

// The console driver is a function-local static built on the first call; it is used whenever no
// driver is installed.
DialogDriver& GetDialogDriver() {
  static ConsoleDialogDriver defaultDriver;
  DialogDriver* d = g_driver.load();
  return d != nullptr ? *d : defaultDriver;
}

// Returns the driver that was installed before, so a caller can put it back; null restores the
// console driver.
DialogDriver* SetDialogDriver(DialogDriver* driver) { return g_driver.exchange(driver); }

// ---------------------------------------------------------------- console driver

void ConsoleDialogDriver::RunDialog(DialogSession& d) {
  // Prompts for enabled and visible controls in index order. An empty answer keeps the current
  // value. The walk stops once a Select or SetCheck ends the dialog.
  Console& console = GetConsole();
  std::wstring caption = d.Caption();
  if (!caption.empty()) console.Write(caption + L"\n");
  std::wstring line;
  for (int i = 0; i < d.ControlCount() && !d.Ended(); ++i) {
    if (!d.Enabled(i) || !d.Visible(i)) continue;
    int id = d.ControlId(i);
    switch (d.Kind(i)) {
      case ControlKind::kComboBox:
      case ControlKind::kListBox: {
        std::vector<std::wstring> entries = d.Entries(i);
        if (entries.empty()) break;
        std::wstring prompt = LabelFor(d, i) + L" [";
        for (size_t k = 0; k < entries.size(); ++k) prompt += (k > 0 ? L"/" : L"") + entries[k];
        prompt += L"]";
        int current = d.Selection(i);
        // The current selection is shown in angle brackets as the value an empty answer keeps.
        if (current >= 0) prompt += L" <" + entries[static_cast<size_t>(current)] + L">";
        prompt += L": ";
        for (;;) {
          // Returns without pressing any button, so the dialog is left not ended.
          if (!console.ReadLine(prompt, line)) return;  // end of input: Cancel
          std::wstring answer = Trimmed(line);
          if (answer.empty()) break;
          int chosen = ChooseEntry(entries, answer);
          if (chosen >= 0) {
            d.Select(id, chosen);
            break;
          }
          console.Write(L"Invalid option keyword.\n");
        }
        break;
      }
      case ControlKind::kCheckBox: {
        bool checked = d.CheckState(i) == BST_CHECKED;
        std::wstring prompt =
            Label(d.Text(i)) + L" [Yes/No] <" + (checked ? L"Yes" : L"No") + L">: ";
        for (;;) {
          if (!console.ReadLine(prompt, line)) return;
          std::wstring answer = Trimmed(line);
          if (answer.empty()) break;
          if (SameText(answer, L"Yes") || SameText(answer, L"Y")) {
            d.SetCheck(id, BST_CHECKED);
            break;
          }
          if (SameText(answer, L"No") || SameText(answer, L"N")) {
            d.SetCheck(id, BST_UNCHECKED);
            break;
          }
          console.Write(L"Invalid option keyword.\n");
        }
        break;
      }
      case ControlKind::kEdit: {
        // An edit is asked once with no retry. The line is used untrimmed, so leading blanks are
        // stored, and an empty line keeps the current text.
        std::wstring prompt = LabelFor(d, i) + L" <" + d.Text(i) + L">: ";
        if (!console.ReadLine(prompt, line)) return;
        if (!line.empty()) d.SetText(id, line);
        break;
      }
      default:
        break;
    }
  }
  // Repeats until a Press ends the dialog; an empty answer counts as OK.
  while (!d.Ended()) {
    if (!console.ReadLine(L"[OK/Cancel] <OK>: ", line)) return;
    std::wstring answer = Trimmed(line);
    if (answer.empty() || SameText(answer, L"OK") || SameText(answer, L"O")) {
      d.Press(IDOK);  // a handler may refuse to close (failed validation): ask again
    } else if (SameText(answer, L"Cancel") || SameText(answer, L"C")) {
      d.Press(IDCANCEL);
    } else {
      console.Write(L"Invalid option keyword.\n");
    }
  }
}

// Surrounding quotes are stripped and an empty answer falls back to request.fileName. When both
// are empty the result is false, as if cancelled. For save requests any name is accepted.
bool ConsoleDialogDriver::RunFileDialog(const FileDialogRequest& request, std::wstring& path) {
  Console& console = GetConsole();
  std::wstring prompt = L"Enter file name";
  if (!request.fileName.empty()) prompt += L" <" + request.fileName + L">";
  prompt += L": ";
  for (;;) {
    std::wstring line;
    if (!console.ReadLine(prompt, line)) return false;
    std::wstring answer = Trimmed(line);
    if (answer.size() >= 2 && answer.front() == L'"' && answer.back() == L'"')
      answer = answer.substr(1, answer.size() - 2);
    if (answer.empty()) answer = request.fileName;
    if (answer.empty()) return false;
    // A file to open must be there: a folder or a missing name is said and
    // asked again, as the host's own file prompt does.
    if (request.open) {
      std::wstring why = WhyNotAFile(answer, request.defaultExtension);
      if (!why.empty()) {
        console.Write(why);
        continue;
      }
    }
    path = answer;
    return true;
  }
}

// ---------------------------------------------------------------- scripted driver

ScriptedDialogDriver& ScriptedDialogDriver::Select(int controlId, int entry) {
  // Each builder call queues one step for RunDialog and returns *this so that calls can be
  // chained.
  actions_.push_back({Action::kSelect, controlId, entry, std::wstring()});
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::Check(int controlId, bool checked) {
  actions_.push_back(
      {Action::kCheck, controlId, checked ? BST_CHECKED : BST_UNCHECKED, std::wstring()});
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::SetText(int controlId, const std::wstring& text) {
  actions_.push_back({Action::kText, controlId, 0, text});
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::Press(int controlId) {
  actions_.push_back({Action::kPress, controlId, 0, std::wstring()});
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::AnswerFile(const std::wstring& path) {
  // File answers are queued apart from dialog steps and are taken in order by RunFileDialog.
  fileAnswers_.push_back({false, path});
  return *this;
}

ScriptedDialogDriver& ScriptedDialogDriver::CancelFile() {
  fileAnswers_.push_back({true, std::wstring()});
  return *this;
}

// Records values keyed by control id. Radio buttons share the check map with check boxes; statics,
// buttons and other kinds are not recorded.
ScriptedDialogDriver::ControlState ScriptedDialogDriver::Snapshot(const DialogSession& d) {
  ControlState s;
  for (int i = 0; i < d.ControlCount(); ++i) {
    int id = d.ControlId(i);
    switch (d.Kind(i)) {
      case ControlKind::kComboBox:
      case ControlKind::kListBox:
        s.entries[id] = d.Entries(i);
        s.selection[id] = d.Selection(i);
        break;
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton:
        s.check[id] = d.CheckState(i);
        break;
      case ControlKind::kEdit:
        s.text[id] = d.Text(i);
        break;
      default:
        break;
    }
  }
  return s;
}

void ScriptedDialogDriver::RunDialog(DialogSession& d) {
  DialogRun run;
  run.templateId = d.TemplateId();
  run.caption = d.Caption();
  run.initial = Snapshot(d);
  // Steps are consumed until the dialog ends or the queue runs out; steps left over stay queued
  // for the next dialog.
  while (!d.Ended() && !actions_.empty()) {
    Step step = actions_.front();
    actions_.pop_front();
    bool ok = false;
    switch (step.action) {
      case Action::kSelect:
        ok = d.Select(step.controlId, step.value);
        break;
      case Action::kCheck:
        ok = d.SetCheck(step.controlId, step.value);
        break;
      case Action::kText:
        ok = d.SetText(step.controlId, step.text);
        break;
      case Action::kPress:
        ok = d.Press(step.controlId);
        break;
    }
    // The failing step has already been popped. The error names the template and the control, and
    // no further steps are run for this dialog.
    if (!ok) {
      errors_.push_back(L"dialog " + std::to_wstring(run.templateId) + L": step on control " +
                        std::to_wstring(step.controlId) + L" does not fit the dialog");
      break;  // DoModal cancels the dialog
    }
  }
  run.final = Snapshot(d);
  // A dialog the script never ended is recorded as IDCANCEL.
  run.result = d.Ended() ? d.Result() : IDCANCEL;
  dialogRuns_.push_back(run);
}

bool ScriptedDialogDriver::RunFileDialog(const FileDialogRequest& request, std::wstring& path) {
  // Every request is recorded, even one that finds no queued answer; an empty queue answers like a
  // cancel.
  fileRuns_.push_back(request);
  if (fileAnswers_.empty()) return false;
  FileAnswer a = fileAnswers_.front();
  fileAnswers_.pop_front();
  if (a.cancel) return false;
  path = a.path;
  return true;
}

}  // namespace standin
