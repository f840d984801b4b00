// Editor utilities of the AutoCAD utilities module: which release of the
// host runs the module, message boxes, system variables, a Yes/No prompt
// and the import of DXF files through the host's "_dxfin" command.
//
// None of these routines writes AcadUtils::s_strError: they report failure
// through their result (1 success, 0 failure) and, for the multi-file DXF
// import, through command-line messages.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_EDITOR_UTILS_H_
#define TESSIMO_TOOLKIT_EDITOR_UTILS_H_

#include "toolkit/sdk_mfc.h"

class EditorUtils {
private:
    EditorUtils();  // static members only: never instantiated

public:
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

    // Shows a message box owned by the host's main window, its text made
    // from szFormat and the further arguments (the wide-character rules of
    // CString::Format: %s takes a wide string). nType: MessageBoxW's button
    // and icon flags. The pressed button is not reported.
    static void ShowMessageBox(CString strCaption, unsigned int nType, const wchar_t* szFormat,
                               ...);

    // ------------------------------------------------------------ system variables
    // A reader returns 1 and sets its out-parameter when the host read the
    // variable and reported it with the reader's type; otherwise 0, the
    // out-parameter untouched (an unknown name, or a variable of another
    // type). A short value is widened with its sign.
    static int GetSysVarReal(const CString& strName, double& dValue);
    static int GetSysVarShort(const CString& strName, int& nValue);
    static int GetSysVarString(const CString& strName, CString& strValue);

    // A writer returns 1 when the host took the value (RTNORM), else 0: an
    // unknown name, a read-only variable, a value of the wrong type or out of
    // range. SetSysVarShort writes the low 16 bits of nValue (65537 -> 1,
    // 32768 -> -32768).
    static int SetSysVarReal(const CString& strName, double dValue);
    static int SetSysVarShort(const CString& strName, int nValue);
    static int SetSysVarString(const CString& strName, const CString& strValue);

    // ------------------------------------------------------------ prompts
    // Asks "<strPrompt> [Yes/No] <Yes|No>: " on the command line, the
    // default being Yes when nValue is non-zero. Returns 1 when the value is
    // settled: Enter keeps nValue as it was (5 stays 5), Yes sets 1, No sets
    // 0. Returns 0, nValue untouched, on cancel or error.
    static int AskYesNo(const CString& strPrompt, int& nValue);

    // ------------------------------------------------------------ DXF import
    // Merges the DXF file into the current drawing with the host's "_dxfin";
    // with a non-zero nZoom then zooms to the drawing's extents. 1 when
    // "_dxfin" succeeded, else 0 (no zoom follows, nothing is printed).
    static int ImportDxfFile(const CString& strPath, int nZoom);

    // Imports every DXF file whose name begins with the file name of
    // strPath (its extension dropped) in the same folder: part.stl finds
    // part.dxf, part1.dxf and part_top.DXF, in the file system's order. Each
    // successful import is followed by a zoom to extents and the file is
    // deleted; a file that fails is reported with "Unable to read 2D data
    // from <name>" (no line end) and kept. nCount receives the number of
    // files imported. Returns 1 when at least one file matched and all were
    // imported; 0 otherwise, after "Unable to read 2D data\n" when none
    // matched (nor when the path does not fit the C runtime's path parts).
    static int ImportDxfFiles(const CString& strPath, int& nCount);
};

#endif  // TESSIMO_TOOLKIT_EDITOR_UTILS_H_
