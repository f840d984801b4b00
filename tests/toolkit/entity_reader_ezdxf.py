#!/usr/bin/python3
"""Writes a drawing of every entity kind the entity readers take, and what
ezdxf's own tools compute on each entity, for entity_reader_ezdxf_test.cpp.

Usage: entity_reader_ezdxf.py DXF_FILE JSON_FILE

The JSON file holds one record per model-space entity, in drawing order:
its DXF type and its geometry as ezdxf computes it in world coordinates
(object coordinate systems, bulges to arcs, ellipse and B-spline
construction), with "size", the entity's extent, for the tolerances.
Run it with the system interpreter (/usr/bin/python3), which has ezdxf.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import OCS, BSpline, Vec3
from ezdxf.render.r12spline import R12Spline

# Records of the smoothed polylines and meshes by handle: what the user sees
# of each, as ezdxf computed it when it wrote the entity (the fit vertices),
# not the frame's control vertices that the entity also holds.
FITTED = {}


def pt(v):
    return [float(v[0]), float(v[1]), float(v[2]) if len(v) > 2 else 0.0]


def size_of(points):
    lo = [min(p[k] for p in points) for k in range(3)]
    hi = [max(p[k] for p in points) for k in range(3)]
    return max(1.0, math.dist(lo, hi))


# Normals of the planes: tilted, reversed, near Z (the other branch of the
# arbitrary-axis rule) and along X.
NORMALS = [Vec3(1, 2, 3).normalize(), Vec3(0, 0, -1), Vec3(0.01, 0.005, 1).normalize(),
           Vec3(1, 0, 0), Vec3(0, 0, 1)]


def segments(entity):
    """Each segment of a polyline in travel order: its ends, its middle and,
    for an arc, centre and radius, all from ezdxf's virtual LINE and ARC
    entities in world coordinates."""
    ocs = entity.ocs()
    result = []
    for v in entity.virtual_entities():
        if v.dxftype() == "LINE":
            s, e = v.dxf.start, v.dxf.end
            result.append({"type": "line", "start": pt(s), "end": pt(e), "mid": pt(s.lerp(e)),
                           "length": s.distance(e)})
        else:
            a0, a1 = v.dxf.start_angle, v.dxf.end_angle
            if a1 < a0:
                a1 += 360.0
            mid = list(v.vertices([(a0 + a1) / 2.0]))[0]
            result.append({"type": "arc", "start": pt(v.start_point), "end": pt(v.end_point),
                           "mid": pt(mid), "center": pt(ocs.to_wcs(v.dxf.center)),
                           "radius": v.dxf.radius,
                           "length": v.dxf.radius * math.radians(a1 - a0)})
    return result


def travel_order(segs, wcs_vertices, closed):
    """ezdxf's arcs run counter-clockwise; a clockwise segment (negative
    bulge) has its ends swapped. Put the ends back in the polyline's order."""
    n = len(wcs_vertices)
    for i, s in enumerate(segs):
        start, end = wcs_vertices[i], wcs_vertices[(i + 1) % n]
        if math.dist(s["start"], start) > math.dist(s["end"], start):
            s["start"], s["end"] = s["end"], s["start"]
        s["start"], s["end"] = pt(start), pt(end)
    return segs


