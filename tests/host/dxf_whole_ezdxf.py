"""A drawing that ezdxf writes with what a host keeps without interpreting
it, and the comparison of such a drawing with its saved copy.

  dxf_whole_ezdxf.py make FILE          writes the drawing
  dxf_whole_ezdxf.py compare FILE SAVED prints the differences (none: "same")
                                        and the saved file's audit
"""
import math
import re
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

# Header variables the host writes as the drawing has them.
MANAGED = {"$ACADVER", "$DWGCODEPAGE", "$EXTMIN", "$EXTMAX", "$CLAYER", "$PDMODE", "$PDSIZE",
           "$HANDSEED"}
# Attributes that are handles (they differ from file to file).
HANDLES = {"handle", "owner", "plotstyle_handle", "material_handle", "visualstyle_handle",
           "dimtxsty_handle", "dimblk_handle", "dimblk1_handle", "dimblk2_handle",
           "dimldrblk_handle", "dimltype_handle", "dimltex1_handle", "dimltex2_handle",
           "font_handle", "linetype_handle", "block_record_handle", "layout", "unknown1"}


def make(path):
    doc = ezdxf.new("R2004")
    doc.header["$INSUNITS"] = 4
    doc.header["$LTSCALE"] = 2.5
    doc.header["$MEASUREMENT"] = 1
    doc.header["$DIMSCALE"] = 3.0
    doc.header["$DIMTXT"] = 1.75
    doc.header["$TEXTSIZE"] = 3.5
    doc.header["$INSBASE"] = (1, 2, 0)
    doc.appids.new("TESSIMO_TEST")
    doc.styles.new("Notes", dxfattribs={"font": "arial.ttf", "width": 0.8, "oblique": 12})
    doc.styles.new("Titles", dxfattribs={"font": "romans.shx", "height": 5})
    doc.dimstyles.new("Metric", dxfattribs={"dimtxsty": "Notes", "dimasz": 2.5, "dimexe": 1.25})
    doc.linetypes.add("DASHDOT2", pattern=[1.0, 0.5, -0.2, 0.0, -0.2], description="Dash dot __ . __")
    doc.layers.add("Walls", color=3, lineweight=50, linetype="DASHDOT2")
    doc.layers.add("NoPlot", color=4).dxf.plot = 0
    # ezdxf refuses the names that other programs write: they are put in
    # the file's text once it is written.
    doc.layers.add("QMARK_NAME")
    doc.layers.add("QUOTE_NAME")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Walls", "lineweight": 18,
                                               "thickness": 2.5, "ltscale": 0.5})
    line = msp.add_line((0, 5), (10, 5), dxfattribs={"layer": "QMARK_NAME", "lineweight": 70})
    line.set_xdata("TESSIMO_TEST", [(1000, "kept"), (1040, 2.5), (1070, 7)])
    msp.add_circle((5, 5), 2, dxfattribs={"thickness": 1, "transparency": 0x02000080,
                                          "layer": "QUOTE_NAME", "true_color": 0x336699})
    circle = msp.add_circle((15, 5), 1)
    circle.new_extension_dict()
    msp.add_arc((20, 0), 3, 10, 170, dxfattribs={"thickness": 4, "lineweight": 35})
    msp.add_arc((25, 0), 0, 0, 90)  # zero radius
    msp.add_point((1, 1), dxfattribs={"thickness": 2})
    # Its ratio becomes 1 + 2e-16 (past 1 by rounding) in the file's text.
    msp.add_ellipse((30, 0), major_axis=(2, 0), ratio=0.123456789)
    msp.add_text("Centred", dxfattribs={"style": "Notes", "height": 2, "width": 0.8,
                                         "oblique": 15}).set_placement(
        (5, 20), align=TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("Fitted", dxfattribs={"style": "Titles", "height": 2.5}).set_placement(
        (0, 25), (20, 25), align=TextEntityAlignment.FIT)
    msp.add_text("Top right").set_placement((30, 30), align=TextEntityAlignment.TOP_RIGHT)
    msp.add_mtext("Multi line\\Ptext", dxfattribs={"style": "Notes", "char_height": 2,
                                                    "insert": (40, 40)})
    hatch = msp.add_hatch()
    hatch.set_gradient((255, 0, 0), (0, 0, 255), rotation=30, name="CYLINDER")
    hatch.paths.add_polyline_path([(0, 40), (10, 40), (10, 50), (0, 50)], is_closed=True)
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (1, 1))
    # Its Z scale becomes 0 in the file's text (ezdxf leaves 0 out).
    msp.add_blockref("MARK", (50, 0), dxfattribs={"xscale": 2, "yscale": 2.125})
    msp.add_blockref("MARK", (55, 0))
    doc.saveas(path)
    with open(path, encoding="cp1252") as f:
        text = f.read()
    text = text.replace("QMARK_NAME", "Q?uestion").replace("QUOTE_NAME", 'Say "hi"')
    text = text.replace("\n0.123456789\n", "\n1.0000000000000002\n")
    text = text.replace("\n 42\n2.125\n", "\n 42\n2.125\n 43\n0.0\n")
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write(text)


