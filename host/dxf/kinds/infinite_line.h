// What RAY (ray.cpp) and XLINE (xline.cpp) share: a base point and a unit
// direction, kept as two points, and no extents (they are infinite).
#ifndef TESSIMO_HOST_DXF_KINDS_INFINITE_LINE_H_
#define TESSIMO_HOST_DXF_KINDS_INFINITE_LINE_H_

#include <string>

#include "kinds/common.h"

namespace dxf {

// Groups 10 (base point) and 11 (direction) into e; e becomes kind's.
inline bool ParseInfiniteLine(EntityParser& p, Entity* e, const EntityKind* kind) {
    double pts[2][3] = {{0, 0, 0}, {1, 0, 0}};
    if (!ParsePoints<2>(p, e, pts, nullptr)) return false;
    StorePoints(&p.c, e, pts, 2);
    e->kind = kind;
    return true;
}

// T is AcDbRay or AcDbXline.
template <class T>
Acad::ErrorStatus CollectInfiniteLine(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* line = T::cast(entity);
    AddPoint(c, e, line->basePoint());
    AddPoint(c, e, AcGePoint3d::kOrigin + line->unitDir());
    return Acad::eOk;
}

template <class T>
Acad::ErrorStatus BuildInfiniteLine(const Content& c, const Entity& e, AcDbEntity** out,
                                    std::wstring* why) {
    auto* line = new T;
    line->setBasePoint(ToPoint(c.point(e, 0)));
    if (Acad::ErrorStatus es = line->setUnitDir(ToPoint(c.point(e, 1)) - AcGePoint3d::kOrigin)) {
        delete line;
        *why = L"the direction is zero";
        return es;
    }
    *out = line;
    return Acad::eOk;
}

inline void NoExtents(const Content&, const Entity&, Extents*) {}

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_INFINITE_LINE_H_
