#!/usr/bin/python3
"""Writes ezdxf_fixture.h: NURBS curves, NURBS surfaces and ellipses with
points that ezdxf (Debian python3-ezdxf) computes on them, the independent
oracle for the openNURBS stand-in's evaluation.

Run with the system interpreter: /usr/bin/python3 make_ezdxf_fixture.py
Knots are written in the standard form (order + count knots); the tests drop
the first and the last for openNURBS's form. A surface point is found as a
curve of curves with ezdxf's BSpline: each row of control points evaluated
at t (with its weight, from the same basis on the weights), then those row
points, weighted, evaluated at s.
"""
import math
import os
import shutil
import subprocess

from ezdxf.math import (BSpline, ConstructionEllipse, Vec3, rational_bspline_from_arc,
                        rational_bspline_from_ellipse)


def fmt(values):
    return ", ".join(repr(float(v)) for v in values)


def curve_case(name, order, cvs, knots, weights=None, samples=9):
    spline = BSpline(cvs, order=order, knots=knots, weights=weights)
    n = len(cvs)
    t0, t1 = knots[order - 1], knots[n]
    rows = []
    for k in range(samples):
        t = t0 + (t1 - t0) * k / (samples - 1)
        p = spline.point(t)
        rows.append((t, p.x, p.y, p.z))
    return dict(kind="curve", name=name, order=order, cvs=cvs, knots=knots,
                weights=weights, samples=rows)


def surface_point(order, counts, knots, cvs, weights, s, t):
    rows, row_weights = [], []
    for i in range(counts[0]):
        row = cvs[i * counts[1]:(i + 1) * counts[1]]
        w = weights[i * counts[1]:(i + 1) * counts[1]]
        rows.append(BSpline(row, order=order[1], knots=knots[1], weights=w).point(t))
        wsum = BSpline([(x, 0, 0) for x in w], order=order[1], knots=knots[1]).point(t).x
        row_weights.append(wsum)
    return BSpline(rows, order=order[0], knots=knots[0], weights=row_weights).point(s)


def surface_case(name, order, counts, knots, cvs, weights=None):
    w = weights or [1.0] * (counts[0] * counts[1])
    d0 = (knots[0][order[0] - 1], knots[0][counts[0]])
    d1 = (knots[1][order[1] - 1], knots[1][counts[1]])
    rows = []
    for a in range(5):
        for b in range(5):
            s = d0[0] + (d0[1] - d0[0]) * a / 4
            t = d1[0] + (d1[1] - d1[0]) * b / 4
            p = surface_point(order, counts, knots, cvs, w, s, t)
            rows.append((s, t, p.x, p.y, p.z))
    return dict(kind="surface", name=name, order=order, counts=counts, knots=knots,
                cvs=cvs, weights=weights, samples=rows)


def ellipse_case(name, center, major, minor, samples=17):
    major, minor = Vec3(major), Vec3(minor)
    ratio = minor.magnitude / major.magnitude
    extrusion = major.cross(minor).normalize()
    e = ConstructionEllipse(center=center, major_axis=major, extrusion=extrusion, ratio=ratio,
                            start_param=0.0, end_param=math.tau)
    params = [math.tau * k / (samples - 1) for k in range(samples)] + [0.3, 2.0, 4.0, 5.9]
    pts = list(e.vertices(params))
    return dict(kind="ellipse", name=name, center=center, major=tuple(major),
                minor=tuple(minor),
                samples=[(a, p.x, p.y, p.z) for a, p in zip(params, pts)])


def shape_case(name, spline, shape, center, normal, radius, sweep):
    """A NURBS curve made by ezdxf and the shape it is: "circle", "arc" or
    "none" (then center, normal, radius and sweep are not used)."""
    return dict(kind="shape", name=name, order=spline.order, cvs=list(spline.control_points),
                knots=list(spline.knots()), weights=list(spline.weights()), shape=shape,
                center=center, normal=normal, radius=radius, sweep=sweep)


def ellipse_spline(center, major, normal, ratio, start=0.0, end=math.tau):
    e = ConstructionEllipse(center=center, major_axis=major, extrusion=normal, ratio=ratio,
                            start_param=start, end_param=end)
    return rational_bspline_from_ellipse(e)


