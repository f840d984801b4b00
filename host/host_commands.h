// The built-in commands that arxhost adds to the editor's own (ARX,
// MENULOAD): DXFIN, SAVEAS (DXF), ZOOM (Extents/All) and QUIT.
#ifndef ARXHOST_HOST_COMMANDS_H_
#define ARXHOST_HOST_COMMANDS_H_

namespace arxhost {

class HostConsole;

// What the commands share with the session.
struct HostState {
    HostConsole* console = nullptr;
    bool quit = false;  // set by QUIT: the session ends after the command
    // The drawing's change count when it was last opened or saved.
    unsigned long long savedChanges = 0;
};

// Registers the commands; state must outlive the registration.
void RegisterHostCommands(HostState* state);
void UnregisterHostCommands();

// Marks the current drawing as saved as it is now.
void MarkDrawingSaved(HostState* state);

// Before the session ends or the drawing is dropped: with changes not
// saved, asks whether to save them (Yes/No/Cancel), where someone can
// answer; otherwise says that they were discarded. False when the user
// cancelled (or the save failed): the session goes on.
bool SaveChangesBeforeEnd(HostState* state);

}  // namespace arxhost

#endif  // ARXHOST_HOST_COMMANDS_H_
