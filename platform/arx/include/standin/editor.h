// Stand-in hooks of the host's editor that the SDK does not have: what
// tests and arxhost need to watch or drive (not part of the SDK).
#ifndef ARX_STANDIN_EDITOR_H_
#define ARX_STANDIN_EDITOR_H_

namespace standin {

// How often InitAcUiDLL has been called in this process.
int AcUiInitCount();

}  // namespace standin

#endif  // ARX_STANDIN_EDITOR_H_