cases = [
    curve_case("cubic_interior_double_knot", 4,
               [(0, 0, 0), (1, 2, 0.5), (2, -1, 1), (3, 3, 0), (4, 0, -1), (5, 2, 2), (6, -2, 1),
                (7, 1, 0), (8, 0, 3), (9, 2, 1)],
               [0, 0, 0, 0, 0.5, 1.5, 1.5, 2, 3.25, 4, 5, 5, 5, 5]),
    curve_case("rational_quadratic", 3,
               [(0, 0, 0), (2, 0, 0), (2, 2, 1), (0, 4, 1), (-3, 3, 2), (-4, 0, 0), (-2, -2, 1)],
               [0, 0, 0, 1, 2, 2.5, 4, 6, 6, 6], [1, 0.5, 2, 1, 3, 0.7, 1]),
    curve_case("degree1_polyline", 2,
               [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 2), (0, 0, 0)],
               [0, 0, 1, 2, 3, 4, 4]),
    curve_case("quintic_unclamped", 6,
               [(math.cos(k), math.sin(k), 0.1 * k) for k in range(8)],
               [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]),
    curve_case("rational_cubic_large", 4,
               [(1e4, 2e4, 0), (1.5e4, 2.5e4, 100), (2e4, 2e4, 0), (2.5e4, 2.6e4, -50),
                (3e4, 2e4, 10)],
               [0, 0, 0, 0, 10, 20, 20, 20, 20], [1, 4, 0.25, 2, 1]),
    surface_case("bicubic_by_quadratic", (4, 3), (5, 4),
                 ([0, 0, 0, 0, 1, 2, 2, 2, 2], [0, 0, 0, 0.5, 1, 1, 1]),
                 [(i, j, math.sin(i + 2 * j)) for i in range(5) for j in range(4)]),
    surface_case("rational_biquadratic", (3, 3), (3, 4),
                 ([0, 0, 0, 1, 1, 1], [0, 0, 0, 2, 3, 3, 3]),
                 [(i, j * 0.5, (i - 1) * (j - 1.5)) for i in range(3) for j in range(4)],
                 [1, 2, 0.5, 1, 0.8, 1, 3, 1.5, 1, 0.6, 1, 2]),
    surface_case("bilinear_quad", (2, 2), (2, 2), ([0, 0, 1, 1], [0, 0, 1, 1]),
                 [(0, 0, 0), (0, 1, 0), (2, 0, 1), (2, 3, 0)]),
    ellipse_case("ellipse_xy", (1, 2, 0), (2, 0, 0), (0, 1, 0)),
    ellipse_case("ellipse_tilted", (5, -3, 2), (3, 1, 2), (-0.4, 0.2, 0.5)),
    shape_case("arc_270", rational_bspline_from_arc((1, 2, 0), 3, 10, 280), "arc",
               (1, 2, 0), (0, 0, 1), 3, math.radians(270)),
    shape_case("arc_5", rational_bspline_from_arc((-4, 0, 0), 0.5, 100, 105), "arc",
               (-4, 0, 0), (0, 0, 1), 0.5, math.radians(5)),
    shape_case("circle_xy", rational_bspline_from_arc((0, 0, 0), 10, 0, 360), "circle",
               (0, 0, 0), (0, 0, 1), 10, math.tau),
    shape_case("circle_tilted", ellipse_spline((3, 1, -2), (2, 0, 2), (-1, 0, 1), 1.0), "circle",
               (3, 1, -2), tuple(Vec3(-1, 0, 1).normalize()), math.sqrt(8), math.tau),
    shape_case("arc_tilted_against_z",
               ellipse_spline((0, 0, 5), (0, 7, 0), (0, 0, -1), 1.0, 0.5, 4.0), "arc",
               (0, 0, 5), (0, 0, -1), 7, 3.5),
    shape_case("ellipse_not_circle", ellipse_spline((0, 0, 0), (4, 0, 0), (0, 0, 1), 0.5),
               "none", (0, 0, 0), (0, 0, 1), 0, 0),
]

