// REGION: AcDbRegion, its ACIS data (kinds/modeler.cpp).
#include "dbregion.h"
#include "kinds/common.h"
#include "kinds/modeler.h"

namespace dxf {

extern const EntityKind kRegion;

namespace {

void WriteRegion(EntityWriter& w, const Content& c, const Entity& e) {
    WriteModeler(w, "REGION", c, e);
}

bool ParseRegion(EntityParser& p, Entity* e) { return ParseModeler(p, e, &kRegion); }

Acad::ErrorStatus BuildRegion(const Content& c, const Entity& e, AcDbEntity** out,
                              std::wstring* why) {
    return BuildModeler(c, e, new AcDbRegion(), out, why);
}

}  // namespace

const EntityKind kRegion = {
    "REGION",        // dxf_name
    L"AcDbRegion",   // class_name
    OneHandle,       // handle_count
    WriteRegion,     // write
    CollectModeler,  // collect
    BuildRegion,     // build
    PointExtents,    // extents
    ParseRegion,     // parse
};

}  // namespace dxf
