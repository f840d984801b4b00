// AcDb2dPolyline, written as a POLYLINE (neither flag 8 nor 16 nor 64) and
// read by the POLYLINE reader (polyline.cpp). Geometry: the normal, then
// the vertices as (x, y, 0) in the polyline's plane (points); the
// elevation, the default start and end width, then bulge, start and end
// width of each vertex (reals); 1 when closed (integer).
#include <memory>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

extern const EntityKind kPolyline2d;

namespace {

constexpr uint32_t kHeadReals = 3;  // elevation, default widths

uint32_t VertexCount(const Entity& e) { return e.points.count - 1; }

double VertexReal(const Content& c, const Entity& e, uint32_t i, uint32_t k) {
    return c.real(e, kHeadReals + 3 * i + k);
}

uint32_t Polyline2dHandles(const Entity& e) { return 2 + VertexCount(e); }

void WritePolyline2d(EntityWriter& w, const Content& c, const Entity& e) {
    const double elevation = c.real(e, 0);
    uint64_t h = WritePolylineHead(w, e, "AcDb2dPolyline", c.integer(e, 0) ? 1 : 0, elevation);
    if (c.real(e, 1) != 0.0) w.w.Real(40, c.real(e, 1));
    if (c.real(e, 2) != 0.0) w.w.Real(41, c.real(e, 2));
    const double* normal = c.point(e, 0);
    if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 1.0) w.w.Point(210, normal);
    for (uint32_t i = 0; i < VertexCount(e); ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDb2dVertex");
        const double* p = c.point(e, 1 + i);
        w.w.Point(10, p[0], p[1], elevation);
        if (VertexReal(c, e, i, 1) != 0.0) w.w.Real(40, VertexReal(c, e, i, 1));
        if (VertexReal(c, e, i, 2) != 0.0) w.w.Real(41, VertexReal(c, e, i, 2));
        if (VertexReal(c, e, i, 0) != 0.0) w.w.Real(42, VertexReal(c, e, i, 0));
        w.w.Int(70, 0);
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolyline2d(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* pl = AcDb2dPolyline::cast(entity);
    AddPoint(c, e, AcGePoint3d::kOrigin + pl->normal());
    c->AddReal(e, pl->elevation());
    c->AddReal(e, pl->defaultStartWidth());
    c->AddReal(e, pl->defaultEndWidth());
    std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDb2dVertex::cast(it->entity());
        if (!v) continue;
        c->AddPoint(e, v->position().x, v->position().y, 0.0);
        c->AddReal(e, v->bulge());
        c->AddReal(e, v->startWidth());
        c->AddReal(e, v->endWidth());
    }
    c->AddInteger(e, pl->isClosed() ? 1 : 0);
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyline2d(const Content& c, const Entity& e, AcDbEntity** out,
                                  std::wstring* why) {
    auto pl = std::make_unique<AcDb2dPolyline>();
    if (Acad::ErrorStatus es = pl->setNormal(ToPoint(c.point(e, 0)) - AcGePoint3d::kOrigin)) {
        *why = L"the normal is zero";
        return es;
    }
    const double elevation = c.real(e, 0);
    pl->setElevation(elevation);
    pl->setDefaultStartWidth(c.real(e, 1));
    pl->setDefaultEndWidth(c.real(e, 2));
    for (uint32_t i = 0; i < VertexCount(e); ++i) {
        const double* p = c.point(e, 1 + i);
        auto* v = new AcDb2dVertex(AcGePoint3d(p[0], p[1], elevation), VertexReal(c, e, i, 0),
                                   VertexReal(c, e, i, 1), VertexReal(c, e, i, 2));
        pl->appendVertex(v);
        v->close();
    }
    if (c.integer(e, 0)) pl->makeClosed();
    *out = pl.release();
    return Acad::eOk;
}

}  // namespace

bool ParsePolyline2dVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                             size_t start_line) {
    p.c.AddPoint(e, head.normal);
    p.c.AddReal(e, head.point[0][2]);
    p.c.AddReal(e, head.widths[0]);
    p.c.AddReal(e, head.widths[1]);
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        // Spline frame points are not on the curve.
        if (v.flags & 16) continue;
        p.c.AddPoint(e, v.point[0][0], v.point[0][1], 0.0);
        p.c.AddReal(e, v.bulge);
        for (int k = 0; k < 2; ++k) p.c.AddReal(e, v.widths[k] < 0 ? head.widths[k] : v.widths[k]);
    }
    if (!p.r.ok()) return false;
    p.c.AddInteger(e, static_cast<int32_t>(head.flags & 1));
    e->kind = &kPolyline2d;
    return true;
}

const EntityKind kPolyline2d = {
    "POLYLINE",         // dxf_name
    L"AcDb2dPolyline",  // class_name
    Polyline2dHandles,  // handle_count
    WritePolyline2d,    // write
    CollectPolyline2d,  // collect
    BuildPolyline2d,    // build
    BuiltExtents,       // extents
    nullptr,            // parse
};

}  // namespace dxf
