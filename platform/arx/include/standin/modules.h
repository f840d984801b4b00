// Stand-in hooks of the host's module loading (not part of the SDK).
#ifndef ARX_STANDIN_MODULES_H_
#define ARX_STANDIN_MODULES_H_

namespace standin {

// Unloads every unlockable module, the newest first, as the host does when
// it ends. Returns how many stay loaded (locked or refusing).
int UnloadAllModules();

}  // namespace standin

#endif  // ARX_STANDIN_MODULES_H_
