// Stand-in hooks of the host's editor that the SDK does not have: what
// tests and arxhost need to watch or drive (not part of the SDK).
#ifndef ARX_STANDIN_EDITOR_H_
#define ARX_STANDIN_EDITOR_H_

namespace standin {

// How often InitAcUiDLL has been called in this process.
int AcUiInitCount();

// How Enter at a keyword prompt comes back from acedGetKword: as RTNONE
// (false, the default) or as RTNORM with an empty string (true), which the
// host may also give. A test sets it to reach the second form.
void SetKeywordEnterAsEmptyString(bool empty);

}  // namespace standin

#endif  // ARX_STANDIN_EDITOR_H_
