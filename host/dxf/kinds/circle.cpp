// CIRCLE: AcDbCircle, stored in its own coordinate system (circular.h).
#include "dbents.h"
#include "kinds/circular.h"
#include "kinds/common.h"

namespace dxf {

extern const EntityKind kCircle;

namespace {

void WriteCircle(EntityWriter& w, const Content& c, const Entity& e) {
    WriteCircular(w, c, e, "CIRCLE", 0);
}

bool ParseCircle(EntityParser& p, Entity* e) {
    if (!ParseCircular(p, e, 0)) return false;
    e->kind = &kCircle;
    return true;
}

Acad::ErrorStatus CollectCircle(const AcDbEntity* entity, Content* c, Entity* e) {
    CollectCircular(*AcDbCircle::cast(entity), c, e);
    return Acad::eOk;
}

Acad::ErrorStatus BuildCircle(const Content& c, const Entity& e, AcDbEntity** out,
                              std::wstring* why) {
    auto* circle = new AcDbCircle();
    if (!BuildCircular(c, e, circle, why)) {
        delete circle;
        return Acad::eInvalidInput;
    }
    *out = circle;
    return Acad::eOk;
}

// The circle's own box, not its centre's.
void CircleExtents(const Content& c, const Entity& e, Extents* box) {
    AcDbCircle circle;
    if (BuildCircular(c, e, &circle, nullptr)) AddEntityBox(circle, box);
}

}  // namespace

const EntityKind kCircle = {
    "CIRCLE",       // dxf_name
    L"AcDbCircle",  // class_name
    OneHandle,      // handle_count
    WriteCircle,    // write
    CollectCircle,  // collect
    BuildCircle,    // build
    CircleExtents,  // extents
    ParseCircle,    // parse
};

}  // namespace dxf
