// Stand-in for <shellapi.h>: ShellExecuteW is declared in <windows.h>.
#ifndef TESSIMO_STANDIN_SHELLAPI_H_
#define TESSIMO_STANDIN_SHELLAPI_H_

#include <windows.h>

#endif  // TESSIMO_STANDIN_SHELLAPI_H_
