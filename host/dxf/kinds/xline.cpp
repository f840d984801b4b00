// XLINE: AcDbXline, a construction line: its base point and unit direction
// (infinite_line.h).
#include "dbxline.h"
#include "kinds/infinite_line.h"

namespace dxf {

extern const EntityKind kXline;

namespace {

void WriteXline(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "XLINE", "AcDbXline", c, e);
}

bool ParseXline(EntityParser& p, Entity* e) { return ParseInfiniteLine(p, e, &kXline); }

}  // namespace

const EntityKind kXline = {
    "XLINE",                         // dxf_name
    L"AcDbXline",                    // class_name
    OneHandle,                       // handle_count
    WriteXline,                      // write
    CollectInfiniteLine<AcDbXline>,  // collect
    BuildInfiniteLine<AcDbXline>,    // build
    NoExtents,                       // extents
    ParseXline,                      // parse
};

}  // namespace dxf
