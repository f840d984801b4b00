// 3DFACE: AcDbFace, its four corners and which edges are invisible.
// Geometry: four points; one integer, the invisible edges (bit k: edge k,
// from corner k to the next).
#include "dbents.h"
#include "kinds/common.h"

namespace dxf {

extern const EntityKind kFace;

namespace {

int32_t InvisibleEdges(const Content& c, const Entity& e) { return c.integer(e, 0); }

void WriteFace(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "3DFACE", "AcDbFace", c, e);
    if (InvisibleEdges(c, e) != 0) w.w.Int(70, InvisibleEdges(c, e));
}

bool ParseFace(EntityParser& p, Entity* e) {
    // A fourth corner that the file leaves out repeats the third (triangle).
    double pts[4][3] = {};
    const double kUnset = -1.7976931348623157e308;
    pts[3][0] = pts[3][1] = pts[3][2] = kUnset;
    long long flags = 0;
    if (!ParsePoints<4>(p, e, pts, &flags)) return false;
    for (int k = 0; k < 3; ++k) {
        if (pts[3][k] == kUnset) pts[3][k] = pts[2][k];
    }
    StorePoints(&p.c, e, pts, 4);
    p.c.AddInteger(e, static_cast<int32_t>(flags & 15));
    e->kind = &kFace;
    return true;
}

Acad::ErrorStatus CollectFace(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* face = AcDbFace::cast(entity);
    int32_t invisible = 0;
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d pt;
        Acad::ErrorStatus es = face->getVertexAt(k, pt);
        if (es != Acad::eOk) return es;
        AddPoint(c, e, pt);
        Adesk::Boolean visible = true;
        es = face->isEdgeVisibleAt(k, visible);
        if (es != Acad::eOk) return es;
        if (!visible) invisible |= 1 << k;
    }
    c->AddInteger(e, invisible);
    return Acad::eOk;
}

Acad::ErrorStatus BuildFace(const Content& c, const Entity& e, AcDbEntity** out, std::wstring*) {
    const int32_t invisible = InvisibleEdges(c, e);
    *out = new AcDbFace(ToPoint(c.point(e, 0)), ToPoint(c.point(e, 1)), ToPoint(c.point(e, 2)),
                        ToPoint(c.point(e, 3)), !(invisible & 1), !(invisible & 2),
                        !(invisible & 4), !(invisible & 8));
    return Acad::eOk;
}

}  // namespace

const EntityKind kFace = {
    "3DFACE",      // dxf_name
    L"AcDbFace",   // class_name
    OneHandle,     // handle_count
    WriteFace,     // write
    CollectFace,   // collect
    BuildFace,     // build
    PointExtents,  // extents
    ParseFace,     // parse
};

}  // namespace dxf
