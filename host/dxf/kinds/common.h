// What the kinds share: points between the drawing, the content and the
// file, for kinds made of points (LINE, POINT, 3DFACE) and the vertices of
// polylines.
#ifndef TESSIMO_HOST_DXF_KINDS_COMMON_H_
#define TESSIMO_HOST_DXF_KINDS_COMMON_H_

#include <cstdint>

#include "entity_kinds.h"
#include "gept3dar.h"

namespace dxf {

inline AcGePoint3d ToPoint(const double* p) { return AcGePoint3d(p[0], p[1], p[2]); }

inline void AddPoint(Content* c, Entity* e, const AcGePoint3d& p) { c->AddPoint(e, p.x, p.y, p.z); }

// Reads groups 10+k, 20+k, 30+k into pts[k] (k < n); false for other codes.
// A bad number records a fault in r.
inline bool TakeCoordinate(GroupReader& r, double (*pts)[3], int n) {
    int code = r.code();
    if (code < 10 || code >= 40) return false;
    int k = code % 10;
    if (k >= n) return false;
    r.Real(&pts[k][code / 10 - 1]);
    return true;
}

// The groups of an entity with points only: 10+k.. into pts (k < N), 70
// into *flags (unless null), the common groups. False on a fault.
template <int N>
bool ParsePoints(EntityParser& p, Entity* e, double (*pts)[3], long long* flags) {
    return p.ParseGroups(e, [&](int code) {
        if (TakeCoordinate(p.r, pts, N)) return true;
        if (!flags || code != 70) return false;
        p.r.Int(flags);
        return true;
    });
}

// Adds the n points pts to e.
void StorePoints(Content* c, Entity* e, const double (*pts)[3], uint32_t n);

// The head, the subclass marker and the points of e as groups 10+k.
void WritePoints(EntityWriter& w, const char* dxf_name, const char* subclass, const Content& c,
                 const Entity& e);

uint32_t OneHandle(const Entity& e);

// The box around e's points: the extents of kinds that lie within them.
void PointExtents(const Content& c, const Entity& e, Extents* box);

// The box of the entity that e's kind builds (getGeomExtents): the extents
// of kinds with curved geometry.
void BuiltExtents(const Content& c, const Entity& e, Extents* box);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_COMMON_H_
