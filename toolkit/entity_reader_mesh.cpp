// The mesh readers of EntityReader (entity_reader.h): polyface and polygon
// meshes, block references, any mesh-like entity by its class, and the
// mesh pick and selection.
#include <QLXGeo.h>

#include <cstring>
#include <vector>

#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
#include "toolkit/entity_reader.h"
#include "toolkit/error_status_text.h"
#include "toolkit/geometry_converter.h"
#include "toolkit/geometry_exchange.h"
#include "toolkit/polygon_mesh_grid.h"
#include "toolkit/selection_utils.h"

namespace {

const wchar_t kInvalidMesh[] = L"Invalid mesh";
const wchar_t kNotAMesh[] = L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh";
const wchar_t kMeshesNotSelected[] = L"Meshes not selected";

ON_3dPoint On(const AcGePoint3d& p) { return GeometryConverter::ToOn3dPoint(p); }

int Abs(Adesk::Int16 n) { return n < 0 ? -static_cast<int>(n) : n; }

// The classes that the user may pick or select as meshes; 2D solids are not
// offered.
void MeshClassNames(CStringArray& strClassNames) {
    strClassNames.Add(L"AcDbFace");
    strClassNames.Add(L"AcDbPolyFaceMesh");
    strClassNames.Add(L"AcDbPolygonMesh");
}

// Removes unused vertices and degenerate faces, compacts, and hands the
// mesh to the caller when it is valid.
int CleanAndAssign(ON_Mesh& local, ON_Mesh& mesh) {
    local.CullUnusedVertices();
    local.CullDegenerateFaces();
    local.Compact();
    if (!local.IsValid()) {
        GeometryExchange::s_strError = kInvalidMesh;
        return 0;
    }
    mesh = local;
    return 1;
}

// Opens the iterator's current sub-object for read as the given class.
template <class T>
T* OpenSubObject(AcDbObjectIterator* pIterator) {
    AcDbObject* pObject = NULL;
    if (acdbOpenAcDbObject(pObject, pIterator->objectId(), AcDb::kForRead, T::desc()) != Acad::eOk)
        return NULL;
    return static_cast<T*>(pObject);
}

// Reads an open entity; an entity that cannot be opened stores its status
// text and reads as 0.
int ReadMeshById(const AcDbObjectId& id, ON_Mesh& mesh) {
    AcDbEntity* pEntity = NULL;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead);
    if (es != Acad::eOk) {
        GeometryExchange::s_strError = ErrorStatusText(es);
        return 0;
    }
    int nResult = EntityReader::ReadMesh(pEntity, mesh);
    pEntity->close();
    return nResult;
}

}  // namespace

int EntityReader::ReadPolyFaceMesh(const AcDbPolyFaceMesh* pMesh, ON_Mesh& mesh) {
    const int nVertices = pMesh->numVertices();
    const int nFaces = pMesh->numFaces();
    ON_Mesh local(nFaces, nVertices, false, false);
    AcDbObjectIterator* pIterator = pMesh->vertexIterator();
    int k = 0;
    int j = 0;
    for (; !pIterator->done(); pIterator->step()) {
        if (k < nVertices) {
            if (AcDbPolyFaceMeshVertex* pVertex =
                    OpenSubObject<AcDbPolyFaceMeshVertex>(pIterator)) {
                local.SetVertex(k, On(pVertex->position()));
                pVertex->close();
            }
        } else if (AcDbFaceRecord* pRecord = OpenSubObject<AcDbFaceRecord>(pIterator)) {
            Adesk::Int16 v[4] = {0, 0, 0, 0};
            for (Adesk::UInt16 i = 0; i < 4; ++i) pRecord->getVertexAt(i, v[i]);
            pRecord->close();
            // A record that makes no valid face (it names no vertex, or a
            // vertex twice) is passed over: the next face takes its place.
            const bool bSet =
                v[3] == 0
                    ? local.SetTriangle(j, Abs(v[0]) - 1, Abs(v[1]) - 1, Abs(v[2]) - 1)
                    : local.SetQuad(j, Abs(v[0]) - 1, Abs(v[1]) - 1, Abs(v[2]) - 1, Abs(v[3]) - 1);
            if (bSet) ++j;
        }
        ++k;
    }
    delete pIterator;
    // SetTriangle and SetQuad store an invalid face before they refuse it:
    // the last record's, when it made none, is dropped here.
    if (local.m_F.Count() > j) local.m_F.SetCount(j);
    return CleanAndAssign(local, mesh);
}

