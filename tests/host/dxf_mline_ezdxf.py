#!/usr/bin/python3
"""The oracle of the tests of multilines and their styles.
  dxf_mline_ezdxf.py write FILE          writes a drawing with ezdxf: a style of
                                         three elements (own colours, a
                                         linetype, square caps at both ends,
                                         miters shown) and multilines of it and
                                         of STANDARD (open, closed, scaled)
  dxf_mline_ezdxf.py lines FILE          prints the lines of ezdxf's rendering
                                         of each MLINE of model space
                                         (virtual_entities), as JSON: per
                                         multiline a list of [x0, y0, z0, x1,
                                         y1, z1, colour]
  dxf_mline_ezdxf.py compare FILE SAVED  holds SAVED's styles and multilines'
                                         lines against FILE's and audits SAVED;
                                         prints the differences and exits 1
                                         when there are any"""
import json
import sys

import ezdxf


def write(path):
    doc = ezdxf.new("R2000")
    doc.linetypes.add("DASHED", pattern=[0.5, 0.25, -0.25], description="Dashed")
    style = doc.mline_styles.new("Triple")
    style.dxf.description = "three lines"
    style.elements.append(1.0, 1, "BYLAYER")
    style.elements.append(0.0, 2, "DASHED")
    style.elements.append(-0.5, 3, "BYLAYER")
    style.dxf.flags = 2 | 16 | 256
    msp = doc.modelspace()
    msp.add_mline([(0, 0), (4, 0), (4, 3)], dxfattribs={"style_name": "Triple"})
    msp.add_mline([(10, 0), (14, 1), (12, 5)], close=True,
                  dxfattribs={"style_name": "Triple", "scale_factor": 2, "justification": 1})
    msp.add_mline([(0, 10), (5, 10)], dxfattribs={"justification": 2})
    doc.saveas(path)


def r(v):
    return round(float(v), 9) + 0.0


def lines(doc):
    out = []
    for ml in doc.modelspace().query("MLINE"):
        pieces = []
        for e in ml.virtual_entities():
            if e.dxftype() == "LINE":
                pieces.append([r(v) for v in list(e.dxf.start) + list(e.dxf.end)] +
                              [e.dxf.get("color", 256)])
        out.append(pieces)
    return out


def styles(doc):
    out = {}
    for _, s in doc.mline_styles:
        out[s.dxf.name] = [s.dxf.get("flags", 0), s.dxf.get("description", ""),
                           [[r(e.offset), e.color, e.linetype.upper()] for e in s.elements]]
    return out


def compare(path, saved):
    a, b = ezdxf.readfile(path), ezdxf.readfile(saved)
    problems = []
    if styles(a) != styles(b):
        problems.append("styles: %s\nsaved:  %s" % (styles(a), styles(b)))
    used = [ml.dxf.style_name for ml in a.modelspace().query("MLINE")]
    saved_used = [ml.dxf.style_name for ml in b.modelspace().query("MLINE")]
    if used != saved_used:
        problems.append("multilines name %s, saved %s" % (used, saved_used))
    norm = lambda ls: [sorted(sorted([p[:3], p[3:6]]) + [[p[6]]] for p in m) for m in ls]
    if norm(lines(a)) != norm(lines(b)):
        problems.append("lines: %s\nsaved: %s" % (lines(a), lines(b)))
    auditor = b.audit()
    for e in auditor.errors + auditor.fixes:
        problems.append("audit: %s %s" % (e.code, e.message))
    for p in problems:
        print(p)
    if not problems:
        print("same styles: %d, same multilines: %d" % (len(styles(a)), len(used)))
    return 1 if problems else 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    elif sys.argv[1] == "lines":
        print(json.dumps(lines(ezdxf.readfile(sys.argv[2]))))
    else:
        sys.exit(compare(sys.argv[2], sys.argv[3]))
