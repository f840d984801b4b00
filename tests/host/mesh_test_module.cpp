// A test-only module for arxhost: commands that call toolkit routines no
// command of Tessimo calls: pick one mesh or select several through the
// mesh readers and print what they read, face by face, for the end-to-end
// tests to hold against ezdxf; import every DXF file of a path stem; import
// an ACIS file into model space and export model space to one.
#include <windows.h>

#include "acrxEntryPoint.h"
#include "aced.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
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

    // Imports an ACIS file moved by (10, 0, 0) and zooms.
    static void OnImportAcis() {
        ACHAR path[133] = L"";
        if (acedGetString(1, L"ACIS file: ", path) != RTNORM) return;
        const AcGeMatrix3d xform = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
        const int nResult = DatabaseUtils::ImportAcisFile(path, xform, 1);
        acutPrintf(L"ImportAcisFile: %d %s\n", nResult,
                   nResult ? L"" : AcadUtils::GetError().GetString());
    }

    // Exports every entity of model space.
    static void OnExportAcis() {
        ACHAR path[133] = L"";
        if (acedGetString(1, L"ACIS file: ", path) != RTNORM) return;
        AcDbObjectIdArray ids;
        AcDbBlockTable* pTable = nullptr;
        AcDbBlockTableRecord* pModel = nullptr;
        acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead);
        pTable->getAt(ACDB_MODEL_SPACE, pModel, AcDb::kForRead);
        pTable->close();
        AcDbBlockTableRecordIterator* pIterator = nullptr;
        pModel->newIterator(pIterator);
        for (; !pIterator->done(); pIterator->step()) {
            AcDbObjectId id;
            pIterator->getEntityId(id);
            ids.append(id);
        }
        delete pIterator;
        pModel->close();
        const int nResult = DatabaseUtils::ExportAcisFile(ids, path);
        acutPrintf(L"ExportAcisFile: %d %s\n", nResult,
                   nResult ? L"" : AcadUtils::GetError().GetString());
    }
};

IMPLEMENT_ARX_ENTRYPOINT_INSTANCE(CMeshTestApp, g_hDllInstance)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _PickMesh, PickMesh, ACRX_CMD_MODAL, NULL,
                           CMeshTestApp::OnPickMesh)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _SelectMeshes, SelectMeshes, ACRX_CMD_MODAL,
                           NULL, CMeshTestApp::OnSelectMeshes)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _ImportDxfFiles, ImportDxfFiles, ACRX_CMD_MODAL,
                           NULL, CMeshTestApp::OnImportDxfFiles)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _ImportAcis, ImportAcis, ACRX_CMD_MODAL, NULL,
                           CMeshTestApp::OnImportAcis)
ACED_ARXCOMMAND_ENTRY_FUNC(CMeshTestApp, MESH_TEST, _ExportAcis, ExportAcis, ACRX_CMD_MODAL, NULL,
                           CMeshTestApp::OnExportAcis)
