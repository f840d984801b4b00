// MLINE: AcDbMline. Geometry:
//   points:   the normal, then the vertices;
//   texts:    the style's name;
//   integers: justification, flags (2 closed, 4 start caps suppressed, 8
//             end caps suppressed), element count, then per element its
//             colour index;
//   reals:    scale, the style's start and end angle (radians), then per
//             element its offset.
// The file holds each vertex with the direction of the path, the miter and
// per element its distance along the miter; the style itself is an
// MLINESTYLE object that the entity names by handle. The reader takes the
// elements' offsets and the end angles from the distances at the ends (they
// give the drawn lines exactly); caps, miters and element colours of a
// style read from a file are not kept: the host reads no MLINESTYLE
// objects. The writer names the drawing's STANDARD style and writes every
// vertex's distances, which is what other programs draw.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dbmline.h"
#include "dxf_text.h"
#include "kinds/common.h"

namespace dxf {

extern const EntityKind kMline;

namespace {

enum { kJustification, kFlags, kElements };
enum { kClosed = 2, kNoStartCaps = 4, kNoEndCaps = 8 };

uint32_t VertexCount(const Entity& e) { return e.points.count - 1; }

// The multiline of e (geometry only), or null with *why set.
std::unique_ptr<AcDbMline> Make(const Content& c, const Entity& e, std::wstring* why) {
    auto mline = std::make_unique<AcDbMline>();
    AcDbMlineStyleValues style;
    style.name = c.text(e, 0);
    const int flags = c.integer(e, kFlags), elements = c.integer(e, kElements);
    style.startAngle = c.real(e, 1);
    style.endAngle = c.real(e, 2);
    style.elements.clear();
    for (int k = 0; k < elements; ++k) {
        AcDbMlineStyleValues::Element el;
        el.offset = c.real(e, 3 + k);
        el.colorIndex = static_cast<Adesk::UInt16>(c.integer(e, kElements + 1 + k));
        style.elements.push_back(el);
    }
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
    w.w.Str(2, "Standard");
    w.w.Hex(340, w.mline_style);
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
    while (p.NextInEntity()) {
        const int code = r.code();
        bool ok = true;
        if (code == 2) {
            style = DecodeText(r.trimmed(), p.encoding());
        } else if (code == 40) {
            ok = r.Real(&scale);
        } else if (code == 70 || code == 71) {
            ok = r.Int(code == 70 ? &justification : &flags);
        } else if (code >= 11 && code <= 33 && code % 10 >= 1 && code % 10 <= 3) {
            ok = r.Real(&d);
            if (code / 10 == 1 && code % 10 == 1) verts.emplace_back();
            if (!verts.empty()) {
                Vertex& vx = verts.back();
                double* field = code % 10 == 1 ? vx.at : code % 10 == 2 ? vx.dir : vx.miter;
                field[code / 10 - 1] = d;
            }
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            ok = r.Real(&normal[code / 10 - 21]);
        } else if (code == 74) {
            ok = r.Int(&params_left);
            first_param = true;
            if (!verts.empty() && params_left == 0) verts.back().firsts.push_back(0.0);
        } else if (code == 41) {
            ok = r.Real(&d);
            if (first_param && !verts.empty()) verts.back().firsts.push_back(d);
            first_param = false;
        } else if (code == 72 || code == 73 || code == 75 || code == 42 || code == 340 ||
                   (code >= 10 && code <= 30 && code % 10 == 0)) {
            // counts, fill parameters, the style's handle, the start point
        } else {
            p.Common(e);
            ok = r.ok();
        }
        if (!ok) return false;
    }
    if (!r.ok()) return false;
    p.Finish(e);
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
    p.c.AddText(e, style);
    p.c.AddInteger(e, static_cast<int>(justification));
    p.c.AddInteger(e, static_cast<int>(flags & (kClosed | kNoStartCaps | kNoEndCaps)));
    p.c.AddInteger(e, static_cast<int>(elements));
    for (size_t k = 0; k < elements; ++k) p.c.AddInteger(e, 256);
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
    c->AddInteger(e, mline->justification());
    c->AddInteger(e, (mline->closedMline() ? kClosed : 0) |
                         (mline->supressStartCaps() ? kNoStartCaps : 0) |
                         (mline->supressEndCaps() ? kNoEndCaps : 0));
    c->AddInteger(e, static_cast<int>(style.elements.size()));
    for (const auto& el : style.elements) c->AddInteger(e, el.colorIndex);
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
