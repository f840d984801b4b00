// Time of one shape test of QLXCurve on NURBS curves of about ten control
// points: each test alone, and the four in the curve writer's order (line,
// circle, arc, polyline; a yes stops the sequence).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "QLXGeo.h"

namespace {

// A free-form rational cubic of ten control points on a helix-like path.
ON_NurbsCurve FreeForm10() {
    ON_NurbsCurve c(3, true, 4, 10);
    for (int i = 0; i < 10; ++i) {
        const double w = 1.0 + 0.1 * (i % 3);
        c.SetCV(i, ON_4dPoint(w * std::cos(i), w * std::sin(i), w * 0.3 * i, w));
    }
    c.MakeClampedUniformKnotVector(1.0);
    return c;
}

// A closed degree-1 curve of ten corners.
ON_NurbsCurve Polyline10() {
    std::vector<ON_3dPoint> pts;
    for (int i = 0; i < 9; ++i) pts.emplace_back(std::cos(0.7 * i), std::sin(0.7 * i), 0.1 * i);
    pts.push_back(pts[0]);
    ON_NurbsCurve c;
    c.CreateClampedUniformNurbs(3, 2, 10, pts.data());
    return c;
}

// A straight cubic of ten collinear control points.
ON_NurbsCurve Line10() {
    std::vector<ON_3dPoint> pts;
    for (int i = 0; i < 10; ++i) pts.emplace_back(i, 2.0 * i, -1.0 * i);
    ON_NurbsCurve c;
    c.CreateClampedUniformNurbs(3, 4, 10, pts.data());
    return c;
}

// A tilted full circle (nine control points) and a 300-degree arc (nine).
ON_NurbsCurve Circle9() {
    ON_NurbsCurve c;
    ON_Circle(ON_3dPoint(1, 2, 3), ON_3dVector(1, -2, 2), 4.0).GetNurbForm(c);
    return c;
}

ON_NurbsCurve Arc9() {
    ON_NurbsCurve c;
    ON_Arc(ON_Circle(ON_3dPoint(1, 2, 3), ON_3dVector(1, -2, 2), 4.0), 5.2).GetNurbForm(c);
    return c;
}

int WriterSequence(const ON_Curve& c) {
    ON_Line line;
    ON_Circle circle;
    ON_Arc arc;
    ON_Polyline pl;
    if (QLXCurve::IsLine(&c, line) == 1) return 1;
    if (QLXCurve::IsCircle(&c, circle) == 1) return 2;
    if (QLXCurve::IsArc(&c, arc) == 1) return 3;
    if (QLXCurve::IsPolyline(&c, pl) == 1) return 4;
    return 0;
}

int IsLine(const ON_Curve& c) {
    ON_Line line;
    return QLXCurve::IsLine(&c, line);
}
int IsCircle(const ON_Curve& c) {
    ON_Circle circle;
    return QLXCurve::IsCircle(&c, circle);
}
int IsArc(const ON_Curve& c) {
    ON_Arc arc;
    return QLXCurve::IsArc(&c, arc);
}
int IsPolyline(const ON_Curve& c) {
    ON_Polyline pl;
    return QLXCurve::IsPolyline(&c, pl);
}

void Shape(benchmark::State& state, int (*test)(const ON_Curve&), ON_NurbsCurve (*make)()) {
    const ON_NurbsCurve c = make();
    for (auto _ : state) benchmark::DoNotOptimize(test(c));
}

BENCHMARK_CAPTURE(Shape, IsLine_FreeForm10, IsLine, FreeForm10);
BENCHMARK_CAPTURE(Shape, IsLine_Line10, IsLine, Line10);
BENCHMARK_CAPTURE(Shape, IsCircle_FreeForm10, IsCircle, FreeForm10);
BENCHMARK_CAPTURE(Shape, IsCircle_Circle9, IsCircle, Circle9);
BENCHMARK_CAPTURE(Shape, IsArc_FreeForm10, IsArc, FreeForm10);
BENCHMARK_CAPTURE(Shape, IsArc_Arc9, IsArc, Arc9);
BENCHMARK_CAPTURE(Shape, IsPolyline_Polyline10, IsPolyline, Polyline10);
BENCHMARK_CAPTURE(Shape, AllFour_FreeForm10, WriterSequence, FreeForm10);
BENCHMARK_CAPTURE(Shape, AllFour_Polyline10, WriterSequence, Polyline10);
BENCHMARK_CAPTURE(Shape, AllFour_Arc9, WriterSequence, Arc9);

}  // namespace

BENCHMARK_MAIN();
