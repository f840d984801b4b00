// Editor utilities of the AutoCAD utilities module: which release of the
// host runs the module.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_EDITOR_UTILS_H_
#define TESSIMO_TOOLKIT_EDITOR_UTILS_H_

class EditorUtils {
public:
    EditorUtils() = delete;

    // Index of the running release in ProductNames (0 to 12), from the
    // first character of the system variable "_VERNUM" (low 8 bits, case
    // sensitive). 0 when it is not recognised, empty or cannot be read.
    static int GetProductIndex();

    // 1 when the running release has index nExpected. Otherwise shows
    // "This plug-in is designed to work with <expected name> based products
    // only" (title "Incompatible AutoCAD Version", warning icon) and returns
    // 0 once it is closed. An index outside 0 to 12 names no release and is
    // shown as "AutoCAD ????".
    static int CheckProductVersion(int nExpected);
};

#endif  // TESSIMO_TOOLKIT_EDITOR_UTILS_H_
