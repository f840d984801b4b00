// One sample entity of each kind that DXF files exchange with the drawing,
// with its extents worked out by hand. The round trip of every kind
// (dxf_kinds_test.cpp) and the outside reader's audit (dxf_ezdxf_test.cpp)
// run over these; a new kind adds its sample here.
#ifndef TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
#define TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_

#include <vector>

#include "dbents.h"
#include "dbspline.h"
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
        // Normal -Z: the file holds the centre as (-1, 2, -3) in the circle's
        // own coordinates.
        {L"AcDbCircle",
         [] {
             return static_cast<AcDbEntity*>(
                 new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -1), 2.0));
         },
         {-1, 0, 3},
         {3, 4, 3}},
        // A half turn over +Y: the box reaches y = 3 between its ends.
        {L"AcDbArc",
         [] {
             return static_cast<AcDbEntity*>(
                 new AcDbArc(AcGePoint3d(1, 1, 0), 2.0, 0.0, 3.14159265358979323846));
         },
         {-1, 1, 0},
         {3, 3, 0}},
        // Rational quadratic, rising along every axis: its box is its ends'.
        {L"AcDbSpline",
         [] {
             AcGePoint3dArray cvs;
             cvs.append(AcGePoint3d(0, 0, 0));
             cvs.append(AcGePoint3d(1, 2, 0.5));
             cvs.append(AcGePoint3d(3, 3, 1));
             AcGeDoubleArray knots, weights;
             for (double k : {0, 0, 0, 1, 1, 1}) knots.append(k);
             for (double w : {1.0, 0.5, 1.0}) weights.append(w);
             return static_cast<AcDbEntity*>(
                 new AcDbSpline(2, true, false, false, cvs, knots, weights));
         },
         {0, 0, 0},
         {3, 3, 1}},
    };
    return samples;
}

}  // namespace dxf_test

#endif  // TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
