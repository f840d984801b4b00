// Internals shared by the stand-in's sources; not installed for callers.
#ifndef TESSIMO_STANDIN_MFC_INTERNAL_H_
#define TESSIMO_STANDIN_MFC_INTERNAL_H_

#include <string>

#include <windows.h>

namespace mfc_internal {

// String id of a module's RT_STRING table, into text. False when absent.
bool LoadStringText(HINSTANCE module, UINT id, std::wstring& text);
// The same, searching the resource chain (current resource handle, then
// the extension modules).
bool LoadStringFromChain(UINT id, std::wstring& text);

// Last-error value of the calling thread.
void SetError(DWORD error);

// The path of the file or folder that path names where names are matched
// case-insensitively, as on the target's file system: each name as given
// where it exists, else the one entry of its folder that differs from it
// only in case ("PART.stl" finds "part.STL"). Empty when there is none, or
// when several differ only in case. '\\' is taken as '/'.
std::wstring FindPathIgnoringCase(const std::wstring& path);

}  // namespace mfc_internal

#endif  // TESSIMO_STANDIN_MFC_INTERNAL_H_
