// POLYLINE: the one reader of the name. It reads the head and hands the
// vertices to the kind its flags name (polyface mesh: 64; 3D polyline: 8;
// polygon mesh: 16; 2D polyline: none of these). No writer: the meshes and
// the 3D and 2D polylines write themselves.
#include "kinds/polyline.h"

#include <string>

#include "kinds/common.h"

namespace dxf {

extern const EntityKind kPolyline;

bool NextVertex(EntityParser& p, size_t start_line, PolylineVertex* v) {
    GroupReader& r = p.r;
    std::string_view name = r.trimmed();
    if (name == "SEQEND") {
        while (p.NextInEntity()) {
        }
        return false;
    }
    if (name != "VERTEX") {
        r.Fail(Fault::kBadStructure,
               "POLYLINE of line " + std::to_string(start_line) + " ends without SEQEND");
        return false;
    }
    // Vertices repeat the polyline's layer and colour; only their geometry
    // and flags matter here.
    *v = PolylineVertex();
    while (p.NextInEntity()) {
        int code = r.code();
        if (TakeCoordinate(r, v->point, 1)) {
            if (!r.ok()) return false;
        } else if (code == 70) {
            if (!r.Int(&v->flags)) return false;
        } else if (code >= 71 && code <= 74) {
            if (!r.Int(&v->index[code - 71])) return false;
        } else if (code >= 40 && code <= 42) {
            if (!r.Real(code == 42 ? &v->bulge : &v->widths[code - 40])) return false;
        }
    }
    return r.ok();
}

uint64_t WritePolylineHead(EntityWriter& w, const Entity& e, const char* subclass, int flags,
                           double elevation) {
    uint64_t h = w.Head("POLYLINE", e);
    w.w.Str(100, subclass);
    w.w.Int(66, 1);
    w.w.Point(10, 0, 0, elevation);
    w.w.Int(70, flags);
    return h;
}

void WriteSmoothType(EntityWriter& w, int smooth) {
    if (smooth != 0) w.w.Int(75, smooth);
}

namespace {

bool ParsePolyline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    const size_t start_line = r.line();
    PolylineHead head;
    long long& flags = head.flags;
    const bool parsed = p.ParseGroups(e, [&](int code) {
        if (code == 70) {
            r.Int(&flags);
        } else if (TakeCoordinate(r, head.point, 1)) {
        } else if (code >= 210 && code <= 230 && code % 10 == 0) {
            r.Real(&head.normal[code / 10 - 21]);
        } else if (code == 40 || code == 41) {
            r.Real(&head.widths[code - 40]);
        } else if (code == 71 || code == 72) {
            r.Int(&head.sizes[code - 71]);
        } else if (code == 73 || code == 74) {
            r.Int(&head.densities[code - 73]);
        } else if (code == 75) {
            r.Int(&head.smooth);
        } else {
            return false;
        }
        return true;
    });
    if (!parsed) return false;
    if (flags & 64) return ParsePolyFaceMeshVertices(p, e, start_line);
    if (flags & 8) return ParsePolyline3dVertices(p, e, head, start_line);
    if (flags & 16) return ParsePolygonMeshVertices(p, e, head, start_line);
    return ParsePolyline2dVertices(p, e, head, start_line);
}

}  // namespace

const EntityKind kPolyline = {
    "POLYLINE",     // dxf_name
    nullptr,        // class_name
    nullptr,        // handle_count
    nullptr,        // write
    nullptr,        // collect
    nullptr,        // build
    nullptr,        // extents
    ParsePolyline,  // parse
};

}  // namespace dxf
