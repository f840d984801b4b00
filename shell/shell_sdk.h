// The one place where the shell includes its platform: MFC and Win32, the
// host SDK (editor, document manager, application framework, UI library),
// openNURBS, and the maker's STL reader and GUI library. On the target these
// are the real SDK and library headers; here the stand-ins of the same names
// take their place.
#ifndef TESSIMO_SHELL_SHELL_SDK_H_
#define TESSIMO_SHELL_SHELL_SDK_H_

// MFC and Win32
#include <afxwin.h>
#include <afxdlgs.h>
#include <afxdllx.h>
#include <shellapi.h>
#include <windows.h>

// Host SDK
#include <arxEntryPoint.h>
#include <AcApDMgr.h>
#include <acdocman.h>
#include <aced.h>
#include <acedads.h>
#include <acutads.h>
#include <adscodes.h>
#include <acui.h>
#include <dbcolor.h>
#include <rxmfcapi.h>

// openNURBS
#include <opennurbs.h>

// The maker's libraries
#include <VexaSTL.h>
#include <QLXRegistry.h>
#include <QLXGUIUtils.h>

#endif  // TESSIMO_SHELL_SHELL_SDK_H_
