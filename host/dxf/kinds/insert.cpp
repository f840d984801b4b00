// INSERT: AcDbBlockReference (kinds/insert.h). A multiple insert (MINSERT:
// rows and columns), a scale factor of 0 or a zero normal cannot be held by
// the drawing's block reference: such an INSERT is left unread (counted).
// Attributes that follow an INSERT (66 = 1: ATTRIB ... SEQEND) are read
// past and counted as unread ATTRIBs: the drawing's block reference has
// none.
#include "kinds/insert.h"

#include <cmath>

#include "dbents.h"
#include "dbsymtb.h"
#include "dxf_text.h"
#include "kinds/circular.h"
#include "kinds/common.h"

namespace dxf {

namespace {

enum { kPosition, kNormal };
enum { kScaleX, kScaleY, kScaleZ, kRotation };

// The drawing's block reference with e's placement; false (why says what)
// when it refuses a value.
// The unit vector along v that unitising leaves as it is (to the last bit),
// so that a normal read back from a saved file stays the same; v itself
// when it has no length.
AcGeVector3d SettledNormal(AcGeVector3d v) {
    for (int k = 0; k < 4; ++k) {
        const double length = v.length();
        if (!(length > 0.0) || !std::isfinite(length)) break;
        const AcGeVector3d unit = v / length;
        if (unit.x == v.x && unit.y == v.y && unit.z == v.z) break;
        v = unit;
    }
    return v;
}

bool Place(const Content& c, const Entity& e, AcDbBlockReference* ref, std::wstring* why) {
    const double* n = c.point(e, kNormal);
    const AcGeVector3d normal = SettledNormal(AcGeVector3d(n[0], n[1], n[2]));
    if (ref->setNormal(normal) != Acad::eOk ||
        ref->setScaleFactors(
            AcGeScale3d(c.real(e, kScaleX), c.real(e, kScaleY), c.real(e, kScaleZ))) != Acad::eOk ||
        ref->setRotation(c.real(e, kRotation) * kRadiansPerDegree) != Acad::eOk) {
        if (why) {
            *why = L"whose normal is zero";
            for (int k = 0; k < 3; ++k) {
                if (c.real(e, kScaleX + k) == 0.0)
                    *why = std::wstring(L"whose ") + L"XYZ"[k] + L" scale is 0";
            }
        }
        return false;
    }
    ref->setPosition(Ocs(normal).ToWcs(c.point(e, kPosition)));
    return true;
}

void WriteInsert(EntityWriter& w, const Content& c, const Entity& e) {
    w.Head("INSERT", e);
    w.w.Str(100, "AcDbBlockReference");
    w.w.Str(2, w.Text(InsertBlockName(c, e)));
    w.w.Point(10, c.point(e, kPosition));
    for (int k = 0; k < 3; ++k) {
        if (c.real(e, kScaleX + k) != 1.0) w.w.Real(41 + k, c.real(e, kScaleX + k));
    }
    if (c.real(e, kRotation) != 0.0) w.w.Real(50, c.real(e, kRotation));
    const double* normal = c.point(e, kNormal);
    if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 1.0) w.w.Point(210, normal);
}

// Reads past the attributes and the SEQEND that follow an INSERT, counting
// the attributes as unread. False on a fault.
bool SkipAttributes(EntityParser& p) {
    GroupReader& r = p.r;
    while (r.trimmed() == "ATTRIB") {
        while (p.NextInEntity()) {
        }
        if (!r.ok()) return false;
        p.c.AddUnread("ATTRIB");
    }
    if (r.trimmed() == "SEQEND") {
        while (p.NextInEntity()) {
        }
    }
    return r.ok();
}

bool ParseInsert(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    double pts[1][3] = {{0, 0, 0}};
    double normal[3] = {0, 0, 1};
    double scale[3] = {1, 1, 1};
    double rotation = 0;
    long long attributes = 0, columns = 1, rows = 1;
    std::wstring name;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (TakeCoordinate(r, pts, 1)) {
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&normal[code / 10 - 21]);
        } else if (code >= 41 && code <= 43) {
            r.Real(&scale[code - 41]);
        } else if (code == 50) {
            r.Real(&rotation);
        } else if (code == 2) {
            name = DecodeText(r.value(), p.encoding());
        } else if (code == 66) {
            r.Int(&attributes);
        } else if (code == 70 || code == 71) {
            r.Int(code == 70 ? &columns : &rows);
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    if (attributes == 1 && !SkipAttributes(p)) return false;
    p.c.AddPoint(e, pts[0]);
    p.c.AddPoint(e, normal);
    for (double s : scale) p.c.AddReal(e, s);
    p.c.AddReal(e, rotation);
    p.c.AddText(e, name);
    // A placement the drawing cannot hold (a scale of 0) is kept as read
    // when the reference is built.
    if (name.empty() || columns > 1 || rows > 1) return true;  // left unread
    e->kind = &kInsert;
    return true;
}

Acad::ErrorStatus CollectInsert(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* ref = AcDbBlockReference::cast(entity);
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk)
        return Acad::eNotApplicable;  // a block that is gone: left out
    const ACHAR* name = nullptr;
    record->getName(name);
    std::wstring block = name ? name : L"";
    const bool layout = record->isLayout();
    record->close();
    if (layout || block.empty()) return Acad::eNotApplicable;
    double position[3];
    Ocs(ref->normal()).FromWcs(ref->position(), position);
    c->AddPoint(e, position);
    const AcGeVector3d normal = ref->normal();
    c->AddPoint(e, normal.x, normal.y, normal.z);
    const AcGeScale3d scale = ref->scaleFactors();
    c->AddReal(e, scale.sx);
    c->AddReal(e, scale.sy);
    c->AddReal(e, scale.sz);
    c->AddReal(e, ref->rotation() / kRadiansPerDegree);
    c->AddText(e, block);
    return Acad::eOk;
}

Acad::ErrorStatus BuildInsert(const Content& c, const Entity& e, AcDbEntity** out,
                              std::wstring* why) {
    auto* ref = new AcDbBlockReference();
    if (!Place(c, e, ref, why)) {
        delete ref;
        return Acad::eInvalidInput;
    }
    *out = ref;
    return Acad::eOk;
}

// The box of an INSERT is its block's, placed: the document writer works it
// out from the blocks' entities (InsertTransform).
void NoExtents(const Content&, const Entity&, Extents*) {}

}  // namespace

AcGeMatrix3d InsertTransform(const Content& c, const Entity& e, const double* base) {
    AcDbBlockReference ref;  // names no block: its base point is the origin
    if (!Place(c, e, &ref, nullptr)) return AcGeMatrix3d();
    return ref.blockTransform() *
           AcGeMatrix3d::translation(AcGeVector3d(-base[0], -base[1], -base[2]));
}

const EntityKind kInsert = {
    "INSERT",               // dxf_name
    L"AcDbBlockReference",  // class_name
    OneHandle,              // handle_count
    WriteInsert,            // write
    CollectInsert,          // collect
    BuildInsert,            // build
    NoExtents,              // extents
    ParseInsert,            // parse
};

}  // namespace dxf
