// The shared part of CIRCLE and ARC.
#include "kinds/circular.h"

namespace dxf {

// The angles argument is 0 for a circle and 2 for an arc. It admits groups 50 and 51, and it sets
// how many reals are stored: a circle's Content gets one real and an arc's gets three.
bool ParseCircular(EntityParser& p, Entity* e, int angles) {
    double center[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    double reals[3] = {0, 0, 0};  // radius, start and end angle
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code == 10 || code == 20 || code == 30) {
            // Codes 10, 20 and 30 fill centre index 0, 1 and 2 by code / 10 - 1. The normal below
            // uses the same rule after subtracting 200.
            p.r.Real(&center[code / 10 - 1]);
        } else if (code == 210 || code == 220 || code == 230) {
            p.r.Real(&normal[(code - 200) / 10 - 1]);
        } else if (code == 40) {
            p.r.Real(&reals[0]);
        } else if (angles == 2 && (code == 50 || code == 51)) {
            // Group 50 lands in reals[1] and 51 in reals[2], after the radius in reals[0].
            p.r.Real(&reals[code - 49]);
        } else {
            // Any other code is handed back to ParseGroups.
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    p.c.AddPoint(e, center);
    p.c.AddPoint(e, normal);
    for (int k = 0; k <= angles; ++k) p.c.AddReal(e, reals[k]);
    return true;
}

void WriteCircular(EntityWriter& w, const Content& c, const Entity& e, const char* dxf_name,
                   int angles) {
    w.Head(dxf_name, e);
    w.w.Str(100, "AcDbCircle");
    w.w.Point(10, c.point(e, 0));
    w.w.Real(40, c.real(e, 0));
    w.w.Point(210, c.point(e, 1));
    if (angles == 2) {
        w.w.Str(100, "AcDbArc");
        w.w.Real(50, c.real(e, 1));
        w.w.Real(51, c.real(e, 2));
    }
}

void AddEntityBox(const AcDbEntity& entity, Extents* box) {
    AcDbExtents ext;
    // An entity whose extents cannot be computed leaves box unchanged.
    if (entity.getGeomExtents(ext) != Acad::eOk) return;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    const double a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
    box->Add(a);
    box->Add(b);
}

}  // namespace dxf
