// ARC: AcDbArc, stored in its own coordinate system (circular.h) with its
// start and end angle in degrees.
#include "dbents.h"
#include "kinds/circular.h"
#include "kinds/common.h"

namespace dxf {

extern const EntityKind kArc;

namespace {

void WriteArc(EntityWriter& w, const Content& c, const Entity& e) {
    WriteCircular(w, c, e, "ARC", 2);
}

bool ParseArc(EntityParser& p, Entity* e) {
    if (!ParseCircular(p, e, 2)) return false;
    e->kind = &kArc;
    return true;
}

Acad::ErrorStatus CollectArc(const AcDbEntity* entity, Content* c, Entity* e) {
    const AcDbArc& arc = *AcDbArc::cast(entity);
    CollectCircular(arc, c, e);
    c->AddReal(e, arc.startAngle() / kRadiansPerDegree);
    c->AddReal(e, arc.endAngle() / kRadiansPerDegree);
    return Acad::eOk;
}

// Sets the arc from e; false when it refuses a value.
bool SetArc(const Content& c, const Entity& e, AcDbArc* arc, std::wstring* why) {
    if (!BuildCircular(c, e, arc, why)) return false;
    if (arc->setStartAngle(c.real(e, 1) * kRadiansPerDegree) != Acad::eOk ||
        arc->setEndAngle(c.real(e, 2) * kRadiansPerDegree) != Acad::eOk) {
        if (why) *why = L"its angles must be finite";
        return false;
    }
    return true;
}

Acad::ErrorStatus BuildArc(const Content& c, const Entity& e, AcDbEntity** out, std::wstring* why) {
    auto* arc = new AcDbArc();
    if (!SetArc(c, e, arc, why)) {
        delete arc;
        return Acad::eInvalidInput;
    }
    *out = arc;
    return Acad::eOk;
}

// The arc's own box: its ends and the extreme points it passes.
void ArcExtents(const Content& c, const Entity& e, Extents* box) {
    AcDbArc arc;
    if (SetArc(c, e, &arc, nullptr)) AddEntityBox(arc, box);
}

}  // namespace

const EntityKind kArc = {
    "ARC",       // dxf_name
    L"AcDbArc",  // class_name
    OneHandle,   // handle_count
    WriteArc,    // write
    CollectArc,  // collect
    BuildArc,    // build
    ArcExtents,  // extents
    ParseArc,    // parse
};

}  // namespace dxf
