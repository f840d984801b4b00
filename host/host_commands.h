// The built-in commands that arxhost adds to the editor's own (ARX,
// MENULOAD): DXFIN, SAVEAS (DXF), ZOOM (Extents/All) and QUIT.
#ifndef ARXHOST_HOST_COMMANDS_H_
#define ARXHOST_HOST_COMMANDS_H_

#include <vector>

#include "dxf/dxf_file.h"

namespace arxhost {

class HostConsole;

// What the commands share with the session.
struct HostState {
    HostConsole* console = nullptr;
    bool quit = false;  // set by QUIT: the session ends after the command
    // Set when unsaved changes were discarded because no one could answer
    // the question (a script ended): the session's exit status tells.
    bool discarded = false;
    // The drawing's change count when it was last opened or saved.
    unsigned long long savedChanges = 0;
    // Entities of the files opened and imported that could not be read:
    // every save tells of them again.
    std::vector<dxf::UnreadKind> unread;
};

// Registers the commands; state must outlive the registration.
void RegisterHostCommands(HostState* state);
void UnregisterHostCommands();

// Tells of the entities that a read of a file could not keep ("3 entities
// could not be read and will not be saved: 2 INSERT, 1 DIMENSION.") and
// remembers them for saving; nothing when there are none.
void ReportUnread(HostState* state, const std::vector<dxf::UnreadKind>& unread);

// Marks the current drawing as saved as it is now.
void MarkDrawingSaved(HostState* state);

// Before the session ends or the drawing is dropped: with changes not
// saved, asks whether to save them (Yes/No/Cancel), where someone can
// answer; otherwise says that they were discarded (and notes it in
// state->discarded). The drawing is named as it would be saved (a new
// drawing as Drawing1.dxf). False when the user
// cancelled (or the save failed): the session goes on.
bool SaveChangesBeforeEnd(HostState* state);

}  // namespace arxhost

#endif  // ARXHOST_HOST_COMMANDS_H_
