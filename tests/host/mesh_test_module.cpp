// A test-only module for arxhost: commands that call toolkit routines no
// command of Tessimo calls: pick one mesh or select several through the
// mesh readers and print what they read, face by face, for the end-to-end
// tests to hold against ezdxf; import every DXF file of a path stem.
#include <windows.h>

#include "acrxEntryPoint.h"
#include "aced.h"
#include "toolkit/editor_utils.h"
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

HINSTANCE g_hDllInstance = nullptr;

extern "C" __declspec(dllexport) BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_hDllInstance = hInstance;
    return TRUE;
}

namespace {

// "V vertices, F faces", then each face's corners (three for a triangle).
void PrintMesh(const ON_Mesh& mesh) {
    acutPrintf(L"%d vertices, %d faces\n", mesh.VertexCount(), mesh.FaceCount());
    for (int f = 0; f < mesh.FaceCount(); ++f) {
        const ON_MeshFace& face = mesh.m_F[f];
        acutPrintf(L"  face");
        for (int k = 0; k < (face.IsTriangle() ? 3 : 4); ++k) {
            const ON_3fPoint& p = mesh.m_V[face.vi[k]];
            acutPrintf(L" %g,%g,%g", p.x, p.y, p.z);
        }
        acutPrintf(L"\n");
    }
}

}  // namespace

class CMeshTestApp : public AcRxArxApp {
public:
    void RegisterServerComponents() override {}

    static void OnPickMesh() {
        ON_Mesh mesh;
        if (!EntityReader::PickMesh(L"Pick a mesh: ", 1, mesh)) {
            acutPrintf(L"PickMesh failed: %s\n", GeometryExchange::GetError().GetString());
            return;
        }
        acutPrintf(L"Picked mesh: ");
        PrintMesh(mesh);
    }

    static void OnSelectMeshes() {
        ON_ClassArray<ON_Mesh> meshes;
        if (!EntityReader::SelectMeshes(L"", 1, meshes)) {
            acutPrintf(L"SelectMeshes failed: %s\n", GeometryExchange::GetError().GetString());
            return;
        }
        acutPrintf(L"Selected %d meshes\n", meshes.Count());
        for (int i = 0; i < meshes.Count(); ++i) {
            acutPrintf(L"mesh %d: ", i);
            PrintMesh(meshes[i]);
        }
    }

    static void OnImportDxfFiles() {
        ACHAR path[133] = L"";
        if (acedGetString(1, L"Path stem of the DXF files: ", path) != RTNORM) return;
        int nCount = 0;
        const int nResult = EditorUtils::ImportDxfFiles(path, nCount);
        acutPrintf(L"ImportDxfFiles: %d, %d files\n", nResult, nCount);
    }
};

IMPLEMENT_ARX_ENTRYPOINT_INSTANCE(CMeshTestApp, g_hDllInstance)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _PickMesh, PickMesh, ACRX_CMD_MODAL, NULL,
                           CMeshTestApp::OnPickMesh)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _SelectMeshes, SelectMeshes, ACRX_CMD_MODAL,
                           NULL, CMeshTestApp::OnSelectMeshes)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _ImportDxfFiles, ImportDxfFiles, ACRX_CMD_MODAL,
                           NULL, CMeshTestApp::OnImportDxfFiles)
