// The grid of a polygon mesh as the user sees it (polygon_mesh_grid.h).
#include "toolkit/polygon_mesh_grid.h"

namespace toolkit_internal {

Acad::ErrorStatus ReadPolygonMeshGrid(const AcDbPolygonMesh* pMesh, PolygonMeshGrid& grid) {
    const bool bSurface = pMesh->polyMeshType() != AcDb::kSimpleMesh;
    const int nRows = bSurface ? pMesh->mSurfaceDensity() : pMesh->mSize();
    const int nColumns = bSurface ? pMesh->nSurfaceDensity() : pMesh->nSize();
    grid.nRows = nRows > 0 ? nRows : 0;
    grid.nColumns = nColumns > 0 ? nColumns : 0;
    grid.bClosedM = pMesh->isMClosed() == 1;
    grid.bClosedN = pMesh->isNClosed() == 1;
    grid.points.clear();

    // A surface-fit mesh takes its fit vertices only; a simple one every
    // vertex that fitting did not add.
    const AcDb::Vertex3dType takenType = bSurface ? AcDb::k3dFitVertex : AcDb::k3dSimpleVertex;
    Acad::ErrorStatus es = Acad::eOk;
    AcDbObjectIterator* pIterator = pMesh->vertexIterator();
    for (; !pIterator->done(); pIterator->step()) {
        AcDbObject* pObject = NULL;
        es = acdbOpenAcDbObject(pObject, pIterator->objectId(), AcDb::kForRead,
                                AcDbPolygonMeshVertex::desc());
        if (es == Acad::eOk && pObject == NULL) es = Acad::eNullObjectPointer;
        if (es != Acad::eOk) break;
        const AcDbPolygonMeshVertex* pVertex = static_cast<AcDbPolygonMeshVertex*>(pObject);
        const AcDb::Vertex3dType type = pVertex->vertexType();
        if (type == takenType || (!bSurface && type == AcDb::k3dControlVertex))
            grid.points.push_back(pVertex->position());
        pObject->close();
    }
    delete pIterator;
    return es;
}

}  // namespace toolkit_internal
