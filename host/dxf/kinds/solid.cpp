// SOLID: AcDbSolid, the filled 2D solid. The file holds the corners in the
// plane coordinates of its normal (group 210); the drawing in world
// coordinates. Geometry: the four corners in world coordinates, then the
// normal (points); the thickness (real).
#include "dbents.h"
#include "gemat3d.h"
#include "kinds/common.h"

namespace dxf {

// Converts AcDbSolid between the drawing's world coordinates and the file's plane coordinates.
// ParseSolid reads the corners in the plane of the normal and maps them to world through
// planeToWorld. WriteSolid maps them back with worldToPlane. Content holds corners 0 to 3 in world
// coordinates, point 4 as the normal and real 0 as the thickness, on both the parse and collect
// paths.
extern const EntityKind kSolid;

namespace {

AcGeVector3d Normal(const Content& c, const Entity& e) {
    const double* n = c.point(e, 4);
    return AcGeVector3d(n[0], n[1], n[2]);
}

void WriteSolid(EntityWriter& w, const Content& c, const Entity& e) {
    w.Head("SOLID", e);
    w.w.Str(100, "AcDbTrace");
    AcGeVector3d normal = Normal(c, e);
    // Corners are stored in world coordinates; the file wants them in the normal's plane.
    AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    for (uint32_t k = 0; k < 4; ++k) {
        AcGePoint3d p = toPlane * ToPoint(c.point(e, k));
        w.w.Point(10 + static_cast<int>(k), p.x, p.y, p.z);
    }
    if (c.real(e, 0) != 0.0) w.w.Real(39, c.real(e, 0));
    if (normal != AcGeVector3d::kZAxis) w.w.Point(210, normal.x, normal.y, normal.z);
}

bool ParseSolid(EntityParser& p, Entity* e) {
    // A fourth corner that the file leaves out repeats the third.
    const double kUnset = -1.7976931348623157e308;
    // The fourth corner starts at the lowest double as an unset mark, checked per axis below. For
    // example, a file giving only 13 keeps that x and takes y and z from the third corner.
    double pts[4][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {kUnset, kUnset, kUnset}};
    double normal[3] = {0, 0, 1};
    double thickness = 0.0;
    GroupReader& r = p.r;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (TakeCoordinate(r, pts, 4)) {
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            // Codes 210, 220 and 230 map to normal index 0, 1 and 2 through code / 10 - 21.
            r.Real(&normal[code / 10 - 21]);
        } else if (code == 39) {
            r.Real(&thickness);
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    for (int k = 0; k < 3; ++k) {
        if (pts[3][k] == kUnset) pts[3][k] = pts[2][k];
    }
    AcGeVector3d n(normal[0], normal[1], normal[2]);
    // A zero normal gives no plane, so it falls back to the Z axis.
    if (n.isZeroLength()) n = AcGeVector3d::kZAxis;
    AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
    // Corners are mapped with the normal as read; only the stored normal is normalized afterwards.
    for (const double* pt : pts) AddPoint(&p.c, e, toWorld * ToPoint(pt));
    n.normalize();
    p.c.AddPoint(e, n.x, n.y, n.z);
    p.c.AddReal(e, thickness);
    e->kind = &kSolid;
    return true;
}

Acad::ErrorStatus CollectSolid(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* solid = AcDbSolid::cast(entity);
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d pt;
        // The first corner that fails returns its status.
        if (Acad::ErrorStatus es = solid->getPointAt(k, pt)) return es;
        AddPoint(c, e, pt);
    }
    AddPoint(c, e, AcGePoint3d::kOrigin + solid->normal());
    c->AddReal(e, solid->thickness());
    return Acad::eOk;
}

Acad::ErrorStatus BuildSolid(const Content& c, const Entity& e, AcDbEntity** out, std::wstring*) {
    auto* solid = new AcDbSolid(ToPoint(c.point(e, 0)), ToPoint(c.point(e, 1)),
                                ToPoint(c.point(e, 2)), ToPoint(c.point(e, 3)));
    solid->setNormal(Normal(c, e));
    solid->setThickness(c.real(e, 0));
    *out = solid;
    return Acad::eOk;
}

// The box covers the four world corners only.
void SolidExtents(const Content& c, const Entity& e, Extents* box) {
    for (uint32_t k = 0; k < 4; ++k) box->Add(c.point(e, k));
}

}  // namespace

const EntityKind kSolid = {
    "SOLID",       // dxf_name
    L"AcDbSolid",  // class_name
    OneHandle,     // handle_count
    WriteSolid,    // write
    CollectSolid,  // collect
    BuildSolid,    // build
    SolidExtents,  // extents
    ParseSolid,    // parse
};

}  // namespace dxf
