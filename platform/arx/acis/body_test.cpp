// The boundary representation: construction helpers, queries and
// transforms, checked through properties the builder does not compute
// itself (enclosed volume, boundary areas, every edge used once each way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "acis/body.h"
#include "test_expect.h"
#include "test_shapes.h"

namespace acis {
namespace {

// Points along a face's loop, arcs sampled finely.
std::vector<Vec3> loopPoints(const std::vector<Segment>& loop, int perArc = 2000) {
  std::vector<Vec3> pts;
  for (const Segment& s : loop) {
    pts.push_back(s.start);
    if (s.kind != CurveKind::kArc) continue;
    for (int i = 1; i < perArc; ++i) {
      pts.push_back(s.pointAt(s.startAngle + (s.endAngle - s.startAngle) * i / perArc));
    }
  }
  return pts;
}

// The area of a planar face (holes subtracted), signed along the normal.
double faceArea(const Body& body, int face) {
  Vec3 sum;
  for (const auto& loop : body.faceBoundary(face)) {
    std::vector<Vec3> pts = loopPoints(loop);
    for (size_t i = 0; i < pts.size(); ++i) sum = sum + cross(pts[i], pts[(i + 1) % pts.size()]);
  }
  return 0.5 * dot(sum, body.faceNormal(face));
}

// The volume of a polyhedral body by the divergence theorem: positive only
// when every face's loops run counter-clockwise about an outward normal.
double polyhedronVolume(const Body& body) {
  double v = 0;
  for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
    for (const auto& loop : body.faceBoundary(f)) {
      for (size_t i = 1; i + 1 < loop.size(); ++i) {
        v += dot(loop[0].start, cross(loop[i].start, loop[i + 1].start)) / 6;
      }
    }
  }
  return v;
}

// Each edge of a closed body is used exactly once in each direction.
void expectClosed(const Body& body) {
  std::map<int, int> forward, backward;
  for (const Coedge& c : body.coedges()) (c.reversed ? backward : forward)[c.edge]++;
  for (int e = 0; e < static_cast<int>(body.edges().size()); ++e) {
    EXPECT_EQ(1, forward[e]) << "edge " << e;
    EXPECT_EQ(1, backward[e]) << "edge " << e;
  }
}

using testing::circle;
using testing::expectNear;
using testing::square;

TEST(AcisBodyTest, PrimitivesAreClosedSolidsOfTheRightVolume) {
  Body box, wedge;
  ASSERT_EQ(Status::kOk, makeBox({1, 2, 3}, {2, 3, 4}, &box));
  ASSERT_EQ(Status::kOk, makeWedge({-1, 0, 0}, {2, 3, 4}, &wedge));
  EXPECT_EQ(6u, box.faces().size());
  EXPECT_EQ(12u, box.edges().size());
  EXPECT_EQ(8u, box.points().size());
  EXPECT_EQ(5u, wedge.faces().size());
  EXPECT_EQ(9u, wedge.edges().size());
  EXPECT_EQ(6u, wedge.points().size());
  EXPECT_NEAR(24, polyhedronVolume(box), 1e-12);
  EXPECT_NEAR(12, polyhedronVolume(wedge), 1e-12);
  expectClosed(box);
  expectClosed(wedge);
  for (const Face& f : box.faces()) EXPECT_FALSE(f.doubleSided);
  // The wedge stands at its corner's x and slopes down towards +x.
  bool tall = false;
  for (Vec3 p : wedge.points()) {
    EXPECT_TRUE(p.z == 0 || (p.z == 4 && p.x == -1));
    tall = tall || p.z == 4;
  }
  EXPECT_TRUE(tall);
}

TEST(AcisBodyTest, PolyhedronFacesKeepTheirPlanesAndOpenOnesAreSheets) {
  // A tetrahedron, then the same without its base.
  std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<std::vector<int>> faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
  Body solid;
  ASSERT_EQ(Status::kOk, makePolyhedron(p, faces, &solid));
  EXPECT_NEAR(1.0 / 6, polyhedronVolume(solid), 1e-15);
  expectClosed(solid);
  expectNear({0, 0, -1}, solid.faceNormal(0));
  Vec3 slanted = solid.faceNormal(2);
  expectNear(normalized({1, 1, 1}), slanted);
  EXPECT_NEAR(0, dot(solid.faces()[2].surface.uDir, slanted), 1e-15);

  faces.erase(faces.begin());
  Body sheet;
  ASSERT_EQ(Status::kOk, makePolyhedron(p, faces, &sheet));
  for (const Face& f : sheet.faces()) EXPECT_TRUE(f.doubleSided);
}

TEST(AcisBodyTest, RegionTurnsItsLoopsAndReportsArcs) {
  // Outer square given clockwise about +z, hole circle given counter-
  // clockwise: the region faces -z, its hole runs the other way.
  std::vector<Segment> outer = square(0, 0, 10);
  std::reverse(outer.begin(), outer.end());
  for (Segment& s : outer) s = s.reversed();
  Body region;
  ASSERT_EQ(Status::kOk, makeRegion({outer, {circle({5, 5, 0}, 2)}}, &region));
  ASSERT_EQ(1u, region.faces().size());
  EXPECT_TRUE(region.faces()[0].doubleSided);
  expectNear({0, 0, -1}, region.faceNormal(0));
  EXPECT_NEAR(100 - kPi * 4, faceArea(region, 0), 1e-4);
  auto loops = region.faceBoundary(0);
  ASSERT_EQ(2u, loops.size());
  ASSERT_EQ(1u, loops[1].size());
  const Segment& hole = loops[1][0];
  EXPECT_EQ(CurveKind::kArc, hole.kind);
  expectNear({5, 5, 0}, hole.center);
  EXPECT_NEAR(2, hole.radius(), 1e-15);
  EXPECT_NEAR(2 * kPi, hole.endAngle - hole.startAngle, 1e-15);
  // Clockwise about the face normal -z: counter-clockwise about +z.
  expectNear({0, 0, 1}, hole.normal);
}

TEST(AcisBodyTest, ExtrusionsAreClosedWithCylindricalSides) {
  // A square with a round hole, and a slot of two half circles, swept
  // straight and slanted.
  Vec3 c0{0, 0, 0}, c1{4, 0, 0};
  std::vector<Segment> lShape;
  const Vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, 4, 0}, {0, 4, 0}};
  for (int i = 0; i < 6; ++i) lShape.push_back(Segment::line(corners[i], corners[(i + 1) % 6]));
  std::vector<Segment> slot = {
      Segment::line({0, -1, 0}, {4, -1, 0}), Segment::arc(c1, {0, 0, 1}, {0, -1, 0}, 1, 0, kPi),
      Segment::line({4, 1, 0}, {0, 1, 0}), Segment::arc(c0, {0, 0, 1}, {0, 1, 0}, 1, 0, kPi)};
  struct Case {
    const char* name;
    std::vector<std::vector<Segment>> loops;
    Vec3 direction;
    double area;
    size_t faces, cones;
  };
  const Case cases[] = {
      {"holed square", {square(0, 0, 10), {circle({5, 5, 0}, 2)}}, {0, 0, 3}, 100 - 4 * kPi, 7, 1},
      {"holed square down",
       {square(0, 0, 10), {circle({5, 5, 0}, 2)}},
       {0, 0, -3},
       100 - 4 * kPi,
       7,
       1},
      {"slot slanted", {slot}, {1, 2, 5}, 8 + kPi, 6, 2},
      {"holed L slanted", {lShape, square(0.5, 0.5, 1)}, {-1, 0.5, 2}, 11, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_EQ(Status::kOk, makeExtrusion(c.loops, c.direction, &body));
    EXPECT_EQ(c.faces, body.faces().size());
    expectClosed(body);
    size_t cones = 0;
    for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
      const Face& face = body.faces()[f];
      if (face.surface.kind == SurfaceKind::kCone) {
        ++cones;
        // Every boundary point lies on the surface's elliptic cylinder.
        const Surface& s = face.surface;
        Vec3 minor = cross(s.normal, s.uDir) * (1 / length(s.uDir));
        for (const auto& loop : body.faceBoundary(f)) {
          for (Vec3 p : loopPoints(loop, 16)) {
            Vec3 d = p - s.origin;
            double u = dot(d, s.uDir) / dot(s.uDir, s.uDir);
            double v = dot(d, minor) / (length(s.uDir) * s.ratio);
            EXPECT_NEAR(1, u * u + v * v, 1e-9);
          }
        }
        continue;
      }
      // Planar faces: caps of the region's area, sides of positive area.
      double area = faceArea(body, f);
      EXPECT_GT(area, 0);
      if (std::fabs(body.faceNormal(f).z) > 0.9999) {
        EXPECT_NEAR(c.area, area, 1e-4);
      }
    }
    EXPECT_EQ(c.cones, cones);
    if (cones == 0) {
      // Outward faces enclose the region's area times the height.
      EXPECT_NEAR(c.area * std::fabs(c.direction.z), polyhedronVolume(body), 1e-12);
    }
    // Each face taken alone keeps its boundary.
    for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
      Body piece = body.faceBody(f);
      ASSERT_EQ(1u, piece.faces().size());
      EXPECT_TRUE(piece.faces()[0].doubleSided);
      auto whole = body.faceBoundary(f), alone = piece.faceBoundary(0);
      ASSERT_EQ(whole.size(), alone.size());
      for (size_t l = 0; l < whole.size(); ++l) {
        ASSERT_EQ(whole[l].size(), alone[l].size());
        for (size_t s = 0; s < whole[l].size(); ++s) {
          expectNear(whole[l][s].start, alone[l][s].start, 0);
          expectNear(whole[l][s].end, alone[l][s].end, 0);
        }
      }
    }
  }
}

