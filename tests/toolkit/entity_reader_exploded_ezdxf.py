#!/usr/bin/python3
"""Writes hatches and multilines with ezdxf, and what ezdxf's own tools make
of them, for entity_reader_exploded_test.cpp.

Usage: entity_reader_exploded_ezdxf.py DXF_FILE JSON_FILE

One JSON record per model-space entity, in drawing order: its DXF type,
"size" (its extent, for the tolerances) and "lines", the line pieces as
ezdxf computes them (start and end, world coordinates): a hatch's pattern
lines from ezdxf's pattern renderer (ezdxf.render.hatching), dots left out;
a multiline's element lines from its virtual entities. "exact" is false
where ezdxf approximates the boundary (arcs and ellipses as Bezier curves);
"arcs" then lists the boundary's circular arcs (centre x, y, radius, start
and end angle in degrees). Run it with /usr/bin/python3, which has ezdxf.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render import hatching


def pt(v):
    return [float(v[0]), float(v[1]), float(v[2])]


def hatch_lines(hatch):
    z = hatch.dxf.elevation.z
    lines = []
    for s, e in hatching.hatch_entity(hatch):
        if s.isclose(e, abs_tol=1e-12):
            continue  # a dot
        lines.append(pt(s.replace(z=z)) + pt(e.replace(z=z)))
    return lines


def size_of(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return max(1.0, math.hypot(max(xs) - min(xs), max(ys) - min(ys)))


def main(dxf_file, json_file):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    records = []

    # Lines only, exact for ezdxf too: an outer polygon, an island and an
    # island in the island (even-odd); two definition lines, one dashed with
    # a dot, one continuous; at an elevation.
    outer = [(0.1, 0.2), (10.3, -0.4), (11.2, 7.9), (4.9, 10.6), (-0.7, 6.1)]
    island = [(2.05, 2.15), (7.95, 2.35), (8.1, 7.05), (2.2, 6.9)]
    inner = [(4.02, 4.01), (6.03, 4.13), (5.07, 5.91)]
    h = msp.add_hatch(color=3, dxfattribs={"elevation": (0, 0, 2.0)})
    h.paths.add_polyline_path(outer, is_closed=True, flags=1)
    h.paths.add_polyline_path(island, is_closed=True, flags=16)
    h.paths.add_polyline_path(inner, is_closed=True, flags=0)
    # ezdxf keys its hatch lines by their distance rounded to 4 digits and
    # starts the dashes there: the dashed family's spacing, 0.25 across the
    # lines, keeps that exact (its offset also runs 0.1 along them).
    across, along = Vec2.from_deg_angle(120.0), Vec2.from_deg_angle(30.0)
    h.set_pattern_definition(
        [[30.0, (0.013, 0.027), across * 0.25 + along * 0.1, [0.9, -0.25, 0.0, -0.25]],
         [105.0, (0.3, 0.1), (0.0, 0.61), []]])
    h.dxf.solid_fill = 0
    h.dxf.pattern_name = "TWO"
    h.dxf.pattern_type = 2
    records.append({"type": "HATCH", "exact": True, "size": size_of(outer),
                    "lines": hatch_lines(h)})

    # A predefined pattern, scaled and turned, on a boundary of edges: lines,
    # a circular arc, a spline and an elliptical arc.
    h = msp.add_hatch(color=4)
    ep = h.paths.add_edge_path(flags=1)
    ep.add_line((20.0, 0.1), (30.0, -0.2))
    ep.add_arc((30.0, 4.8), 5.0, -90.0, 90.0, ccw=True)
    ep.add_spline(control_points=[(30.0, 9.8), (27.0, 11.0), (23.0, 9.0), (20.1, 10.0)],
                  knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    ep.add_ellipse((20.1, 5.05), (0.0, 4.95), 0.4, 0.0, 180.0, ccw=True)
    # An island of two half circles run clockwise (the file holds their
    # angles as 360 minus them).
    island = h.paths.add_edge_path(flags=16)
    island.add_arc((26.0, 5.0), 1.5, 0.0, 180.0, ccw=False)
    island.add_arc((26.0, 5.0), 1.5, 180.0, 360.0, ccw=False)
    h.set_pattern_fill("ANSI31", scale=0.15, angle=15.0)
    records.append({"type": "HATCH", "exact": False, "size": 15.0,
                    "arcs": [[30.0, 4.8, 5.0, -90.0, 90.0], [26.0, 5.0, 1.5, -180.0, 180.0]],
                    "lines": hatch_lines(h)})

    # Lines and a cubic spline of one span, which ezdxf intersects exactly.
    h = msp.add_hatch(color=5)
    ep = h.paths.add_edge_path(flags=1)
    ep.add_line((50.0, 0.0), (60.0, 0.2))
    ep.add_line((60.0, 0.2), (60.0, 8.0))
    ep.add_spline(control_points=[(60.0, 8.0), (57.0, 12.0), (53.0, 5.0), (50.0, 8.0)],
                  knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    ep.add_line((50.0, 8.0), (50.0, 0.0))
    h.set_pattern_fill("ANSI31", scale=0.15, angle=15.0)
    records.append({"type": "HATCH", "exact": True, "size": 13.0, "lines": hatch_lines(h)})

    # A solid fill: no pattern lines.
    h = msp.add_hatch(color=1)
    h.paths.add_polyline_path([(40, 0), (45, 0), (45, 5)], is_closed=True, flags=1)
    records.append({"type": "HATCH", "exact": True, "size": 7.1, "lines": []})

    # Multilines of a style with three elements, justified to zero, scaled,
    # open (with a turn back and forth) and closed.
    style = doc.mline_styles.new("THREE")
    style.elements.append(0.5, 1)
    style.elements.append(0.1, 2)
    style.elements.append(-0.3, 3)
    for points, closed, scale in (([(0, 20, 0), (6, 21, 0), (7, 27, 0), (13, 25, 0)], False, 1.5),
                                  ([(20, 20, 0), (26, 20.5, 0), (24, 26, 0)], True, 2.0)):
        ml = msp.add_mline(points, close=closed,
                           dxfattribs={"style_name": "THREE", "scale_factor": scale,
                                       "justification": ezdxf.entities.MLine.ZERO})
        lines = [pt(v.dxf.start) + pt(v.dxf.end) for v in ml.virtual_entities()
                 if v.dxftype() == "LINE"]
        records.append({"type": "MLINE", "exact": True, "size": size_of(points) * scale,
                        "lines": lines})

    doc.saveas(dxf_file)
    with open(json_file, "w") as f:
        json.dump(records, f)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
