// One sample entity of each kind that DXF files exchange with the drawing,
// with its extents worked out by hand. The round trip of every kind
// (dxf_kinds_test.cpp) and the outside reader's audit (dxf_ezdxf_test.cpp)
// run over these; a new kind adds its sample here.
#ifndef TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
#define TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_

#include <vector>

#include "acis/body.h"
#include "dbbody.h"
#include "dbents.h"
#include "dbregion.h"
#include "dbsol3d.h"
#include "dxf_test_util.h"

namespace dxf_test {

struct KindSample {
    const wchar_t* class_name;  // the run-time class it is of
    AcDbEntity* (*make)();      // a new entity, in no drawing
    double min[3], max[3];      // the box around it
};

inline const std::vector<KindSample>& KindSamples() {
    static const std::vector<KindSample> samples = {
        {L"AcDbLine",
         [] {
             return static_cast<AcDbEntity*>(
                 new AcDbLine(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(1e6 / 3, -2.5, 7)));
         },
         {0.1, -2.5, 0.3},
         {1e6 / 3, 0.2, 7}},
        {L"AcDbPoint",
         [] { return static_cast<AcDbEntity*>(new AcDbPoint(AcGePoint3d(5, 6, 7))); },
         {5, 6, 7},
         {5, 6, 7}},
        // Edges 1 and 3 invisible.
        {L"AcDbFace",
         [] {
             return static_cast<AcDbEntity*>(
                 new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                              AcGePoint3d(0, 1, 0.25), true, false, true, false));
         },
         {0, 0, 0},
         {1, 1, 0.25}},
        // Closed, with a coordinate that is not a short decimal.
        {L"AcDb3dPolyline",
         [] {
             AcGePoint3dArray pts;
             pts.append(AcGePoint3d(0, 0, 0));
             pts.append(AcGePoint3d(4, -1, 1));
             pts.append(AcGePoint3d(4, 4, static_cast<float>(0.1)));
             return static_cast<AcDbEntity*>(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, true));
         },
         {0, -1, 0},
         {4, 4, 1}},
        // A tetrahedron: triangles and a quadrilateral record, invisible
        // edges (negative numbers).
        {L"AcDbPolyFaceMesh",
         [] {
             return static_cast<AcDbEntity*>(
                 NewPolyFace({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                              AcGePoint3d(0, 0, 1)},
                             {{1, 2, -3}, {1, -4, 2, 0}, {2, 3, 4, -1}}));
         },
         {0, 0, 0},
         {1, 1, 1}},
        // A box 2 x 4 x 6 moved from the origin to its corner.
        {L"AcDb3dSolid",
         [] {
             auto* solid = new AcDb3dSolid();
             solid->createBox(2, 4, 6);
             solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
             return static_cast<AcDbEntity*>(solid);
         },
         {0, 0, 0},
         {2, 4, 6}},
        // A quadrilateral region, tilted.
        {L"AcDbRegion",
         [] {
             AcGePoint3d p[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 2, 1),
                                AcGePoint3d(0, 2, 1)};
             AcDbVoidPtrArray curves, regions;
             for (int k = 0; k < 4; ++k) curves.append(new AcDbLine(p[k], p[(k + 1) % 4]));
             AcDbRegion::createFromCurves(curves, regions);
             for (int k = 0; k < 4; ++k) static_cast<AcDbEntity*>(curves[k])->close();
             return static_cast<AcDbEntity*>(static_cast<AcDbRegion*>(regions[0]));
         },
         {0, 0, 0},
         {3, 2, 1}},
        // A sheet of one triangle.
        {L"AcDbBody",
         [] {
             acis::Body sheet;
             acis::makePolyhedron({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {{0, 1, 2}}, &sheet);
             auto* body = new AcDbBody();
             body->setAcisBody(sheet);
             return static_cast<AcDbEntity*>(body);
         },
         {0, 0, 0},
         {1, 1, 1}},
    };
    return samples;
}

}  // namespace dxf_test

#endif  // TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
