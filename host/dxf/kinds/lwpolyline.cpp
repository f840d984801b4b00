// LWPOLYLINE: AcDbPolyline, the lightweight polyline. Geometry: the normal,
// then the vertices as (x, y, 0) in the polyline's plane (points); the
// elevation, the thickness, then bulge, start and end width of each vertex
// (reals); 1 when closed (integer).
#include <memory>
#include <vector>

#include "dbpl.h"
#include "kinds/common.h"

namespace dxf {

// Declared here so that ParseLwPolyline can set e->kind before the table is defined at the end.
extern const EntityKind kLwPolyline;

namespace {

// The reals begin with these two, then hold three per vertex: bulge, start width, end width.
constexpr uint32_t kHeadReals = 2;  // elevation, thickness

// Point 0 is the normal, so the rest are vertices: 4 points give 3 vertices. Parse and collect
// always store the normal first, which keeps the count from wrapping below zero.
uint32_t VertexCount(const Entity& e) { return e.points.count - 1; }

// k is 0 for bulge, 1 for start width and 2 for end width: vertex 2's end width is real 2 + 3·2 +
// 2 = 10.
double VertexReal(const Content& c, const Entity& e, uint32_t i, uint32_t k) {
    return c.real(e, kHeadReals + 3 * i + k);
}

void WriteLwPolyline(EntityWriter& w, const Content& c, const Entity& e) {
    const uint32_t n = VertexCount(e);
    w.Head("LWPOLYLINE", e);
    w.w.Str(100, "AcDbPolyline");
    w.w.Int(90, n);
    // Only the closed bit is kept when reading, so it is the only flag written back.
    w.w.Int(70, c.integer(e, 0) ? 1 : 0);
    if (c.real(e, 0) != 0.0) w.w.Real(38, c.real(e, 0));
    if (c.real(e, 1) != 0.0) w.w.Real(39, c.real(e, 1));
    for (uint32_t i = 0; i < n; ++i) {
        const double* p = c.point(e, 1 + i);
        w.w.Real(10, p[0]);
        w.w.Real(20, p[1]);
        // The widths go out as a pair, and only when either is non-zero.
        if (VertexReal(c, e, i, 1) != 0.0 || VertexReal(c, e, i, 2) != 0.0) {
            w.w.Real(40, VertexReal(c, e, i, 1));
            w.w.Real(41, VertexReal(c, e, i, 2));
        }
        if (VertexReal(c, e, i, 0) != 0.0) w.w.Real(42, VertexReal(c, e, i, 0));
    }
    const double* normal = c.point(e, 0);
    if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 1.0) w.w.Point(210, normal);
}

// One vertex as the file gives it.
struct LwVertex {
    // A width the file leaves out stays -1 until storing, where group 43's constant width takes
    // its place.
    double x = 0, y = 0, bulge = 0, widths[2] = {-1, -1};  // -1: the constant width
};

bool ParseLwPolyline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    // One list for every LWPOLYLINE of a file: no allocation per entity.
    static thread_local std::vector<LwVertex> verts;
    verts.clear();
    double normal[3] = {0, 0, 1};
    double elevation = 0, thickness = 0, width = 0;
    long long flags = 0;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        // Group 10 opens a new vertex; groups 20, 40, 41 and 42 fill in the latest one.
        if (code == 10) {
            verts.emplace_back();
            r.Real(&verts.back().x);
        } else if (!verts.empty() && (code == 20 || code == 42 || code == 40 || code == 41)) {
            LwVertex& v = verts.back();
            double* field = code == 20 ? &v.y : code == 42 ? &v.bulge : &v.widths[code - 40];
            r.Real(field);
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&normal[code / 10 - 21]);
        } else if (code == 38 || code == 39 || code == 43) {
            r.Real(code == 38 ? &elevation : code == 39 ? &thickness : &width);
        } else if (code == 70) {
            r.Int(&flags);
        } else if (code != 90 && code != 91 && code != 20 && (code < 40 || code > 42)) {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    p.c.AddPoint(e, normal);
    p.c.AddReal(e, elevation);
    p.c.AddReal(e, thickness);
    for (const LwVertex& v : verts) {
        p.c.AddPoint(e, v.x, v.y, 0.0);
        p.c.AddReal(e, v.bulge);
        // With group 43 at 0.5, a vertex with no group 40 gets a start width of 0.5.
        for (double w : v.widths) p.c.AddReal(e, w < 0 ? width : w);
    }
    p.c.AddInteger(e, (flags & 1) ? 1 : 0);
    e->kind = &kLwPolyline;
    return true;
}

Acad::ErrorStatus CollectLwPolyline(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* pl = AcDbPolyline::cast(entity);
    AddPoint(c, e, AcGePoint3d::kOrigin + pl->normal());
    c->AddReal(e, pl->elevation());
    c->AddReal(e, pl->thickness());
    for (const AcDbPolyline::Vertex& v : pl->vertices()) {
        c->AddPoint(e, v.x, v.y, 0.0);
        c->AddReal(e, v.bulge);
        c->AddReal(e, v.startWidth);
        c->AddReal(e, v.endWidth);
    }
    c->AddInteger(e, pl->isClosed() ? 1 : 0);
    return Acad::eOk;
}

Acad::ErrorStatus BuildLwPolyline(const Content& c, const Entity& e, AcDbEntity** out,
                                  std::wstring* why) {
    const uint32_t n = VertexCount(e);
    // Held by a unique_ptr so that the early return on a zero normal frees the polyline.
    auto pl = std::make_unique<AcDbPolyline>(n);
    if (Acad::ErrorStatus es = pl->setNormal(ToPoint(c.point(e, 0)) - AcGePoint3d::kOrigin)) {
        *why = L"the normal is zero";
        return es;
    }
    pl->setElevation(c.real(e, 0));
    pl->setThickness(c.real(e, 1));
    for (uint32_t i = 0; i < n; ++i) {
        const double* p = c.point(e, 1 + i);
        // Index i is the current vertex count, so each vertex is appended in file order.
        pl->addVertexAt(i, AcGePoint2d(p[0], p[1]), VertexReal(c, e, i, 0), VertexReal(c, e, i, 1),
                        VertexReal(c, e, i, 2));
    }
    pl->setClosed(c.integer(e, 0) != 0);
    *out = pl.release();
    return Acad::eOk;
}

}  // namespace

const EntityKind kLwPolyline = {
    "LWPOLYLINE",       // dxf_name
    L"AcDbPolyline",    // class_name
    OneHandle,          // handle_count
    WriteLwPolyline,    // write
    CollectLwPolyline,  // collect
    BuildLwPolyline,    // build
    BuiltExtents,       // extents
    ParseLwPolyline,    // parse
};

}  // namespace dxf
