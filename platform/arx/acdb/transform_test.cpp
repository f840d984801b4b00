// transformBy: the matrices each kind refuses (and that a refusal changes
// nothing), the target's choices under a mirror, the block reference's
// placement, and explode giving the same pieces before or after a move.
// The geometry of every kind against ezdxf's transform is in
// tests/host/transform_ezdxf_test.cpp.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "test_util.h"

namespace {

const double kPi = 3.14159265358979323846;

AcGeMatrix3d Scaling(double sx, double sy, double sz) {
  AcGeMatrix3d m;
  AcGeScale3d(sx, sy, sz).getMatrix(m);
  return m;
}

const AcGeMatrix3d kMirrorX = Scaling(-1, 1, 1);
const AcGeMatrix3d kStretch = Scaling(2, 1, 1);

// Every number the entity shows of its geometry, to see that a refused
// transform left it as it was.
std::vector<double> Snapshot(const AcDbEntity* e) {
  std::vector<double> out;
  auto add = [&out](const AcGePoint3d& p) { out.insert(out.end(), {p.x, p.y, p.z}); };
  AcDbExtents box;
  if (e->getGeomExtents(box) == Acad::eOk) {
    add(box.minPoint());
    add(box.maxPoint());
  }
  if (e->isKindOf(AcDbCurve::desc())) {
    const auto* c = static_cast<const AcDbCurve*>(e);
    double s = 0, t = 0;
    AcGePoint3d p;
    if (c->getStartParam(s) == Acad::eOk && c->getEndParam(t) == Acad::eOk) {
      for (double u : {s, (s + t) / 2, t})
        if (c->getPointAtParam(u, p) == Acad::eOk) add(p);
    }
  }
  if (const AcDbText* text = AcDbText::cast(e)) {
    add(text->position());
    out.insert(out.end(), {text->height(), text->rotation(), text->normal().z});
  }
  if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
    const AcGeMatrix3d m = ref->blockTransform();
    for (unsigned r = 0; r < 3; ++r)
      for (unsigned k = 0; k < 4; ++k) out.push_back(m(r, k));
  }
  if (const AcDbMline* mline = AcDbMline::cast(e))
    for (const AcGePoint3d& p : mline->elementPoints(0)) add(p);
  return out;
}

AcDbEntity* NewArc() { return new AcDbArc(AcGePoint3d(1, 1, 0), 2.0, 0.5, 2.0); }
AcDbEntity* NewBulged() {
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  pl->addVertexAt(1, AcGePoint2d(2, 0));
  return pl;
}
AcDbEntity* NewWide() {
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.5, 0.5);
  pl->addVertexAt(1, AcGePoint2d(2, 0));
  return pl;
}
AcDbEntity* NewBulged2d() {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(2, 0, 0));
  AcGeDoubleArray bulges;
  bulges.append(0.5);
  return new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0.0, false, 0.0, 0.0, &bulges);
}
AcDbEntity* NewHatch() {
  auto* hatch = new AcDbHatch;
  hatch->appendLoop(AcDbHatch::kExternal,
                    {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3), AcGePoint2d(0, 3)},
                    AcGeDoubleArray());
  hatch->setPattern(AcDbHatch::kUserDefined, L"_USER");
  AcDbHatch::PatternLine line;
  line.angle = 0.5;
  line.baseX = 0.25;
  line.offsetX = -0.2;
  line.offsetY = 0.4;
  line.dashes.append(0.75);
  line.dashes.append(-0.25);
  hatch->setPatternDefinitions({line});
  return hatch;
}
AcDbEntity* NewMline() {
  auto* mline = new AcDbMline;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 1), AcGePoint3d(4, 0, 1), AcGePoint3d(5, 3, 1)})
    mline->appendSeg(p);
  return mline;
}
AcDbEntity* NewText() { return new AcDbText(AcGePoint3d(1, 2, 0), L"Tessimo", 2.5, 0.25); }
AcDbEntity* NewTurnedReference() {
  auto* ref = new AcDbBlockReference(AcGePoint3d(1, 2, 3), AcDbObjectId::kNull);
  ref->setRotation(kPi / 6);
  return ref;
}
AcDbEntity* NewSolid() {
  auto* solid = new AcDb3dSolid;
  solid->createBox(1, 2, 3);
  return solid;
}

