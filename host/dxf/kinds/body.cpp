// BODY: AcDbBody, its ACIS data (kinds/modeler.cpp).
#include "dbbody.h"
#include "kinds/common.h"
#include "kinds/modeler.h"

namespace dxf {

extern const EntityKind kBody;

namespace {

void WriteBody(EntityWriter& w, const Content& c, const Entity& e) {
    WriteModeler(w, "BODY", c, e);
}

bool ParseBody(EntityParser& p, Entity* e) { return ParseModeler(p, e, &kBody); }

Acad::ErrorStatus BuildBody(const Content& c, const Entity& e, AcDbEntity** out,
                            std::wstring* why) {
    return BuildModeler(c, e, new AcDbBody(), out, why);
}

}  // namespace

const EntityKind kBody = {
    "BODY",          // dxf_name
    L"AcDbBody",     // class_name
    OneHandle,       // handle_count
    WriteBody,       // write
    CollectModeler,  // collect
    BuildBody,       // build
    PointExtents,    // extents
    ParseBody,       // parse
};

}  // namespace dxf
