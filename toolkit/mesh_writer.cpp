// The mesh writers. Entities are appended one at a time through
// DatabaseUtils::AppendEntity, which opens and closes the block table and
// the model-space record for each: there is no batching.
#include "toolkit/mesh_writer.h"

#include "toolkit/database_utils.h"
#include "toolkit/error_status_text.h"
#include "toolkit/geometry_exchange.h"
#include "toolkit/write_each.h"

namespace {

// Exact widening of a single-precision vertex, x, y, z in that order.
AcGePoint3d Widen(const ON_3fPoint& v) {
    return AcGePoint3d(static_cast<double>(v.x), static_cast<double>(v.y),
                       static_cast<double>(v.z));
}

// Location of a topological vertex: the mesh vertex named first in its m_vi.
AcGePoint3d TopVertexLocation(const ON_Mesh& mesh, const ON_MeshTopologyVertex& topVertex) {
    return Widen(mesh.m_V[topVertex.m_vi[0]]);
}

// True when every corner of the face names a vertex of the list.
bool FaceIndicesValid(const ON_MeshFace& face, int nVertices) {
    for (int k = 0; k < 4; ++k) {
        if (face.vi[k] < 0 || face.vi[k] >= nVertices) return false;
    }
    return true;
}

const wchar_t kLimitFormat[] =
    L"The mesh contains %d vertices and %d faces.\n\nAutoCAD does not allow a PolyFace Mesh to "
    L"contain more than 32,767 vertices and/or faces. Due to this AutoCAD limitation the mesh "
    L"will be created as a set of 3D Faces and not a single PolyFace Mesh.";
const wchar_t kLimitCaption[] = L"AutoCAD limitation";

}  // namespace

int MeshWriter::FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* pPolyFace,
                                 Acad::ErrorStatus& es) {
    // vertices, numbered from 1 in append order
    const int nVertices = mesh.VertexCount();
    for (int i = 0; i < nVertices; ++i) {
        es = static_cast<Acad::ErrorStatus>(
            DatabaseUtils::AppendPolyFaceVertex(pPolyFace, Widen(mesh.m_V[i])));
        if (es != Acad::eOk) {
            GeometryExchange::s_strError = ErrorStatusText(es);
            return 0;
        }
    }
    // face records; 0 in the fourth place marks a triangle
    const int nFaces = mesh.FaceCount();
    for (int j = 0; j < nFaces; ++j) {
        const ON_MeshFace& face = mesh.m_F[j];
        const int a = face.vi[0], b = face.vi[1], c = face.vi[2], d = face.vi[3];
        // An index outside the vertex list gets the host's status for a
        // record naming a missing vertex. Passed on, a negative number would
        // read as a hidden edge and a large one would wrap in 16 bits, both
        // naming an existing vertex.
        es = !FaceIndicesValid(face, nVertices)
                 ? Acad::eInvalidFaceVertexIndex
                 : static_cast<Acad::ErrorStatus>(DatabaseUtils::AppendFaceRecord(
                       pPolyFace, static_cast<Adesk::Int16>(a + 1),
                       static_cast<Adesk::Int16>(b + 1), static_cast<Adesk::Int16>(c + 1),
                       static_cast<Adesk::Int16>(c == d ? 0 : d + 1)));
        if (es != Acad::eOk) {
            GeometryExchange::s_strError = ErrorStatusText(es);
            return 0;
        }
    }
    es = Acad::eOk;
    return 1;
}

int MeshWriter::FillPolyFaceMeshNoStatus(const ON_Mesh& mesh, AcDbPolyFaceMesh* pPolyFace) {
    Acad::ErrorStatus es = Acad::eOk;
    return FillPolyFaceMesh(mesh, pPolyFace, es);
}

