#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints, as JSON, what the tests of entities
kept as read check: the entities per kind (model and paper space), the
kinds in paper space, ezdxf's audit errors and fixes, $CLAYER, the layer of
every entity by kind, and what the references of LEADER (annotation) and
HATCH (boundary objects) name.

Usage: dxf_kept_check.py FILE
"""
import json
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    counts, paper, layers = {}, [], {}
    for layout in [doc.modelspace()] + [l for l in doc.layouts if not l.is_modelspace]:
        for e in layout:
            kind = e.dxftype()
            counts[kind] = counts.get(kind, 0) + 1
            layers.setdefault(kind, set()).add(e.dxf.layer)
            if not layout.is_modelspace:
                paper.append(kind)
    db = doc.entitydb
    annotations = []
    for leader in doc.modelspace().query("LEADER"):
        target = db.get(leader.dxf.get("annotation_handle", "0"))
        annotations.append("%s %s" % (target.dxftype(), target.text) if target else "none")
    boundaries = []
    for hatch in doc.modelspace().query("HATCH"):
        for path in hatch.paths:
            for handle in path.source_boundary_objects:
                target = db.get(handle)
                boundaries.append(target.dxftype() if target else "none")
    print(json.dumps({
        "counts": counts,
        "paper": sorted(paper),
        "errors": ["%s: %s" % (e.code, e.message) for e in auditor.errors],
        "fixes": ["%s: %s" % (e.code, e.message) for e in auditor.fixes],
        "clayer": doc.header.get("$CLAYER", "0"),
        "layers": {k: sorted(v) for k, v in layers.items()},
        "annotations": annotations,
        "boundaries": boundaries,
    }, sort_keys=True))


if __name__ == "__main__":
    main()
