// Writers that turn an openNURBS mesh into entities in model space of the
// working drawing: one polyface mesh, one 3D face per mesh face, one line
// per topological edge, or one point per topological vertex.
//
// Each new entity is built outside the drawing, handed to
// DatabaseUtils::AppendEntity (layer, colour, model space) and closed right
// after, whatever the result; nothing is rolled back. Mesh vertices are
// widened from single to double precision exactly, without transformation.
// The mesh is read in place; only its topology is built (and kept) on the
// first request. A face index outside the vertex list (an invalid mesh) is
// never read through: the polyface fill refuses such a face with 55 and the
// other writers skip it. Failures leave their text in
// GeometryExchange::s_strError.
// Not locked: every caller runs on the host's command thread.
#ifndef TESSIMO_TOOLKIT_MESH_WRITER_H_
#define TESSIMO_TOOLKIT_MESH_WRITER_H_

#include "toolkit/sdk_arx.h"
#include "toolkit/sdk_mfc.h"
#include "toolkit/sdk_opennurbs.h"

class MeshWriter {
private:
    MeshWriter();  // static members only: never instantiated

public:
    // Appends the mesh's vertices (numbered from 1) and then one face record
    // per face to pPolyFace, which is not yet in the drawing. A triangle's
    // record has 0 in the fourth place; a face naming a vertex outside the
    // list fails with 55, as the host refuses a record naming a missing
    // vertex. Stops at the first failing append:
    // es holds its status, its text goes to GeometryExchange::s_strError,
    // and what was appended before stays. Returns 1 (es = 0) or 0.
    static int FillPolyFaceMesh(const ON_Mesh& mesh, AcDbPolyFaceMesh* pPolyFace,
                                Acad::ErrorStatus& es);
    // The same fill, the status dropped.
    static int FillPolyFaceMeshNoStatus(const ON_Mesh& mesh, AcDbPolyFaceMesh* pPolyFace);

    // One polyface mesh. At the host's polyface limit (32,767 vertices or
    // faces; the fill fails with 55 or 56) the mesh is written with
    // CreateFaces instead, after a message box owned by the host's main
    // window when bWarning is non-zero; the result is then 1 and the
    // last-error text keeps the text of 55 or 56. Any other failing status
    // gives 0 and no entity.
    static int CreatePolyFaceMesh(const ON_Mesh& mesh, BOOL bWarning, const CString& strLayer,
                                  const AcCmColor& color);
    // One AcDbFace per mesh face (a triangle's fourth corner repeats its
    // third). A face that names a vertex outside the vertex list (an invalid
    // mesh) is skipped rather than read past the list. Always 1.
    static int CreateFaces(const ON_Mesh& mesh, const CString& strLayer, const AcCmColor& color);
    // One AcDbLine per topological edge (shared edges once). Always 1.
    static int CreateEdgeLines(const ON_Mesh& mesh, const CString& strLayer,
                               const AcCmColor& color);
    // One AcDbPoint per topological vertex (equal vertices once). Always 1.
    static int CreateVertexPoints(const ON_Mesh& mesh, const CString& strLayer,
                                  const AcCmColor& color);

    // The writers above for each mesh of the list, first to last; each
    // result is ignored. Always 1.
    static int CreatePolyFaceMeshes(const ON_ClassArray<ON_Mesh>& meshes, BOOL bWarning,
                                    const CString& strLayer, const AcCmColor& color);
    static int CreateFacesForMeshes(const ON_ClassArray<ON_Mesh>& meshes, const CString& strLayer,
                                    const AcCmColor& color);
    static int CreateEdgeLinesForMeshes(const ON_ClassArray<ON_Mesh>& meshes,
                                        const CString& strLayer, const AcCmColor& color);
    static int CreateVertexPointsForMeshes(const ON_ClassArray<ON_Mesh>& meshes,
                                           const CString& strLayer, const AcCmColor& color);
};

#endif  // TESSIMO_TOOLKIT_MESH_WRITER_H_
