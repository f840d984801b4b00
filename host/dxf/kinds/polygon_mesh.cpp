// AcDbPolygonMesh, written as a POLYLINE (flag 16; 1 closed in M, 32 closed
// in N; 71 and 72 the M and N sizes) and read by the POLYLINE reader
// (polyline.cpp). A surface-fit mesh (flag 4; 73 and 74 the M and N surface
// densities, 75 the type: 5 quadratic, 6 cubic, 8 Bezier) holds its frame's
// M x N control vertices (VERTEX flag 16) and the M density x N density
// vertices of its surface (flag 8). Geometry: the vertices as points, in
// order; the integers M, N, the closed flags (1: M, 2: N), the
// AcDb::PolyMeshType, the M and N densities, then the AcDb::Vertex3dType of
// each vertex. A mesh whose vertices do not fill its grids exactly (a
// header that claims more or fewer than the file holds) is not made: it is
// left out and counted with that reason.
#include <memory>
#include <string>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolygonMesh;

namespace {

enum { kClosedM = 1, kClosedN = 2 };
constexpr uint32_t kHeadIntegers = 6;  // M, N, closed, type, M and N density

const char kLeftOut[] = "POLYLINE (a polygon mesh whose vertices do not fill its sizes)";

uint32_t PolygonMeshHandles(const Entity& e) { return 2 + e.points.count; }

int SmoothType(int type) {
    switch (type) {
        case AcDb::kQuadSurfaceMesh:
            return 5;
        case AcDb::kCubicSurfaceMesh:
            return 6;
        case AcDb::kBezierSurfaceMesh:
            return 8;
        default:
            return 0;
    }
}

AcDb::PolyMeshType MeshType(const PolylineHead& head) {
    if (!(head.flags & kSplineFitAdded)) return AcDb::kSimpleMesh;
    if (head.smooth == 5) return AcDb::kQuadSurfaceMesh;
    if (head.smooth == 8) return AcDb::kBezierSurfaceMesh;
    return AcDb::kCubicSurfaceMesh;
}

void WritePolygonMesh(EntityWriter& w, const Content& c, const Entity& e) {
    const int closed = c.integer(e, 2);
    const int type = c.integer(e, 3);
    uint64_t h = WritePolylineHead(w, e, "AcDbPolygonMesh",
                                   16 | (closed & kClosedM ? 1 : 0) | (closed & kClosedN ? 32 : 0) |
                                       (type != AcDb::kSimpleMesh ? kSplineFitAdded : 0));
    w.w.Int(71, c.integer(e, 0));
    w.w.Int(72, c.integer(e, 1));
    if (c.integer(e, 4) != 0 || c.integer(e, 5) != 0) {
        w.w.Int(73, c.integer(e, 4));
        w.w.Int(74, c.integer(e, 5));
    }
    WriteSmoothType(w, SmoothType(type));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        const int vertex = c.integer(e, kHeadIntegers + i);
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDbPolygonMeshVertex");
        w.w.Point(10, c.point(e, i));
        w.w.Int(70, 64 | (vertex == AcDb::k3dControlVertex ? kFrameVertex
                          : vertex == AcDb::k3dFitVertex   ? kSplineVertex
                                                           : 0));
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolygonMesh(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* mesh = AcDbPolygonMesh::cast(entity);
    c->AddInteger(e, mesh->mSize());
    c->AddInteger(e, mesh->nSize());
    c->AddInteger(e, (mesh->isMClosed() ? kClosedM : 0) | (mesh->isNClosed() ? kClosedN : 0));
    c->AddInteger(e, mesh->polyMeshType());
    c->AddInteger(e, mesh->mSurfaceDensity());
    c->AddInteger(e, mesh->nSurfaceDensity());
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDbPolygonMeshVertex::cast(it->entity());
        if (!v) continue;
        AddPoint(c, e, v->position());
        c->AddInteger(e, v->vertexType());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolygonMesh(const Content& c, const Entity& e, AcDbEntity** out,
                                   std::wstring*) {
    const int closed = c.integer(e, 2);
    auto mesh = std::make_unique<AcDbPolygonMesh>(
        AcDb::kSimpleMesh, static_cast<Adesk::Int16>(c.integer(e, 0)),
        static_cast<Adesk::Int16>(c.integer(e, 1)), AcGePoint3dArray(), (closed & kClosedM) != 0,
        (closed & kClosedN) != 0);
    mesh->setPolyMeshType(static_cast<AcDb::PolyMeshType>(c.integer(e, 3)));
    mesh->setMSurfaceDensity(static_cast<Adesk::Int16>(c.integer(e, 4)));
    mesh->setNSurfaceDensity(static_cast<Adesk::Int16>(c.integer(e, 5)));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        auto* v = new AcDbPolygonMeshVertex(ToPoint(c.point(e, i)));
        standin::SetVertexType(v, static_cast<AcDb::Vertex3dType>(c.integer(e, kHeadIntegers + i)));
        if (mesh->appendVertex(v) != Acad::eOk) delete v;  // appended, it is the mesh's
    }
    *out = mesh.release();
    return Acad::eOk;
}

}  // namespace

bool ParsePolygonMeshVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                              size_t start_line) {
    for (long long size : {head.sizes[0], head.sizes[1], head.densities[0], head.densities[1]}) {
        if (size < 0 || size > 32767) {
            p.r.Fail(Fault::kUnsupported, "the polygon mesh at line " + std::to_string(start_line) +
                                              " has a size of " + std::to_string(size) +
                                              "; a drawing holds 0 to 32767");
            return false;
        }
    }
    const AcDb::PolyMeshType type = MeshType(head);
    p.c.AddInteger(e, static_cast<int32_t>(head.sizes[0]));
    p.c.AddInteger(e, static_cast<int32_t>(head.sizes[1]));
    p.c.AddInteger(e, (head.flags & 1 ? kClosedM : 0) | (head.flags & 32 ? kClosedN : 0));
    p.c.AddInteger(e, type);
    p.c.AddInteger(e, static_cast<int32_t>(head.densities[0]));
    p.c.AddInteger(e, static_cast<int32_t>(head.densities[1]));
    // The frame (simple or control vertices) and the surface (fit vertices)
    // are counted as read, against the grids the head names.
    long long frame = 0, surface = 0;
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        const bool fit = (v.flags & kSplineVertex) && !(v.flags & kFrameVertex);
        ++(fit ? surface : frame);
        p.c.AddPoint(e, v.point[0]);
        p.c.AddInteger(e, fit                      ? AcDb::k3dFitVertex
                          : v.flags & kFrameVertex ? AcDb::k3dControlVertex
                                                   : AcDb::k3dSimpleVertex);
    }
    if (!p.r.ok()) return false;
    const long long surfaceGrid =
        type == AcDb::kSimpleMesh ? 0 : head.densities[0] * head.densities[1];
    if (frame != head.sizes[0] * head.sizes[1] || surface != surfaceGrid) {
        p.left_out_as = kLeftOut;
        return true;  // no kind: left out
    }
    e->kind = &kPolygonMesh;
    return true;
}

const EntityKind kPolygonMesh = {
    "POLYLINE",          // dxf_name
    L"AcDbPolygonMesh",  // class_name
    PolygonMeshHandles,  // handle_count
    WritePolygonMesh,    // write
    CollectPolygonMesh,  // collect
    BuildPolygonMesh,    // build
    PointExtents,        // extents
    nullptr,             // parse
};

}  // namespace dxf
