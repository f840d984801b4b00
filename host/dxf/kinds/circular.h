// What CIRCLE and ARC share. The file stores them in the entity's own
// coordinate system (OCS): the centre's coordinates along the x and y axes
// that the arbitrary-axis rule gives the normal (group 210) and along the
// normal. Their geometry in Content is as the file has it: points centre
// (OCS) and normal; reals radius, then an arc's start and end angle in
// degrees.
#ifndef TESSIMO_HOST_DXF_KINDS_CIRCULAR_H_
#define TESSIMO_HOST_DXF_KINDS_CIRCULAR_H_

#include <string>

#include "dbents.h"
#include "entity_kinds.h"

namespace dxf {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The OCS of a normal: its unit z axis and the arbitrary-axis x and y.
struct Ocs {
    explicit Ocs(const AcGeVector3d& normal)
        : z(normal.normal()), x(normal.perpVector()), y(z.crossProduct(x)) {}

    AcGePoint3d ToWcs(const double* p) const {
        return AcGePoint3d::kOrigin + x * p[0] + y * p[1] + z * p[2];
    }
    void FromWcs(const AcGePoint3d& p, double* out) const {
        AcGeVector3d v = p - AcGePoint3d::kOrigin;
        out[0] = v.dotProduct(x);
        out[1] = v.dotProduct(y);
        out[2] = v.dotProduct(z);
    }

    AcGeVector3d z, x, y;
};

// Reads the groups 10, 210, 40 and, for an arc (angles = 2), 50 and 51 into
// e's geometry. A missing normal is (0, 0, 1). False on a fault.
bool ParseCircular(EntityParser& p, Entity* e, int angles);

// The head, the subclass markers and the groups of e.
void WriteCircular(EntityWriter& w, const Content& c, const Entity& e, const char* dxf_name,
                   int angles);

// Centre, normal and radius of a circle or an arc into e.
template <class T>
void CollectCircular(const T& entity, Content* c, Entity* e) {
    double center[3];
    Ocs(entity.normal()).FromWcs(entity.center(), center);
    c->AddPoint(e, center);
    c->AddPoint(e, entity.normal().x, entity.normal().y, entity.normal().z);
    c->AddReal(e, entity.radius());
}

// Sets a circle's or an arc's normal, radius and centre from e; false (why
// says what is wrong) when the entity refuses them.
template <class T>
bool BuildCircular(const Content& c, const Entity& e, T* entity, std::wstring* why) {
    const double* n = c.point(e, 1);
    AcGeVector3d normal(n[0], n[1], n[2]);
    if (entity->setNormal(normal) != Acad::eOk || entity->setRadius(c.real(e, 0)) != Acad::eOk) {
        if (why) *why = L"its radius must be positive and its normal not zero";
        return false;
    }
    entity->setCenter(Ocs(normal).ToWcs(c.point(e, 0)));
    return true;
}

// Adds the entity's own box (AcDbEntity::getGeomExtents) to box.
void AddEntityBox(const AcDbEntity& entity, Extents* box);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_CIRCULAR_H_
