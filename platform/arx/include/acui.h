// The host's UI library (acui17.dll on the target).
#ifndef ARX_ACUI_H_
#define ARX_ACUI_H_

// Initialises the UI library for the calling module; call it from DllMain
// at process attach. Nothing to undo; calling it again is harmless.
void InitAcUiDLL();

#endif  // ARX_ACUI_H_
