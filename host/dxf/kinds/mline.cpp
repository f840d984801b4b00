// MLINE: AcDbMline (kinds/mline.h). Geometry:
//   points:   the normal, then the vertices;
//   texts:    the style's name and description, then per element its
//             linetype;
//   integers: justification, flags (2 closed, 4 start caps suppressed, 8
//             end caps suppressed), element count, then per element its
//             colour index, then the style's flags (MlineStyle::flags) and
//             fill colour;
//   reals:    scale, the style's start and end angle (radians), then per
//             element its offset.
// The file holds each vertex with the direction of the path, the miter and
// per element its distance along the miter; the style itself is an
// MLINESTYLE object that the entity names by name and handle. The reader
// takes the elements' offsets and the end angles from the distances at the
// ends (they give the drawn lines exactly); the rest of the style comes from
// the file's MLINESTYLE object of its name once the whole file is read
// (ApplyMlineStyle), the drawing's STANDARD values until then. The writer
// names the style the multiline holds (the document writer writes one
// MLINESTYLE object per distinct style) and writes every vertex's
// distances, which is what other programs draw.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kinds/mline.h"

#include "dbmline.h"
#include "dxf_text.h"
#include "kinds/circular.h"
#include "kinds/common.h"

namespace dxf {

namespace {

enum { kJustification, kFlags, kElements };
enum { kClosed = 2, kNoStartCaps = 4, kNoEndCaps = 8 };
enum { kName, kDescription, kLinetypes };

// The style's flags (MlineStyle::flags) and the values they stand for.
struct StyleFlag {
    int32_t bit;
    bool AcDbMlineStyleValues::*value;
};
const StyleFlag kStyleFlags[] = {
    {1, &AcDbMlineStyleValues::filled},          {2, &AcDbMlineStyleValues::showMiters},
    {16, &AcDbMlineStyleValues::startSquareCap}, {32, &AcDbMlineStyleValues::startInnerArcs},
    {64, &AcDbMlineStyleValues::startRoundCap},  {256, &AcDbMlineStyleValues::endSquareCap},
    {512, &AcDbMlineStyleValues::endInnerArcs},  {1024, &AcDbMlineStyleValues::endRoundCap},
};

int32_t StyleFlags(const AcDbMlineStyleValues& style) {
    int32_t flags = 0;
    for (const StyleFlag& f : kStyleFlags) flags |= style.*f.value ? f.bit : 0;
    return flags;
}

void SetStyleFlags(int32_t flags, AcDbMlineStyleValues* style) {
    for (const StyleFlag& f : kStyleFlags) style->*f.value = (flags & f.bit) != 0;
}

uint32_t VertexCount(const Entity& e) { return e.points.count - 1; }

// The multiline of e (geometry only), or null with *why set.
std::unique_ptr<AcDbMline> Make(const Content& c, const Entity& e, std::wstring* why) {
    auto mline = std::make_unique<AcDbMline>();
    AcDbMlineStyleValues style;
    style.name = c.text(e, kName);
    style.description = c.text(e, kDescription);
    const int flags = c.integer(e, kFlags), elements = c.integer(e, kElements);
    style.startAngle = c.real(e, 1);
    style.endAngle = c.real(e, 2);
    style.elements.clear();
    for (int k = 0; k < elements; ++k) {
        AcDbMlineStyleValues::Element el;
        el.offset = c.real(e, 3 + k);
        el.colorIndex = static_cast<Adesk::UInt16>(c.integer(e, kElements + 1 + k));
        el.linetype = c.text(e, kLinetypes + k);
        style.elements.push_back(el);
    }
    SetStyleFlags(c.integer(e, kElements + 1 + elements), &style);
    style.fillColorIndex = static_cast<Adesk::UInt16>(c.integer(e, kElements + 2 + elements));
    if (mline->setStyleValues(style) != Acad::eOk || mline->setScale(c.real(e, 0)) != Acad::eOk ||
        mline->setNormal(ToPoint(c.point(e, 0)) - AcGePoint3d::kOrigin) != Acad::eOk) {
        *why = L"no elements, or a number that is not usable";
        return nullptr;
    }
    mline->setJustification(
        static_cast<AcDbMline::MlineJustification>(c.integer(e, kJustification)));
    mline->setClosedMline(flags & kClosed);
    mline->setSupressStartCaps(flags & kNoStartCaps);
    mline->setSupressEndCaps(flags & kNoEndCaps);
    for (uint32_t i = 0; i < VertexCount(e); ++i) mline->appendSeg(ToPoint(c.point(e, 1 + i)));
    return mline;
}

void WriteMline(EntityWriter& w, const Content& c, const Entity& e) {
    std::wstring why;
    std::unique_ptr<AcDbMline> mline = Make(c, e, &why);
    const int n = static_cast<int>(VertexCount(e));
    const size_t elements = mline ? mline->styleValues().elements.size() : 0;
    w.Head("MLINE", e);
    w.w.Str(100, "AcDbMline");
    const EntityWriter::StyleRef* style = w.MlineStyleRef(MlineStyleKey(MlineStyleOf(c, e)));
    w.w.Str(2, style ? style->name : std::string("Standard"));
    w.w.Hex(340, style ? style->handle : 0);
    w.w.Real(40, c.real(e, 0));
    w.w.Int(70, c.integer(e, kJustification));
    w.w.Int(71, (n > 0 ? 1 : 0) | c.integer(e, kFlags));
    w.w.Int(72, n);
    w.w.Int(73, static_cast<long long>(elements));
    w.w.Point(10, n > 0 ? c.point(e, 1) : c.point(e, 0));
    w.w.Point(210, c.point(e, 0));
    for (int i = 0; mline && i < n; ++i) {
        const AcGePoint3d v = mline->vertexAt(i);
        const AcGeVector3d axis = mline->axisAt(i), miter = mline->miterAt(i);
        w.w.Point(11, v.x, v.y, v.z);
        w.w.Point(12, axis.x, axis.y, axis.z);
        w.w.Point(13, miter.x, miter.y, miter.z);
        for (const AcGePoint3d& p : mline->elementPoints(i)) {
            w.w.Int(74, 2);
            w.w.Real(41, (p - v).dotProduct(miter));
            w.w.Real(41, 0.0);
            w.w.Int(75, 0);
        }
    }
}

struct Vertex {
    double at[3] = {0, 0, 0}, dir[3] = {0, 0, 0}, miter[3] = {0, 0, 0};
    std::vector<double> firsts;  // each element's distance along the miter
};

AcGeVector3d Vec(const double* v) { return AcGeVector3d(v[0], v[1], v[2]); }

bool ParseMline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    std::vector<Vertex> verts;
    std::wstring style = L"Standard";
    double normal[3] = {0, 0, 1}, scale = 1, d = 0;
    long long justification = 0, flags = 0, params_left = 0;
    bool first_param = false;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code == 2) {
            style = DecodeText(r.trimmed(), p.encoding());
        } else if (code == 40) {
            r.Real(&scale);
        } else if (code == 70 || code == 71) {
            r.Int(code == 70 ? &justification : &flags);
        } else if (code >= 11 && code <= 33 && code % 10 >= 1 && code % 10 <= 3) {
            r.Real(&d);
            if (code / 10 == 1 && code % 10 == 1) verts.emplace_back();
            if (!verts.empty()) {
                Vertex& vx = verts.back();
                double* field = code % 10 == 1 ? vx.at : code % 10 == 2 ? vx.dir : vx.miter;
                field[code / 10 - 1] = d;
            }
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&normal[code / 10 - 21]);
        } else if (code == 74) {
            r.Int(&params_left);
            first_param = true;
            if (!verts.empty() && params_left == 0) verts.back().firsts.push_back(0.0);
        } else if (code == 41) {
            r.Real(&d);
            if (first_param && !verts.empty()) verts.back().firsts.push_back(d);
            first_param = false;
        } else if (code == 72 || code == 73 || code == 75 || code == 42 || code == 340 ||
                   (code >= 10 && code <= 30 && code % 10 == 0)) {
            // counts, fill parameters, the style's handle, the start point
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    // The elements as the first vertex holds them; the end angles from the
    // miters at the ends.
    const size_t elements = verts.empty() ? 0 : verts.front().firsts.size();
    AcGeVector3d n = Vec(normal);
    if (elements == 0 || n.isZeroLength()) return true;  // nothing this host can draw: dropped
    n.normalize();
    auto angle = [&](const Vertex& vx) {
        AcGeVector3d dir = Vec(vx.dir), miter = Vec(vx.miter);
        if (dir.isZeroLength() || miter.isZeroLength()) return 1.5707963267948966;
        return dir.angleTo(miter, n);
    };
    const double a0 = angle(verts.front()), a1 = angle(verts.back());
    const double s0 = std::sin(a0);
    p.c.AddPoint(e, normal);
    for (const Vertex& vx : verts) p.c.AddPoint(e, vx.at);
    // The rest of the style is the STANDARD style's until the file's is
    // given (ApplyMlineStyle).
    const AcDbMlineStyleValues standard;
    p.c.AddText(e, style);
    p.c.AddText(e, standard.description);
    for (size_t k = 0; k < elements; ++k) p.c.AddText(e, L"BYLAYER");
    p.c.AddInteger(e, static_cast<int>(justification));
    p.c.AddInteger(e, static_cast<int>(flags & (kClosed | kNoStartCaps | kNoEndCaps)));
    p.c.AddInteger(e, static_cast<int>(elements));
    for (size_t k = 0; k < elements; ++k) p.c.AddInteger(e, 256);
    p.c.AddInteger(e, StyleFlags(standard));
    p.c.AddInteger(e, standard.fillColorIndex);
    p.c.AddReal(e, scale);
    p.c.AddReal(e, a0);
    p.c.AddReal(e, a1);
    for (double first : verts.front().firsts)
        p.c.AddReal(e, scale != 0.0 && std::fabs(s0) > 1e-12 ? first * s0 / scale : first);
    e->kind = &kMline;
    return true;
}

