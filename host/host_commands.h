// The built-in commands that arxhost adds to the editor's own (ARX,
// MENULOAD): DXFIN, SAVEAS (DXF), ZOOM (Extents/All) and QUIT.
#ifndef ARXHOST_HOST_COMMANDS_H_
#define ARXHOST_HOST_COMMANDS_H_

namespace arxhost {

// Registers the commands. QUIT sets *quit (which must outlive the
// registration) so that the session ends after the command.
void RegisterHostCommands(bool* quit);
void UnregisterHostCommands();

}  // namespace arxhost

#endif  // ARXHOST_HOST_COMMANDS_H_
