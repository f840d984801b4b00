// ELLIPSE: AcDbEllipse. Geometry: the centre, the major axis (from the
// centre) and the normal (points); the ratio of the radii, the start and
// the end parameter (reals), as the file holds them.
#include <cfloat>
#include <cmath>
#include <memory>

#include "dbelipse.h"
#include "kinds/common.h"

namespace dxf {

extern const EntityKind kEllipse;

namespace {

AcGeVector3d Vector(const Content& c, const Entity& e, uint32_t k) {
    return ToPoint(c.point(e, k)) - AcGePoint3d::kOrigin;
}

void WriteEllipse(EntityWriter& w, const Content& c, const Entity& e) {
    w.Head("ELLIPSE", e);
    w.w.Str(100, "AcDbEllipse");
    w.w.Point(10, c.point(e, 0));
    w.w.Point(11, c.point(e, 1));
    w.w.Point(210, c.point(e, 2));
    w.w.Real(40, c.real(e, 0));
    w.w.Real(41, c.real(e, 1));
    w.w.Real(42, c.real(e, 2));
}

bool ParseEllipse(EntityParser& p, Entity* e) {
    double pts[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};  // 10, 11, 210
    double reals[3] = {1.0, 0.0, 2.0 * M_PI};              // 40, 41, 42
    GroupReader& r = p.r;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code >= 10 && code <= 31 && code % 10 <= 1) {
            r.Real(&pts[code % 10][code / 10 - 1]);
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&pts[2][code / 10 - 21]);
        } else if (code >= 40 && code <= 42) {
            r.Real(&reals[code - 40]);
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    // A ratio past 1 by a rounding of the file's number is 1.
    if (reals[0] > 1.0 && reals[0] - 1.0 <= 4 * DBL_EPSILON) reals[0] = 1.0;
    StorePoints(&p.c, e, pts, 3);
    for (double v : reals) p.c.AddReal(e, v);
    e->kind = &kEllipse;
    return true;
}

Acad::ErrorStatus CollectEllipse(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* ellipse = AcDbEllipse::cast(entity);
    double start = 0.0, end = 0.0;
    if (Acad::ErrorStatus es = ellipse->getStartParam(start)) return es;
    if (Acad::ErrorStatus es = ellipse->getEndParam(end)) return es;
    AddPoint(c, e, ellipse->center());
    AddPoint(c, e, AcGePoint3d::kOrigin + ellipse->majorAxis());
    AddPoint(c, e, AcGePoint3d::kOrigin + ellipse->normal());
    c->AddReal(e, ellipse->radiusRatio());
    c->AddReal(e, start);
    c->AddReal(e, end);
    return Acad::eOk;
}

Acad::ErrorStatus BuildEllipse(const Content& c, const Entity& e, AcDbEntity** out,
                               std::wstring* why) {
    // Files round their numbers: a major axis a rounding off the ellipse's
    // plane is taken in the plane (the drawing refuses one that is not).
    const AcGeVector3d normal = Vector(c, e, 2).normal();
    AcGeVector3d major = Vector(c, e, 1);
    if (std::fabs(major.normal().dotProduct(normal)) < 1e-6)
        major -= normal * major.dotProduct(normal);
    auto ellipse = std::make_unique<AcDbEllipse>();
    Acad::ErrorStatus es = ellipse->set(ToPoint(c.point(e, 0)), normal, major, c.real(e, 0));
    if (es == Acad::eOk) es = ellipse->setStartParam(c.real(e, 1));
    if (es == Acad::eOk) es = ellipse->setEndParam(c.real(e, 2));
    if (es != Acad::eOk) {
        *why = L"the ellipse's axes, normal, ratio or parameters are not valid";
        return es;
    }
    *out = ellipse.release();
    return Acad::eOk;
}

}  // namespace

const EntityKind kEllipse = {
    "ELLIPSE",       // dxf_name
    L"AcDbEllipse",  // class_name
    OneHandle,       // handle_count
    WriteEllipse,    // write
    CollectEllipse,  // collect
    BuildEllipse,    // build
    BuiltExtents,    // extents
    ParseEllipse,    // parse
};

}  // namespace dxf
