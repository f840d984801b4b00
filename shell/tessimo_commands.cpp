// The commands module: the program caption, the import command and the help
// and about commands.
#include "shell/tessimo_commands.h"

#include "shell/module_entry.h"
#include "shell/options_dialog.h"
#include "toolkit/database_utils.h"
#include "toolkit/editor_utils.h"
#include "toolkit/mesh_writer.h"
// This module's own copy of the product names, read by BuildCaption only.
#include "toolkit/product_names.h"

wchar_t g_szCaption[256] = L"";

namespace {

const wchar_t kCancelled[] = L"Failure [Command cancelled]\n";

// Makes the module's resources the ones that are found for as long as it
// lives: pushes them on the document manager and pops them again on every
// way out, exceptions included.
class ModuleResourceScope {
public:
    explicit ModuleResourceScope(HINSTANCE hResource) {
        acDocManagerPtr()->pushResourceHandle(hResource);
    }
    ~ModuleResourceScope() { acDocManagerPtr()->popResourceHandle(); }

private:
    // Not copyable: a copy would pop the handles twice.
    ModuleResourceScope(const ModuleResourceScope&);
    ModuleResourceScope& operator=(const ModuleResourceScope&);
};

// Drive and folder (with its trailing separator) of the module's own file.
void GetModuleFolder(wchar_t (&drive)[_MAX_DRIVE], wchar_t (&dir)[_MAX_DIR]) {
    // Starts empty so that a failed lookup gives an empty folder, not
    // whatever the stack held.
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(g_hDllInstance, path, MAX_PATH);
    wchar_t fname[_MAX_FNAME];
    wchar_t ext[_MAX_EXT];
    _wsplitpath(path, drive, dir, fname, ext);
}

// True when the host refuses the mesh as one polyface mesh: more than
// 32,767 vertices or face records. The polyface writer then makes 3D faces.
bool ExceedsPolyFaceLimit(const ON_Mesh& mesh) {
    const int kLimit = DatabaseUtils::kMaxPolyFaceVertices;
    return mesh.m_V.Count() > kLimit || mesh.m_F.Count() > kLimit;
}

// Writes one mesh in the chosen form and reports it on the command line.
void ImportMesh(const ON_Mesh& mesh, int nImportAs, BOOL bWarning) {
    if (nImportAs < kImportAsMesh || nImportAs > kImportAsPoints) return;
    CString strLayer;  // empty: each entity keeps the layer it gets
    AcCmColor color;
    switch (nImportAs) {
        case kImportAsMesh:
            if (!MeshWriter::CreatePolyFaceMesh(mesh, bWarning, strLayer, color)) break;
            // Past the host's limit the writer made 3D faces: say what the
            // drawing holds.
            if (ExceedsPolyFaceLimit(mesh))
                acutPrintf(L"Created %d 3d faces\n", mesh.m_F.Count());
            else
                acutPrintf(L"Created polyface mesh consisting of %d vertices and %d faces\n",
                           mesh.m_V.Count(), mesh.m_F.Count());
            break;
        case kImportAs3dFaces:
            MeshWriter::CreateFaces(mesh, strLayer, color);
            acutPrintf(L"Created %d 3d faces\n", mesh.m_F.Count());
            break;
        case kImportAsLines:
            MeshWriter::CreateEdgeLines(mesh, strLayer, color);
            acutPrintf(L"Created %d lines\n", mesh.Topology().m_tope.Count());
            break;
        case kImportAsPoints:
            MeshWriter::CreateVertexPoints(mesh, strLayer, color);
            acutPrintf(L"Created %d points\n", mesh.Topology().m_topv.Count());
            break;
    }
}

}  // namespace

void BuildCaption() {
    int index = EditorUtils::GetProductIndex();
    // The lookup gives 0 to 12; anything else names no release.
    if (index < 0 || index >= static_cast<int>(sizeof(ProductNames) / sizeof(ProductNames[0])))
        index = 0;
    swprintf_s(g_szCaption, L"%s %s version %d.%d", L"Tessimo for",
               static_cast<LPCWSTR>(ProductNames[index]), 1, 0);
}

void TessimoCommand() {
    BuildCaption();
    ImportMeshFile();
}

// Acquires the file dialog, the mesh list, the pushed resources and the
// options dialog in this order; being locals, they are released in the
// reverse order on every way out.
int ImportMeshFile() {
    CFileDialog fileDialog(TRUE, L"stl", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Stereolithography STL Files (*.stl)|*.stl||", NULL, 0);
    // Anything but OK (also a dialog that could not be shown) is a cancel.
    if (fileDialog.DoModal() != IDOK) {
        acutPrintf(kCancelled);
        return 0;
    }

    ON_ClassArray<ON_Mesh> meshes;
    if (!VexaSTL::STLToMesh(fileDialog.GetPathName(), meshes)) {
        CString strError = VexaSTL::GetError();
        MessageBoxW(adsw_acadMainWnd(), strError, g_szCaption, MB_OK | MB_ICONWARNING);
        return 0;
    }

    ModuleResourceScope resources(TessimoDLL.ModuleResourceInstance());
    CTessimoOptionsDlg optionsDialog(CWnd::FromHandle(adsw_acadMainWnd()));
    // A dialog that could not be shown (-1) counts as a cancel too: its
    // members would say "no selection" and the import would end silently.
    if (optionsDialog.DoModal() != IDOK) {
        acutPrintf(kCancelled);
        return 0;
    }

    // The count is read anew on each pass.
    for (int i = 0; i < meshes.Count(); ++i)
        ImportMesh(meshes[i], optionsDialog.m_nImportAs, optionsDialog.m_bWarning);
    return 1;
}

void TessimoHelpCommand() {
    BuildCaption();
    wchar_t drive[_MAX_DRIVE];
    wchar_t dir[_MAX_DIR];
    GetModuleFolder(drive, dir);
    CString strHelpFile;
    strHelpFile.Format(L"%s%sTessimo.chm", drive, dir);
    HINSTANCE hResult = ShellExecuteW(NULL, L"open", strHelpFile, L"", NULL, SW_SHOW);
    if (reinterpret_cast<UINT_PTR>(hResult) <= 32)
        MessageBoxW(adsw_acadMainWnd(), L"Error displaying Tessimo for AutoCAD help file.",
                    g_szCaption, MB_OK | MB_ICONWARNING);
}

void TessimoAboutCommand() {
    BuildCaption();
    CString strCaption(g_szCaption);
    QLXGUIUtils::About(strCaption, NULL);
}
