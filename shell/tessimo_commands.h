// The shell's commands: Tessimo (STL import), TessimoHelp and TessimoAbout,
// and the program caption that titles every message box of the shell.
// Runs on the host's command thread only.
#ifndef TESSIMO_SHELL_TESSIMO_COMMANDS_H_
#define TESSIMO_SHELL_TESSIMO_COMMANDS_H_

#include "shell/shell_sdk.h"

// The program caption, e.g. "Tessimo for AutoCAD 2010 version 1.0":
// empty until BuildCaption first runs, composed anew by every command.
extern wchar_t g_szCaption[256];

// Composes g_szCaption from the name of the running release.
void BuildCaption();

// Body of the command Tessimo: BuildCaption, then ImportMeshFile.
void TessimoCommand();

// Asks for an STL file, reads its meshes, asks for the import options and
// writes each mesh in the chosen form into model space, one line per mesh on
// the command line. Returns 1 when the meshes were processed (also when the
// option selects no form), 0 after a cancel or when the file cannot be read.
int ImportMeshFile();

// Body of TessimoHelp: opens Tessimo.chm from the module's folder; a box
// under the caption when that fails.
void TessimoHelpCommand();

// Body of TessimoAbout: the maker's about box with the caption.
void TessimoAboutCommand();

#endif  // TESSIMO_SHELL_TESSIMO_COMMANDS_H_
