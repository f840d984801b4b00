// AcDb3dPolyline, written as a POLYLINE (flag 8) and read by the POLYLINE
// reader (polyline.cpp). Geometry: the vertices as points; one integer, 1
// when the polyline is closed.
#include <memory>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolyline3d;

namespace {

bool Closed(const Content& c, const Entity& e) { return c.integer(e, 0) != 0; }

uint32_t Polyline3dHandles(const Entity& e) { return 2 + e.points.count; }

void WritePolyline3d(EntityWriter& w, const Content& c, const Entity& e) {
    uint64_t h = WritePolylineHead(w, e, "AcDb3dPolyline", 8 | (Closed(c, e) ? 1 : 0));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDb3dPolylineVertex");
        w.w.Point(10, c.point(e, i));
        w.w.Int(70, 32);
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolyline3d(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* poly = AcDb3dPolyline::cast(entity);
    c->AddInteger(e, poly->isClosed() ? 1 : 0);
    std::unique_ptr<AcDbObjectIterator> it(poly->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDb3dPolylineVertex::cast(it->entity());
        if (v) AddPoint(c, e, v->position());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyline3d(const Content& c, const Entity& e, AcDbEntity** out,
                                  std::wstring*) {
    AcGePoint3dArray pts(static_cast<int>(e.points.count));
    for (uint32_t i = 0; i < e.points.count; ++i) pts.append(ToPoint(c.point(e, i)));
    *out = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, Closed(c, e));
    return Acad::eOk;
}

}  // namespace

bool ParsePolyline3dVertices(EntityParser& p, Entity* e, long long flags, size_t start_line) {
    p.c.AddInteger(e, static_cast<int32_t>(flags & 1));
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        // Spline frame points are not on the curve.
        if (!(v.flags & 16)) p.c.AddPoint(e, v.point[0]);
    }
    if (!p.r.ok()) return false;
    e->kind = &kPolyline3d;
    return true;
}

const EntityKind kPolyline3d = {
    "POLYLINE",         // dxf_name
    L"AcDb3dPolyline",  // class_name
    Polyline3dHandles,  // handle_count
    WritePolyline3d,    // write
    CollectPolyline3d,  // collect
    BuildPolyline3d,    // build
    PointExtents,       // extents
    nullptr,            // parse
};

}  // namespace dxf
