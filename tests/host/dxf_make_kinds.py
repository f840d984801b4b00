#!/usr/bin/python3
"""Writes a drawing with ezdxf holding many entity kinds, for the tests and
the timing run of entities kept as read.

Usage: dxf_make_kinds.py FILE COUNT [all]

COUNT entities of each of LINE, POINT, 3DFACE, CIRCLE, ARC, LWPOLYLINE,
SPLINE and ELLIPSE on layer "Walls" (the current layer, $CLAYER). With
"all", also TEXT, MTEXT, HATCH (associative to a LWPOLYLINE of its own),
LEADER (its annotation the MTEXT "note é"), a TEXT in paper space, an
INSERT of a block, an MLINE, and kinds that name what a saved drawing of the
host lacks: DIMENSION (its block) and 3DSOLID (ACIS data outside the entity
in this format).
"""
import sys

import ezdxf


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    everything = len(sys.argv) > 3 and sys.argv[3] == "all"
    doc = ezdxf.new("R2013")
    doc.layers.new("Walls", dxfattribs={"color": 3})
    doc.header["$CLAYER"] = "Walls"
    msp = doc.modelspace()
    a = {"layer": "Walls"}
    for i in range(count):
        x = float(i % 500)
        y = float(i // 500)
        msp.add_line((x, y, 0), (x + 0.5, y + 0.5, 1), dxfattribs=a)
        msp.add_point((x, y, 2), dxfattribs=a)
        msp.add_3dface([(x, y, 0), (x + 1, y, 0), (x + 1, y + 1, 1)], dxfattribs=a)
        msp.add_circle((x, y), 0.25, dxfattribs=a)
        msp.add_arc((x, y), 0.4, 10, 200, dxfattribs=a)
        msp.add_lwpolyline([(x, y), (x + 0.3, y), (x + 0.3, y + 0.3)], dxfattribs=a)
        msp.add_spline([(x, y), (x + 0.2, y + 0.4), (x + 0.6, y + 0.1), (x + 0.8, y + 0.5)],
                       dxfattribs=a)
        msp.add_ellipse((x, y), major_axis=(0.4, 0.1), ratio=0.5, dxfattribs=a)
    if everything:
        msp.add_text("plain", dxfattribs={"layer": "Walls", "insert": (1, 2)})
        note = msp.add_mtext("note \u00e9", dxfattribs={"insert": (5, 5)})
        leader = msp.add_leader([(0, 0), (4, 4), (5, 5)])
        leader.dxf.annotation_handle = note.dxf.handle
        leader.dxf.annotation_type = 0
        border = msp.add_lwpolyline([(10, 10), (12, 10), (12, 12), (10, 12)], close=True)
        hatch = msp.add_hatch(color=2)
        boundary = hatch.paths.add_polyline_path([(10, 10), (12, 10), (12, 12), (10, 12)])
        hatch.associate(boundary, [border])
        doc.layout("Layout1").add_text("on paper", dxfattribs={"insert": (1, 1)})
        block = doc.blocks.new("Box")
        block.add_line((0, 0), (1, 1))
        msp.add_blockref("Box", (20, 20))
        msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(3, 0)).render()
        msp.add_mline([(0, 30), (5, 30)])
        msp.add_3dsolid()
    doc.saveas(path)


if __name__ == "__main__":
    main()