// Refused matrices: the status and an entity left as it was.
TEST(Transform, RefusedMatricesChangeNothing) {
  AcGeMatrix3d flat = Scaling(1, 1, 0);
  AcGeMatrix3d zero = Scaling(0, 0, 0);
  zero(3, 3) = 1;
  AcGeMatrix3d perspective;
  perspective(3, 0) = 0.1;
  AcGeMatrix3d notANumber;
  notANumber(1, 2) = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    AcDbEntity* (*make)();
    AcGeMatrix3d m;
    Acad::ErrorStatus expected;
  } cases[] = {
      {"circle stretched",
       [] {
         return static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(1, 2, 3), {0, 0, 1}, 2));
       },
       kStretch, Acad::eCannotScaleNonUniformly},
      {"arc stretched", NewArc, kStretch, Acad::eCannotScaleNonUniformly},
      // Tilted out of the XY plane, a scale along z stretches its plane.
      {"tilted arc scaled along z",
       [] {
         return static_cast<AcDbEntity*>(new AcDbArc(AcGePoint3d(), {0, 1, 1}, 1.0, 0.0, 1.0));
       },
       Scaling(1, 1, 3), Acad::eCannotScaleNonUniformly},
      {"ellipse stretched",
       [] {
         return static_cast<AcDbEntity*>(
             new AcDbEllipse(AcGePoint3d(), {0, 0, 1}, {0, 2, 0}, 0.5, 0.0, 2.0));
       },
       kStretch, Acad::eCannotScaleNonUniformly},
      {"bulged polyline stretched", NewBulged, kStretch, Acad::eCannotScaleNonUniformly},
      {"wide polyline stretched", NewWide, kStretch, Acad::eCannotScaleNonUniformly},
      {"bulged 2D polyline stretched", NewBulged2d, kStretch, Acad::eCannotScaleNonUniformly},
      {"text stretched", NewText, kStretch, Acad::eCannotScaleNonUniformly},
      {"hatch stretched", NewHatch, kStretch, Acad::eCannotScaleNonUniformly},
      {"multiline stretched", NewMline, kStretch, Acad::eCannotScaleNonUniformly},
      // Stretched along x, the block's turned axes would no longer meet
      // at right angles.
      {"turned block reference stretched", NewTurnedReference, kStretch,
       Acad::eCannotScaleNonUniformly},
      {"3D solid stretched", NewSolid, kStretch, Acad::eCannotScaleNonUniformly},
      {"line flattened",
       [] {
         return static_cast<AcDbEntity*>(new AcDbLine({0, 0, 0}, {1, 2, 3}));
       },
       flat, Acad::eInvalidInput},
      {"circle flattened across its plane",
       [] {
         return static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(), {0, 0, 1}, 2));
       },
       flat, Acad::eInvalidInput},
      {"block reference flattened", NewTurnedReference, flat, Acad::eInvalidInput},
      {"3D solid by zeros", NewSolid, zero, Acad::eInvalidInput},
      {"bulged polyline by zeros", NewBulged, zero, Acad::eInvalidInput},
      {"line in perspective",
       [] {
         return static_cast<AcDbEntity*>(new AcDbLine({0, 0, 0}, {1, 2, 3}));
       },
       perspective, Acad::eInvalidInput},
      {"point by NaN",
       [] {
         return static_cast<AcDbEntity*>(new AcDbPoint({1, 2, 3}));
       },
       notANumber, Acad::eInvalidInput},
      {"proxy moved",
       [] {
         return static_cast<AcDbEntity*>(
             new AcDbProxyEntity(L"WIPEOUT", "data", AcDbExtents({0, 0, 0}, {1, 1, 1})));
       },
       AcGeMatrix3d::translation({1, 0, 0}), Acad::eNotApplicable},
  };
  for (const Case& c : cases) {
    AcDbEntity* e = c.make();
    const std::vector<double> before = Snapshot(e);
    EXPECT_EQ(e->transformBy(c.m), c.expected) << c.name;
    EXPECT_EQ(Snapshot(e), before) << c.name;
    delete e;
  }
}

