"""ezdxf's side of the solid reader tests. Run with /usr/bin/python3.

  make <out.dxf> <out.json>  an R2000 drawing of ACIS entities made with
                             ezdxf's ACIS tools, and the faces ezdxf reads
                             back from each entity
  bad <out.dxf>              an R2000 drawing of one 3DSOLID whose ACIS data
                             hold a surface that is no plane or cone
  sab <out.dxf>              an AutoCAD 2018 drawing of one 3DSOLID, whose
                             ACIS data lie outside the entity
  read <in.dxf> <out.json>   the faces ezdxf's ACIS loader reads from every
                             entity of a drawing, and the drawing's audit

JSON: {"audit_errors": n, "entities": [{"type": T, "faces": [face, ...]}]},
each face the list of its corners in loop order, [x, y, z] each.
"""
import json
import sys

import ezdxf
from ezdxf.acis import api
from ezdxf.render import forms, MeshBuilder


def faces_of(entity):
    faces = []
    for body in api.load_dxf(entity):
        for mesh in api.mesh_from_body(body):
            for face in mesh.faces_as_vertices():
                faces.append([[v.x, v.y, v.z] for v in face])
    return faces


def summary(doc):
    auditor = doc.audit()
    return {
        "audit_errors": len(auditor.errors),
        "entities": [{"type": e.dxftype(), "faces": faces_of(e)}
                     for e in doc.modelspace()
                     if e.dxftype() in ("3DSOLID", "BODY", "REGION")],
    }


def shapes():
    box = forms.cube()
    box.scale(2, 3, 4)
    box.translate(1, 2, 3)
    yield "3DSOLID", box
    prism = forms.cylinder(count=7, radius=1.5, top_center=(0.25, 0, 2.5))
    prism.translate(-5, 1, 0)
    yield "3DSOLID", prism
    open_box = MeshBuilder()  # a cube without its top: a sheet body
    cube = forms.cube()
    cube.translate(0, 0, 10)
    open_box.vertices = list(cube.vertices)
    open_box.faces = list(cube.faces)[:-1]
    yield "BODY", open_box
    quad = MeshBuilder()  # one tilted face: a region
    quad.vertices = [(0, 0, 0), (4, 0, 1), (4, 3, 1), (0, 3, 0)]
    quad.faces = [(0, 1, 2, 3)]
    yield "REGION", quad


def main(args):
    if args[0] == "make":
        doc = ezdxf.new("R2000")
        msp = doc.modelspace()
        add = {"3DSOLID": msp.add_3dsolid, "BODY": msp.add_body, "REGION": msp.add_region}
        for kind, mesh in shapes():
            api.export_dxf(add[kind](), [api.body_from_mesh(mesh)])
        doc.saveas(args[1])
        with open(args[2], "w") as f:
            json.dump(summary(ezdxf.readfile(args[1])), f)
    elif args[0] == "bad":
        doc = ezdxf.new("R2000")
        solid = doc.modelspace().add_3dsolid()
        api.export_dxf(solid, [api.body_from_mesh(forms.cube())])
        lines = [line.replace("plane-surface", "spline-surface", 1) for line in solid.sat]
        solid.sat = lines
        doc.saveas(args[1])
    elif args[0] == "sab":
        doc = ezdxf.new("R2018")
        solid = doc.modelspace().add_3dsolid()
        api.export_dxf(solid, [api.body_from_mesh(forms.cube())])
        doc.saveas(args[1])
    elif args[0] == "read":
        with open(args[2], "w") as f:
            json.dump(summary(ezdxf.readfile(args[1])), f)


if __name__ == "__main__":
    main(sys.argv[1:])
