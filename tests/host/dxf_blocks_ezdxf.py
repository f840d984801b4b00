#!/usr/bin/python3
"""The oracle of the tests of blocks and block references (INSERT).
  dxf_blocks_ezdxf.py write FILE         writes a drawing with ezdxf: blocks of
                                         lines, circles, 3D faces and polyface
                                         meshes, a block placing another one,
                                         an anonymous block, an attribute
                                         definition, and references to them,
                                         plain, scaled, rotated, mirrored and
                                         tilted, one with an attribute
  dxf_blocks_ezdxf.py matrices FILE      prints, per block reference of model
                                         space in order, its block's name and
                                         ezdxf's Insert.matrix44() (16 numbers,
                                         row by row, translation in the last
                                         row) as JSON
  dxf_blocks_ezdxf.py nested FILE        writes a drawing with ezdxf: blocks
                                         three deep, each placed several ways
                                         that keep the axes of a box along the
                                         axes (moved, scaled, mirrored, turned
                                         by quarters, upside down), and prints
                                         ezdxf.bbox's box of each reference of
                                         model space, in order, as JSON
  dxf_blocks_ezdxf.py compare FILE SAVED holds the blocks and the references
                                         of SAVED against FILE's and audits
                                         SAVED; prints the differences and
                                         exits 1 when there are any"""
import json
import sys

import ezdxf
import ezdxf.bbox
import ezdxf.math