// A scale along the normal leaves a circle's plane as it is; a polyline
// without arcs or widths takes any matrix.
TEST(Transform, NonUniformScalesThatKindsTake) {
  AcDbCircle circle(AcGePoint3d(1, 2, 3), {0, 0, 1}, 2);
  ASSERT_EQ(circle.transformBy(Scaling(1, 1, 3)), Acad::eOk);
  EXPECT_EQ(circle.center(), AcGePoint3d(1, 2, 9));
  EXPECT_EQ(circle.radius(), 2.0);

  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(1, 1));
  pl.addVertexAt(1, AcGePoint2d(2, 3));
  pl.setElevation(2);
  ASSERT_EQ(pl.transformBy(kStretch), Acad::eOk);
  AcGePoint3d p;
  ASSERT_EQ(pl.getPointAt(1, p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(4, 3, 2));
}

// Each kind, appended and opened for read, refuses to move.
TEST_F(DbTest, TransformNeedsTheEntityOpenForWrite) {
  AcDbEntity* (*makers[])() = {
      [] {
        return static_cast<AcDbEntity*>(new AcDbLine({0, 0, 0}, {1, 2, 3}));
      },
      [] {
        return static_cast<AcDbEntity*>(new AcDbPoint({1, 2, 3}));
      },
      [] {
        return static_cast<AcDbEntity*>(new AcDbFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
      },
      [] {
        return static_cast<AcDbEntity*>(new AcDbSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
      },
      [] {
        AcGePoint3dArray pts;
        pts.append(AcGePoint3d(0, 0, 0));
        pts.append(AcGePoint3d(1, 1, 1));
        return static_cast<AcDbEntity*>(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts));
      },
      [] {
        AcGePoint3dArray pts;
        for (int k = 0; k < 4; ++k) pts.append(AcGePoint3d(k % 2, k / 2, k));
        return static_cast<AcDbEntity*>(
            new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, pts, false, false));
      },
      [] {
        AcGePoint3dArray fit;
        fit.append(AcGePoint3d(0, 0, 0));
        fit.append(AcGePoint3d(1, 2, 0));
        fit.append(AcGePoint3d(3, 1, 1));
        return static_cast<AcDbEntity*>(new AcDbSpline(fit));
      },
      [] {
        return static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(), {0, 0, 1}, 2));
      },
      NewArc,
      NewBulged,
      NewBulged2d,
      NewText,
      NewHatch,
      NewMline,
      NewTurnedReference,
      NewSolid,
  };
  const AcGeMatrix3d move = AcGeMatrix3d::translation({1, 2, 3});
  for (auto make : makers) {
    AcDbEntity* e = make();
    const std::vector<double> before = Snapshot(e);
    AcDbObjectId id;
    ASSERT_EQ(appendToModelSpace(e, id), Acad::eOk);
    e->close();
    AcDbEntity* read = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(read, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->transformBy(move), Acad::eNotOpenForWrite) << read->isA()->name();
    EXPECT_EQ(Snapshot(read), before) << read->isA()->name();
    read->close();
  }
}

