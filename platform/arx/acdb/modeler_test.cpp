// Regions, 3D solids and bodies: construction and its statuses, extents,
// transforms (uniform only), and the explode into faces and boundary
// curves, checked against boxes and angles worked out by hand.
#include <cmath>
#include <vector>

#include "acis/body.h"
#include "test_util.h"

namespace {

using Modeler = DbTest;

constexpr double kPi = 3.14159265358979323846;

void ExpectBox(const AcDbEntity* e, AcGePoint3d min, AcGePoint3d max) {
  AcDbExtents box;
  ASSERT_EQ(Acad::eOk, e->getGeomExtents(box));
  EXPECT_LT(box.minPoint().distanceTo(min), 1e-12)
      << box.minPoint().x << " " << box.minPoint().y << " " << box.minPoint().z;
  EXPECT_LT(box.maxPoint().distanceTo(max), 1e-12)
      << box.maxPoint().x << " " << box.maxPoint().y << " " << box.maxPoint().z;
}

// Deletes the pieces of an explode, returning their class names in order.
std::vector<std::wstring> Take(AcDbVoidPtrArray& pieces) {
  std::vector<std::wstring> names;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(pieces[i]);
    names.push_back(e->isA()->name());
    delete e;
  }
  pieces.setLogicalLength(0);
  return names;
}

// The region of the curves, which must make exactly one.
AcDbRegion* RegionOf(std::vector<AcDbEntity*> curves) {
  AcDbVoidPtrArray list, regions;
  for (AcDbEntity* c : curves) list.append(c);
  EXPECT_EQ(Acad::eOk, AcDbRegion::createFromCurves(list, regions));
  for (AcDbEntity* c : curves) closeOrDelete(c);
  EXPECT_EQ(1, regions.length());
  return regions.length() == 1 ? static_cast<AcDbRegion*>(regions[0]) : nullptr;
}

TEST_F(Modeler, PrimitivesAndTheirStatuses) {
  auto* solid = new AcDb3dSolid();
  EXPECT_TRUE(solid->isNull());
  AcDbExtents box;
  EXPECT_EQ(Acad::eInvalidExtents, solid->getGeomExtents(box));
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(Acad::eInvalidInput, solid->explode(pieces));
  for (double bad : {0.0, -1.0, std::nan("")}) {
    EXPECT_EQ(Acad::eInvalidInput, solid->createBox(1, bad, 1));
    EXPECT_EQ(Acad::eInvalidInput, solid->createWedge(bad, 1, 1));
  }
  EXPECT_TRUE(solid->isNull());
  ASSERT_EQ(Acad::eOk, solid->createBox(2, 4, 6));  // centred on the origin
  ExpectBox(solid, AcGePoint3d(-1, -2, -3), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(Acad::eInvalidInput, solid->extrude(nullptr, 1));
  ASSERT_EQ(Acad::eOk, solid->explode(pieces));
  EXPECT_EQ(std::vector<std::wstring>(6, L"AcDbRegion"), Take(pieces));

  ASSERT_EQ(Acad::eOk, solid->createWedge(2, 4, 6));
  ASSERT_EQ(Acad::eOk, solid->explode(pieces));
  ASSERT_EQ(5, pieces.length());
  int lines = 0;
  for (int i = 0; i < pieces.length(); ++i) {
    AcDbVoidPtrArray edges;
    ASSERT_EQ(Acad::eOk, static_cast<AcDbRegion*>(pieces[i])->explode(edges));
    lines += edges.length();
    for (const std::wstring& name : Take(edges)) EXPECT_EQ(L"AcDbLine", name);
  }
  EXPECT_EQ(3 * 4 + 2 * 3, lines);  // three rectangles and two triangles
  Take(pieces);
  closeOrDelete(solid);
}

// A half disc: its line, and its arc counter-clockwise about +z from 0 to
// pi; the box reaches the arc's top. Turned upside down, the arc keeps its
// normal along the region's.
TEST_F(Modeler, RegionsExplodeIntoLinesAndArcs) {
  AcDbRegion* region = RegionOf({new AcDbArc(AcGePoint3d(0, 0, 0), 1, 0, kPi),
                                 new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 0, 0))});
  ASSERT_NE(nullptr, region);
  ExpectBox(region, AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 1, 0));
  for (double turn : {0.0, kPi}) {
    ASSERT_EQ(Acad::eOk, region->transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kXAxis)));
    AcGeVector3d normal;
    ASSERT_EQ(Acad::eOk, region->getNormal(normal));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(Acad::eOk, region->explode(pieces));
    ASSERT_EQ(2, pieces.length());
    const AcDbArc* arc = nullptr;
    for (int i = 0; i < 2; ++i) {
      if (!arc) arc = AcDbArc::cast(static_cast<AcDbEntity*>(pieces[i]));
    }
    ASSERT_NE(nullptr, arc);
    EXPECT_NEAR(1.0, arc->radius(), 1e-12);
    EXPECT_TRUE(arc->normal().isEqualTo(normal));
    AcGePoint3d mid;
    ASSERT_EQ(Acad::eOk,
              arc->getPointAtParam((arc->startAngle() + arc->endAngle() +
                                    (arc->endAngle() < arc->startAngle() ? 2 * kPi : 0)) /
                                       2,
                                   mid));
    EXPECT_LT(mid.distanceTo(AcGePoint3d(0, std::cos(turn), 0)), 1e-12);
    Take(pieces);
  }
  closeOrDelete(region);
}