Acad::ErrorStatus CollectMline(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* mline = AcDbMline::cast(entity);
    const AcDbMlineStyleValues& style = mline->styleValues();
    AddPoint(c, e, AcGePoint3d::kOrigin + mline->normal());
    for (int i = 0; i < mline->numVertices(); ++i) AddPoint(c, e, mline->vertexAt(i));
    c->AddText(e, style.name);
    c->AddText(e, style.description);
    for (const auto& el : style.elements) c->AddText(e, el.linetype);
    c->AddInteger(e, mline->justification());
    c->AddInteger(e, (mline->closedMline() ? kClosed : 0) |
                         (mline->supressStartCaps() ? kNoStartCaps : 0) |
                         (mline->supressEndCaps() ? kNoEndCaps : 0));
    c->AddInteger(e, static_cast<int>(style.elements.size()));
    for (const auto& el : style.elements) c->AddInteger(e, el.colorIndex);
    c->AddInteger(e, StyleFlags(style));
    c->AddInteger(e, style.fillColorIndex);
    c->AddReal(e, mline->scale());
    c->AddReal(e, style.startAngle);
    c->AddReal(e, style.endAngle);
    for (const auto& el : style.elements) c->AddReal(e, el.offset);
    return Acad::eOk;
}

Acad::ErrorStatus BuildMline(const Content& c, const Entity& e, AcDbEntity** out,
                             std::wstring* why) {
    std::unique_ptr<AcDbMline> mline = Make(c, e, why);
    if (!mline) return Acad::eInvalidInput;
    *out = mline.release();
    return Acad::eOk;
}

}  // namespace

