// Points shared by the kinds.
#include "kinds/common.h"

#include <string>

#include "dbmain.h"

namespace dxf {

// Points are appended in order, so pts[k] becomes e's point k.
void StorePoints(Content* c, Entity* e, const double (*pts)[3], uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) c->AddPoint(e, pts[k]);
}

void WritePoints(EntityWriter& w, const char* dxf_name, const char* subclass, const Content& c,
                 const Entity& e) {
    w.Head(dxf_name, e);
    w.w.Str(100, subclass);
    // Point k goes out as group 10 + k, so a 3DFACE's four corners are groups 10, 11, 12 and 13.
    for (uint32_t k = 0; k < e.points.count; ++k)
        w.w.Point(10 + static_cast<int>(k), c.point(e, k));
}

uint32_t OneHandle(const Entity&) { return 1; }

void PointExtents(const Content& c, const Entity& e, Extents* box) {
    for (uint32_t k = 0; k < e.points.count; ++k) box->Add(c.point(e, k));
}

// Builds a detached entity from e only to measure it; a kind whose build fails adds no box.
void BuiltExtents(const Content& c, const Entity& e, Extents* box) {
    AcDbEntity* entity = nullptr;
    std::wstring why;
    if (e.kind->build(c, e, &entity, &why) != Acad::eOk) return;
    AcDbExtents extents;
    // If the entity cannot report its extents, nothing is added, but the entity is still deleted
    // below.
    if (entity->getGeomExtents(extents) == Acad::eOk) {
        const AcGePoint3d corners[2] = {extents.minPoint(), extents.maxPoint()};
        for (const AcGePoint3d& p : corners) {
            const double xyz[3] = {p.x, p.y, p.z};
            box->Add(xyz);
        }
    }
    delete entity;  // it is in no drawing
}

}  // namespace dxf
