// RAY: AcDbRay, a half-infinite line: its base point and unit direction
// (infinite_line.h).
#include "dbray.h"
#include "kinds/infinite_line.h"

namespace dxf {

extern const EntityKind kRay;

namespace {

void WriteRay(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "RAY", "AcDbRay", c, e);
}

bool ParseRay(EntityParser& p, Entity* e) { return ParseInfiniteLine(p, e, &kRay); }

}  // namespace

const EntityKind kRay = {
    "RAY",                         // dxf_name
    L"AcDbRay",                    // class_name
    OneHandle,                     // handle_count
    WriteRay,                      // write
    CollectInfiniteLine<AcDbRay>,  // collect
    BuildInfiniteLine<AcDbRay>,    // build
    NoExtents,                     // extents
    ParseRay,                      // parse
};

}  // namespace dxf