MlineStyle MlineStyleOf(const Content& c, const Entity& e) {
    MlineStyle style;
    style.name = c.text(e, kName);
    style.description = c.text(e, kDescription);
    const int elements = c.integer(e, kElements);
    for (int k = 0; k < elements; ++k) {
        MlineStyle::Element el;
        el.offset = c.real(e, 3 + k);
        el.color = static_cast<int16_t>(c.integer(e, kElements + 1 + k));
        el.linetype = c.text(e, kLinetypes + k);
        style.elements.push_back(el);
    }
    style.flags = c.integer(e, kElements + 1 + elements);
    style.fill_color = static_cast<int16_t>(c.integer(e, kElements + 2 + elements));
    style.start_angle = c.real(e, 1) / kRadiansPerDegree;
    style.end_angle = c.real(e, 2) / kRadiansPerDegree;
    return style;
}

std::string MlineStyleKey(const MlineStyle& style) {
    char buf[64];
    std::string key = ToUtf8(style.name) + '\n' + ToUtf8(style.description) + '\n';
    std::snprintf(buf, sizeof buf, "%d %d %a %a\n", style.flags, style.fill_color,
                  style.start_angle, style.end_angle);
    key += buf;
    for (const MlineStyle::Element& el : style.elements) {
        std::snprintf(buf, sizeof buf, "%a %d ", el.offset, el.color);
        key += buf + ToUtf8(el.linetype) + '\n';
    }
    return key;
}

