// One sample entity of each kind that DXF files exchange with the drawing,
// with its extents worked out by hand. The round trip of every kind
// (dxf_kinds_test.cpp) and the outside reader's audit (dxf_ezdxf_test.cpp)
// run over these; a new kind adds its sample here.
#ifndef TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
#define TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_

#include <vector>

#include "acis/body.h"
#include "dbbody.h"
#include "dbelipse.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmline.h"
#include "dbpl.h"
#include "dbray.h"
#include "dbregion.h"
#include "dbsol3d.h"
#include "dbspline.h"
#include "dbxline.h"
#include "dbspline.h"
#include "dxf_test_util.h"

namespace dxf_test {

struct KindSample {
    const wchar_t* class_name;  // the run-time class it is of
    // A new entity, in no drawing; db is the drawing it will be appended
    // to, for what the entity names (a block).
    AcDbEntity* (*make)(AcDbDatabase* db);
    double min[3], max[3];  // the box around it
};

inline const std::vector<KindSample>& KindSamples() {
    static const std::vector<KindSample> samples = {
        {L"AcDbLine",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 new AcDbLine(AcGePoint3d(0.1, 0.2, 0.3), AcGePoint3d(1e6 / 3, -2.5, 7)));
         },
         {0.1, -2.5, 0.3},
         {1e6 / 3, 0.2, 7}},
        {L"AcDbPoint",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(new AcDbPoint(AcGePoint3d(5, 6, 7)));
         },
         {5, 6, 7},
         {5, 6, 7}},
        // Edges 1 and 3 invisible.
        {L"AcDbFace",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                              AcGePoint3d(0, 1, 0.25), true, false, true, false));
         },
         {0, 0, 0},
         {1, 1, 0.25}},
        // Closed, with a coordinate that is not a short decimal.
        {L"AcDb3dPolyline",
         [](AcDbDatabase*) {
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
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 NewPolyFace({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                              AcGePoint3d(0, 0, 1)},
                             {{1, 2, -3}, {1, -4, 2, 0}, {2, 3, 4, -1}}));
         },
         {0, 0, 0},
         {1, 1, 1}},
        // A box 2 x 4 x 6 moved from the origin to its corner.
        {L"AcDb3dSolid",
         [](AcDbDatabase*) {
             auto* solid = new AcDb3dSolid();
             solid->createBox(2, 4, 6);
             solid->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
             return static_cast<AcDbEntity*>(solid);
         },
         {0, 0, 0},
         {2, 4, 6}},
        // A quadrilateral region, tilted.
        {L"AcDbRegion",
         [](AcDbDatabase*) {
             AcGePoint3d p[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 2, 1),
                                AcGePoint3d(0, 2, 1)};
             AcDbVoidPtrArray curves, regions;
             for (int k = 0; k < 4; ++k) curves.append(new AcDbLine(p[k], p[(k + 1) % 4]));
             AcDbRegion::createFromCurves(curves, regions);
             for (int k = 0; k < 4; ++k) delete static_cast<AcDbEntity*>(curves[k]);
             return static_cast<AcDbEntity*>(static_cast<AcDbRegion*>(regions[0]));
         },
         {0, 0, 0},
         {3, 2, 1}},
        // A sheet of one triangle.
        {L"AcDbBody",
         [](AcDbDatabase*) {
             acis::Body sheet;
             acis::makePolyhedron({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}, {{0, 1, 2}}, &sheet);
             auto* body = new AcDbBody();
             body->setAcisBody(sheet);
             return static_cast<AcDbEntity*>(body);
         },
         {0, 0, 0},
         {1, 1, 1}},
        // Infinite: no extents (the empty box that files write).
        {L"AcDbRay",
         [](AcDbDatabase*) {
             auto* ray = new AcDbRay;
             ray->setBasePoint(AcGePoint3d(1, 2, 3));
             ray->setUnitDir(AcGeVector3d(0.6, 0.8, 0));
             return static_cast<AcDbEntity*>(ray);
         },
         {1e20, 1e20, 1e20},
         {-1e20, -1e20, -1e20}},
        {L"AcDbXline",
         [](AcDbDatabase*) {
             auto* xline = new AcDbXline;
             xline->setBasePoint(AcGePoint3d(-1, 0, 2));
             xline->setUnitDir(AcGeVector3d(0, 0, 1));
             return static_cast<AcDbEntity*>(xline);
         },
         {1e20, 1e20, 1e20},
         {-1e20, -1e20, -1e20}},
        // The upper half: radii 2 and 1 about (1, 2, 3).
        {L"AcDbEllipse",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(new AcDbEllipse(
                 AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), AcGeVector3d(2, 0, 0), 0.5, 0, M_PI));
         },
         {-1, 2, 3},
         {3, 3, 3}},
        // At elevation 2: a half circle (bulge 1) about (1, 0) from (0, 0)
        // to (2, 0), which dips to y = -1, then a line up to (2, 1), whose
        // widths (the last vertex's: no segment starts there) leave the box
        // as it is.
        {L"AcDbPolyline",
         [](AcDbDatabase*) {
             auto* pl = new AcDbPolyline;
             pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
             pl->addVertexAt(1, AcGePoint2d(2, 0));
             pl->addVertexAt(2, AcGePoint2d(2, 1), 0.0, 0.5, 0.25);
             pl->setElevation(2);
             return static_cast<AcDbEntity*>(pl);
         },
         {0, -1, 2},
         {2, 1, 2}},
        // Normal -Z (plane x runs along world -x), elevation 5 (world z -5),
        // closed: (0, 0) to (3, 0), a clockwise half circle (bulge -1) about
        // (3, 1) bulging in to x = 2, to (3, 2), and back.
        {L"AcDb2dPolyline",
         [](AcDbDatabase*) {
             AcGePoint3dArray pts;
             pts.append(AcGePoint3d(0, 0, 0));
             pts.append(AcGePoint3d(3, 0, 0));
             pts.append(AcGePoint3d(3, 2, 0));
             AcGeDoubleArray bulges;
             bulges.append(0.0);
             bulges.append(-1.0);
             bulges.append(0.0);
             auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 5.0, true, 0.0, 0.0, &bulges);
             pl->setNormal(AcGeVector3d(0, 0, -1));
             return static_cast<AcDbEntity*>(pl);
         },
         {-3, 0, -5},
         {0, 2, -5}},
        {L"AcDbSolid",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 new AcDbSolid(AcGePoint3d(0, 0, 1), AcGePoint3d(2, 0, 1), AcGePoint3d(0, 1, 1),
                               AcGePoint3d(2, 1, 1)));
         },
         {0, 0, 1},
         {2, 1, 1}},
        // Normal -Z: the file holds the centre as (-1, 2, -3) in the circle's
        // own coordinates.
        {L"AcDbCircle",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -1), 2.0));
         },
         {-1, 0, 3},
         {3, 4, 3}},
        // A half turn over +Y: the box reaches y = 3 between its ends.
        {L"AcDbArc",
         [](AcDbDatabase*) {
             return static_cast<AcDbEntity*>(
                 new AcDbArc(AcGePoint3d(1, 1, 0), 2.0, 0.0, 3.14159265358979323846));
         },
         {-1, 1, 0},
         {3, 3, 0}},
        // Rational quadratic, rising along every axis: its box is its ends'.
        {L"AcDbSpline",
         [](AcDbDatabase*) {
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
        // Two rows of three, closed in N only.
        {L"AcDbPolygonMesh",
         [](AcDbDatabase*) {
             AcGePoint3dArray pts;
             for (int m = 0; m < 2; ++m)
                 for (int n = 0; n < 3; ++n) pts.append(AcGePoint3d(n, 2 * m, 0.5 * n * m));
             return static_cast<AcDbEntity*>(
                 new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, pts, false, true));
         },
         {0, 0, 0},
         {2, 2, 1}},
        // A dashed pattern over a rectangle with a square island; the box is
        // the boundary's.
        {L"AcDbHatch",
         [](AcDbDatabase*) {
             auto* hatch = new AcDbHatch;
             hatch->appendLoop(
                 AcDbHatch::kExternal,
                 {AcGePoint2d(0, 0), AcGePoint2d(2, 0), AcGePoint2d(2, 1), AcGePoint2d(0, 1)},
                 AcGeDoubleArray());
             hatch->appendLoop(AcDbHatch::kOutermost,
                               {AcGePoint2d(0.5, 0.25), AcGePoint2d(1, 0.25), AcGePoint2d(1, 0.75)},
                               AcGeDoubleArray());
             hatch->setPattern(AcDbHatch::kCustomDefined, L"DASHES");
             AcDbHatch::PatternLine line;
             line.offsetY = 0.125;
             line.dashes.append(0.5);
             line.dashes.append(-0.25);
             hatch->setPatternDefinitions({line});
             hatch->appendSeedPoint(AcGePoint2d(0.25, 0.5));
             return static_cast<AcDbEntity*>(hatch);
         },
         {0, 0, 0},
         {2, 1, 0}},
        // Justified to its path, two elements half a unit each side.
        {L"AcDbMline",
         [](AcDbDatabase*) {
             auto* mline = new AcDbMline;
             mline->setJustification(AcDbMline::kZero);
             mline->appendSeg(AcGePoint3d(0, 0, 1));
             mline->appendSeg(AcGePoint3d(4, 0, 1));
             return static_cast<AcDbEntity*>(mline);
         },
         {0, -0.5, 1},
         {4, 0.5, 1}},
        // Empty: no extents (ezdxf measures the glyphs of a text, which this
        // host does not).
        {L"AcDbText",
         [](AcDbDatabase*) {
             auto* text = new AcDbText(AcGePoint3d(1, 2, 3), L"", 2.5);
             text->setTextStyleName(L"Standard");
             text->setNormal(AcGeVector3d(0, 0, -1));  // stored in its own coordinates
             return static_cast<AcDbEntity*>(text);
         },
         {1e20, 1e20, 1e20},
         {-1e20, -1e20, -1e20}},
        // Block "Frame" (base point (1, 0, 0)) holds a 3D face and block
        // "Inner" (a line from the origin to (1, 1, 0)) placed at (1, 0, 0)
        // at twice its size: x 1..3, y 0..2, z 0..1 in block coordinates.
        // Placed at (10, 20, 0), scaled 2 and 3 in x and y.
        {L"AcDbBlockReference",
         [](AcDbDatabase* db) {
             AddBlock(db, L"Inner", AcGePoint3d::kOrigin,
                      {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
             auto* inner = new AcDbBlockReference(AcGePoint3d(1, 0, 0), BlockId(db, L"Inner"));
             inner->setScaleFactors(AcGeScale3d(2));
             AddBlock(db, L"Frame", AcGePoint3d(1, 0, 0),
                      {new AcDbFace(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0),
                                    AcGePoint3d(3, 1, 0), AcGePoint3d(1, 1, 1)),
                       inner});
             auto* ref = new AcDbBlockReference(AcGePoint3d(10, 20, 0), BlockId(db, L"Frame"));
             ref->setScaleFactors(AcGeScale3d(2, 3, 1));
             return static_cast<AcDbEntity*>(ref);
         },
         {10, 20, 0},
         {14, 26, 1}},
    };
    return samples;
}

}  // namespace dxf_test

#endif  // TESSIMO_TESTS_HOST_DXF_KIND_SAMPLES_H_
