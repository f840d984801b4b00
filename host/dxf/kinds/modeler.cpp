// REGION, 3DSOLID and BODY: the ACIS data that they share.
#include "kinds/modeler.h"

#include <string_view>
#include <utility>
#include <vector>

#include "acis/sat.h"
#include "dbbody.h"
#include "dxf_text.h"
#include "kept_entity.h"
#include "kinds/common.h"
#include "standin/modeler_entity.h"

namespace dxf {

namespace {

std::string ToAscii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The bodies of SAT text: one body, or none for a null entity; more than
// one cannot be held by one entity.
acis::Status ReadOneBody(const std::string& sat, acis::Body* body) {
    std::vector<acis::Body> bodies;
    acis::Status st = acis::readSat(sat, &bodies);
    if (st != acis::Status::kOk) return st;
    if (bodies.size() > 1) return acis::Status::kUnsupported;
    *body = bodies.empty() ? acis::Body() : std::move(bodies[0]);
    return acis::Status::kOk;
}

// The box of the body, as the entity gives it.
void AddBox(const acis::Body& body, Content* c, Entity* e) {
    auto* probe = new AcDbBody();
    probe->setAcisBody(body);
    AcDbExtents box;
    if (probe->getGeomExtents(box) == Acad::eOk) {
        AddPoint(c, e, box.minPoint());
        AddPoint(c, e, box.maxPoint());
    }
    delete probe;
}

// The groups 1 and 3 (the ACIS data) of an entity kept as read: its data
// are its DXF name on a line, then a code and a value on a line each.
std::vector<acis::DxfTextGroup> AcisGroups(std::string_view data) {
    std::vector<acis::DxfTextGroup> groups;
    size_t at = data.find('\n');
    while (at != std::string_view::npos && at + 1 < data.size()) {
        const size_t code_end = data.find('\n', at + 1);
        if (code_end == std::string_view::npos) break;
        const size_t value_end = data.find('\n', code_end + 1);
        if (value_end == std::string_view::npos) break;
        const std::string_view code = data.substr(at + 1, code_end - at - 1);
        if (code == "1" || code == "3") {
            std::string_view v = data.substr(code_end + 1, value_end - code_end - 1);
            if (!v.empty() && v.back() == '\r') v.remove_suffix(1);
            groups.push_back({code == "1" ? 1 : 3, std::string(v)});
        }
        at = value_end;
    }
    return groups;
}

}  // namespace

void WriteModeler(EntityWriter& w, const char* dxf_name, const Content& c, const Entity& e) {
    w.Head(dxf_name, e);
    w.w.Str(100, "AcDbModelerGeometry");
    w.w.Int(70, 1);
    for (const acis::DxfTextGroup& g : acis::encodeForDxf(ToAscii(c.text(e, 0))))
        w.w.Str(g.code, g.text);
}

bool ParseModeler(EntityParser& p, Entity* e, const EntityKind* kind) {
    // Read as an entity kept as read first: ACIS data that this host cannot
    // restore (other surfaces, splines) stay in the drawing as they were.
    // Readable ACIS data make the entity a solid whether or not it could be
    // kept as read (other applications' data on it are dropped then).
    if (!ParseKept(p, e)) return false;
    std::vector<acis::DxfTextGroup> groups = AcisGroups(p.c.bytes_of(*e));
    std::string sat;
    acis::Body body;
    if (groups.empty() || acis::decodeFromDxf(groups, &sat) != acis::Status::kOk ||
        ReadOneBody(sat, &body) != acis::Status::kOk)
        return true;  // kept as read, or counted as unread when it cannot be
    // As a solid it keeps only its body: the handles that the kept groups
    // named (its history object, say) are no references of a solid.
    e->references = Run();
    p.c.AddText(e, std::wstring(sat.begin(), sat.end()));
    AddBox(body, &p.c, e);
    e->kind = kind;
    return true;
}

Acad::ErrorStatus CollectModeler(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* modeler = static_cast<const standin::ModelerEntity*>(entity);
    // A fixed date line: the same drawing saves as the same file.
    acis::SatWriteOptions options;
    options.date = "Thu Jan 01 00:00:00 2026";
    std::vector<acis::Body> bodies(1, modeler->acisBody());
    // Written in the order in which reading numbers edges and vertices (the
    // order of their first use), so that a body read from a file saves as
    // it was read.
    std::vector<acis::Body> read;
    if (acis::readSat(acis::writeSat(bodies, options), &read) == acis::Status::kOk) bodies = read;
    // The text as the file gives it back: lines without trailing blanks.
    std::string sat;
    acis::decodeFromDxf(acis::encodeForDxf(acis::writeSat(bodies, options)), &sat);
    c->AddText(e, std::wstring(sat.begin(), sat.end()));
    AcDbExtents box;
    if (modeler->getGeomExtents(box) == Acad::eOk) {
        AddPoint(c, e, box.minPoint());
        AddPoint(c, e, box.maxPoint());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildModeler(const Content& c, const Entity& e, standin::ModelerEntity* made,
                               AcDbEntity** out, std::wstring* why) {
    acis::Body body;
    const std::string sat = ToAscii(c.text(e, 0));
    acis::Status st = sat.empty() ? acis::Status::kMalformed : ReadOneBody(sat, &body);
    if (st == acis::Status::kOk) {
        made->setAcisBody(std::move(body));
        *out = made;
        return Acad::eOk;
    }
    delete made;
    *why = L"its ACIS data cannot be restored (" + FromUtf8(acis::statusText(st)) + L")";
    return Acad::eCannotRestoreFromAcisFile;
}

}  // namespace dxf
