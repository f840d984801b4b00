// arxhost's built-in commands: DXFIN, SAVEAS, ZOOM, QUIT.
#include "host_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "acdocman.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dxf/dxf_file.h"
#include "host_console.h"
#include "standin/acdb.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/documents.h"
#include "standin/utf8.h"

namespace arxhost {

namespace {

// The session state given to RegisterHostCommands, kept here because the registered command
// functions take no arguments; it is null until registration, and SaveAsCommand checks for null
// before using it.
HostState* g_state = nullptr;

// True when stat succeeds on the UTF-8 form of the path, so a folder or any other existing entry
// counts as existing, while a stat failure of any kind counts as absent.
bool FileExists(const std::wstring& path) {
    struct stat st;
    return ::stat(standin::ToUtf8(path).c_str(), &st) == 0;
}

// Trims spaces and tabs at both ends, then drops one pair of double quotes when the trimmed text
// starts and ends with one: `  "my plan.dxf" ` becomes `my plan.dxf`, inner spaces kept; a lone
// `"` stays, since at least two characters are needed, and blank input gives an empty string.
std::wstring Unquote(std::wstring text) {
    const size_t b = text.find_first_not_of(L" \t");
    const size_t e = text.find_last_not_of(L" \t");
    // When b is npos the text holds only blanks and e is npos as well, so the empty string is
    // taken instead of computing a substring from those values.
    text = b == std::wstring::npos ? std::wstring() : text.substr(b, e - b + 1);
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

// Adds ".dxf" to a file name without an extension, as the target does.
std::wstring WithDxfExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.find_last_of(L'.');
    // A dot counts as an extension only after the last slash or backslash: "v1.2/plan" has none
    // and becomes "v1.2/plan.dxf", while "plan.dwg" is returned unchanged, whatever its extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) {
        return path + L".dxf";
    }
    return path;
}

// The document's file name with a .dxf extension: the default of SAVEAS.
std::wstring DefaultDxfName(const AcApDocument* doc) {
    // With no document the name is Drawing1.dwg, so a drawing without a file is suggested as
    // Drawing1.dxf.
    std::wstring name = doc != nullptr ? doc->fileName() : L"Drawing1.dwg";
    const size_t slash = name.find_last_of(L"/\\");
    const size_t dot = name.find_last_of(L'.');
    // Removes the extension only when the last dot follows the last separator: "a.b/plan.dwg"
    // gives "a.b/plan.dxf", and "a.b/plan" gives "a.b/plan.dxf".
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) name.erase(dot);
    return name + L".dxf";
}

// "N entities could not be read and <what>: 2 INSERT, 1 DIMENSION.", the
// kinds by count, most first, each with why when known; then, for the
// entities kept in the drawing but not whole or not interpreted, "N entities
// were kept as read or in part: 1 INSERT whose Z scale is 0 (kept as
// read)."; empty when there are none.
std::wstring UnreadText(const std::vector<dxf::UnreadKind>& unread, const wchar_t* what) {
    std::vector<dxf::UnreadKind> kinds = unread;
    // Sorted by count, most first; stable_sort keeps kinds with equal counts in the order they
    // were recorded.
    std::stable_sort(
        kinds.begin(), kinds.end(),
        [](const dxf::UnreadKind& a, const dxf::UnreadKind& b) { return a.count > b.count; });
    std::wstring text;
    // Two passes, first the entities dropped and then those kept; a pass whose total is zero adds
    // no sentence, so the result holds zero, one or two lines.
    for (bool kept : {false, true}) {
        size_t total = 0;
        std::wstring list;
        for (const dxf::UnreadKind& k : kinds) {
            if (k.kept != kept) continue;
            total += k.count;
            // Example: {2 INSERT, no why} and {1 DIMENSION, no why}, both not kept, build "2
            // INSERT, 1 DIMENSION" with a total of 3, giving "3 entities could not be read and
            // will not be saved: 2 INSERT, 1 DIMENSION." when what is "will not be saved".
            list += (list.empty() ? L"" : L", ") + std::to_wstring(k.count) + L" " +
                    standin::FromUtf8(k.dxf_name) +
                    (k.why.empty() ? L"" : L" " + standin::FromUtf8(k.why));
        }
        if (total == 0) continue;
        // The sentences are joined by a newline; the caller prints the final one.
        if (!text.empty()) text += L"\n";
        text += std::to_wstring(total) + (total == 1 ? L" entity" : L" entities") +
                (kept ? std::wstring(L" were kept as read or in part")
                      : L" could not be read and " + std::wstring(what)) +
                L": " + list + L".";
    }
    return text;
}

