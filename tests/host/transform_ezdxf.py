#!/usr/bin/python3
"""Holds the host's transformed entities against ezdxf's transform.

Usage: transform_ezdxf.py BEFORE.dxf AFTER.dxf M00 M01 ... M33

BEFORE holds entities as drawn, AFTER the same entities (in the same order)
after the host transformed them by the 4 x 4 matrix M (row by row, points as
columns: p' = M p). ezdxf transforms the entities of BEFORE by M itself, and
for each pair prints one line "TYPE DIFF" (followed by both lists when
DIFF is above 1e-9): the largest difference between
the two, relative to the size of the numbers, of a list of numbers that
describe the entity's geometry in world coordinates whatever way the file
represents it (a circle's normal may point either way, an arc may run from
either end). DIFF is "inf" when the lists differ in length.
"""
import math
import sys

import ezdxf
from ezdxf.entities.boundary_paths import BoundaryPathType, EdgeType
from ezdxf.math import Matrix44, Vec3


def flat(points):
    out = []
    for p in points:
        out.extend(Vec3(p).xyz)
    return out


def axis(v):
    """A direction that may point either way, turned to a fixed side."""
    v = Vec3(v).normalize()
    for c in v.xyz:
        if abs(c) > 1e-9:
            return v if c > 0 else -v
    return v


def unordered(a, b):
    """Two points in a fixed order, whichever comes first in the file."""
    a, b = Vec3(a), Vec3(b)
    key = lambda p: tuple(round(c, 6) for c in p.xyz)
    return [a, b] if key(a) <= key(b) else [b, a]


def bulge_points(ocs, elevation, vertices, closed):
    """The vertices and the middle of each segment, in world coordinates:
    the middle of an arc lies off the chord's middle by the sagitta, bulge
    times half the chord, on the right for a positive bulge."""
    pts = []
    count = len(vertices)
    for i, (x, y, bulge) in enumerate(vertices):
        pts.append(Vec3(x, y, elevation))
        if i + 1 < count or closed:
            x2, y2, _ = vertices[(i + 1) % count]
            dx, dy = x2 - x, y2 - y
            mid = ((x + x2) / 2 + bulge * dy / 2, (y + y2) / 2 - bulge * dx / 2, elevation)
            pts.append(Vec3(mid))
    return flat(ocs.points_to_wcs(pts))


def hatch_points(e):
    """Per boundary path: polyline vertices with their segments' middles; or
    per edge its ends and the middle of its arc."""
    ocs, elevation = e.ocs(), e.dxf.elevation.z
    out = []
    for path in e.paths:
        if path.type == BoundaryPathType.POLYLINE:
            points = [(x, y, b) for x, y, b in path.vertices]
            out.extend(bulge_points(ocs, elevation, points, True))
            continue
        for edge in path.edges:
            wcs = lambda p: ocs.to_wcs(Vec3(p).replace(z=elevation))
            out.extend(flat(unordered(wcs(edge.start_point), wcs(edge.end_point))))
            if edge.type == EdgeType.ARC:
                tool = edge.construction_tool()
                mid = arc_mid(tool.start_angle, tool.end_angle)
                out.extend(flat([wcs(list(tool.vertices([mid]))[0])]))
            elif edge.type == EdgeType.ELLIPSE:
                tool = edge.construction_tool()
                span = (tool.end_param - tool.start_param) % math.tau or math.tau
                out.extend(flat([wcs(list(tool.vertices([tool.start_param + span / 2]))[0])]))
    return out


def arc_mid(start, end):
    span = (end - start) % 360.0 or 360.0
    return start + span / 2.0


def signature(e):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return flat([d.start, d.end])
    if t == "POINT":
        return flat([d.location])
    if t == "3DFACE":
        return flat([d.vtx0, d.vtx1, d.vtx2, d.vtx3])
    if t == "SOLID":
        thick = e.ocs().uz * d.get("thickness", 0.0)
        return flat(list(e.wcs_vertices()) + [thick])
    if t in ("RAY", "XLINE"):
        return flat([d.start, Vec3(d.unit_vector).normalize()])
    if t == "CIRCLE":
        return flat([e.ocs().to_wcs(d.center), axis(d.extrusion)]) + [d.radius]
    if t == "ARC":
        mid = list(e.vertices([arc_mid(d.start_angle, d.end_angle)]))[0]
        ends = unordered(e.start_point, e.end_point)
        return flat([e.ocs().to_wcs(d.center), axis(d.extrusion), mid] + ends) + [d.radius]
    if t == "ELLIPSE":
        tool = e.construction_tool()
        span = (d.end_param - d.start_param) % math.tau or math.tau
        mid = list(tool.vertices([d.start_param + span / 2.0]))[0]
        ends = unordered(e.start_point, e.end_point)
        minor = Vec3(d.major_axis).magnitude * d.ratio
        return flat([d.center, axis(d.major_axis), axis(d.extrusion), mid] + ends) + [minor]
    if t == "LWPOLYLINE":
        widths = [abs(w) for _, _, s, w2, _ in e.get_points() for w in (s, w2)]
        thick = e.ocs().uz * d.get("thickness", 0.0)
        points = [(x, y, b) for x, y, _, _, b in e.get_points()]
        return bulge_points(e.ocs(), d.elevation, points, e.closed) + flat([thick]) + widths
    if t == "POLYLINE":
        if e.is_2d_polyline:
            widths = [abs(w) for v in e.vertices
                      for w in (v.dxf.get("start_width", 0.0), v.dxf.get("end_width", 0.0))]
            points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.get("bulge", 0.0))
                      for v in e.vertices]
            return bulge_points(e.ocs(), d.elevation.z, points, e.is_closed) + widths
        return flat([v.dxf.location for v in e.vertices if not v.is_face_record])
    if t == "SPLINE":
        tangents = [Vec3(d.get(n)).normalize() for n in ("start_tangent", "end_tangent")
                    if d.hasattr(n)]
        return (flat(list(e.control_points) + list(e.fit_points) + tangents) +
                list(e.weights) + list(e.knots))
    if t == "TEXT":
        ocs = e.ocs()
        base = ocs.to_wcs(Vec3.from_deg_angle(d.rotation))
        return flat([ocs.to_wcs(d.insert), base, axis(d.extrusion)]) + [d.height]
    if t == "HATCH":
        return hatch_points(e)
    if t == "MLINE":
        return flat([v.location for v in e.vertices])
    if t == "INSERT":
        return list(e.matrix44())  # how the block is placed
    raise ValueError("no signature for " + t)


def entities(path):
    return ezdxf.readfile(path).modelspace()


def main():
    before = entities(sys.argv[1])
    after = entities(sys.argv[2])
    values = [float(v) for v in sys.argv[3:19]]
    # ezdxf multiplies row vectors from the left: its matrix is M transposed.
    m = Matrix44([values[r * 4 + c] for c in range(4) for r in range(4)])
    for mine, theirs in zip(after, before):
        theirs.transform(m)
        a, b = signature(mine), signature(theirs)
        if len(a) != len(b):
            diff = math.inf
        else:
            size = max([1.0] + [abs(v) for v in a + b])
            diff = max([0.0] + [abs(x - y) for x, y in zip(a, b)]) / size
        detail = "" if diff <= 1e-9 else " host %s ezdxf %s" % (a, b)
        print(mine.dxftype(), repr(diff) + detail)


if __name__ == "__main__":
    main()
