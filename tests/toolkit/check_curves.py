#!/usr/bin/python3
"""Holds the curves of a DXF file against the source curves they came from.

Usage: check_curves.py FILE.dxf EXPECTED.json

EXPECTED.json lists, in model-space order, one record per entity: its DXF
type, its size (the tolerance is 1e-9 times it) and points of the source
curve. The points on the entity are computed by ezdxf alone (its OCS, arc,
B-spline and interpolation tools):
  CIRCLE, ARC  each source point against the entity's point at the angle
               of the source point in the entity's OCS, and for an arc its
               start and end point and that the point lies in its span;
  LINE         start and end;
  POLYLINE     the vertices and the closed flag;
  SPLINE       with "params": the B-spline of the entity's control points,
               knots and weights at the source parameters; with "fit": the
               fit points as written, the B-spline through each of them at
               its chord-length parameter, and ezdxf's own global
               interpolation of the fit points with the entity's end
               derivatives, point for point along the curve; and from
               three fit points on, the control points against ezdxf's
               fit_points_to_cad_cv (its emulation of common CAD
               programs, end tangents estimated as they are).
Prints one JSON object: the audit errors and a list of failures. Exit
status 0 when the file passes the audit and every check, 1 otherwise, 2
when it cannot be read.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import BSpline, Vec3, fit_points_to_cad_cv, global_bspline_interpolation


def main():
    doc = ezdxf.readfile(sys.argv[1])
    with open(sys.argv[2]) as f:
        expected = json.load(f)
    auditor = doc.audit()
    failures = []
    entities = list(doc.modelspace())
    if len(entities) != len(expected):
        failures.append("%d entities, expected %d" % (len(entities), len(expected)))
    for i, (e, x) in enumerate(zip(entities, expected)):
        tol = 1e-9 * x["size"]

        def near(what, got, want):
            d = Vec3(got).distance(Vec3(want))
            if not d <= tol:
                failures.append("%d %s %s: %r, expected %r (off by %.3g, tolerance %.3g)"
                                % (i, x["type"], what, tuple(got), tuple(want), d, tol))

        if e.dxftype() != x["type"]:
            failures.append("%d: %s, expected %s" % (i, e.dxftype(), x["type"]))
            continue
        if x["type"] in ("CIRCLE", "ARC"):
            ocs = e.ocs()
            center = Vec3(e.dxf.center)
            for k, p in enumerate(x["points"]):
                q = ocs.from_wcs(Vec3(p)) - center
                angle = math.degrees(math.atan2(q.y, q.x))
                near("point %d" % k, list(e.vertices([angle]))[0], p)
                if x["type"] == "ARC":
                    span = (e.dxf.end_angle - e.dxf.start_angle) % 360 or 360
                    into = (angle - e.dxf.start_angle) % 360
                    if into > span + 1e-9 and 360 - into > 1e-9:
                        failures.append("%d ARC point %d at %.12g deg, outside %.12g..%.12g"
                                        % (i, k, angle, e.dxf.start_angle, e.dxf.end_angle))
            if x["type"] == "ARC":
                near("start", e.start_point, x["start"])
                near("end", e.end_point, x["end"])
        elif x["type"] == "LINE":
            near("start", e.dxf.start, x["points"][0])
            near("end", e.dxf.end, x["points"][-1])
        elif x["type"] == "POLYLINE":
            if e.is_closed != x["closed"]:
                failures.append("%d POLYLINE closed %s" % (i, e.is_closed))
            vertices = [v.dxf.location for v in e.vertices]
            if len(vertices) != len(x["points"]):
                failures.append("%d POLYLINE %d vertices" % (i, len(vertices)))
            for k, (v, p) in enumerate(zip(vertices, x["points"])):
                near("vertex %d" % k, v, p)
        elif "params" in x:
            bs, shift = shifted_bspline(e)
            for k, (t, p) in enumerate(zip(x["params"], x["points"])):
                near("t=%r" % t, bs.point(t - shift), p)
        else:
            check_fit_spline(e, x, near, failures, i)
    print(json.dumps({
        "audit_errors": ["%s: %s" % (a.code, a.message) for a in auditor.errors],
        "failures": failures,
    }))
    return 0 if not failures and not auditor.has_errors else 1


def shifted_bspline(e):
    """The entity's B-spline with its knots moved to start at 0, and the
    shift. ezdxf 0.18's evaluator goes wrong for knot vectors that start
    elsewhere; the curve itself does not change with the shift."""
    knots = list(e.knots)
    weights = list(e.weights) or None
    shift = knots[0]
    return BSpline(list(e.control_points), order=e.dxf.degree + 1,
                   knots=[k - shift for k in knots], weights=weights), shift


def check_fit_spline(e, x, near, failures, i):
    fit = [Vec3(p) for p in e.fit_points]
    if len(fit) != len(x["fit"]):
        failures.append("%d SPLINE %d fit points" % (i, len(fit)))
        return
    for k, (p, q) in enumerate(zip(fit, x["fit"])):
        near("fit point %d" % k, p, q)
    bs = e.construction_tool()  # the control points, as written
    u = [0.0]
    for a, b in zip(fit, fit[1:]):
        u.append(u[-1] + a.distance(b))
    for k, (t, p) in enumerate(zip(u, fit)):
        near("through fit point %d" % k, bs.point(t), p)
    # ezdxf's interpolation runs over 0..1: derivatives scale by the length.
    length = u[-1]
    d0 = bs.derivative(0.0, 1)[1] * length
    d1 = bs.derivative(length, 1)[1] * length
    own = global_bspline_interpolation(fit, degree=3, tangents=(d0, d1), method="chord")
    for k in range(41):
        s = k / 40
        near("interpolated at %.3f" % s, bs.point(s * length), own.point(s))
    if len(fit) < 3:  # fit_points_to_cad_cv estimates tangents from three on
        return
    cad = fit_points_to_cad_cv(fit).control_points
    got = list(e.control_points)
    if len(got) != len(cad):
        failures.append("%d SPLINE %d control points, expected %d" % (i, len(got), len(cad)))
        return
    for k, (p, q) in enumerate(zip(got, cad)):
        near("control point %d" % k, p, q)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (IOError, ezdxf.DXFError) as exc:
        print(json.dumps({"load_error": str(exc)}))
        sys.exit(2)