out = [
    "// Generated by make_ezdxf_fixture.py with ezdxf (python3-ezdxf) as the",
    "// independent oracle; do not edit. Regenerate with:",
    "//   /usr/bin/python3 platform/opennurbs/testdata/make_ezdxf_fixture.py",
    "// Knots in the standard form (order + count); points computed by ezdxf.",
    "#ifndef OPENNURBS_TESTDATA_EZDXF_FIXTURE_H_",
    "#define OPENNURBS_TESTDATA_EZDXF_FIXTURE_H_",
    "",
    "namespace ezdxf_fixture {",
    "",
    "struct Curve {",
    "  const char* name;",
    "  int order, cv_count;",
    "  const double* knots;    // order + cv_count",
    "  const double* weights;  // cv_count, or null for a non-rational curve",
    "  const double* cvs;      // 3 * cv_count, Euclidean",
    "  int sample_count;",
    "  const double* samples;  // t, x, y, z",
    "};",
    "",
    "struct Surface {",
    "  const char* name;",
    "  int order[2], cv_count[2];",
    "  const double* knots[2];",
    "  const double* weights;  // cv_count[0] * cv_count[1], or null",
    "  const double* cvs;      // 3 per point, point (i, j) at index i * cv_count[1] + j",
    "  int sample_count;",
    "  const double* samples;  // s, t, x, y, z",
    "};",
    "",
    "// A NURBS curve that ezdxf made for an arc, a circle or an ellipse.",
    "struct Shape {",
    "  Curve curve;",
    "  const char* shape;  // \"circle\", \"arc\" or \"none\"",
    "  double center[3], normal[3], radius, sweep;",
    "};",
    "",
    "struct Ellipse {",
    "  const char* name;",
    "  double center[3], major[3], minor[3];",
    "  int sample_count;",
    "  const double* samples;  // ellipse parameter, x, y, z",
    "};",
    "",
]


def array(name, values):
    out.append(f"const double {name}[] = {{{fmt(values)}}};")


def weights_and_points(n, c):
    """Writes the weights (when there are any) and the control points; the
    name of the weights array, or nullptr."""
    w = "nullptr"
    if c["weights"]:
        array(f"{n}_weights", c["weights"])
        w = f"{n}_weights"
    array(f"{n}_cvs", (v for p in c["cvs"] for v in p))
    return w


curves, surfaces, ellipses, shapes = [], [], [], []
for c in cases:
    n = c["name"]
    if c["kind"] == "curve":
        array(f"{n}_knots", c["knots"])
        w = weights_and_points(n, c)
        array(f"{n}_samples", (v for s in c["samples"] for v in s))
        curves.append(f'    {{"{n}", {c["order"]}, {len(c["cvs"])}, {n}_knots, {w}, {n}_cvs, '
                      f'{len(c["samples"])}, {n}_samples}},')
    elif c["kind"] == "surface":
        array(f"{n}_knots0", c["knots"][0])
        array(f"{n}_knots1", c["knots"][1])
        w = weights_and_points(n, c)
        array(f"{n}_samples", (v for s in c["samples"] for v in s))
        o, k = c["order"], c["counts"]
        surfaces.append(f'    {{"{n}", {{{o[0]}, {o[1]}}}, {{{k[0]}, {k[1]}}}, '
                        f'{{{n}_knots0, {n}_knots1}}, {w}, {n}_cvs, {len(c["samples"])}, '
                        f'{n}_samples}},')
    elif c["kind"] == "shape":
        array(f"{n}_knots", c["knots"])
        w = weights_and_points(n, c)
        shapes.append(f'    {{{{"{n}", {c["order"]}, {len(c["cvs"])}, {n}_knots, {w}, '
                      f'{n}_cvs, 0, nullptr}}, "{c["shape"]}", {{{fmt(c["center"])}}}, '
                      f'{{{fmt(c["normal"])}}}, {c["radius"]!r}, {c["sweep"]!r}}},')
    else:
        array(f"{n}_samples", (v for s in c["samples"] for v in s))
        ellipses.append(f'    {{"{n}", {{{fmt(c["center"])}}}, {{{fmt(c["major"])}}}, '
                        f'{{{fmt(c["minor"])}}}, {len(c["samples"])}, {n}_samples}},')
out += ["", "const Curve kCurves[] = {"] + curves + ["};", ""]
out += ["const Surface kSurfaces[] = {"] + surfaces + ["};", ""]
out += ["const Ellipse kEllipses[] = {"] + ellipses + ["};", ""]
out += ["const Shape kShapes[] = {"] + shapes + ["};", ""]
out += ["}  // namespace ezdxf_fixture", "", "#endif  // OPENNURBS_TESTDATA_EZDXF_FIXTURE_H_", ""]
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ezdxf_fixture.h")
with open(path, "w") as f:
    f.write("\n".join(out))
if shutil.which("clang-format"):  # the checked-in style of platform/
    subprocess.run(["clang-format", "-i", path], check=True)