namespace {

// What justification adds to each offset (as the drawing's multiline
// places its elements): the top or bottom element goes on the path.
template <class Elements>
double JustificationShift(const Elements& elements, AcDbMline::MlineJustification j) {
    if (j == AcDbMline::kZero || elements.empty()) return 0.0;
    double lo = elements[0].offset, hi = lo;
    for (const auto& el : elements) {
        lo = std::min(lo, el.offset);
        hi = std::max(hi, el.offset);
    }
    return j == AcDbMline::kTop ? -hi : -lo;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(a)); }

}  // namespace

void ApplyMlineStyle(const MlineStyle& style, AcDbMline* mline) {
    AcDbMlineStyleValues values = mline->styleValues();
    values.name = style.name;
    values.description = style.description;
    SetStyleFlags(style.flags, &values);
    values.fillColorIndex = static_cast<Adesk::UInt16>(style.fill_color);
    if (style.elements.size() == values.elements.size()) {
        // The style's own offsets and end angles where they place the
        // elements where the vertices have them (within rounding): the
        // vertices hold them only up to the justification's shift, and the
        // end angles of a closed multiline not at all.
        const double from = JustificationShift(style.elements, mline->justification());
        const double to = JustificationShift(values.elements, mline->justification());
        bool same = mline->closedMline() ||
                    (Near(style.start_angle * kRadiansPerDegree, values.startAngle) &&
                     Near(style.end_angle * kRadiansPerDegree, values.endAngle));
        for (size_t k = 0; k < style.elements.size(); ++k) {
            same &= Near(style.elements[k].offset + from, values.elements[k].offset + to);
            values.elements[k].colorIndex = static_cast<Adesk::UInt16>(style.elements[k].color);
            values.elements[k].linetype = style.elements[k].linetype;
        }
        for (size_t k = 0; same && k < style.elements.size(); ++k)
            values.elements[k].offset = style.elements[k].offset;
        if (same) values.startAngle = style.start_angle * kRadiansPerDegree;
        if (same) values.endAngle = style.end_angle * kRadiansPerDegree;
    }
    mline->setStyleValues(values);
}

const EntityKind kMline = {
    "MLINE",       // dxf_name
    L"AcDbMline",  // class_name
    OneHandle,     // handle_count
    WriteMline,    // write
    CollectMline,  // collect
    BuildMline,    // build
    BuiltExtents,  // extents
    ParseMline,    // parse
};

}  // namespace dxf