def write(path):
    doc = ezdxf.new("R2000")
    parts = doc.blocks.new("Parts", base_point=(1, 2, 0))
    parts.add_line((0, 0, 0), (3, 1, 0.5))
    parts.add_circle((2, 2), 0.75)
    parts.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    pf = parts.add_polyface()
    pf.append_face([(0, 0, 2), (1, 0, 2), (1, 1, 2), (0, 1, 2)])
    pf.append_face([(1, 0, 2), (2, 0, 2), (1, 1, 2)])
    parts.add_attdef("TAG", (0, -1), dxfattribs={"height": 0.25})
    nest = doc.blocks.new("Nest")
    nest.add_line((-1, -1), (1, 1))
    nest.add_blockref("Parts", (5, 0, 0), dxfattribs={"xscale": 2, "rotation": 30})
    anonymous = doc.blocks.new_anonymous_block()
    anonymous.add_circle((0, 0, 1), 2)
    msp = doc.modelspace()
    msp.add_blockref("Parts", (0, 0, 0))
    msp.add_blockref("Parts", (10, 5, 1),
                     dxfattribs={"xscale": 2, "yscale": 0.5, "zscale": 3, "rotation": 45})
    msp.add_blockref("Parts", (-4, 3, 0), dxfattribs={"xscale": -1, "rotation": 200})
    msp.add_blockref("Parts", (1, 2, 3),
                     dxfattribs={"extrusion": (0.3, -0.5, 0.8), "rotation": 12.5, "zscale": 2})
    msp.add_blockref("Nest", (20, 20, 0), dxfattribs={"rotation": 90, "xscale": 1.5,
                                                      "yscale": 1.5})
    msp.add_blockref("Nest", (0, 30, 0), dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_blockref(anonymous.name, (7, 7, 7))
    tagged = msp.add_blockref("Parts", (50, 0, 0))
    tagged.add_auto_attribs({"TAG": "first"})
    doc.saveas(path)


def nested(path):
    # Scaled non-uniformly only where no reference inside is turned: ezdxf
    # makes the virtual copy of a turned reference inside a block scaled
    # non-uniformly with a box that is not the geometry's.
    doc = ezdxf.new("R2000")
    leaf = doc.blocks.new("Leaf", base_point=(1, 1, 0))
    leaf.add_line((0, 0, 0), (2, 1, 3))
    leaf.add_3dface([(1, 0, -1), (3, 0, 0), (3, 2, 0), (1, 2, 1)])
    mid = doc.blocks.new("Mid")
    mid.add_line((-1, -1, 0), (0, 0, 0))
    mid.add_blockref("Leaf", (5, 0, 0), dxfattribs={"rotation": 90, "xscale": 2})
    mid.add_blockref("Leaf", (0, 4, 1), dxfattribs={"xscale": -1, "zscale": 3})
    top = doc.blocks.new("Top", base_point=(2, 0, 0))
    top.add_blockref("Mid", (0, 0, 0), dxfattribs={"rotation": 180})
    top.add_blockref("Leaf", (10, 10, 0), dxfattribs={"rotation": 270, "yscale": 0.5})
    top.add_line((0, 0, -2), (1, 1, 1))
    msp = doc.modelspace()
    msp.add_blockref("Top", (100, 0, 0))
    msp.add_blockref("Top", (0, 0, 0), dxfattribs={"extrusion": (0, 0, -1), "rotation": 90})
    msp.add_blockref("Mid", (-50, 20, 5), dxfattribs={"xscale": 3, "yscale": 3, "zscale": 3})
    msp.add_blockref("Leaf", (0, 0, 0))
    msp.add_blockref("Top", (7, 8, 9), dxfattribs={"xscale": -1.5, "yscale": 1.5, "zscale": 1.5,
                                                   "rotation": 180})
    doc.saveas(path)
    out = []
    for e in msp.query("INSERT"):
        box = ezdxf.bbox.extents([e])
        out.append([[float(v) for v in box.extmin], [float(v) for v in box.extmax]])
    print(json.dumps(out))


def matrices(path):
    doc = ezdxf.readfile(path)
    out = []
    for e in doc.modelspace().query("INSERT"):
        m = e.matrix44()
        out.append({"name": e.dxf.name, "m": [v for row in m.rows() for v in row]})
    print(json.dumps(out))


def r(v):
    return round(float(v), 9) + 0.0


def vec(p):
    return [r(c) for c in p]


def direction(d):
    """The extrusion as a unit vector: only its direction means anything."""
    return vec(ezdxf.math.Vec3(d.get("extrusion", (0, 0, 1))).normalize())


def entity(e):
    """What an entity of a block or a reference must keep: its type and geometry."""
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return [t, vec(d.start), vec(d.end)]
    if t == "CIRCLE":
        return [t, vec(d.center), r(d.radius), direction(d)]
    if t == "3DFACE":
        return [t] + [vec(d.get("vtx%d" % i)) for i in range(4)]
    if t == "POLYLINE" and e.is_poly_face_mesh:
        vertices, faces = e.indexed_faces()
        return [t, [vec(v.dxf.location) for v in vertices], [list(f.indices) for f in faces]]
    if t == "INSERT":
        return [t, d.name, vec(d.insert), r(d.get("xscale", 1)), r(d.get("yscale", 1)),
                r(d.get("zscale", 1)), r(d.get("rotation", 0)), direction(d)]
    if t == "ATTDEF":
        return [t, d.tag, vec(d.insert), r(d.height)]
    return [t]


def content(path):
    doc = ezdxf.readfile(path)
    blocks = {}
    for b in doc.blocks:
        if b.name.lower() in ("*model_space", "*paper_space"):
            continue
        blocks[b.name] = {"base": vec(b.block.dxf.base_point), "entities": [entity(e) for e in b]}
    inserts = [entity(e) for e in doc.modelspace()]
    return doc, blocks, inserts


def compare(path, saved):
    _, blocks, inserts = content(path)
    doc, saved_blocks, saved_inserts = content(saved)
    problems = []
    if blocks != saved_blocks:
        problems.append("blocks: %s\nsaved:  %s" % (json.dumps(blocks), json.dumps(saved_blocks)))
    if inserts != saved_inserts:
        problems.append("model space: %s\nsaved:       %s" % (inserts, saved_inserts))
    auditor = doc.audit()
    for e in auditor.errors + auditor.fixes:
        problems.append("audit: %s %s" % (e.code, e.message))
    for p in problems:
        print(p)
    if not problems:
        print("same blocks: %d, same references: %d" % (len(blocks), len(inserts)))
    return 1 if problems else 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    elif sys.argv[1] == "nested":
        nested(sys.argv[2])
    elif sys.argv[1] == "matrices":
        matrices(sys.argv[2])
    else:
        sys.exit(compare(sys.argv[2], sys.argv[3]))
