// Internal to the toolkit: the grid of a polygon mesh as the user sees it,
// shared by the mesh reader and the polyface copy.
#ifndef TESSIMO_TOOLKIT_POLYGON_MESH_GRID_H_
#define TESSIMO_TOOLKIT_POLYGON_MESH_GRID_H_

#include <vector>

#include "toolkit/sdk_arx.h"

namespace toolkit_internal {

// A simple mesh is drawn on its M x N vertices; a surface-fit mesh
// (quadratic, cubic or Bezier) on its surface grid of M density x N density
// fit vertices, its frame's control vertices (the M x N grid it was fitted
// to) not being on the surface.
struct PolygonMeshGrid {
    int nRows;     // M, or the M density of a surface-fit mesh; 0 or more
    int nColumns;  // N, or the N density
    bool bClosedM;
    bool bClosedN;
    // Every vertex of the kind the grid takes, in the mesh's order (erased
    // ones skipped): as many as the mesh holds, which may be more or fewer
    // than nRows x nColumns. Vertex (m, n) is points[m x nColumns + n].
    std::vector<AcGePoint3d> points;

    // The number of grid vertices, as a size (no overflow).
    size_t Size() const { return static_cast<size_t>(nRows) * static_cast<size_t>(nColumns); }
};

// Fills grid from pMesh (open for read). The points are read as the mesh
// delivers them: their memory is bounded by the vertices it really holds,
// never by the sizes it claims. Returns eOk, or the status of a vertex that
// cannot be opened, which ends the walk.
Acad::ErrorStatus ReadPolygonMeshGrid(const AcDbPolygonMesh* pMesh, PolygonMeshGrid& grid);

}  // namespace toolkit_internal

#endif  // TESSIMO_TOOLKIT_POLYGON_MESH_GRID_H_
