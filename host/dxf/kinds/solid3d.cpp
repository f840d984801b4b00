// 3DSOLID: AcDb3dSolid, its ACIS data (kinds/modeler.cpp).
#include "dbsol3d.h"
#include "kinds/common.h"
#include "kinds/modeler.h"

namespace dxf {

extern const EntityKind k3dSolid;

namespace {

void Write3dSolid(EntityWriter& w, const Content& c, const Entity& e) {
    WriteModeler(w, "3DSOLID", c, e);
}

bool Parse3dSolid(EntityParser& p, Entity* e) { return ParseModeler(p, e, &k3dSolid); }

Acad::ErrorStatus Build3dSolid(const Content& c, const Entity& e, AcDbEntity** out,
                               std::wstring* why) {
    return BuildModeler(c, e, new AcDb3dSolid(), out, why);
}

}  // namespace

const EntityKind k3dSolid = {
    "3DSOLID",       // dxf_name
    L"AcDb3dSolid",  // class_name
    OneHandle,       // handle_count
    Write3dSolid,    // write
    CollectModeler,  // collect
    Build3dSolid,    // build
    PointExtents,    // extents
    Parse3dSolid,    // parse
};

}  // namespace dxf
