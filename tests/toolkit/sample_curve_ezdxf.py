#!/usr/bin/python3
"""Points on curves at given parameters, computed with ezdxf's construction
tools alone (OCS, ConstructionArc, ConstructionEllipse, bulge_to_arc,
BSpline), for the curve sampling test.

Usage: sample_curve_ezdxf.py CURVES.json

CURVES.json is a list of records, each a curve in the host's terms and the
parameters to evaluate ("params"):
  ARC         center, normal, radius; parameters are angles (radians) in
              the arc's OCS
  ELLIPSE     center, normal, major, ratio; parameters are ellipse angles
  SPLINE      degree, points, knots (starting at 0), weights
  LWPOLYLINE  vertices [x, y, bulge], closed, elevation, normal; parameter
              i + f is the fraction f of segment i, along a line by length
              and along an arc by angle
Prints, per record, a line "C" then one line "x y z" per parameter.
"""
import json
import math
import sys

from ezdxf.math import (
    OCS,
    BSpline,
    ConstructionArc,
    ConstructionEllipse,
    Vec3,
    bulge_to_arc,
)


def arc_points(c):
    ocs = OCS(c["normal"])
    center = ocs.from_wcs(Vec3(c["center"]))
    arc = ConstructionArc(center, c["radius"])
    angles = [math.degrees(t) for t in c["params"]]
    return [ocs.to_wcs(Vec3(v.x, v.y, center.z)) for v in arc.vertices(angles)]


def ellipse_points(c):
    e = ConstructionEllipse(
        center=c["center"], major_axis=c["major"], extrusion=c["normal"], ratio=c["ratio"]
    )
    return list(e.vertices(c["params"]))


def spline_points(c):
    s = BSpline(c["points"], order=c["degree"] + 1, knots=c["knots"], weights=c["weights"])
    return [s.point(t) for t in c["params"]]


def polyline_points(c):
    ocs = OCS(c["normal"])
    verts = c["vertices"]
    count = len(verts) if c["closed"] else len(verts) - 1
    points = []
    for t in c["params"]:
        i = min(int(math.floor(t)), count - 1)
        f = t - i
        x0, y0, bulge = verts[i]
        x1, y1, _ = verts[(i + 1) % len(verts)]
        if bulge == 0:
            p = Vec3(x0, y0).lerp(Vec3(x1, y1), f)
        else:
            center, start, end, radius = bulge_to_arc((x0, y0), (x1, y1), bulge)
            span = (end - start) % (2 * math.pi)
            # bulge_to_arc gives the arc counter-clockwise; a negative bulge
            # runs it from its end angle back.
            angle = start + f * span if bulge > 0 else end - f * span
            arc = ConstructionArc(center, radius)
            p = Vec3(list(arc.vertices([math.degrees(angle)]))[0])
        points.append(ocs.to_wcs(Vec3(p.x, p.y, c["elevation"])))
    return points


KINDS = {
    "ARC": arc_points,
    "ELLIPSE": ellipse_points,
    "SPLINE": spline_points,
    "LWPOLYLINE": polyline_points,
}


def main():
    with open(sys.argv[1]) as f:
        curves = json.load(f)
    for c in curves:
        print("C")
        for p in KINDS[c["type"]](c):
            print(repr(p.x), repr(p.y), repr(p.z))


if __name__ == "__main__":
    main()
