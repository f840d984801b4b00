// LINE: AcDbLine, its start and end point.
#include "dbents.h"
#include "kinds/common.h"

namespace dxf {

// Declared ahead of the anonymous namespace so that ParseLine can point e->kind at it before it is
// defined below.
extern const EntityKind kLine;

namespace {

void WriteLine(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "LINE", "AcDbLine", c, e);
}

// Groups 10 and 11 give the start and end; any coordinate the file leaves out stays 0, since pts
// starts zeroed.
bool ParseLine(EntityParser& p, Entity* e) {
    double pts[2][3] = {};
    if (!ParsePoints<2>(p, e, pts, nullptr)) return false;
    StorePoints(&p.c, e, pts, 2);
    e->kind = &kLine;
    return true;
}

Acad::ErrorStatus CollectLine(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* line = AcDbLine::cast(entity);
    AddPoint(c, e, line->startPoint());
    AddPoint(c, e, line->endPoint());
    return Acad::eOk;
}

// Nothing is checked, so a line whose two points are equal is built as it is and why is never set.
Acad::ErrorStatus BuildLine(const Content& c, const Entity& e, AcDbEntity** out, std::wstring*) {
    *out = new AcDbLine(ToPoint(c.point(e, 0)), ToPoint(c.point(e, 1)));
    return Acad::eOk;
}

}  // namespace

const EntityKind kLine = {
    "LINE",        // dxf_name
    L"AcDbLine",   // class_name
    OneHandle,     // handle_count
    WriteLine,     // write
    CollectLine,   // collect
    BuildLine,     // build
    PointExtents,  // extents
    ParseLine,     // parse
};

}  // namespace dxf
