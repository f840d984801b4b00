"""ezdxf's side of the ACIS tests: builds bodies with ezdxf's ACIS tools and
reads SAT text back with its loader. Run with /usr/bin/python3.

  make <shape> <out.sat>   writes a body made by ezdxf, prints the faces it
                           reads back from that text
  dxf <shape> <out.dxf>    the same body in a 3DSOLID of an R2000 drawing
  read <in.sat>            prints the faces ezdxf reads from a SAT file
  decode <in.txt>          reads DXF-substituted SAT lines, prints the faces

Several commands may follow each other, separated by "+"; the output of
each starts with a line "CASE". Printed faces: one line "BODY <face records>" per body, then per planar face
with straight edges "F nx ny nz k x1 y1 z1 ... xk yk zk" (ezdxf's normal).
"""
import sys

import ezdxf
from ezdxf.acis import api
from ezdxf.render import forms, MeshBuilder
from ezdxf.tools import crypt


def shape(name):
    if name == "cube":
        return forms.cube()
    if name == "moved_box":  # a body transform in the SAT data
        m = forms.cube()
        m.scale(2, 3, 4)
        m.translate(10, 20, 30)
        return m
    if name == "prism":  # n-gon caps
        return forms.cylinder(count=12, radius=2.5, top_center=(0, 0, 7))
    if name == "torus":
        return forms.torus(major_count=16, minor_count=8)
    if name == "open_box":  # an open shell: double-sided faces
        m = forms.cube()
        open_mesh = MeshBuilder()
        open_mesh.vertices = list(m.vertices)
        open_mesh.faces = list(m.faces)[:-1]
        return open_mesh
    if name == "two_cubes":  # two lumps
        m = forms.cube()
        other = forms.cube()
        other.translate(3, 0, 0)
        m.add_mesh(mesh=other)
        return m
    raise SystemExit("unknown shape " + name)


def print_faces(bodies):
    for body in bodies:
        count = sum(len(s.faces()) for lump in body.lumps() for s in lump.shells())
        print("BODY", count)
        for mesh in api.mesh_from_body(body):
            normals = list(mesh.face_normals())
            for face, n in zip(mesh.faces_as_vertices(), normals):
                coords = " ".join(f"{v.x!r} {v.y!r} {v.z!r}" for v in face)
                print(f"F {n.x!r} {n.y!r} {n.z!r} {len(face)} {coords}")


def run(args):
    cmd = args[0]
    if cmd == "make":
        body = api.body_from_mesh(shape(args[1]))
        text = "\n".join(api.export_sat([body])) + "\n"
        with open(args[2], "w") as f:
            f.write(text)
        # The faces as ezdxf reads its own text back (6 significant digits).
        print_faces(api.load(text))
    elif cmd == "dxf":
        body = api.body_from_mesh(shape(args[1]))
        doc = ezdxf.new("R2000")
        solid = doc.modelspace().add_3dsolid()
        api.export_dxf(solid, [body])
        doc.saveas(args[2])
        print_faces(api.load_dxf(solid))
    elif cmd == "read":
        with open(args[1]) as f:
            print_faces(api.load(f.read()))
    elif cmd == "decode":
        with open(args[1]) as f:
            lines = [line.rstrip("\n") for line in f]
        print_faces(api.load(list(crypt.decode(lines))))
    else:
        raise SystemExit("unknown command " + cmd)


def main():
    command = []
    for arg in sys.argv[1:] + ["+"]:
        if arg != "+":
            command.append(arg)
            continue
        print("CASE")
        run(command)
        command = []


if __name__ == "__main__":
    main()
