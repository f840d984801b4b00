// Tests of the shape tests: NURBS curves that ezdxf made for arcs, circles
// and an ellipse (the independent oracle, ../opennurbs/testdata), and hand-
// built lines, polylines and free-form curves, including near misses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QLXGeo.h"
#include "../opennurbs/testdata/fixture_curve.h"

namespace {

// A non-rational curve in three dimensions, with clamped uniform knots, of the given order through
// the given control points.
ON_NurbsCurve Clamped(int order, std::vector<ON_3dPoint> pts) {
  ON_NurbsCurve c;
  c.CreateClampedUniformNurbs(3, order, static_cast<int>(pts.size()), pts.data());
  return c;
}

// What the four tests answer, as "LCAP" letters (line, circle, arc,
// polyline) or '-' for each no.
std::string Answers(const ON_Curve* c) {
  ON_Line line;
  ON_Circle circle;
  ON_Arc arc;
  ON_Polyline pl;
  // A letter is set only when its test answers exactly 1.
  std::string s = "----";
  if (QLXCurve::IsLine(c, line) == 1) s[0] = 'L';
  if (QLXCurve::IsCircle(c, circle) == 1) s[1] = 'C';
  if (QLXCurve::IsArc(c, arc) == 1) s[2] = 'A';
  if (QLXCurve::IsPolyline(c, pl) == 1) s[3] = 'P';
  return s;
}

// Each curve as ezdxf made it (double knots: checked on its control
// points) and with one more single knot (then sampled span by span).
TEST(QLXCurveTest, EzdxfArcsAndCirclesAreFoundWithTheirCircle) {
  for (const ezdxf_fixture::Shape& f : ezdxf_fixture::kShapes) {
    for (int extra_knot = 0; extra_knot < 2; ++extra_knot) {
      SCOPED_TRACE(::testing::Message() << f.curve.name << (extra_knot ? " with a knot" : ""));
      ON_NurbsCurve c = FixtureCurve(f.curve);
      if (extra_knot) {
        // Inserting one knot adds one control point, which makes the count even, so IsBezierChain
        // rejects the curve and the arc is found by sampling span by span.
        ASSERT_TRUE(c.InsertKnot(c.Domain().ParameterAt(0.3), 1));
      }
      ASSERT_TRUE(c.IsValid());
      const std::string shape = f.shape;
      ON_Arc arc;
      const int is_arc = QLXCurve::IsArc(&c, arc);
      ON_Circle circle;
      const int is_circle = QLXCurve::IsCircle(&c, circle);
      // Every shape except "none" must be found as an arc; only "circle" must also be a circle.
      EXPECT_EQ(is_arc, shape == "none" ? 0 : 1);
      EXPECT_EQ(is_circle, shape == "circle" ? 1 : 0);
      // These rational curves must never be taken for a line or a polyline.
      EXPECT_EQ(Answers(&c)[0], '-');
      EXPECT_EQ(Answers(&c)[3], '-');
      if (!is_arc) continue;  // next knot variant
      // The distance tolerance scales with the radius.
      const double tol = 1e-9 * f.radius;
      EXPECT_NEAR(arc.Center().DistanceTo(ON_3dPoint(f.center)), 0.0, tol);
      EXPECT_NEAR((arc.Normal() - ON_3dVector(f.normal)).Length(), 0.0, 1e-9);
      EXPECT_NEAR(arc.Radius(), f.radius, tol);
      EXPECT_NEAR(arc.AngleRadians(), f.sweep, 1e-9);
      // IsArc builds the arc from the curve's start with the found sweep, so both of its ends must
      // fall on the curve's ends.
      EXPECT_NEAR(arc.StartPoint().DistanceTo(c.PointAtStart()), 0.0, tol);
      EXPECT_NEAR(arc.EndPoint().DistanceTo(c.PointAtEnd()), 0.0, tol);
      if (is_circle) {
        // Exact equality: IsArc uses 2 * pi itself when the fit is a full turn.
        EXPECT_EQ(arc.AngleRadians(), 2 * ON_PI);
        EXPECT_NEAR(circle.Center().DistanceTo(ON_3dPoint(f.center)), 0.0, tol);
        EXPECT_NEAR(circle.Radius(), f.radius, tol);
        EXPECT_NEAR((circle.Normal() - ON_3dVector(f.normal)).Length(), 0.0, 1e-9);
        // The found circle's x axis points at the start, so its parameter 0 is the curve's start.
        EXPECT_NEAR(circle.PointAt(0).DistanceTo(c.PointAtStart()), 0.0, tol);
      }
    }
  }
}

TEST(QLXCurveTest, NearMissesAreNoShape) {
  // A tilted circle in openNURBS's own NURBS form, then spoiled slightly.
  ON_NurbsCurve circle;
  ASSERT_EQ(ON_Circle(ON_3dPoint(1, 2, 3), ON_3dVector(1, -1, 2), 5.0).GetNurbForm(circle), 2);
  EXPECT_EQ(Answers(&circle), "-CA-");
  // Used only in the failure message.
  const double size = 5.0;
  // The control points are homogeneous, so a coordinate moved by 5e-6 times the weight moves the
  // Euclidean point by 5e-6, 1e-6 of the size 5; CV(8) is moved by 5e-11, 1e-11 of the size, which
  // is under the 1e-10 relative tolerance.
  struct Case {
    const char* name;
    void (*spoil)(ON_NurbsCurve&);
    const char* answers;
  } cases[] = {
      {"middle weight off by 1e-6",
       [](ON_NurbsCurve& c) { c.SetWeight(3, c.Weight(3) * (1 + 1e-6)); }, "----"},
      {"middle point moved 1e-6 of the size",
       [](ON_NurbsCurve& c) { c.CV(1)[2] += 5e-6 * c.Weight(1); }, "----"},
      {"end moved 1e-11 of the size (within tolerance)",
       [](ON_NurbsCurve& c) { c.CV(8)[0] += 5e-11; }, "-CA-"},
      {"all weights equal (a parabola)",
       [](ON_NurbsCurve& c) {
         // The curve is still flagged rational, but with equal weights its quadratic spans are
         // parabolic.
         for (int i = 0; i < c.CVCount(); ++i) c.SetWeight(i, 1.0);
       },
       "----"},
      {"made non-rational", [](ON_NurbsCurve& c) { c.m_is_rat = 0, c.m_cv_stride = 4; }, "----"},
      {"last quarter dropped", [](ON_NurbsCurve& c) { c.SetDomain(0, 1), c.m_cv_count = 7; },
       "--A-"},
  };
  // Keeping 7 of the 9 control points ends the curve short of closing, so it is still an arc but
  // no longer a circle.
  for (const Case& k : cases) {
    ON_NurbsCurve c = circle;
    k.spoil(c);
    EXPECT_EQ(Answers(&c), k.answers) << k.name << " (size " << size << ")";
  }
}

TEST(QLXCurveTest, LinesPolylinesAndFreeForms) {
  const ON_NurbsCurve collinear = Clamped(4, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  // The middle control point lies past the end at x = 1, so IsLineNurbs rejects the curve even
  // though all its points are collinear.
  const ON_NurbsCurve overshoot = Clamped(3, {{0, 0, 0}, {3, 0, 0}, {1, 0, 0}});
  const ON_NurbsCurve free_form = Clamped(4, {{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {4, 0, 0}});
  const ON_NurbsCurve open_pl = Clamped(2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // Start and end coincide, so it has no length as a line, but with degree 1 it is still a
  // polyline.
  const ON_NurbsCurve there_back = Clamped(2, {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}});
  // All control points equal give a control size of 0, which every test rejects.
  const ON_NurbsCurve dot = Clamped(3, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  const ON_LineCurve line_curve(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 2));
  // The default circle with a sweep of 1 radian: an arc but not a full turn.
  const ON_ArcCurve arc_curve(ON_Arc(ON_Circle(), 1.0));
  const ON_ArcCurve circle_curve{ON_Circle()};
  ON_3dPointArray pts;
  for (ON_3dPoint p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(2, 0, 0)})
    pts.Append(p);
  // Not a line curve, but its NURBS form passes the collinearity test.
  const ON_PolylineCurve straight_pl(pts);
  ON_NurbsCurve rational_line = collinear;
  rational_line.SetWeight(1, 3.0);
  ON_NurbsCurve mixed_weights = rational_line;
  // Weights 1, 3, -0.5, 1 have both signs, so ControlSize gives 0 and the line test fails.
  mixed_weights.SetWeight(2, -0.5);
  struct Case {
    const char* name;
    const ON_Curve* curve;
    const char* answers;
  } cases[] = {
      {"collinear cubic", &collinear, "L---"},
      {"rational collinear cubic", &rational_line, "L---"},
      {"weights of both signs", &mixed_weights, "----"},
      {"control point past the end", &overshoot, "----"},
      {"free-form cubic", &free_form, "----"},
      {"open degree-1", &open_pl, "---P"},
      {"there and back", &there_back, "---P"},
      {"single point", &dot, "----"},
      {"line curve", &line_curve, "L--P"},
      {"arc curve", &arc_curve, "--A-"},
      {"circle arc curve", &circle_curve, "-CA-"},
      {"straight polyline curve", &straight_pl, "L--P"},
      {"null", nullptr, "----"},
      {"empty NURBS", new ON_NurbsCurve(), "----"},
  };
  for (const Case& k : cases) EXPECT_EQ(Answers(k.curve), k.answers) << k.name;
  delete cases[13].curve;
}

TEST(QLXCurveTest, PolylineCornersAndClosingSnap) {
  // A square whose last corner misses the first by far less than the
  // tolerance: the polyline ends exactly on its first point.
  const ON_NurbsCurve square =
      Clamped(2, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1e-13, 0, 0}});
  ON_Polyline pl;
  ASSERT_EQ(QLXCurve::IsPolyline(&square, pl), 1);
  ASSERT_EQ(pl.Count(), 5);
  EXPECT_EQ(pl[2], ON_3dPoint(4, 4, 0));
  EXPECT_EQ(pl[4], pl[0]);
  EXPECT_TRUE(pl.IsClosed(0.0));
  // Missing by 1e-6 of the size: open, corners as they are.
  const ON_NurbsCurve gap = Clamped(2, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 1e-5, 0}});
  ASSERT_EQ(QLXCurve::IsPolyline(&gap, pl), 1);
  EXPECT_FALSE(pl.IsClosed(0.0));
  // The last corner keeps its own coordinates, with no snapping.
  EXPECT_EQ(pl[4], ON_3dPoint(0, 1e-5, 0));
  // A "no" leaves the output alone.
  ON_Line line(ON_3dPoint(7, 7, 7), ON_3dPoint(8, 8, 8));
  EXPECT_EQ(QLXCurve::IsLine(&square, line), 0);
  EXPECT_EQ(line.from, ON_3dPoint(7, 7, 7));
}

}  // namespace