def close(a, b):
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-12)
        except (TypeError, ValueError):
            return False
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(close(x, y) for x, y in zip(a, b))
    return a == b


# Attributes that a saved entity may carry at their default value where the
# source left them out; and the colour index that is written beside a true
# colour for readers that know only indexes.
DEFAULTS = {"extrusion": (0.0, 0.0, 1.0), "style": "Standard"}


def attribs(entity):
    values = entity.dxf.all_existing_dxf_attribs()
    out = {k: (tuple(v) if hasattr(v, "__iter__") and not isinstance(v, str) else v)
           for k, v in values.items() if k not in HANDLES}
    for key, default in DEFAULTS.items():
        if key in out and close(out[key], default):
            del out[key]
    if "true_color" in out:
        out.pop("color", None)
    return out


def diff_dict(where, a, b, out):
    for key in sorted(set(a) | set(b)):
        if key not in b:
            out.append(f"{where}: {key} lost ({a[key]!r})")
        elif key not in a:
            out.append(f"{where}: {key} added ({b[key]!r})")
        elif not close(a[key], b[key]):
            out.append(f"{where}: {key} {a[key]!r} -> {b[key]!r}")


def xdata(entity):
    if not entity.xdata:
        return {}
    return {app: [tuple(t) for t in tags] for app, tags in entity.xdata.data.items()}


def entity_view(entity):
    view = {"attribs": attribs(entity), "xdata": xdata(entity)}
    kind = entity.dxftype()
    if kind == "HATCH":
        view["gradient"] = attribs(entity.gradient) if hasattr(entity.gradient, "dxf") else (
            vars(entity.gradient) if entity.gradient else None)
        view["paths"] = len(entity.paths)
    if kind == "MTEXT":
        view["text"] = entity.text
    return view


def compare(path, saved):
    a = ezdxf.readfile(path)
    b = ezdxf.readfile(saved)
    out = []
    for var in sorted(set(a.header.varnames()) | set(b.header.varnames())):
        if var in MANAGED or var == "$HANDSEED":
            continue
        if var not in b.header:
            out.append(f"header {var} lost")
        elif var not in a.header:
            out.append(f"header {var} added")
        elif not close(a.header[var], b.header[var]):
            out.append(f"header {var} {a.header[var]!r} -> {b.header[var]!r}")
    for table in ("layers", "linetypes", "styles", "dimstyles", "appids"):
        ta = {r.dxf.name.upper(): r for r in getattr(a, table)}
        tb = {r.dxf.name.upper(): r for r in getattr(b, table)}
        for name in sorted(set(ta) | set(tb)):
            if name not in tb:
                out.append(f"{table} {name} lost")
            elif name not in ta:
                out.append(f"{table} {name} added")
            else:
                diff_dict(f"{table} {name}", attribs(ta[name]), attribs(tb[name]), out)
                if table == "linetypes":
                    pa = getattr(ta[name], "pattern_tags", None)
                    pb = getattr(tb[name], "pattern_tags", None)
                    if pa is not None and pb is not None and \
                            not close(list(pa.tags), list(pb.tags)):
                        out.append(f"linetypes {name} pattern {pa.tags} -> {pb.tags}")
    ea = list(a.modelspace())
    eb = list(b.modelspace())
    if [e.dxftype() for e in ea] != [e.dxftype() for e in eb]:
        out.append(f"entities {[e.dxftype() for e in ea]} -> {[e.dxftype() for e in eb]}")
    else:
        for i, (x, y) in enumerate(zip(ea, eb)):
            va, vb = entity_view(x), entity_view(y)
            where = f"entity {i} {x.dxftype()}"
            diff_dict(where, va.pop("attribs"), vb.pop("attribs"), out)
            for key in va:
                if not close(va[key], vb[key]) and va[key] != vb[key]:
                    out.append(f"{where}: {key} {va[key]!r} -> {vb[key]!r}")
            if x.has_extension_dict != y.has_extension_dict:
                out.append(f"{where}: extension dictionary {x.has_extension_dict} -> "
                           f"{y.has_extension_dict}")
    # The saved file's audit finds nothing that the source's does not: ezdxf
    # finds the names it would not create in both.
    def audit(doc):
        auditor = doc.audit()
        return [re.sub(r"\(#[0-9A-F]+\)", "", e.message) for e in auditor.errors + auditor.fixes]
    source_audit = audit(ezdxf.readfile(path))
    for message in audit(b):
        if message not in source_audit:
            out.append(f"audit: {message}")
    print("\n".join(out) if out else "same")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        compare(sys.argv[2], sys.argv[3])