int MeshWriter::CreatePolyFaceMesh(const ON_Mesh& mesh, BOOL bWarning, const CString& strLayer,
                                   const AcCmColor& color) {
    // The counts of the whole mesh, for the message.
    const int nVertices = mesh.VertexCount();
    const int nFaces = mesh.FaceCount();

    // A face naming a vertex outside the list makes an invalid mesh, not one
    // past the host's limit: the fill would stop on it with the limit's own
    // status, so it is told apart here and written not at all.
    for (int j = 0; j < nFaces; ++j) {
        if (!FaceIndicesValid(mesh.m_F[j], nVertices)) {
            GeometryExchange::s_strError = ErrorStatusText(Acad::eInvalidFaceVertexIndex);
            return 0;
        }
    }

    AcDbPolyFaceMesh* pPolyFace = new AcDbPolyFaceMesh;
    Acad::ErrorStatus es = Acad::eOk;
    FillPolyFaceMesh(mesh, pPolyFace, es);

    if (es == Acad::eInvalidFaceVertexIndex || es == Acad::eInvalidMeshVertexIndex) {
        // The host's polyface limit: the mesh never enters the drawing and
        // is written as 3D faces instead.
        delete pPolyFace;
        if (bWarning) {
            CString strMessage;
            strMessage.Format(kLimitFormat, nVertices, nFaces);
            MessageBoxW(adsw_acadMainWnd(), strMessage, kLimitCaption, MB_OK | MB_ICONINFORMATION);
        }
        return CreateFaces(mesh, strLayer, color);
    }
    if (es == Acad::eOk) {
        DatabaseUtils::AppendEntity(pPolyFace, strLayer, color);
        DatabaseUtils::CloseOrDelete(pPolyFace);
        return 1;
    }
    delete pPolyFace;
    GeometryExchange::s_strError = ErrorStatusText(es);
    return 0;
}

int MeshWriter::CreateFaces(const ON_Mesh& mesh, const CString& strLayer, const AcCmColor& color) {
    const int nFaces = mesh.FaceCount();
    for (int j = 0; j < nFaces; ++j) {
        const ON_MeshFace& face = mesh.m_F[j];
        // A face naming a vertex outside the list (an invalid mesh) is
        // skipped rather than read outside the vertex list.
        if (!FaceIndicesValid(face, mesh.VertexCount())) continue;
        AcDbFace* pFace = new AcDbFace;
        for (int k = 0; k < 4; ++k) {
            pFace->setVertexAt(static_cast<Adesk::UInt16>(k), Widen(mesh.m_V[face.vi[k]]));
        }
        DatabaseUtils::AppendEntity(pFace, strLayer, color);
        DatabaseUtils::CloseOrDelete(pFace);
    }
    return 1;
}

int MeshWriter::CreateEdgeLines(const ON_Mesh& mesh, const CString& strLayer,
                                const AcCmColor& color) {
    const ON_MeshTopology& topology = mesh.Topology();
    const int nEdges = topology.m_tope.Count();
    for (int e = 0; e < nEdges; ++e) {
        const ON_MeshTopologyEdge& edge = topology.m_tope[e];
        AcDbLine* pLine = new AcDbLine(TopVertexLocation(mesh, topology.m_topv[edge.m_topvi[0]]),
                                       TopVertexLocation(mesh, topology.m_topv[edge.m_topvi[1]]));
        DatabaseUtils::AppendEntity(pLine, strLayer, color);
        DatabaseUtils::CloseOrDelete(pLine);
    }
    return 1;
}

int MeshWriter::CreateVertexPoints(const ON_Mesh& mesh, const CString& strLayer,
                                   const AcCmColor& color) {
    const ON_MeshTopology& topology = mesh.Topology();
    const int nTopVertices = topology.m_topv.Count();
    for (int v = 0; v < nTopVertices; ++v) {
        AcDbPoint* pPoint = new AcDbPoint(TopVertexLocation(mesh, topology.m_topv[v]));
        DatabaseUtils::AppendEntity(pPoint, strLayer, color);
        DatabaseUtils::CloseOrDelete(pPoint);
    }
    return 1;
}

int MeshWriter::CreatePolyFaceMeshes(const ON_ClassArray<ON_Mesh>& meshes, BOOL bWarning,
                                     const CString& strLayer, const AcCmColor& color) {
    for (int i = 0; i < meshes.Count(); ++i)
        CreatePolyFaceMesh(meshes[i], bWarning, strLayer, color);  // each result ignored
    return 1;
}

int MeshWriter::CreateFacesForMeshes(const ON_ClassArray<ON_Mesh>& meshes, const CString& strLayer,
                                     const AcCmColor& color) {
    return WriteEach(meshes, CreateFaces, strLayer, color);
}

int MeshWriter::CreateEdgeLinesForMeshes(const ON_ClassArray<ON_Mesh>& meshes,
                                         const CString& strLayer, const AcCmColor& color) {
    return WriteEach(meshes, CreateEdgeLines, strLayer, color);
}

int MeshWriter::CreateVertexPointsForMeshes(const ON_ClassArray<ON_Mesh>& meshes,
                                            const CString& strLayer, const AcCmColor& color) {
    return WriteEach(meshes, CreateVertexPoints, strLayer, color);
}