def record(e):
    if e.dxf.handle in FITTED:
        return FITTED[e.dxf.handle]
    t = e.dxftype()
    d = {"type": t}
    if t == "LINE":
        d.update({"from": pt(e.dxf.start), "to": pt(e.dxf.end)})
        d["size"] = size_of([d["from"], d["to"]])
    elif t == "POINT":
        d.update({"at": pt(e.dxf.location), "size": 1.0})
    elif t in ("RAY", "XLINE"):
        b, u = e.dxf.start, e.dxf.unit_vector.normalize()
        d.update({"from": pt(b + u), "to": pt(b - u) if t == "XLINE" else pt(b)})
        if t == "RAY":
            d["from"], d["to"] = pt(b), pt(b + u)
        d["size"] = size_of([d["from"], d["to"]])
    elif t == "ELLIPSE":
        ct = e.construction_tool()
        closed = math.isclose(abs(ct.param_span), math.tau) or ct.param_span == 0
        d.update({"center": pt(ct.center), "major": pt(ct.major_axis), "minor": pt(ct.minor_axis),
                  "start_param": ct.start_param, "end_param": ct.end_param, "closed": closed,
                  "start": pt(ct.start_point), "end": pt(ct.end_point),
                  "size": 2 * ct.major_axis.magnitude})
    elif t == "LWPOLYLINE":
        wcs = [Vec3(v) for v in e.vertices_in_wcs()]
        d.update({"closed": e.closed, "points": [pt(v) for v in wcs],
                  "segments": travel_order(segments(e), wcs, e.closed),
                  "size": size_of([pt(v) for v in wcs])})
    elif t == "POLYLINE" and e.is_2d_polyline:
        z = e.dxf.elevation.z
        ocs = e.ocs()
        wcs = [ocs.to_wcs(Vec3(v.dxf.location.x, v.dxf.location.y, z)) for v in e.vertices]
        d.update({"type": "POLYLINE2D", "closed": e.is_closed,
                  "points": [[v.dxf.location.x, v.dxf.location.y, z] for v in e.vertices],
                  "segments": travel_order(segments(e), wcs, e.is_closed),
                  "size": size_of([pt(v) for v in wcs])})
    elif t == "POLYLINE":
        d.update({"type": "POLYLINE3D", "closed": e.is_closed,
                  "points": [pt(v.dxf.location) for v in e.vertices]})
        d["size"] = size_of(d["points"])
    elif t == "3DFACE":
        d["corners"] = [pt(e.dxf.get(k)) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
        d["size"] = size_of(d["corners"])
    elif t == "SOLID":
        # The outline order 0, 1, 3, 2 (a triangle: 0, 1, 2).
        d["outline"] = [pt(v) for v in e.wcs_vertices()]
        d["size"] = size_of(d["outline"])
    elif t in ("CIRCLE", "ARC"):
        ocs = e.ocs()
        d.update({"center": pt(ocs.to_wcs(e.dxf.center)), "radius": e.dxf.radius,
                  "normal": pt(e.dxf.extrusion.normalize()), "size": 2 * e.dxf.radius})
        if t == "ARC":
            a0, a1 = e.dxf.start_angle, e.dxf.end_angle
            if a1 <= a0:
                a1 += 360.0
            d.update({"start": pt(e.start_point), "end": pt(e.end_point),
                      "mid": pt(list(e.vertices([(a0 + a1) / 2.0]))[0])})
    elif t == "SPLINE":
        bs = e.construction_tool()
        knots = list(bs.knots())
        t0, t1 = knots[bs.degree], knots[-bs.degree - 1]
        params = [t0 + (t1 - t0) * i / 24 for i in range(25)]
        d.update({"params": params, "points": [pt(p) for p in bs.points(params)],
                  "rational": bool(e.dxf.flags & 4), "periodic": bool(e.dxf.flags & 2)})
        d["size"] = size_of(d["points"])
    return d


def perpendicular(n):
    """A unit major axis in the plane of normal n."""
    return n.cross(Vec3(0.3, 0.7, 0.1)).normalize()


def add_fitted(msp):
    """A spline-fit 2D polyline (ezdxf's R12Spline: fit vertices, then the
    frame), a cubic 3D polyline (frame first, then the fit vertices ezdxf's
    B-spline gives) and a cubic surface-fit polygon mesh (its M x N frame,
    then the M density x N density points of the B-spline surface)."""
    frame2d = [(0, 0), (2, 3), (4, -1), (7, 2), (9, 0)]
    spline = R12Spline(frame2d, degree=3)
    pl2d = spline.render(msp, segments=12)
    fit2d = spline.approximate(12)
    FITTED[pl2d.dxf.handle] = {"type": "POLYLINE2D_FIT", "closed": spline.closed,
                               "points": [pt(v) for v in fit2d],
                               "size": size_of([pt(v) for v in fit2d])}

    frame3d = [(0, 0, 0), (1, 3, 2), (4, 4, -1), (6, 1, 3), (8, 3, 0)]
    fit3d = list(BSpline(frame3d, order=4).approximate(10))
    pl3d = msp.add_polyline3d([], dxfattribs={"flags": 8 | 4, "smooth_type": 6})
    pl3d.append_vertices(frame3d, dxfattribs={"flags": 32 | 16})
    pl3d.append_vertices(fit3d, dxfattribs={"flags": 32 | 8})
    FITTED[pl3d.dxf.handle] = {"type": "POLYLINE3D_FIT", "closed": False,
                               "points": [pt(v) for v in fit3d],
                               "size": size_of([pt(v) for v in fit3d])}

    m, n, m_density, n_density = 4, 5, 5, 7
    control = [[Vec3(j * 2.0, i * 1.5, ((i * 7 + j * 3) % 5) * 0.4) for j in range(n)]
               for i in range(m)]
    mesh = msp.add_polymesh(size=(m, n))
    for i in range(m):
        for j in range(n):
            mesh.set_mesh_vertex((i, j), control[i][j])
    for v in mesh.vertices:
        v.dxf.flags = v.dxf.flags | 16
    # The tensor-product surface: each frame row along N, then each column
    # of those along M, at the same uniform parameters.
    rows = [list(BSpline(row, order=4).approximate(n_density - 1)) for row in control]
    columns = [list(BSpline([rows[i][j] for i in range(m)], order=4).approximate(m_density - 1))
               for j in range(n_density)]
    grid = [columns[j][i] for i in range(m_density) for j in range(n_density)]
    mesh.append_vertices(grid, dxfattribs={"flags": 64 | 8})
    mesh.dxf.flags = mesh.dxf.flags | 4
    mesh.dxf.smooth_type = 6
    mesh.dxf.m_smooth_density = m_density
    mesh.dxf.n_smooth_density = n_density
    FITTED[mesh.dxf.handle] = {"type": "POLYMESH_FIT", "rows": m_density, "columns": n_density,
                               "points": [pt(v) for v in grid],
                               "size": size_of([pt(v) for v in grid])}


def main():
    dxf_file, json_file = sys.argv[1], sys.argv[2]
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()

    msp.add_line((1, 2, 3), (4, -5, 6.5))
    msp.add_line((2, 2, 2), (2, 2, 2))  # zero length
    msp.add_point((0.5, -1.5, 2.25))
    msp.add_ray((1, 2, 3), (3, 4, 0))
    msp.add_xline((-1, 0, 2), (1, 1, 1))

    for i, n in enumerate(NORMALS[:4]):
        major = perpendicular(n) * (2.5 + i)
        center = (1 + i, -2, 0.5 * i)
        msp.add_ellipse(center, major, 0.4, dxfattribs={"extrusion": n})  # closed
        msp.add_ellipse(center, major, 0.7, 0.3, 4.0, dxfattribs={"extrusion": n})
        msp.add_ellipse(center, major, 0.2, 5.0, 1.0, dxfattribs={"extrusion": n})  # across 0

    # Lightweight and 2D polylines: bulges positive and negative, a bulge
    # above 1 (more than half a turn), open and closed, elevations, normals.
    shapes = [
        ([(0, 0, 0.5), (4, 0, -1.2), (4, 3, 0), (1, 4, 0.2)], False),
        ([(0, 0, 0), (3, 1, 1), (2, 5, -0.4)], True),
        ([(-2, 1, -0.3), (2, 2, 0)], True),
    ]
    for i, n in enumerate(NORMALS):
        points, closed = shapes[i % len(shapes)]
        elevation = 1.5 * i - 2
        msp.add_lwpolyline([(x, y, 0, 0, b) for x, y, b in points], format="xyseb", close=closed,
                           dxfattribs={"extrusion": n, "elevation": elevation})
        msp.add_polyline2d(points, format="xyb", close=closed,
                           dxfattribs={"extrusion": n, "elevation": (0, 0, elevation)})

    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, -6)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (0, 0, 0)], close=True)  # ends on its start
    msp.add_3dface([(0, 0, 0), (2, 0, 1), (2, 2, 1), (0, 2, 0)])
    msp.add_3dface([(0, 0, 0), (2, 0, 1), (2, 2, 1)])
    for n in NORMALS[:3]:
        msp.add_solid([(0, 0, 1), (2, 0, 1), (0, 3, 1), (2, 3, 1)], dxfattribs={"extrusion": n})
        msp.add_solid([(1, 1, -2), (4, 1, -2), (2, 5, -2)], dxfattribs={"extrusion": n})

    for i, n in enumerate(NORMALS[:4]):
        msp.add_circle((i, 1, 2), 1.5 + i, dxfattribs={"extrusion": n})
        msp.add_arc((i, 1, 2), 2 + i, 30 + 40 * i, 300 - 70 * i, dxfattribs={"extrusion": n})
    cps = [(0, 0, 0), (1, 3, 1), (4, 4, -1), (6, 1, 2), (8, 3, 0), (9, 0, 1)]
    msp.add_open_spline(cps, degree=3)
    msp.add_open_spline(cps[:4], degree=2, knots=[0, 0, 0, 0.3, 2, 2, 2])
    msp.add_rational_spline(cps, [1, 0.5, 2, 1, 3, 1], degree=3)
    # A circle of radius 2 as a rational quadratic spline, nine control points.
    s = math.sqrt(0.5)
    msp.add_rational_spline([(2, 0), (2, 2), (0, 2), (-2, 2), (-2, 0), (-2, -2), (0, -2),
                             (2, -2), (2, 0)], [1, s, 1, s, 1, s, 1, s, 1], degree=2,
                            knots=[0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4])

    # Closed periodic splines as ezdxf makes them: the first degree control
    # points repeated at the end, a uniform knot vector.
    msp.add_spline().set_closed(cps, degree=3)
    msp.add_spline().set_closed(cps[:4], degree=2)
    msp.add_spline().set_closed_rational(cps, [1, 0.5, 2, 1, 3, 1], degree=3)

    add_fitted(msp)
    doc.saveas(dxf_file)
    with open(json_file, "w") as f:
        json.dump([record(e) for e in msp], f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