// A mirror within the XY plane, as the target gives it: the normal stays
// +Z, and an arc runs from the image of its end to the image of its start.
TEST(Transform, MirrorWithinThePlaneKeepsTheNormal) {
  AcDbArc arc(AcGePoint3d(), 1.0, 0.0, kPi / 2);  // (1, 0) to (0, 1)
  ASSERT_EQ(arc.transformBy(kMirrorX), Acad::eOk);
  EXPECT_EQ(arc.normal(), AcGeVector3d(0, 0, 1));
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-15);  // (0, 1) to (-1, 0)
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-15);

  AcDbEllipse ellipse(AcGePoint3d(), {0, 0, 1}, {2, 0, 0}, 0.5, 0.25, 1.0);
  ASSERT_EQ(ellipse.transformBy(kMirrorX), Acad::eOk);
  EXPECT_EQ(ellipse.normal(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(ellipse.majorAxis(), AcGeVector3d(-2, 0, 0));
  EXPECT_EQ(ellipse.startAngle(), -1.0);
  EXPECT_EQ(ellipse.endAngle(), -0.25);

  auto* pl = static_cast<AcDbPolyline*>(NewBulged());
  ASSERT_EQ(pl->transformBy(kMirrorX), Acad::eOk);
  double bulge = 0;
  pl->getBulgeAt(0, bulge);
  EXPECT_EQ(pl->normal(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(bulge, -1.0);
  delete pl;

  // A mirror across the plane turns the normal over, the plane's
  // coordinates with it.
  AcDbCircle circle(AcGePoint3d(1, 2, 3), {0, 0, 1}, 2);
  ASSERT_EQ(circle.transformBy(Scaling(1, 1, -1)), Acad::eOk);
  EXPECT_EQ(circle.normal(), AcGeVector3d(0, 0, -1));
  EXPECT_EQ(circle.center(), AcGePoint3d(1, 2, -3));
}

// The block reference's new placement is the matrix times the old one, for
// rigid moves, mirrors, scales and stretches along the block's axes.
TEST_F(DbTest, BlockReferencePlacementComposesWithTheMatrix) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db_->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName(L"Peg");
  record->setOrigin(AcGePoint3d(1, 2, 3));
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, record), Acad::eOk);
  table->close();
  record->close();

  const AcGeVector3d z = AcGeVector3d::kZAxis;
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.4, z);
  // Stretched along the block's own (turned) axes.
  const AcGeMatrix3d along = turn * Scaling(2, 3, 4) * AcGeMatrix3d::rotation(-0.4, z);
  struct Case {
    const char* name;
    AcGeMatrix3d m;
  } cases[] = {
      {"rigid", AcGeMatrix3d::translation({5, -1, 2}) *
                    AcGeMatrix3d::rotation(1.1, {1, 2, 3}, AcGePoint3d(0, 1, 0))},
      {"mirror", kMirrorX},
      {"scaled mirror across", Scaling(2, 2, -2)},
      {"stretch along the block's axes", along},
  };
  for (const Case& c : cases) {
    AcDbBlockReference ref(AcGePoint3d(4, 5, 6), blockId);
    ref.setScaleFactors(AcGeScale3d(1, 2, -1));
    ref.setRotation(0.4);
    const AcGeMatrix3d expected = c.m * ref.blockTransform();
    ASSERT_EQ(ref.transformBy(c.m), Acad::eOk) << c.name;
    AcGeTol tol;
    tol.setEqualVector(1e-9);
    EXPECT_TRUE(ref.blockTransform().isEqualTo(expected, tol)) << c.name;
    if (&c == &cases[3]) {
      EXPECT_EQ(ref.normal(), z);
      EXPECT_NEAR(ref.rotation(), 0.4, 1e-12);
      EXPECT_NEAR(ref.scaleFactors().sx, 2, 1e-12);
      EXPECT_NEAR(ref.scaleFactors().sy, 6, 1e-12);
      EXPECT_NEAR(ref.scaleFactors().sz, -4, 1e-12);
    }
  }
}

// The pieces of an explode, as lines (ends in order) and points, sorted.
std::vector<std::vector<double>> Pieces(const AcDbEntity* e, const AcGeMatrix3d* move) {
  AcDbVoidPtrArray set;
  EXPECT_EQ(e->explode(set), Acad::eOk);
  std::vector<std::vector<double>> out;
  for (int i = 0; i < set.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(set[i]);
    if (move != nullptr) {
      EXPECT_EQ(piece->transformBy(*move), Acad::eOk);
    }
    std::vector<AcGePoint3d> pts;
    if (const AcDbLine* line = AcDbLine::cast(piece)) {
      pts = {line->startPoint(), line->endPoint()};
      auto key = [](const AcGePoint3d& p) { return std::make_tuple(p.x, p.y, p.z); };
      if (key(pts[1]) < key(pts[0])) std::swap(pts[0], pts[1]);
    } else if (const AcDbPoint* point = AcDbPoint::cast(piece)) {
      pts = {point->position()};
    } else {
      ADD_FAILURE() << "unexpected piece " << piece->isA()->name();
    }
    std::vector<double> v;
    for (const AcGePoint3d& p : pts) v.insert(v.end(), {p.x, p.y, p.z});
    out.push_back(v);
    delete piece;
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Near(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::fabs(a[k] - b[k]) > 1e-9) return false;
  return true;
}

// Hatch pattern lines and multiline elements move with their entity: the
// pieces of the moved entity are the moved pieces.
TEST(Transform, ExplodedPiecesMoveWithTheEntity) {
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7, {1, 2, 3}, AcGePoint3d(1, -1, 2));
  const AcGeMatrix3d matrices[] = {AcGeMatrix3d::translation({5, -3, 2}) * turn, kMirrorX,
                                   AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 1)) * kMirrorX};
  for (AcDbEntity* (*make)() : {NewHatch, NewMline}) {
    for (const AcGeMatrix3d& m : matrices) {
      AcDbEntity* e = make();
      const std::vector<std::vector<double>> moved = Pieces(e, &m);
      ASSERT_EQ(e->transformBy(m), Acad::eOk);
      const std::vector<std::vector<double>> after = Pieces(e, nullptr);
      ASSERT_FALSE(after.empty());
      ASSERT_EQ(after.size(), moved.size()) << e->isA()->name();
      // Pieces match one to one (ties in the sort may order them apart).
      std::vector<bool> used(moved.size(), false);
      for (size_t i = 0; i < after.size(); ++i) {
        size_t j = 0;
        while (j < moved.size() && (used[j] || !Near(after[i], moved[j]))) ++j;
        EXPECT_LT(j, moved.size()) << e->isA()->name() << " piece " << i << " not moved along";
        if (j < moved.size()) used[j] = true;
      }
      delete e;
    }
  }
}

