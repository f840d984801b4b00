// A test-only module for arxhost: commands that call toolkit routines no
// command of Tessimo calls: pick one mesh or select several through the
// mesh readers and print what they read, face by face, and read every block
// reference through the entity dispatcher into an instance reference, for
// the end-to-end tests to hold against ezdxf; import every DXF file of a
// path stem; import an ACIS file into model space and export model space to
// one.
#include <windows.h>

#include <memory>

#include "arxEntryPoint.h"
#include "aced.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
#include "toolkit/editor_utils.h"
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

HINSTANCE g_hDllInstance = nullptr;

extern "C" __declspec(dllexport) BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDllInstance = hInstance;
        _hdllInstance = hInstance;
    }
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

// Prints "reference NAME in OWNER:" and the 16 entries of the transform,
// row by row, for each block reference of the record "owner" that
// ReadEntity reads into an instance reference of one of the definitions.
void PrintReferences(AcDbBlockTableRecord* pOwner,
                     const ON_ClassArray<ON_InstanceDefinition>& definitions) {
    const ACHAR* pszOwner = L"";
    pOwner->getName(pszOwner);
    AcDbBlockTableRecordIterator* pRaw = NULL;
    if (pOwner->newIterator(pRaw) != Acad::eOk) return;
    std::unique_ptr<AcDbBlockTableRecordIterator> pIter(pRaw);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEntity = NULL;
        if (pIter->getEntity(pEntity, AcDb::kForRead) != Acad::eOk) continue;
        ON_SimpleArray<ON_Object*> objects;
        if (AcDbBlockReference::cast(pEntity) &&
            EntityReader::ReadEntity(pEntity, objects, definitions)) {
            const ON_InstanceRef* pRef = dynamic_cast<const ON_InstanceRef*>(objects[0]);
            const wchar_t* pszName = L"?";
            for (int i = 0; pRef && i < definitions.Count(); ++i) {
                if (definitions[i].Uuid() == pRef->m_instance_definition_uuid)
                    pszName = definitions[i].Name();
            }
            acutPrintf(L"reference %s in %s:", pszName, pszOwner);
            for (int r = 0; pRef && r < 4; ++r)
                for (int c = 0; c < 4; ++c) acutPrintf(L" %.17g", pRef->m_xform.m_xform[r][c]);
            acutPrintf(L"\n");
        }
        for (int i = 0; i < objects.Count(); ++i) delete objects[i];
        pEntity->close();
    }
}

}  // namespace

class CMeshTestApp : public AcRxArxApp {
public:
    void RegisterServerComponents() override {}

    static void MESH_TEST_PickMesh() {
        ON_Mesh mesh;
        if (!EntityReader::PickMesh(L"Pick a mesh: ", 1, mesh)) {
            acutPrintf(L"PickMesh failed: %s\n", GeometryExchange::GetError().GetString());
            return;
        }
        acutPrintf(L"Picked mesh: ");
        PrintMesh(mesh);
    }

    static void MESH_TEST_SelectMeshes() {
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

    // One instance definition per block of the drawing, then the block
    // references of model space and of every block.
    static void MESH_TEST_ReadReferences() {
        AcDbBlockTable* pTable = NULL;
        if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(
                pTable, AcDb::kForRead) != Acad::eOk)
            return;
        ON_ClassArray<ON_InstanceDefinition> definitions;
        AcDbBlockTableIterator* pRaw = NULL;
        pTable->newIterator(pRaw);
        std::unique_ptr<AcDbBlockTableIterator> pIter(pRaw);
        for (; !pIter->done(); pIter->step()) {
            AcDbBlockTableRecord* pRecord = NULL;
            if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
            const ACHAR* pszName = L"";
            pRecord->getName(pszName);
            ON_InstanceDefinition& definition = definitions.AppendNew();
            definition.SetName(pszName);
            ON_UUID uuid;
            ON_CreateUuid(uuid);
            definition.SetUuid(uuid);
            pRecord->close();
        }
        for (pIter->start(); !pIter->done(); pIter->step()) {
            AcDbBlockTableRecord* pRecord = NULL;
            if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
            PrintReferences(pRecord, definitions);
            pRecord->close();
        }
        pTable->close();
    }

    static void MESH_TEST_ImportDxfFiles() {
        ACHAR path[133] = L"";
        if (acedGetString(1, L"Path stem of the DXF files: ", path) != RTNORM) return;
        int nCount = 0;
        const int nResult = EditorUtils::ImportDxfFiles(path, nCount);
        acutPrintf(L"ImportDxfFiles: %d, %d files\n", nResult, nCount);
    }

    // Imports an ACIS file moved by (10, 0, 0) and zooms.
    static void MESH_TEST_ImportAcis() {
        ACHAR path[133] = L"";
        if (acedGetString(1, L"ACIS file: ", path) != RTNORM) return;
        const AcGeMatrix3d xform = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
        const int nResult = DatabaseUtils::ImportAcisFile(path, xform, 1);
        acutPrintf(L"ImportAcisFile: %d %s\n", nResult,
                   nResult ? L"" : AcadUtils::GetError().GetString());
    }

    // Exports every entity of model space.
    static void MESH_TEST_ExportAcis() {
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

IMPLEMENT_ARX_ENTRYPOINT(CMeshTestApp)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _PickMesh, PickMesh, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _SelectMeshes, SelectMeshes, ACRX_CMD_MODAL,
                           NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _ReadReferences, ReadReferences, ACRX_CMD_MODAL,
                           NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _ImportDxfFiles, ImportDxfFiles, ACRX_CMD_MODAL,
                           NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _ImportAcis, ImportAcis, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CMeshTestApp, MESH_TEST, _ExportAcis, ExportAcis, ACRX_CMD_MODAL, NULL)
