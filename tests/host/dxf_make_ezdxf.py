#!/usr/bin/python3
"""Writes a small drawing with ezdxf, for the test that reads files of other
programs. Usage: dxf_make_ezdxf.py FILE VERSION (R12, R2000, R2018)."""
import sys

import ezdxf


def main():
    path, version = sys.argv[1], sys.argv[2]
    doc = ezdxf.new(version)
    doc.layers.new("Mesh", dxfattribs={"color": 5})
    if version != "R12":
        red = doc.layers.new("Rust")
        red.rgb = (0xB7, 0x41, 0x0E)
        red.lock()
    off = doc.layers.new("Off", dxfattribs={"color": 2})
    off.off()
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (1.5, 2.25, -3), dxfattribs={"layer": "Mesh", "color": 1})
    msp.add_point((0.1, 0.2, 0.3), dxfattribs={"layer": "Off"})
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)], dxfattribs={"color": 0})
    attribs = {"layer": "Rust"} if version != "R12" else {}
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)], close=True, dxfattribs=attribs)
    pf = msp.add_polyface(dxfattribs={"layer": "Mesh"})
    pf.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    pf.append_face([(1, 0, 0), (2, 0, 0), (1, 1, 0)])
    # Kinds the reader skips.
    msp.add_circle((0, 0), 1)
    msp.add_text("skip me")
    if version != "R12":
        msp.add_lwpolyline([(0, 0), (1, 1)])
        msp.add_line((0, 0), (1, 1), dxfattribs={"true_color": 0x123456})
    else:
        msp.add_line((0, 0), (1, 1))
    doc.saveas(path)


if __name__ == "__main__":
    main()
