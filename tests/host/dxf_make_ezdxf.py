#!/usr/bin/python3
"""Writes a small drawing with ezdxf, for the test that reads files of other
programs. Usage: dxf_make_ezdxf.py FILE VERSION (R12, R2000, R2018)
   or: dxf_make_ezdxf.py FILE VERSION ENCODING LAYER LINETYPE DESCRIPTION
(a drawing in a Windows code page such as cp1251: a layer and a linetype with
those names, UTF-8 on the command line, and a line on the layer)."""
import sys

import ezdxf


def main_code_page():
    path, version, encoding, layer, linetype, description = sys.argv[1:7]
    doc = ezdxf.new(version)
    doc.encoding = encoding
    doc.layers.new(layer, dxfattribs={"color": 3})
    doc.linetypes.add(linetype, pattern=[0.5, 0.25, -0.25], description=description)
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={"layer": layer, "linetype": linetype})
    doc.saveas(path)


def main():
    if len(sys.argv) > 3:
        main_code_page()
        return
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
