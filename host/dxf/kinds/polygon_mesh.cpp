// AcDbPolygonMesh, written as a POLYLINE (flag 16; 1 closed in M, 32 closed
// in N; 71 and 72 the M and N sizes) and read by the POLYLINE reader
// (polyline.cpp). Geometry: the vertices as points, row by row; three
// integers: M, N and the closed flags (1: M, 2: N).
#include <memory>
#include <string>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolygonMesh;

namespace {

enum { kClosedM = 1, kClosedN = 2 };

uint32_t PolygonMeshHandles(const Entity& e) { return 2 + e.points.count; }

void WritePolygonMesh(EntityWriter& w, const Content& c, const Entity& e) {
    const int closed = c.integer(e, 2);
    uint64_t h = WritePolylineHead(w, e, "AcDbPolygonMesh",
                                   16 | (closed & kClosedM ? 1 : 0) | (closed & kClosedN ? 32 : 0));
    w.w.Int(71, c.integer(e, 0));
    w.w.Int(72, c.integer(e, 1));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDbPolygonMeshVertex");
        w.w.Point(10, c.point(e, i));
        w.w.Int(70, 64);
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolygonMesh(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* mesh = AcDbPolygonMesh::cast(entity);
    c->AddInteger(e, mesh->mSize());
    c->AddInteger(e, mesh->nSize());
    c->AddInteger(e, (mesh->isMClosed() ? kClosedM : 0) | (mesh->isNClosed() ? kClosedN : 0));
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    for (; !it->done(); it->step()) {
        if (auto* v = AcDbPolygonMeshVertex::cast(it->entity())) AddPoint(c, e, v->position());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolygonMesh(const Content& c, const Entity& e, AcDbEntity** out,
                                   std::wstring*) {
    AcGePoint3dArray pts(static_cast<int>(e.points.count));
    for (uint32_t i = 0; i < e.points.count; ++i) pts.append(ToPoint(c.point(e, i)));
    const int closed = c.integer(e, 2);
    *out = new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<Adesk::Int16>(c.integer(e, 0)),
                               static_cast<Adesk::Int16>(c.integer(e, 1)), pts,
                               (closed & kClosedM) != 0, (closed & kClosedN) != 0);
    return Acad::eOk;
}

}  // namespace

bool ParsePolygonMeshVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                              size_t start_line) {
    for (long long size : head.sizes) {
        if (size < 0 || size > 32767) {
            p.r.Fail(Fault::kUnsupported, "the polygon mesh at line " + std::to_string(start_line) +
                                              " has a size of " + std::to_string(size) +
                                              "; a drawing holds 0 to 32767");
            return false;
        }
    }
    p.c.AddInteger(e, static_cast<int32_t>(head.sizes[0]));
    p.c.AddInteger(e, static_cast<int32_t>(head.sizes[1]));
    p.c.AddInteger(e, (head.flags & 1 ? kClosedM : 0) | (head.flags & 32 ? kClosedN : 0));
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) p.c.AddPoint(e, v.point[0]);
    if (!p.r.ok()) return false;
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
