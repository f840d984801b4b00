// Drawing-database services: ACIS files in and out of model space, a
// polygon mesh copied into a polyface mesh, and points sampled along a
// curve. Every object opened or created here is closed before the routine
// returns.
#include <cmath>
#include <limits>
#include <vector>

#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
#include "toolkit/error_status_text.h"
#include "toolkit/polygon_mesh_grid.h"

namespace {

const wchar_t kNoEntities[] = L"No entites imported";

// Stores the status text of es as the module's last error.
void SetStatusText(Acad::ErrorStatus es) { AcadUtils::s_strError = ErrorStatusText(es); }

// The same, for routines that then fail: returns 0.
int Fail(Acad::ErrorStatus es) {
    SetStatusText(es);
    return 0;
}

// Ends the hold on every entity of the list: closes the caller's open
// ones, deletes new ones that are in no database.
void CloseAll(const AcDbVoidPtrArray& entities) {
    for (int i = 0; i < entities.length(); ++i)
        DatabaseUtils::CloseOrDelete(static_cast<AcDbEntity*>(entities[i]));
}

}  // namespace

int DatabaseUtils::PolygonMeshToPolyFaceMesh(const AcDbPolygonMesh* pSource,
                                             AcDbPolyFaceMesh* pTarget) {
    if (pSource == NULL || pTarget == NULL) return Fail(Acad::eNullObjectPointer);
    // All positions are read before anything is appended, so that a vertex
    // that cannot be read leaves the target untouched.
    toolkit_internal::PolygonMeshGrid grid;
    Acad::ErrorStatus es = toolkit_internal::ReadPolygonMeshGrid(pSource, grid);
    if (es != Acad::eOk) return Fail(es);
    const int M = grid.nRows, N = grid.nColumns;
    const bool bClosedM = grid.bClosedM, bClosedN = grid.bClosedN;
    // Vertex numbers are 16-bit: a larger grid would number its faces wrong.
    if (grid.Size() > static_cast<size_t>(kMaxPolyFaceVertices) ||
        grid.points.size() > static_cast<size_t>(kMaxPolyFaceVertices))
        return Fail(Acad::eInvalidMeshVertexIndex);
    // Fewer vertices than the grid: its faces would name vertices that are
    // not there.
    if (grid.points.size() < grid.Size()) return Fail(Acad::eTooFewVertices);
    for (size_t i = 0; i < grid.points.size(); ++i) AppendPolyFaceVertex(pTarget, grid.points[i]);

    // Vertex (m, n) is number m x N + n + 1.
    for (int i = 0; i < M * N; ++i) {
        const int m = i / N, n = i % N;
        if (n < N - 1 && m < M - 1)
            AppendFaceRecord(pTarget, i + 1, i + 2, i + N + 2, i + N + 1);
        else if (n == N - 1 && bClosedN && m < M - 1)
            AppendFaceRecord(pTarget, i + 1, i - N + 2, i + 2, i + N + 1);
        else if (m == M - 1 && bClosedM && n < N - 1)
            AppendFaceRecord(pTarget, i + 1, i + 2, n + 2, n + 1);
    }
    if (bClosedM && bClosedN && M * N > 0) AppendFaceRecord(pTarget, N, M * N, (M - 1) * N + 1, 1);
    return 1;
}

int DatabaseUtils::ImportAcisFile(const CString& strPath, const AcGeMatrix3d& xform, int nZoom) {
    AcDbVoidPtrArray entities;
    Acad::ErrorStatus es = AcDbBody::acisIn(strPath, entities);
    if (es != Acad::eOk) {
        CloseAll(entities);
        return Fail(es);
    }
    // Every entity is transformed before any is appended: one that refuses
    // the matrix leaves the drawing as it was, rather than holding some
    // entities untransformed.
    for (int i = 0; i < entities.length() && es == Acad::eOk; ++i)
        es = static_cast<AcDbEntity*>(entities[i])->transformBy(xform);
    if (es != Acad::eOk) {
        CloseAll(entities);
        return Fail(es);
    }
    for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* pEntity = static_cast<AcDbEntity*>(entities[i]);
        AppendEntityAsIs(pEntity);  // not examined: a refused entity is deleted
        CloseOrDelete(pEntity);
    }
    if (nZoom != 0) acedCommand(RTSTR, L"_zoom", RTSTR, L"_extents", RTNONE);
    if (entities.isEmpty()) {
        AcadUtils::s_strError = kNoEntities;
        return 0;
    }
    return 1;
}

int DatabaseUtils::ExportAcisFile(const AcDbObjectIdArray& ids, const CString& strPath) {
    AcDbVoidPtrArray entities;
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < ids.length() && es == Acad::eOk; ++i) {
        AcDbEntity* pEntity = NULL;
        es = acdbOpenAcDbEntity(pEntity, ids[i], AcDb::kForRead, false);
        if (es == Acad::eOk && pEntity == NULL) es = Acad::eNullObjectPointer;
        if (es == Acad::eOk) entities.append(pEntity);
    }
    if (es == Acad::eOk) es = AcDbBody::acisOut(strPath, entities);
    CloseAll(entities);
    if (es != Acad::eOk) return Fail(es);
    return 1;
}

int DatabaseUtils::SampleCurve(const AcDbCurve* pCurve, double dStep, AcGePoint3dArray& points) {
    if (pCurve == NULL) {
        SetStatusText(Acad::eNullObjectPointer);
        return 1;
    }
    double s = 0.0, e = 0.0, dLength = 0.0;
    Acad::ErrorStatus es = pCurve->getStartParam(s);
    if (es == Acad::eOk) es = pCurve->getEndParam(e);
    if (es == Acad::eOk) es = pCurve->getDistAtParam(e, dLength);
    if (es != Acad::eOk) {
        SetStatusText(es);
        return 1;
    }

    if (e > s) {
        // Each refusal keeps the loop from running for ever (a step of 0,
        // negative or not a number, a length of 0) or from filling memory.
        const double dParamStep = dStep / dLength * (e - s);
        const double dCount = (e - s) / dParamStep;
        const int nRoom = std::numeric_limits<int>::max() - 1 - points.length();
        if (!(dStep > 0.0)) {
            SetStatusText(Acad::eInvalidInput);
        } else if (!(dLength > 0.0)) {
            SetStatusText(Acad::eDegenerateGeometry);
        } else if (!(dCount <= kMaxSamplePoints) || !(dCount < nRoom)) {
            SetStatusText(Acad::eExcessiveItemCount);
        } else {
            points.setPhysicalLength(points.length() + static_cast<int>(dCount) + 2);
            // t is worked out from the count of steps, not summed, so that
            // a step below the rounding of t still moves it.
            AcGePoint3d point;
            for (double k = 0.0, t = s; e > t; k += 1.0, t = s + k * dParamStep) {
                if (pCurve->getPointAtParam(t, point) == Acad::eOk) points.append(point);
            }
        }
    }
    AcGePoint3d end;
    if (pCurve->getPointAtParam(e, end) == Acad::eOk) points.append(end);
    return 1;
}