// The point at which the loop enters (or leaves) an arc edge, by the
// meaning of its fields: angles counter-clockwise, run backwards when
// clockwise.
AcGePoint2d EdgeEnd(const AcDbHatchEdge& e, bool leaving) {
  if (e.type == AcDbHatch::kLine) return leaving ? e.end : e.start;
  const double a = leaving != e.clockwise ? e.endAngle : e.startAngle;
  if (e.type == AcDbHatch::kCirArc)
    return AcGePoint2d(e.center.x + e.radius * std::cos(a), e.center.y + e.radius * std::sin(a));
  // An elliptical arc: a is the parameter from the major axis.
  const double minorX = -e.majorY * e.ratio, minorY = e.majorX * e.ratio;
  return AcGePoint2d(e.center.x + e.majorX * std::cos(a) + minorX * std::sin(a),
                     e.center.y + e.majorY * std::cos(a) + minorY * std::sin(a));
}

// Under a mirror the loop still runs end to start through its arcs (each
// arc's way round turns over with the plane).
TEST(Transform, MirroredHatchLoopStaysChained) {
  std::vector<AcDbHatchEdge> edges(4);
  edges[0].end.set(2, 0);
  edges[1].type = AcDbHatch::kCirArc;  // (2, 0) to (2, 2) counter-clockwise
  edges[1].center.set(2, 1);
  edges[1].radius = 1;
  edges[1].startAngle = -kPi / 2;
  edges[1].endAngle = kPi / 2;
  edges[2].start.set(2, 2);
  edges[2].end.set(0, 2);
  edges[3].type = AcDbHatch::kEllArc;  // (0, 2) to (0, 0) clockwise
  edges[3].center.set(0, 1);
  edges[3].majorX = 0;
  edges[3].majorY = 1;
  edges[3].ratio = 0.5;
  edges[3].startAngle = kPi;
  edges[3].endAngle = 2 * kPi;
  edges[3].clockwise = true;
  for (const AcGeMatrix3d& m : {AcGeMatrix3d(), kMirrorX, Scaling(3, 3, -3)}) {
    AcDbHatch hatch;
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, edges), Acad::eOk);
    ASSERT_EQ(hatch.transformBy(m), Acad::eOk);
    Adesk::Int32 type = 0;
    std::vector<AcDbHatchEdge> moved;
    ASSERT_EQ(hatch.getLoopAt(0, type, moved), Acad::eOk);
    for (size_t i = 0; i < moved.size(); ++i) {
      const AcGePoint2d out = EdgeEnd(moved[i], true);
      const AcGePoint2d in = EdgeEnd(moved[(i + 1) % moved.size()], false);
      EXPECT_NEAR(out.x, in.x, 1e-12) << "edge " << i;
      EXPECT_NEAR(out.y, in.y, 1e-12) << "edge " << i;
    }
  }
}

}  // namespace