// Returns RTCAN when the prompt is cancelled, RTNONE when the answer is empty after unquoting (so
// `""` reads nothing), RTERROR with no working database or a failed read, and RTNORM after
// reporting what the import left out.
int DxfInCommand() {
    std::wstring path;
    if (!standin::GetConsole().ReadLine(L"Enter name of file to import: ", path)) return RTCAN;
    path = Unquote(path);
    if (path.empty()) return RTNONE;
    // A name without an extension reads as a DXF file: "plan" opens "plan.dxf".
    path = WithDxfExtension(path);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) {
        acutPrintf(L"No drawing is open.\n");
        return RTERROR;
    }
    std::wstring error;
    std::vector<dxf::UnreadKind> unread;
    if (dxf::ReadDxf(db, path, &error, dxf::ReadMode::kImport, &unread) != Acad::eOk) {
        // The reader's own message is preferred; "Cannot read <path>" is shown only when it gave
        // none.
        acutPrintf(L"%s\n", error.empty() ? (L"Cannot read " + path).c_str() : error.c_str());
        return RTERROR;
    }
    // Prints the dropped kinds and adds them to g_state->unread, so that every later save names
    // them again.
    ReportUnread(g_state, unread);
    return RTNORM;
}

int SaveAsCommand() {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr || doc->database() == nullptr) {
        acutPrintf(L"No drawing is open.\n");
        return RTERROR;
    }
    acutPrintf(L"Current file format: AutoCAD 2000 DXF\n");
    std::wstring format;
    // DXF is the only format offered; any result but RTCAN, an empty answer included, goes on to
    // the file name prompt.
    const int status =
        standin::GetKeyword(L"Enter file format [DXF] <DXF>: ", L"DXF", true, format);
    if (status == RTCAN) return RTCAN;
    const std::wstring suggested = DefaultDxfName(doc);
    std::wstring path;
    // Repeats until a name is settled: an empty answer takes the suggestion, and an existing file
    // is replaced only on "Yes", while "No" or the default asks for another name; RTCAN at either
    // prompt ends the command with RTCAN.
    for (;;) {
        if (!standin::GetConsole().ReadLine(L"Save drawing as <" + suggested + L">: ", path))
            return RTCAN;
        path = Unquote(path);
        path = path.empty() ? suggested : WithDxfExtension(path);
        if (!FileExists(path)) break;
        // Replacing a file is the user's decision; No asks for another name.
        std::wstring answer;
        const int replace = standin::GetKeyword(
            L"A drawing with this name already exists.\nDo you want to replace it? [Yes/No] <No>: ",
            L"Yes No", true, answer);
        if (replace == RTCAN) return RTCAN;
        if (replace == RTNORM && answer == L"Yes") break;
    }
    std::wstring error;
    size_t left_out = 0;
    // left_out counts the entities the writer skipped; their presence does not fail the save.
    if (dxf::WriteDxf(doc->database(), path, &error, &left_out) != Acad::eOk) {
        acutPrintf(L"%s\n", error.empty() ? (L"Cannot write " + path).c_str() : error.c_str());
        return RTERROR;
    }
    if (left_out != 0) {
        acutPrintf(L"%zu entities of kinds a DXF file cannot hold yet were left out.\n", left_out);
    }
    // The entities dropped on earlier opens and imports are reported again after every successful
    // save, this time as "were not saved".
    if (g_state != nullptr) {
        const std::wstring unread = UnreadText(g_state->unread, L"were not saved");
        if (!unread.empty()) acutPrintf(L"%s\n", unread.c_str());
    }
    // Only after a successful write does the document take the new path, which the next SAVEAS and
    // the question at the end then suggest; MarkDrawingSaved records the current change count as
    // saved.
    standin::SetDocumentFileName(doc, path);
    if (g_state != nullptr) MarkDrawingSaved(g_state);
    return RTNORM;
}

