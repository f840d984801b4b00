// The module's instance handle and extension-module record (DllMain, in the
// module's exported entry points, fills them).
#include "shell/module_entry.h"

HINSTANCE g_hDllInstance = NULL;

CTessimoExtensionModule TessimoDLL = {FALSE, NULL, {FALSE, NULL, NULL, NULL, NULL}};
