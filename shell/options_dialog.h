// The options dialog of the import command: how the meshes of an STL file
// enter the drawing (the import option) and whether the polyface-limit box
// is shown. Both values are kept in the registry under
// "Software\Quenlix\Tessimo for AutoCAD" ("Import As", "Warning") and
// loaded into the dialog each time it opens; OK stores them again.
// Runs on the host's command thread only.
#ifndef TESSIMO_SHELL_OPTIONS_DIALOG_H_
#define TESSIMO_SHELL_OPTIONS_DIALOG_H_

#include "shell/shell_sdk.h"
#include "shell/resource.h"

// The import option: the index of the entry in the "Import as" list.
enum ImportAs {
    kImportAsMesh = 0,     // "Mesh": one polyface mesh per mesh
    kImportAs3dFaces = 1,  // "3D Faces": one 3D face per mesh face
    kImportAsLines = 2,    // "Lines": one line per topological edge
    kImportAsPoints = 3    // "Points": one point per topological vertex
};

class CTessimoOptionsDlg : public CDialog {
public:
    enum { IDD = IDD_OPTIONS };

    // pParent: the owner (the import passes the host's main window).
    // The members hold -1 and FALSE until the dialog opens.
    explicit CTessimoOptionsDlg(CWnd* pParent = NULL);
    virtual ~CTessimoOptionsDlg();

    int m_nImportAs;  // an ImportAs value; -1 when no entry is selected
    BOOL m_bWarning;  // non-zero: show the polyface-limit box

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Loads the stored values into the controls.
    virtual BOOL OnInitDialog();
    // Takes the controls' state into the members, stores it, closes with OK.
    virtual void OnOK();

    DECLARE_MESSAGE_MAP()
};

#endif  // TESSIMO_SHELL_OPTIONS_DIALOG_H_
