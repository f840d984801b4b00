#!/usr/bin/python3
"""The oracle of the mesh readers' end-to-end test.
  mesh_ezdxf.py write FILE        writes a drawing with ezdxf: 3D faces, a 2D
                                  solid, a polyface mesh, polygon meshes (open,
                                  closed in M, in N, in both) and block
                                  references (plain, scaled and rotated, tilted,
                                  of a block that places another one)
  mesh_ezdxf.py check FILE OUT    holds the meshes that the SelectMeshes
                                  command printed in OUT against what ezdxf
                                  reads from FILE; prints the differences and
                                  exits 1 when there are any.
  mesh_ezdxf.py references FILE OUT holds the block references that the
                                  ReadReferences command printed in OUT (block,
                                  owner, transform) against ezdxf's
                                  Insert.matrix44() of the same references."""
import re
import sys

import ezdxf


def grid_point(k, m, n):
    return (10 * k + n, m, 0.25 * m * n)


def write(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0.5), (0, 1, 0.5)])
    msp.add_3dface([(2, 0, 0), (3, 0, 0), (2, 1, 0)])
    msp.add_solid([(0, -5, 0), (1, -5, 0), (0, -4, 0)])
    pf = msp.add_polyface()
    pf.append_face([(0, 10, 0), (1, 10, 0), (1, 11, 0), (0, 11, 0)])
    pf.append_face([(1, 10, 0), (2, 10, 0), (1, 11, 0)])
    for k, (m_closed, n_closed) in enumerate(
        [(False, False), (True, False), (False, True), (True, True)], start=1
    ):
        mesh = msp.add_polymesh(size=(3, 4))
        for m in range(3):
            for n in range(4):
                mesh.set_mesh_vertex((m, n), grid_point(k, m, n))
        mesh.close(m_closed, n_closed)
    block = doc.blocks.new("B")
    block.add_3dface([(0, 0, 0), (1, 0, 0), (0, 1, 0)])
    outer = doc.blocks.new("Outer", base_point=(1, 1, 0))
    outer.add_blockref("B", (2, 0, 0), dxfattribs={"rotation": 30, "xscale": 2})
    msp.add_blockref("B", (100, 100, 0))
    msp.add_blockref("B", (120, 100, 5),
                     dxfattribs={"xscale": 2, "yscale": 3, "zscale": 0.5, "rotation": 60})
    msp.add_blockref("Outer", (140, 100, 0), dxfattribs={"extrusion": (0.2, 0.3, 0.9),
                                                         "rotation": 15})
    doc.saveas(path)


def fmt(p):
    return ",".join("%g" % c for c in p)


def face_line(points):
    return "face " + " ".join(fmt(p) for p in points)


def expected(path):
    """Per mesh-like entity that the selection offers: (vertex count, face
    lines sorted, distinct vertex positions or None)."""
    doc = ezdxf.readfile(path)
    meshes = []
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "3DFACE":
            pts = [tuple(e.dxf.get("vtx%d" % i)) for i in range(4)]
            if pts[2] == pts[3]:
                pts = pts[:3]
            meshes.append((len(pts), [face_line(pts)]))
        elif t == "POLYLINE" and e.is_poly_face_mesh:
            vertices, faces = e.indexed_faces()
            used = set()
            lines = []
            for f in faces:
                used.update(f.indices)
                lines.append(face_line([tuple(vertices[i].dxf.location) for i in f.indices]))
            meshes.append((len(used), sorted(lines)))
        elif t == "POLYLINE" and e.is_polygon_mesh:
            M, N = e.dxf.m_count, e.dxf.n_count
            v = e.get_mesh_vertex_cache()
            P = lambda m, n: tuple(v[m, n])
            quads = [(P(m, n), P(m, n + 1), P(m + 1, n + 1), P(m + 1, n))
                     for m in range(M - 1) for n in range(N - 1)]
            if e.is_n_closed:
                quads += [(P(m, N - 1), P(m, 0), P(m + 1, 0), P(m + 1, N - 1))
                          for m in range(M - 1)]
            if e.is_m_closed:
                quads += [(P(M - 1, n), P(M - 1, n + 1), P(0, n + 1), P(0, n))
                          for n in range(N - 1)]
            if e.is_m_closed and e.is_n_closed:
                quads.append((P(0, N - 1), P(M - 1, N - 1), P(M - 1, 0), P(0, 0)))
            meshes.append((4 * len(quads), sorted(face_line(q) for q in quads)))
    return meshes


def printed(out):
    """The meshes of the last SelectMeshes listing in the transcript."""
    meshes = []
    current = None
    for line in out.splitlines():
        m = re.match(r"mesh \d+: (\d+) vertices, \d+ faces", line)
        if line.startswith("Selected "):
            meshes = []
        elif m:
            current = (int(m.group(1)), [])
            meshes.append(current)
        elif line.startswith("  face ") and current:
            current[1].append(line.strip())
        else:
            current = None
    return [(n, sorted(faces)) for n, faces in meshes]


def check(path, out_path):
    with open(out_path) as f:
        got = printed(f.read())
    want = expected(path)
    if got == want:
        print("meshes match: %d" % len(want))
        return 0
    print("expected:", want)
    print("printed:", got)
    return 1


def references(path, out_path):
    """Block, owner and transform (16 entries, rounded) of every block
    reference, sorted: those of ezdxf against the printed ones."""
    doc = ezdxf.readfile(path)
    want = []
    for block in doc.blocks:
        for e in block.query("INSERT"):
            m = e.matrix44()
            # The drawing's transform acts on column vectors: ezdxf's rows
            # are its columns.
            entries = [round(m[c, r], 9) + 0.0 for r in range(4) for c in range(4)]
            want.append((e.dxf.name, block.name, entries))
    got = []
    with open(out_path) as f:
        for line in f:
            m = re.match(r"reference (\S+) in (\S+): (.*)", line)
            if m:
                entries = [round(float(v), 9) + 0.0 for v in m.group(3).split()]
                got.append((m.group(1), m.group(2), entries))
    if sorted(got) == sorted(want):
        print("references match: %d" % len(want))
        return 0
    print("expected:", sorted(want))
    print("printed:", sorted(got))
    return 1


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    elif sys.argv[1] == "references":
        sys.exit(references(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(check(sys.argv[2], sys.argv[3]))
