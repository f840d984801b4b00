#!/usr/bin/python3
"""Writes, with ezdxf, a drawing of COUNT mixed entities of the kinds the
entity readers take, for reader_bench: lines, points, rays, construction
lines, circles, arcs, ellipses, lightweight, 2D and 3D polylines, splines
(every fourth rational), 3D faces and 2D solids, in turn, spread over a
grid, every third one on a tilted plane.

Usage: mixed_dxf.py FILE COUNT
Run it with the system interpreter (/usr/bin/python3), which has ezdxf.
"""
import sys

import ezdxf
from ezdxf.math import Vec3

TILTED = Vec3(1, 2, 3).normalize()


def add(msp, k, i):
    x, y = (i % 1000) * 3.0, (i // 1000) * 3.0
    attribs = {"extrusion": TILTED} if i % 3 == 0 else {}
    if k == 0:
        msp.add_line((x, y, 0), (x + 1.5, y + 0.5, 0.25))
    elif k == 1:
        msp.add_point((x, y, 1))
    elif k == 2:
        msp.add_ray((x, y, 0), (1, 1, 0))
    elif k == 3:
        msp.add_xline((x, y, 0), (0, 1, 1))
    elif k == 4:
        msp.add_circle((x, y), 1.25, dxfattribs=attribs)
    elif k == 5:
        msp.add_arc((x, y), 1.25, 15, 250, dxfattribs=attribs)
    elif k == 6:
        major = TILTED.cross(Vec3(0, 0, 1)).normalize() * 1.5 if attribs else (1.5, 0, 0)
        msp.add_ellipse((x, y, 0), major, 0.5, 0.4, 5.5, dxfattribs=attribs)
    elif k == 7:
        msp.add_lwpolyline([(x, y, 0, 0, 0.4), (x + 1, y, 0, 0, 0), (x + 1, y + 1, 0, 0, -0.6),
                            (x, y + 1.5, 0, 0, 0)], close=i % 2 == 0,
                           dxfattribs=dict(attribs, elevation=0.5))
    elif k == 8:
        msp.add_polyline2d([(x, y, 0.3), (x + 1, y, 0), (x + 1, y + 1, 0)], format="xyb",
                           close=i % 2 == 0, dxfattribs=attribs)
    elif k == 9:
        msp.add_polyline3d([(x, y, 0), (x + 1, y, 1), (x + 1, y + 1, 0.5), (x, y + 1, 2)])
    elif k == 10:
        cps = [(x, y, 0), (x + 0.5, y + 1, 0), (x + 1, y, 0.5), (x + 1.5, y + 1, 0),
               (x + 2, y, 0)]
        if i % 4 == 0:
            msp.add_rational_spline(cps, [1, 0.5, 2, 0.5, 1])
        else:
            msp.add_open_spline(cps)
    elif k == 11:
        msp.add_3dface([(x, y, 0), (x + 1, y, 0), (x + 1, y + 1, 0.5), (x, y + 1, 0.5)])
    else:
        msp.add_solid([(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)], dxfattribs=attribs)


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for i in range(count):
        add(msp, i % 13, i)
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