// Only All and Extents do anything; every other answer, an empty one included, returns RTNORM
// unchanged, and only RTCAN is passed on.
int ZoomCommand() {
    std::wstring option;
    const int status = standin::GetKeyword(
        L"Specify corner of window, enter a scale factor (nX or nXP), or\n"
        L"[All/Extents] <real time>: ",
        L"All Extents", true, option);
    if (status == RTCAN) return RTCAN;
    // The stand-in has no view to show: zooming to the extents (or to all,
    // which regenerates as well) recomputes them (EXTMIN, EXTMAX), which is
    // all that a caller can see.
    if (status == RTNORM && (option == L"Extents" || option == L"All")) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (db != nullptr) db->updateExt(true);
    }
    return RTNORM;
}

// Asks about unsaved changes first: a cancel or a failed save returns RTCAN and the session goes
// on; otherwise quit is set and RunSession's loop ends after this command.
int QuitCommand() {
    if (!SaveChangesBeforeEnd(g_state)) return RTCAN;
    g_state->quit = true;
    return RTNORM;
}

}  // namespace

// Stores state for all four commands and registers each under the same global and local name; it
// must run before any of them is used.
void RegisterHostCommands(HostState* state) {
    g_state = state;
    standin::RegisterHostCommand(L"DXFIN", L"DXFIN", DxfInCommand);
    standin::RegisterHostCommand(L"SAVEAS", L"SAVEAS", SaveAsCommand);
    standin::RegisterHostCommand(L"ZOOM", L"ZOOM", ZoomCommand);
    standin::RegisterHostCommand(L"QUIT", L"QUIT", QuitCommand);
}

// Prints the text for the given entries; when that text is empty nothing is printed or remembered,
// and with a null state the entries are only printed, otherwise each kind's count is added to
// state->unread through dxf::CountUnread.
void ReportUnread(HostState* state, const std::vector<dxf::UnreadKind>& unread) {
    const std::wstring text = UnreadText(unread, L"will not be saved");
    if (text.empty()) return;
    acutPrintf(L"%s\n", text.c_str());
    if (state == nullptr) return;
    for (const dxf::UnreadKind& k : unread)
        dxf::CountUnread(&state->unread, k.dxf_name, k.count, k.why, k.kept);
}

void MarkDrawingSaved(HostState* state) {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    // The change count becomes the saved baseline that SaveChangesBeforeEnd compares against; with
    // no current document the baseline is 0.
    state->savedChanges = doc != nullptr ? standin::ChangeCount(doc->database()) : 0;
}

bool SaveChangesBeforeEnd(HostState* state) {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    // Nothing to ask when there is no document or the change count still equals the one recorded
    // at the last open or save.
    if (doc == nullptr || standin::ChangeCount(doc->database()) == state->savedChanges) return true;
    // The name the drawing would be saved under: a DXF file.
    const std::wstring name = DefaultDxfName(doc);
    // Asked only where someone can answer; a script whose input has ended goes straight to
    // discarding.
    if (state->console != nullptr && state->console->CanAnswer()) {
        std::wstring answer;
        const int status =
            standin::GetKeyword(L"Save changes to " + name + L"? [Yes/No/Cancel] <Yes>: ",
                                L"Yes No Cancel", true, answer);
        if (status == RTNORM && answer == L"No") return true;
        if (status == RTNORM && answer == L"Cancel") return false;
        // "Yes" or an empty answer (RTNONE, the default Yes) saves through SaveAsCommand, whose
        // own prompts can still cancel; the result is true only when it returned RTNORM.
        if (status == RTNONE || status == RTNORM) return SaveAsCommand() == RTNORM;
        // Cancelled with input left (Ctrl-C): back to the command line.
        if (state->console->CanAnswer()) return false;
    }
    // Discarding still returns true so the session can end; state->discarded later turns the exit
    // status into kExitDiscarded.
    acutPrintf(L"The changes to %s were not saved and are discarded.\n", name.c_str());
    state->discarded = true;
    return true;
}

void UnregisterHostCommands() {
    // The same four names that RegisterHostCommands adds; both lists must be changed together.
    for (const wchar_t* name : {L"DXFIN", L"SAVEAS", L"ZOOM", L"QUIT"}) {
        standin::UnregisterHostCommand(name);
    }
}

}  // namespace arxhost