TEST(AcisBodyTest, TransformsMoveMirrorAndScale) {
  Body box;
  ASSERT_EQ(Status::kOk, makeBox({0, 0, 0}, {1, 2, 3}, &box));
  // A quarter turn about z, then a shift: (x, y, z) -> (-y + 5, x, z).
  Matrix turn;
  turn.m[0][0] = 0, turn.m[0][1] = -1, turn.m[1][0] = 1, turn.m[1][1] = 0, turn.m[0][3] = 5;
  Body turned = box;
  ASSERT_EQ(Status::kOk, turned.transformBy(turn));
  for (size_t v = 0; v < box.points().size(); ++v) {
    Vec3 p = box.points()[v];
    expectNear({5 - p.y, p.x, p.z}, turned.points()[v]);
  }
  EXPECT_NEAR(6, polyhedronVolume(turned), 1e-12);

  Matrix mirror;
  mirror.m[0][0] = -1;
  Body mirrored = box;
  ASSERT_EQ(Status::kOk, mirrored.transformBy(mirror));
  EXPECT_NEAR(6, polyhedronVolume(mirrored), 1e-12);
  for (int f = 0; f < 6; ++f) EXPECT_GT(faceArea(mirrored, f), 0);

  Matrix stretch;
  stretch.m[0][0] = 3;
  stretch.m[0][1] = 1;  // and a shear
  Body stretched = box;
  ASSERT_EQ(Status::kOk, stretched.transformBy(stretch));
  EXPECT_NEAR(18, polyhedronVolume(stretched), 1e-12);
  for (int f = 0; f < 6; ++f) EXPECT_GT(faceArea(stretched, f), 0);

  Body cylinder;
  ASSERT_EQ(Status::kOk, makeExtrusion({{circle({0, 0, 0}, 1)}}, {0, 0, 1}, &cylinder));
  Body refused = cylinder;
  EXPECT_EQ(Status::kNonUniformScale, refused.transformBy(stretch));
  expectNear(cylinder.points()[0], refused.points()[0], 0);
  Matrix scale;
  for (int i = 0; i < 3; ++i) scale.m[i][i] = -2;  // uniform, through the origin
  ASSERT_EQ(Status::kOk, cylinder.transformBy(scale));
  ASSERT_EQ(2u, cylinder.edges().size());  // the two rims
  for (int e = 0; e < 2; ++e) {
    Segment rim = cylinder.edgeSegment(e);
    EXPECT_NEAR(2, rim.radius(), 1e-15);
    EXPECT_EQ(e == 0 ? 0 : -2, rim.center.z);
  }

  Matrix flat;
  flat.m[2][2] = 0;
  EXPECT_EQ(Status::kInvalidMatrix, box.transformBy(flat));
  Matrix projective;
  projective.m[3][0] = 1;
  EXPECT_EQ(Status::kInvalidMatrix, box.transformBy(projective));
}

