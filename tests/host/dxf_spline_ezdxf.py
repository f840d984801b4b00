#!/usr/bin/python3
"""Closed periodic and fit-point splines between ezdxf and the DXF files we
write, for dxf_spline_ezdxf_test.cpp. Run with the system interpreter.

  dxf_spline_ezdxf.py write FILE
      Writes a drawing of SPLINE entities: closed periodic ones as ezdxf
      makes them (flags closed and periodic, the first degree control
      points repeated at the end), rational too; one in the host's own
      periodic form (n control points, n + 1 knots), which ezdxf cannot
      evaluate; and splines of fit points alone, with end tangents and
      without.
  dxf_spline_ezdxf.py check SOURCE SAVED
      SAVED is SOURCE read and saved by the host. Prints one JSON object:
      "failures", a list, empty when each saved spline is the source's:
        - a spline with control points: ezdxf's points of the saved
          B-spline at 41 parameters across its domain against those of the
          source (of the wrapped form for the host's periodic form), and
          the periodic flag kept;
        - a spline of fit points: the fit points kept, and the saved
          control points against ezdxf's fit_points_to_cad_cv (its
          emulation of common CAD programs) of the fit points and the
          tangents the source gives.
      Tolerance: 1e-9 times the diagonal of the source's control (or fit)
      points' box.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import BSpline, Vec3, fit_points_to_cad_cv

RING = [(0, 0, 0), (2, -1, 0), (4, 0, 1), (5, 2, 0), (3, 4, -1), (0, 3, 0)]
# The host's periodic form of a cubic: n points, n + 1 uneven knots.
HOST_PERIODIC_KNOTS = [0.0, 1.0, 2.5, 3.0, 4.5, 5.0, 7.0]

FIT_SETS = [
    [(0, 0, 0), (1, 2, 0), (3, 2.5, 0)],
    [(0, 0, 0), (3, 4, 0), (3, 4, 2), (10, 1, -1), (12, 5, 0), (11, 9, 3)],
    [(i, (i % 2) * 1.5 + 0.1 * i, 0) for i in range(12)],
    [(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0), (0, 0, 0)],  # closed loop
    [(1e3, 2e3, 0), (1e3 + 0.001, 2e3 + 0.002, 0), (1e3 + 0.004, 2e3 + 0.002, 0.001),
     (1e3 + 0.005, 2e3, 0)],  # small, far from the origin
]
TANGENTS = [((1, 0, 0), (0, 1, 0)), ((0, 0, 1), (1, 1, 0))]


def wrapped(points, knots, degree):
    """The standard form of a periodic B-spline given by n points and n + 1
    knots: the points wrapped, the knots continued with the period."""
    n = len(points)
    period = knots[n] - knots[0]
    cps = [points[i % n] for i in range(n + degree)]
    ext = []
    for j in range(-degree, n + degree + 1):
        turns = j // n
        ext.append(knots[j - turns * n] + turns * period)
    return cps, ext


def write(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    s = msp.add_spline()
    s.set_closed(RING, degree=3)
    s = msp.add_spline()
    s.set_closed(RING[:4], degree=2)
    s = msp.add_spline()
    s.set_closed_rational(RING, [1, 2, 0.5, 1, 3, 1], degree=3)
    # the host's own periodic form
    s = msp.add_spline()
    s.dxf.flags = 3
    s.dxf.degree = 3
    s.control_points = RING
    s.knots = HOST_PERIODIC_KNOTS
    # fit points alone, without and with end tangents
    for fit in FIT_SETS:
        msp.add_spline(fit)
    for fit, (t0, t1) in zip(FIT_SETS[1:], TANGENTS):
        s = msp.add_spline(fit)
        s.dxf.start_tangent = t0
        s.dxf.end_tangent = t1
    doc.saveas(path)


def size_of(points):
    lo = [min(p[k] for p in points) for k in range(3)]
    hi = [max(p[k] for p in points) for k in range(3)]
    return math.dist(lo, hi)


def bspline(e):
    cps, knots = list(e.control_points), list(e.knots)
    if len(knots) != len(cps) + e.dxf.degree + 1:  # the host's periodic form
        cps, knots = wrapped(cps, knots, e.dxf.degree)
    shift = knots[0]  # ezdxf 0.18 evaluates knot vectors from 0
    weights = list(e.weights) or None
    return BSpline(cps, order=e.dxf.degree + 1, knots=[k - shift for k in knots],
                   weights=weights), shift, cps


def check(source_path, saved_path):
    source = list(ezdxf.readfile(source_path).modelspace())
    saved = list(ezdxf.readfile(saved_path).modelspace())
    failures = []
    if len(source) != len(saved):
        failures.append("%d entities saved of %d" % (len(saved), len(source)))
    for i, (a, b) in enumerate(zip(source, saved)):
        def near(what, got, want):
            d = Vec3(got).distance(Vec3(want))
            if not d <= tol:
                failures.append("%d %s: %r, expected %r (off by %.3g, tolerance %.3g)"
                                % (i, what, tuple(got), tuple(want), d, tol))

        if a.control_point_count():
            sa, shift_a, cps = bspline(a)
            tol = 1e-9 * size_of(cps)
            if bool(b.dxf.flags & 2) != bool(a.dxf.flags & 2):
                failures.append("%d periodic flag %d, was %d" % (i, b.dxf.flags, a.dxf.flags))
            sb, shift_b, _ = bspline(b)
            ka = list(sa.knots())
            t0, t1 = ka[sa.degree], ka[sa.count]
            for k in range(41):
                t = t0 + (t1 - t0) * k / 40  # shifted source parameter
                near("t=%r" % (t + shift_a), sb.point(t + shift_a - shift_b), sa.point(t))
        else:
            fit = [Vec3(p) for p in a.fit_points]
            tol = 1e-9 * size_of(fit)
            kept = [Vec3(p) for p in b.fit_points]
            if len(kept) != len(fit):
                failures.append("%d: %d fit points kept of %d" % (i, len(kept), len(fit)))
                continue
            for k, (p, q) in enumerate(zip(kept, fit)):
                near("fit point %d" % k, p, q)
            tangents = None
            if a.dxf.hasattr("start_tangent") and a.dxf.hasattr("end_tangent"):
                tangents = [a.dxf.start_tangent, a.dxf.end_tangent]
            want = fit_points_to_cad_cv(fit, tangents=tangents).control_points
            got = list(b.control_points)
            if len(got) != len(want):
                failures.append("%d: %d control points, expected %d" % (i, len(got), len(want)))
                continue
            for k, (p, q) in enumerate(zip(got, want)):
                near("control point %d" % k, p, q)
    print(json.dumps({"failures": failures}))
    return 0 if not failures else 1


def main():
    if sys.argv[1] == "write":
        write(sys.argv[2])
        return 0
    return check(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())
