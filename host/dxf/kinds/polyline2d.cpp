// AcDb2dPolyline, written as a POLYLINE (neither flag 8 nor 16 nor 64) and
// read by the POLYLINE reader (polyline.cpp). Geometry: the normal, then
// the vertices as (x, y, 0) in the polyline's plane (points); the
// elevation, the default start and end width, then bulge, start and end
// width of each vertex (reals); 1 when closed, the AcDb::Poly2dType, then
// the AcDb::Vertex2dType of each vertex (integers). A fitted polyline keeps
// all of its vertices, the spline frame's control vertices (flag 16) among
// them: POLYLINE flag 2 (curve-fit) or 4 (spline-fit, group 75 5 quadratic
// or 6 cubic), VERTEX flag 1 (curve-fit), 8 (spline-fit) or 16 (frame).
#include <memory>

#include "dbents.h"
#include "kinds/common.h"
#include "kinds/polyline.h"

namespace dxf {

// Converts an AcDb2dPolyline to and from flat geometry runs, and writes those runs as a POLYLINE,
// VERTEX and SEQEND sequence. CollectPolyline2d and ParsePolyline2dVertices fill the same layout,
// and BuildPolyline2d and WritePolyline2d read it back: point 0 is the normal and points 1 onward
// are the vertices. Stored vertex z is 0 on both filling paths; the elevation, real 0, becomes
// every vertex's z when written or built.
extern const EntityKind kPolyline2d;

namespace {

constexpr uint32_t kHeadReals = 3;     // elevation, default widths
constexpr uint32_t kHeadIntegers = 2;  // closed, type

// The spline-fit bit is tested before the curve-fit bit, so a head with both bits gives a spline
// type. Group 75 of 5 gives quadratic and any other value gives cubic; for example, flags 4 with
// smooth 6 gives k2dCubicSplinePoly.
AcDb::Poly2dType PolyType(const PolylineHead& head) {
    if (head.flags & kSplineFitAdded)
        return head.smooth == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly;
    return head.flags & kCurveFitAdded ? AcDb::k2dFitCurvePoly : AcDb::k2dSimplePoly;
}

// Frame is tested first, so a vertex with both the frame and spline bits reads as a control
// vertex.
AcDb::Vertex2dType VertexType(long long flags) {
    if (flags & kFrameVertex) return AcDb::k2dSplineCtlVertex;
    if (flags & kSplineVertex) return AcDb::k2dSplineFitVertex;
    if (flags & kCurveFitVertex) return AcDb::k2dCurveFitVertex;
    return AcDb::k2dVertex;
}

int VertexFlags(int type) {
    switch (type) {
        case AcDb::k2dSplineCtlVertex:
            return kFrameVertex;
        case AcDb::k2dSplineFitVertex:
            return kSplineVertex;
        case AcDb::k2dCurveFitVertex:
            return kCurveFitVertex;
        default:
            return 0;
    }
}

// Point 0 is the normal, so 5 points mean 4 vertices; both filling paths add the normal first, so
// the count is never below 1.
uint32_t VertexCount(const Entity& e) { return e.points.count - 1; }

// Reals 0 to 2 are the head, then three per vertex: k 0 is the bulge, 1 the start width, 2 the end
// width. Vertex 2's end width is real 3 + 6 + 2 = 11.
double VertexReal(const Content& c, const Entity& e, uint32_t i, uint32_t k) {
    return c.real(e, kHeadReals + 3 * i + k);
}

// One handle for the head, one for each VERTEX and one for the SEQEND, matching the Head calls in
// WritePolyline2d.
uint32_t Polyline2dHandles(const Entity& e) { return 2 + VertexCount(e); }

void WritePolyline2d(EntityWriter& w, const Content& c, const Entity& e) {
    const double elevation = c.real(e, 0);
    const int type = c.integer(e, 1);
    const bool spline = type == AcDb::k2dQuadSplinePoly || type == AcDb::k2dCubicSplinePoly;
    // Bit 1 is set when closed, plus the fit bit of the stored type; a simple polyline adds
    // neither fit bit.
    const int flags = (c.integer(e, 0) ? 1 : 0) |
                      (type == AcDb::k2dFitCurvePoly ? kCurveFitAdded : 0) |
                      (spline ? kSplineFitAdded : 0);
    uint64_t h = WritePolylineHead(w, e, "AcDb2dPolyline", flags, elevation);
    if (c.real(e, 1) != 0.0) w.w.Real(40, c.real(e, 1));
    if (c.real(e, 2) != 0.0) w.w.Real(41, c.real(e, 2));
    // Group 75 is 0 unless spline-fit, then 5 for quadratic and 6 for cubic, the inverse of
    // PolyType.
    WriteSmoothType(w, !spline ? 0 : type == AcDb::k2dQuadSplinePoly ? 5 : 6);
    const double* normal = c.point(e, 0);
    if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 1.0) w.w.Point(210, normal);
    for (uint32_t i = 0; i < VertexCount(e); ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDb2dVertex");
        const double* p = c.point(e, 1 + i);
        // The stored z is 0, and the shared elevation is written in its place.
        w.w.Point(10, p[0], p[1], elevation);
        if (VertexReal(c, e, i, 1) != 0.0) w.w.Real(40, VertexReal(c, e, i, 1));
        if (VertexReal(c, e, i, 2) != 0.0) w.w.Real(41, VertexReal(c, e, i, 2));
        if (VertexReal(c, e, i, 0) != 0.0) w.w.Real(42, VertexReal(c, e, i, 0));
        w.w.Int(70, VertexFlags(c.integer(e, kHeadIntegers + i)));
    }
    w.Head("SEQEND", e, h);
}

Acad::ErrorStatus CollectPolyline2d(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* pl = AcDb2dPolyline::cast(entity);
    AddPoint(c, e, AcGePoint3d::kOrigin + pl->normal());
    c->AddReal(e, pl->elevation());
    c->AddReal(e, pl->defaultStartWidth());
    c->AddReal(e, pl->defaultEndWidth());
    c->AddInteger(e, pl->isClosed() ? 1 : 0);
    c->AddInteger(e, pl->polyType());
    std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDb2dVertex::cast(it->entity());
        // Vertices that are not AcDb2dVertex add nothing to any run, so the point, real and
        // integer runs stay in step.
        if (!v) continue;
        c->AddPoint(e, v->position().x, v->position().y, 0.0);
        c->AddReal(e, v->bulge());
        c->AddReal(e, v->startWidth());
        c->AddReal(e, v->endWidth());
        c->AddInteger(e, v->vertexType());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyline2d(const Content& c, const Entity& e, AcDbEntity** out,
                                  std::wstring* why) {
    auto pl = std::make_unique<AcDb2dPolyline>();
    // On failure the unique_ptr deletes the unfinished polyline.
    if (Acad::ErrorStatus es = pl->setNormal(ToPoint(c.point(e, 0)) - AcGePoint3d::kOrigin)) {
        *why = L"the normal is zero";
        return es;
    }
    const double elevation = c.real(e, 0);
    pl->setElevation(elevation);
    pl->setDefaultStartWidth(c.real(e, 1));
    pl->setDefaultEndWidth(c.real(e, 2));
    pl->setPolyType(static_cast<AcDb::Poly2dType>(c.integer(e, 1)));
    for (uint32_t i = 0; i < VertexCount(e); ++i) {
        const double* p = c.point(e, 1 + i);
        // Each vertex sits at the shared elevation, with bulge, start and end width in that order.
        auto* v = new AcDb2dVertex(AcGePoint3d(p[0], p[1], elevation), VertexReal(c, e, i, 0),
                                   VertexReal(c, e, i, 1), VertexReal(c, e, i, 2));
        standin::SetVertexType(v, static_cast<AcDb::Vertex2dType>(c.integer(e, kHeadIntegers + i)));
        if (pl->appendVertex(v) != Acad::eOk) delete v;  // appended, it is the polyline's
    }
    if (c.integer(e, 0)) pl->makeClosed();
    *out = pl.release();
    return Acad::eOk;
}

}  // namespace

bool ParsePolyline2dVertices(EntityParser& p, Entity* e, const PolylineHead& head,
                             size_t start_line) {
    // The head point's z is the elevation.
    p.c.AddPoint(e, head.normal);
    p.c.AddReal(e, head.point[0][2]);
    p.c.AddReal(e, head.widths[0]);
    p.c.AddReal(e, head.widths[1]);
    p.c.AddInteger(e, static_cast<int32_t>(head.flags & 1));
    p.c.AddInteger(e, PolyType(head));
    PolylineVertex v;
    while (NextVertex(p, start_line, &v)) {
        p.c.AddPoint(e, v.point[0][0], v.point[0][1], 0.0);
        p.c.AddReal(e, v.bulge);
        // A negative vertex width takes the head's default for that end.
        for (int k = 0; k < 2; ++k) p.c.AddReal(e, v.widths[k] < 0 ? head.widths[k] : v.widths[k]);
        p.c.AddInteger(e, VertexType(v.flags));
    }
    if (!p.r.ok()) return false;
    e->kind = &kPolyline2d;
    return true;
}

// Parse stays null; ParsePolyline2dVertices assigns this kind instead.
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
