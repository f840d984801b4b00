// The resource table of each loaded module: what a Windows image carries in
// its resource section. standin_rc's generated source registers a module's
// blobs at its static initialisation and removes them at unload; tests may
// register blobs by hand. FindResourceW / LoadResource / LockResource /
// SizeofResource / LoadStringW and MFC's resource chain read them.
#ifndef TESSIMO_STANDIN_RESOURCES_H_
#define TESSIMO_STANDIN_RESOURCES_H_

#include <cstddef>

#include <windows.h>

namespace standin {

// The instance handle (load base) of the shared object or executable that
// contains address; NULL when address belongs to no loaded object.
HINSTANCE ModuleHandleOf(const void* address);

// Adds (or replaces) resource type/name/language of module; the bytes are
// copied. type and name are MAKEINTRESOURCEW ids or texts (matched without
// regard to case, as Windows does).
void RegisterResource(HINSTANCE module, LPCWSTR type, LPCWSTR name, WORD language, const void* data,
                      size_t size);
// Removes one resource; handles found for it become invalid.
void UnregisterResource(HINSTANCE module, LPCWSTR type, LPCWSTR name, WORD language);
// Removes every resource of module.
void UnregisterResources(HINSTANCE module);

}  // namespace standin

#endif  // TESSIMO_STANDIN_RESOURCES_H_