TEST(AcisBodyTest, InvalidInputIsRefused) {
  Body body;
  std::vector<Segment> open = square(0, 0, 1);
  open.pop_back();
  std::vector<Segment> bent = square(0, 0, 1);
  bent[1].end.z = 0.5;
  bent[2].start.z = 0.5;
  std::vector<Segment> circleAndLine = {circle({0, 0, 0}, 1), Segment::line({1, 0, 0}, {2, 0, 0})};
  EXPECT_EQ(Status::kInvalidGeometry, makeRegion({}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeRegion({open}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeRegion({bent}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeRegion({circleAndLine}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeRegion({square(0, 0, 1), {}}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeExtrusion({square(0, 0, 1)}, {1, 1, 0}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeBox({0, 0, 0}, {1, 0, 1}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makeWedge({0, 0, 0}, {1, 1, NAN}, &body));
  std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
  EXPECT_EQ(Status::kInvalidGeometry, makePolyhedron(p, {{0, 1, 3, 2}}, &body));  // not planar
  EXPECT_EQ(Status::kInvalidGeometry, makePolyhedron(p, {{0, 1, 4}}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makePolyhedron(p, {{0, 1, 1, 2}}, &body));
  EXPECT_EQ(Status::kInvalidGeometry, makePolyhedron(p, {{0, 1}}, &body));
  EXPECT_TRUE(body.empty());

  // The builder refuses a loop whose coedges do not meet.
  BodyBuilder b;
  int v0 = b.addVertex({0, 0, 0}), v1 = b.addVertex({1, 0, 0}), v2 = b.addVertex({0, 1, 0});
  int e0 = b.addLine(v0, v1), e1 = b.addLine(v1, v2), e2 = b.addLine(v2, v0);
  b.beginFace(Surface(), false, true);
  b.beginLoop();
  b.addCoedge(e0, false);
  b.addCoedge(e2, false);
  b.addCoedge(e1, false);
  EXPECT_EQ(Status::kInvalidGeometry, b.finish(&body));
}

}  // namespace
}  // namespace acis
