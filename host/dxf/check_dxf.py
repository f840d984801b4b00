#!/usr/bin/python3
"""Checks a DXF file with an independent reader (ezdxf) and prints a summary.

Usage: check_dxf.py FILE

Prints one JSON object: the DXF version, ezdxf's audit errors and fixes, the
header's extents ($EXTMIN, $EXTMAX) and the box ezdxf finds around model
space, the layers (colour, true colour, off/frozen/locked, linetype), the
linetypes and the entities of model and paper space: type, layer, colour,
true colour, linetype and, under "dxf", every DXF attribute ezdxf has for the
entity by ezdxf's names (points as [x, y, z]), so that a new kind needs no
change here. POLYLINE adds its vertices: polyface meshes their vertices and
face records as written (1-based vertex numbers, negative for an invisible
edge), 3D polylines their points.

Exit status: 0 read and audited without errors, 1 audit errors, 2 the file
could not be read, 3 ezdxf is not installed for this interpreter.
Run it with the system interpreter (/usr/bin/python3), which has ezdxf.
"""
import json
import sys


def rgb(entity):
    if entity.dxf.hasattr("true_color"):
        return entity.dxf.true_color & 0xFFFFFF
    return None


def point(p):
    return [float(p[0]), float(p[1]), float(p[2]) if len(p) > 2 else 0.0]


def value(v):
    """A DXF attribute as JSON: numbers and text as they are, vectors as lists."""
    if v is None or isinstance(v, (bool, int, float, str)):
        return v
    try:
        return point(v)
    except (TypeError, IndexError, ValueError):
        return str(v)


def entity_summary(e, paper):
    d = {
        "type": e.dxftype(),
        "layer": e.dxf.layer,
        "color": e.dxf.get("color", 256),
        "true_color": rgb(e),
        "linetype": e.dxf.get("linetype", "BYLAYER"),
        "paper_space": paper,
        "dxf": {name: value(v) for name, v in e.dxf.all_existing_dxf_attribs().items()
                if name not in ("handle", "owner")},
    }
    if e.dxftype() == "POLYLINE":
        d["flags"] = e.dxf.get("flags", 0)
        if e.is_poly_face_mesh:
            d["kind"] = "polyface"
            verts, faces = [], []
            for v in e.vertices:
                flags = v.dxf.get("flags", 0)
                if flags & 128 and not flags & 64:
                    faces.append([v.dxf.get(k, 0) for k in ("vtx0", "vtx1", "vtx2", "vtx3")])
                else:
                    verts.append(point(v.dxf.location))
            d["vertices"] = verts
            d["faces"] = faces
        elif e.is_3d_polyline:
            d["kind"] = "3d"
            d["closed"] = e.is_closed
            d["points"] = [point(v.dxf.location) for v in e.vertices]
            d["vertex_flags"] = [v.dxf.get("flags", 0) for v in e.vertices]
        else:
            d["kind"] = "other"
    return d


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        import ezdxf
        import ezdxf.bbox
        from ezdxf.acis import api as acis_api
    except ImportError as exc:
        print(json.dumps({"load_error": "ezdxf is not installed: %s" % exc}))
        return 3
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except Exception as exc:  # IOError, DXFStructureError, ...
        print(json.dumps({"load_error": "%s: %s" % (type(exc).__name__, exc)}))
        return 2
    auditor = doc.audit()
    summary = {
        "version": doc.dxfversion,
        "audit_errors": ["%s: %s" % (e.code, e.message) for e in auditor.errors],
        "audit_fixes": ["%s: %s" % (e.code, e.message) for e in auditor.fixes],
        "extmin": point(doc.header.get("$EXTMIN", (0, 0, 0))),
        "extmax": point(doc.header.get("$EXTMAX", (0, 0, 0))),
        "layers": [],
        "linetypes": [lt.dxf.name for lt in doc.linetypes],
        "entities": [],
        "counts": {},
    }
    for layer in doc.layers:
        summary["layers"].append({
            "name": layer.dxf.name,
            "color": abs(layer.dxf.get("color", 7)),
            "true_color": rgb(layer),
            "off": layer.is_off(),
            "frozen": layer.is_frozen(),
            "locked": layer.is_locked(),
            "linetype": layer.dxf.get("linetype", "Continuous"),
        })
    # Model space first, then the paper-space layouts.
    layouts = [doc.modelspace()] + [l for l in doc.layouts if not l.is_modelspace]
    for layout in layouts:
        paper = not layout.is_modelspace
        for e in layout:
            s = entity_summary(e, paper)
            summary["entities"].append(s)
            summary["counts"][s["type"]] = summary["counts"].get(s["type"], 0) + 1
    box = ezdxf.bbox.extents(doc.modelspace())
    # Entities of ACIS data: the corners of the faces that ezdxf's ACIS
    # loader reads (faces of straight edges only).
    for e in doc.modelspace().query("3DSOLID REGION BODY"):
        for body in acis_api.load_dxf(e):
            for mesh in acis_api.mesh_from_body(body):
                box.extend(mesh.vertices)
    if box.has_data:
        summary["model_box"] = [point(box.extmin), point(box.extmax)]
    print(json.dumps(summary))
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    sys.exit(main())
