// POINT: AcDbPoint, its position.
#include "dbents.h"
#include "kinds/common.h"

namespace dxf {

// Declared ahead so that ParsePoint can set an entity's kind to kPoint before the table below
// defines it.
extern const EntityKind kPoint;

namespace {

void WritePoint(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "POINT", "AcDbPoint", c, e);
}

bool ParsePoint(EntityParser& p, Entity* e) {
    double pts[1][3] = {};
    if (!ParsePoints<1>(p, e, pts, nullptr)) return false;
    StorePoints(&p.c, e, pts, 1);
    e->kind = &kPoint;
    return true;
}

Acad::ErrorStatus CollectPoint(const AcDbEntity* entity, Content* c, Entity* e) {
    AddPoint(c, e, AcDbPoint::cast(entity)->position());
    return Acad::eOk;
}

// Point 0 is the position that CollectPoint or ParsePoint stored. The reason argument is unused
// because this build always returns eOk.
Acad::ErrorStatus BuildPoint(const Content& c, const Entity& e, AcDbEntity** out, std::wstring*) {
    *out = new AcDbPoint(ToPoint(c.point(e, 0)));
    return Acad::eOk;
}

}  // namespace

// ParsePoint gives a read POINT this kind, and the writer, collector and builder above serve every
// entity of it.
const EntityKind kPoint = {
    "POINT",       // dxf_name
    L"AcDbPoint",  // class_name
    OneHandle,     // handle_count
    WritePoint,    // write
    CollectPoint,  // collect
    BuildPoint,    // build
    PointExtents,  // extents
    ParsePoint,    // parse
};

}  // namespace dxf
