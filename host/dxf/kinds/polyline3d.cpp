// AcDb3dPolyline, written as a POLYLINE (flag 8) and read by the POLYLINE
// reader (polyline.cpp). Geometry: the vertices as points; 1 when the
// polyline is closed, the AcDb::Poly3dType, then the AcDb::Vertex3dType of
// each vertex (integers). A spline-fit polyline (POLYLINE flag 4, group 75
// 5 quadratic or 6 cubic) keeps all of its vertices: the frame's control
// vertices (VERTEX flag 16) and the fit vertices (flag 8).
#include <memory>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolyline3d;

namespace {

constexpr uint32_t kHeadIntegers = 2;  // closed, type

bool Closed(const Content& c, const Entity& e) { return c.integer(e, 0) != 0; }

AcDb::Vertex3dType VertexType(long long flags) {
    if (flags & kFrameVertex) return AcDb::k3dControlVertex;
    return flags & kSplineVertex ? AcDb::k3dFitVertex : AcDb::k3dSimpleVertex;
}

uint32_t Polyline3dHandles(const Entity& e) { return 2 + e.points.count; }

void WritePolyline3d(EntityWriter& w, const Content& c, const Entity& e) {
    const int type = c.integer(e, 1);
    const bool spline = type != AcDb::k3dSimplePoly;
    uint64_t h = WritePolylineHead(w, e, "AcDb3dPolyline",
                                   8 | (Closed(c, e) ? 1 : 0) | (spline ? kSplineFitAdded : 0));
    WriteSmoothType(w, !spline ? 0 : type == AcDb::k3dQuadSplinePoly ? 5 : 6);
    for (uint32_t i = 0; i < e.points.count; ++i) {
        const int vertex = c.integer(e, kHeadIntegers + i);
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDb3dPolylineVertex");
        w.w.Point(10, c.point(e, i));
        w.w.Int(70, 32 | (vertex == AcDb::k3dControlVertex ? kFrameVertex
                          : vertex == AcDb::k3dFitVertex   ? kSplineVertex
                                                           : 0));
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolyline3d(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* poly = AcDb3dPolyline::cast(entity);
    c->AddInteger(e, poly->isClosed() ? 1 : 0);
    c->AddInteger(e, poly->polyType());
    std::unique_ptr<AcDbObjectIterator> it(poly->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDb3dPolylineVertex::cast(it->entity());
        if (!v) continue;
        AddPoint(c, e, v->position());
        c->AddInteger(e, v->vertexType());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyline3d(const Content& c, const Entity& e, AcDbEntity** out,
                                  std::wstring*) {
    auto pl = std::make_unique<AcDb3dPolyline>();
    pl->setPolyType(static_cast<AcDb::Poly3dType>(c.integer(e, 1)));
    for (uint32_t i = 0; i < e.points.count; ++i) {
        auto* v = new AcDb3dPolylineVertex(ToPoint(c.point(e, i)));
        standin::SetVertexType(v, static_cast<AcDb::Vertex3dType>(c.integer(e, kHeadIntegers + i)));
        if (pl->appendVertex(v) != Acad::eOk) delete v;  // appended, it is the polyline's
    }
    if (Closed(c, e)) pl->makeClosed();
    *out = pl.release();
    return Acad::eOk;
}

}  // namespace

bool ParsePolyline3dVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                             size_t start_line) {
    p.c.AddInteger(e, static_cast<int32_t>(head.flags & 1));
    const AcDb::Poly3dType type = !(head.flags & kSplineFitAdded) ? AcDb::k3dSimplePoly
                                  : head.smooth == 5              ? AcDb::k3dQuadSplinePoly
                                                                  : AcDb::k3dCubicSplinePoly;
    p.c.AddInteger(e, type);
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        p.c.AddPoint(e, v.point[0]);
        p.c.AddInteger(e, VertexType(v.flags));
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
    BuiltExtents,       // extents
    nullptr,            // parse
};

}  // namespace dxf
