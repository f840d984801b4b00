// TEXT: AcDbText. Geometry as the file has it: the insertion point in the
// text's own coordinate system (circular.h) and the normal (points); height
// and rotation in radians (reals); the string and the style name (texts).
#include <memory>

#include "dbents.h"
#include "dxf_text.h"
#include "kinds/circular.h"
#include "kinds/common.h"

namespace dxf {

// Converts AcDbText to and from runs that keep the insertion point in the text's OCS and the
// rotation in radians. ParseText converts the file's degrees to radians on reading, and WriteText
// converts them back. CollectText moves the world position into the OCS of the normal, and
// BuildText moves it back to world once the normal is set. Style names that are missing or empty
// become Standard.
extern const EntityKind kText;

namespace {

// The value is 180/π, so multiplying by it turns radians into degrees; 0.5 radians gives about
// 28.65 degrees.
constexpr double kDegrees = 57.29577951308232;

void WriteText(EntityWriter& w, const Content& c, const Entity& e) {
    w.Head("TEXT", e);
    w.w.Str(100, "AcDbText");
    w.w.Point(10, c.point(e, 0));
    w.w.Real(40, c.real(e, 0));
    w.w.Str(1, w.Text(c.text(e, 0)));
    // Rotation is stored in radians, written in degrees, and left out when zero.
    if (c.real(e, 1) != 0.0) w.w.Real(50, c.real(e, 1) * kDegrees);
    w.w.Str(7, w.Text(c.text(e, 1)));
    const double* normal = c.point(e, 1);
    if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 1.0) w.w.Point(210, normal);
    // TEXT carries the AcDbText subclass marker a second time; no alignment groups follow it here.
    w.w.Str(100, "AcDbText");
}

bool ParseText(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    double pts[1][3] = {{0, 0, 0}};
    double normal[3] = {0, 0, 1};
    double height = 0, rotation = 0;
    std::wstring text, style = L"Standard";
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (TakeCoordinate(r, pts, 1)) {
            // the insertion point (11: the alignment point, passed over)
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&normal[code / 10 - 21]);
        } else if (code == 40 || code == 50) {
            r.Real(code == 40 ? &height : &rotation);
        } else if (code == 1 || code == 7) {
            (code == 1 ? text : style) = DecodeText(r.value(), p.encoding());
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    p.c.AddPoint(e, pts[0]);
    p.c.AddPoint(e, normal);
    p.c.AddReal(e, height);
    // The file's degrees become radians; for example, 90 gives about 1.5708.
    p.c.AddReal(e, rotation / kDegrees);
    p.c.AddText(e, text);
    // An explicit empty group 7 also falls back to Standard.
    p.c.AddText(e, style.empty() ? L"Standard" : style);
    e->kind = &kText;
    return true;
}

Acad::ErrorStatus CollectText(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* text = AcDbText::cast(entity);
    double position[3];
    // The position is stored in the OCS of the text's normal, the form the file holds.
    Ocs(text->normal()).FromWcs(text->position(), position);
    c->AddPoint(e, position);
    AddPoint(c, e, AcGePoint3d::kOrigin + text->normal());
    c->AddReal(e, text->height());
    c->AddReal(e, text->rotation());
    c->AddText(e, text->textStringConst());
    c->AddText(e, text->textStyleName());
    return Acad::eOk;
}

Acad::ErrorStatus BuildText(const Content& c, const Entity& e, AcDbEntity** out,
                            std::wstring* why) {
    const AcGeVector3d normal = ToPoint(c.point(e, 1)) - AcGePoint3d::kOrigin;
    // The text is made at the origin; its real position is set once the normal is known.
    auto text = std::make_unique<AcDbText>(AcGePoint3d::kOrigin, c.text(e, 0).c_str());
    // Any failure here returns eInvalidInput, and the unique_ptr deletes the text.
    if (text->setNormal(normal) != Acad::eOk || text->setHeight(c.real(e, 0)) != Acad::eOk ||
        text->setRotation(c.real(e, 1)) != Acad::eOk) {
        *why = L"the normal, height or rotation is not usable";
        return Acad::eInvalidInput;
    }
    // The stored point is in OCS, so it is mapped back to world with the same normal.
    text->setPosition(Ocs(normal).ToWcs(c.point(e, 0)));
    text->setTextStyleName(c.text(e, 1).c_str());
    *out = text.release();
    return Acad::eOk;
}

}  // namespace

const EntityKind kText = {
    "TEXT",        // dxf_name
    L"AcDbText",   // class_name
    OneHandle,     // handle_count
    WriteText,     // write
    CollectText,   // collect
    BuildText,     // build
    BuiltExtents,  // extents
    ParseText,     // parse
};

}  // namespace dxf