// A cylinder from a disc: two planar caps (regions of one circle) and the
// curved side (a body), which explodes into its two circles.
TEST_F(Modeler, CurvedFacesExplodeIntoBodiesAndTheseIntoTheirEdges) {
  AcDbRegion* disc = RegionOf({new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2)});
  ASSERT_NE(nullptr, disc);
  auto* cylinder = new AcDb3dSolid();
  EXPECT_EQ(Acad::eNotYetImplemented, cylinder->extrude(disc, 3, 0.1));
  ASSERT_EQ(Acad::eOk, cylinder->extrude(disc, 3));
  closeOrDelete(disc);
  ExpectBox(cylinder, AcGePoint3d(-1, -1, 0), AcGePoint3d(3, 3, 3));
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(Acad::eOk, cylinder->explode(pieces));
  std::vector<std::wstring> circles;
  for (int i = 0; i < pieces.length(); ++i) {
    AcDbVoidPtrArray edges;
    ASSERT_EQ(Acad::eOk, static_cast<AcDbEntity*>(pieces[i])->explode(edges));
    for (const std::wstring& name : Take(edges)) circles.push_back(name);
  }
  EXPECT_EQ(std::vector<std::wstring>({L"AcDbRegion", L"AcDbRegion", L"AcDbBody"}), Take(pieces));
  EXPECT_EQ(std::vector<std::wstring>(4, L"AcDbCircle"), circles);

  // The host's modeler stretches no solid: a non-uniform scale is refused
  // and leaves it as it was; a uniform one scales it.
  AcGeMatrix3d stretch;
  stretch(0, 0) = 2;
  EXPECT_EQ(Acad::eCannotScaleNonUniformly, cylinder->transformBy(stretch));
  ExpectBox(cylinder, AcGePoint3d(-1, -1, 0), AcGePoint3d(3, 3, 3));
  ASSERT_EQ(Acad::eOk, cylinder->transformBy(AcGeMatrix3d::scaling(2)));
  ExpectBox(cylinder, AcGePoint3d(-2, -2, 0), AcGePoint3d(6, 6, 6));
  closeOrDelete(cylinder);
}

// Curves that close no loop make no region; a curve of another kind is
// refused.
TEST_F(Modeler, RegionsFromCurvesTakeClosedLoopsOnly) {
  AcDbVoidPtrArray curves, regions;
  auto* open = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  auto* point = new AcDbPoint(AcGePoint3d(0, 0, 0));
  curves.append(open);
  EXPECT_EQ(Acad::eOk, AcDbRegion::createFromCurves(curves, regions));
  EXPECT_EQ(0, regions.length());
  curves.append(point);
  EXPECT_EQ(Acad::eInvalidInput, AcDbRegion::createFromCurves(curves, regions));
  EXPECT_EQ(0, regions.length());
  closeOrDelete(open);
  closeOrDelete(point);
}

}  // namespace