int EntityReader::ReadPolygonMesh(const AcDbPolygonMesh* pMesh, ON_Mesh& mesh) {
    // The grid as the user sees it, sized by the vertices the mesh really
    // holds: it takes exactly its rows x columns vertices, further ones are
    // ignored, and too few (or one that cannot be read) leave the mesh
    // invalid.
    toolkit_internal::PolygonMeshGrid grid;
    if (toolkit_internal::ReadPolygonMeshGrid(pMesh, grid) != Acad::eOk ||
        grid.points.size() < grid.Size()) {
        GeometryExchange::s_strError = kInvalidMesh;
        return 0;
    }
    const int M = grid.nRows, N = grid.nColumns;
    const bool bClosedM = grid.bClosedM, bClosedN = grid.bClosedN;
    std::vector<ON_3dPoint> points;
    points.reserve(grid.Size());
    for (size_t i = 0; i < grid.Size(); ++i) points.push_back(On(grid.points[i]));
    std::vector<AcGePoint3d>().swap(grid.points);

    ON_Mesh local;
    for (int m = 0; m < M; ++m) {
        const size_t row = static_cast<size_t>(m) * static_cast<size_t>(N);
        const size_t next = static_cast<size_t>(m + 1 < M ? m + 1 : 0) * static_cast<size_t>(N);
        for (int n = 0; n < N; ++n) {
            if (m < M - 1 && n < N - 1)
                QLXMesh::AddQuad(local, points[row + n], points[row + n + 1], points[next + n + 1],
                                 points[next + n]);
            if (bClosedN && m < M - 1 && n == N - 1)
                QLXMesh::AddQuad(local, points[row + N - 1], points[row], points[next],
                                 points[next + N - 1]);
            if (bClosedM && m == M - 1 && n < N - 1)
                QLXMesh::AddQuad(local, points[row + n], points[row + n + 1], points[n + 1],
                                 points[n]);
        }
    }
    if (bClosedM && bClosedN && grid.Size() > 0) {
        const size_t last = static_cast<size_t>(M - 1) * static_cast<size_t>(N);
        QLXMesh::AddQuad(local, points[N - 1], points[last + N - 1], points[last], points[0]);
    }
    std::vector<ON_3dPoint>().swap(points);
    return CleanAndAssign(local, mesh);
}

int EntityReader::ReadBlockReference(const AcDbBlockReference* pReference, ON_InstanceRef& instance,
                                     const ON_ClassArray<ON_InstanceDefinition>& definitions) {
    CString strBlockName;
    if (DatabaseUtils::GetBlockName(pReference->blockTableRecord(), strBlockName) != Acad::eOk)
        return 0;
    instance.m_xform = GeometryConverter::ToOnXform(pReference->blockTransform());
    for (int i = 0; i < definitions.Count(); ++i) {
        if (strBlockName.Compare(definitions[i].Name()) == 0) {
            instance.m_instance_definition_uuid = definitions[i].Uuid();
            return 1;
        }
    }
    return 0;
}

int EntityReader::ReadMesh(const AcDbEntity* pEntity, ON_Mesh& mesh) {
    const ACHAR* pszClass = pEntity->isA()->name();
    if (std::wcscmp(pszClass, L"AcDbFace") == 0)
        return ReadFace(static_cast<const AcDbFace*>(pEntity), mesh);
    if (std::wcscmp(pszClass, L"AcDbSolid") == 0)
        return ReadSolidMesh(static_cast<const AcDbSolid*>(pEntity), mesh);
    if (std::wcscmp(pszClass, L"AcDbPolyFaceMesh") == 0)
        return ReadPolyFaceMesh(static_cast<const AcDbPolyFaceMesh*>(pEntity), mesh);
    if (std::wcscmp(pszClass, L"AcDbPolygonMesh") == 0)
        return ReadPolygonMesh(static_cast<const AcDbPolygonMesh*>(pEntity), mesh);
    GeometryExchange::s_strError = kNotAMesh;
    return 0;
}

int EntityReader::PickMeshWithId(const CString& strPrompt, int nHighlight, ON_Mesh& mesh,
                                 AcDbObjectId& id) {
    CStringArray strClassNames;
    MeshClassNames(strClassNames);
    if (!SelectionUtils::PickFilteredObject(strPrompt, nHighlight, strClassNames, id)) {
        GeometryExchange::s_strError = AcadUtils::GetError();
        return 0;
    }
    return ReadMeshById(id, mesh);
}

int EntityReader::PickMesh(const CString& strPrompt, int nHighlight, ON_Mesh& mesh) {
    AcDbObjectId id;
    return PickMeshWithId(strPrompt, nHighlight, mesh, id);
}

int EntityReader::SelectMeshesWithIds(const CString& strPrompt, int nHighlight,
                                      ON_ClassArray<ON_Mesh>& meshes, AcDbObjectIdArray& ids) {
    CStringArray strClassNames;
    MeshClassNames(strClassNames);
    if (!SelectionUtils::SelectFiltered(strPrompt, nHighlight, strClassNames, ids)) {
        GeometryExchange::s_strError = AcadUtils::GetError();
        return 0;
    }
    meshes.Empty();
    meshes.Reserve(static_cast<size_t>(ids.length()));
    // Each mesh is read in its place in the list, which a failed read gives
    // back: no copy of a mesh that may hold a million faces.
    for (int i = 0; i < ids.length(); ++i) {
        if (!ReadMeshById(ids[i], meshes.AppendNew())) meshes.Remove();
    }
    if (meshes.Count() == 0) {
        GeometryExchange::s_strError = kMeshesNotSelected;
        return 0;
    }
    return 1;
}

int EntityReader::SelectMeshes(const CString& strPrompt, int nHighlight,
                               ON_ClassArray<ON_Mesh>& meshes) {
    AcDbObjectIdArray ids;
    return SelectMeshesWithIds(strPrompt, nHighlight, meshes, ids);
}
