// The rows of the entity-kind table (LINE, POINT, 3DFACE, 3D POLYLINE,
// polyface mesh), the common head of written entities and the parser's
// handling of layers, linetypes and colours.
#include "entity_kinds.h"

#include <cstring>
#include <memory>

#include "dbents.h"
#include "dxf_text.h"

namespace dxf {

int NearestAci(uint32_t rgb) {
    return AcCmEntityColor::lookUpACI(static_cast<Adesk::UInt8>(rgb >> 16),
                                      static_cast<Adesk::UInt8>(rgb >> 8),
                                      static_cast<Adesk::UInt8>(rgb));
}

// ------------------------------------------------------------------ writer

uint64_t EntityWriter::Head(const char* dxf_name, const Entity& e, uint64_t owner) {
    uint64_t handle = next_handle_++;
    w.Str(0, dxf_name);
    w.Hex(5, handle);
    w.Hex(330, owner != 0 ? owner : (e.paper_space ? paper_owner_ : model_owner_));
    w.Str(100, "AcDbEntity");
    if (e.paper_space) w.Int(67, 1);
    w.Str(8, (*layer_names_)[static_cast<size_t>(e.layer)]);
    if (e.linetype >= 0) w.Str(6, (*linetype_names_)[static_cast<size_t>(e.linetype)]);
    switch (e.color.method) {
        case ColorMethod::kByLayer:
            break;
        case ColorMethod::kByBlock:
            w.Int(62, 0);
            break;
        case ColorMethod::kIndex:
            w.Int(62, e.color.index);
            break;
        case ColorMethod::kTrue:
            w.Int(62, NearestAci(e.color.rgb));
            w.Int(420, e.color.rgb & 0xFFFFFF);
            break;
    }
    return handle;
}

// ------------------------------------------------------------------ parser

void EntityParser::Begin(Entity* e) {
    *e = Entity();
    e->line = static_cast<uint32_t>(r.line());
    e->layer = -1;  // layer "0" unless group 8 names one
    has62_ = has420_ = false;
}

bool EntityParser::NextInEntity() {
    if (!r.Next()) {
        if (r.ok()) r.Fail(Fault::kTruncated, "the file ends inside an entity");
        return false;
    }
    return r.code() != 0;
}

bool EntityParser::Common(Entity* e) {
    long long v;
    switch (r.code()) {
        case 8:
            e->layer = LayerIndex(r.value());
            return true;
        case 6:
            e->linetype = LinetypeIndex(r.value());
            return true;
        case 62:
            if (!r.Int(&v)) return true;
            if (v < -256 || v > 257) {
                r.Fail(Fault::kBadValue, "colour number " + std::to_string(v) + " is out of range");
                return true;
            }
            has62_ = true;
            c62_ = v;
            return true;
        case 420:
            if (!r.Int(&v)) return true;
            has420_ = true;
            rgb_ = static_cast<uint32_t>(v) & 0xFFFFFF;
            return true;
        case 67:
            if (!r.Int(&v)) return true;
            e->paper_space = v == 1;
            return true;
        default:
            return false;
    }
}

void EntityParser::Finish(Entity* e) {
    if (e->layer < 0) e->layer = LayerIndex("0");
    if (has420_) {
        e->color.method = ColorMethod::kTrue;
        e->color.rgb = rgb_;
        e->color.index = static_cast<int16_t>(NearestAci(rgb_));
        return;
    }
    long long v = c62_ < 0 ? -c62_ : c62_;  // the sign only says "layer off"
    if (!has62_ || v == 256 || v == 257) {
        e->color = Color();
    } else if (v == 0) {
        e->color.method = ColorMethod::kByBlock;
        e->color.index = 0;
    } else {
        e->color.method = ColorMethod::kIndex;
        e->color.index = static_cast<int16_t>(v);
    }
}

int32_t EntityParser::Intern(std::string_view raw, bool layer, bool define) {
    std::string_view name = raw;
    if (layer && name.empty()) name = "0";
    key_.assign(name.data(), name.size());
    for (char& ch : key_) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    auto& keys = layer ? layer_keys_ : linetype_keys_;
    auto it = keys.find(key_);
    if (it != keys.end()) {
        if (define) {
            // A definition after a mere use fills the entry; a second
            // definition of the same name is ignored.
            bool* defined = layer ? &c.layers[static_cast<size_t>(it->second)].defined
                                  : &c.linetypes[static_cast<size_t>(it->second)].defined;
            if (*defined) return -1;
        }
        return it->second;
    }
    std::wstring decoded = DecodeText(name, encoding_);
    if (decoded.size() > kMaxNameLength) {
        r.Fail(Fault::kBadValue, std::string(layer ? "the layer" : "the linetype") + " name " +
                                     QuoteValue(name) + " is longer than 255 characters");
        return -1;
    }
    int32_t index;
    if (layer) {
        index = static_cast<int32_t>(c.layers.size());
        Layer l;
        l.name = std::move(decoded);
        l.defined = false;
        c.layers.push_back(l);
    } else {
        index = static_cast<int32_t>(c.linetypes.size());
        Linetype lt;
        lt.name = std::move(decoded);
        lt.defined = false;
        c.linetypes.push_back(lt);
    }
    keys.emplace(key_, index);
    return index;
}

int32_t EntityParser::LayerIndex(std::string_view raw) {
    // Runs of entities on one layer are the rule: skip the lookup for them.
    if (last_layer_ >= 0 && raw == last_layer_raw_) return last_layer_;
    int32_t index = Intern(raw, true, false);
    last_layer_raw_.assign(raw.data(), raw.size());
    last_layer_ = index;
    return index;
}

int32_t EntityParser::LinetypeIndex(std::string_view raw) {
    std::string_view t = LinetypeName(raw);
    if (t.size() == 7) {
        char up[7];
        for (int i = 0; i < 7; ++i)
            up[i] = static_cast<char>(t[i] >= 'a' && t[i] <= 'z' ? t[i] - 32 : t[i]);
        if (std::memcmp(up, "BYLAYER", 7) == 0) return -1;
    }
    return Intern(t, false, false);
}

int32_t EntityParser::DefineLayer(std::string_view raw, const Layer& layer) {
    int32_t index = Intern(raw, true, true);
    if (index < 0) return -1;
    Layer& l = c.layers[static_cast<size_t>(index)];
    std::wstring name = std::move(l.name);
    l = layer;
    l.name = std::move(name);
    l.defined = true;
    return index;
}

int32_t EntityParser::DefineLinetype(std::string_view raw, const Linetype& linetype) {
    int32_t index = Intern(LinetypeName(raw), false, true);
    if (index < 0) return -1;
    Linetype& lt = c.linetypes[static_cast<size_t>(index)];
    lt.description = linetype.description;
    lt.defined = true;
    return index;
}

// ------------------------------------------------------------------- kinds

namespace {

enum : KindIndex { kLine, kPoint, kFace, kPolyline3d, kPolyFace, kKindCount };

AcGePoint3d ToPoint(const double* p) { return AcGePoint3d(p[0], p[1], p[2]); }

void AddPoint(Content* c, Entity* e, const AcGePoint3d& p) {
    if (e->point_count == 0) e->first_point = c->point_total();
    c->AddPoint(p.x, p.y, p.z);
    ++e->point_count;
}

// Reads groups 10+k, 20+k, 30+k into pts[k] (k < n); false for other codes.
bool TakeCoordinate(GroupReader& r, double (*pts)[3], int n, bool* ok) {
    int code = r.code();
    if (code < 10 || code >= 40) return false;
    int k = code % 10;
    if (k >= n) return false;
    *ok = r.Real(&pts[k][code / 10 - 1]);
    return true;
}

uint32_t OneHandle(const Entity&) { return 1; }

// Entities with points only (LINE, POINT, 3DFACE): the common loop.
template <int N>
bool ParsePoints(EntityParser& p, Entity* e, double (*pts)[3], long long* flags) {
    while (p.NextInEntity()) {
        bool ok = true;
        if (TakeCoordinate(p.r, pts, N, &ok)) {
            if (!ok) return false;
        } else if (flags && p.r.code() == 70) {
            if (!p.r.Int(flags)) return false;
        } else {
            p.Common(e);
            if (!p.r.ok()) return false;
        }
    }
    if (!p.r.ok()) return false;
    p.Finish(e);
    return true;
}

// Makes e an entity of kind with the n points pts, added to the content.
void StorePoints(EntityParser& p, Entity* e, KindIndex kind, const double (*pts)[3], uint32_t n) {
    e->kind = kind;
    e->first_point = p.c.point_total();
    for (uint32_t k = 0; k < n; ++k) p.c.AddPoint(pts[k][0], pts[k][1], pts[k][2]);
    e->point_count = n;
}

// The head, the subclass marker and the points of e as groups 10+k.
void WritePoints(EntityWriter& w, const char* dxf_name, const char* subclass, const Content& c,
                 const Entity& e) {
    w.Head(dxf_name, e);
    w.w.Str(100, subclass);
    for (uint32_t k = 0; k < e.point_count; ++k)
        w.w.Point(10 + static_cast<int>(k), c.point(e.first_point + k));
}

// LINE ------------------------------------------------------------------

void WriteLine(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "LINE", "AcDbLine", c, e);
}

bool ParseLine(EntityParser& p, Entity* e) {
    double pts[2][3] = {};
    if (!ParsePoints<2>(p, e, pts, nullptr)) return false;
    StorePoints(p, e, kLine, pts, 2);
    return true;
}

Acad::ErrorStatus CollectLine(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* line = AcDbLine::cast(entity);
    AddPoint(c, e, line->startPoint());
    AddPoint(c, e, line->endPoint());
    return Acad::eOk;
}

Acad::ErrorStatus BuildLine(const Content& c, const Entity& e, AcDbEntity** out) {
    *out = new AcDbLine(ToPoint(c.point(e.first_point)), ToPoint(c.point(e.first_point + 1)));
    return Acad::eOk;
}

// POINT -----------------------------------------------------------------

void WritePoint(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "POINT", "AcDbPoint", c, e);
}

bool ParsePoint(EntityParser& p, Entity* e) {
    double pts[1][3] = {};
    if (!ParsePoints<1>(p, e, pts, nullptr)) return false;
    StorePoints(p, e, kPoint, pts, 1);
    return true;
}

Acad::ErrorStatus CollectPoint(const AcDbEntity* entity, Content* c, Entity* e) {
    AddPoint(c, e, AcDbPoint::cast(entity)->position());
    return Acad::eOk;
}

Acad::ErrorStatus BuildPoint(const Content& c, const Entity& e, AcDbEntity** out) {
    *out = new AcDbPoint(ToPoint(c.point(e.first_point)));
    return Acad::eOk;
}

// 3DFACE ----------------------------------------------------------------

void WriteFace(EntityWriter& w, const Content& c, const Entity& e) {
    WritePoints(w, "3DFACE", "AcDbFace", c, e);
    if (e.flags != 0) w.w.Int(70, e.flags);
}

bool ParseFace(EntityParser& p, Entity* e) {
    // A fourth corner that the file leaves out repeats the third (triangle).
    double pts[4][3] = {};
    const double kUnset = -1.7976931348623157e308;
    pts[3][0] = pts[3][1] = pts[3][2] = kUnset;
    long long flags = 0;
    if (!ParsePoints<4>(p, e, pts, &flags)) return false;
    for (int k = 0; k < 3; ++k) {
        if (pts[3][k] == kUnset) pts[3][k] = pts[2][k];
    }
    StorePoints(p, e, kFace, pts, 4);
    e->flags = static_cast<uint8_t>(flags & 15);
    return true;
}

Acad::ErrorStatus CollectFace(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* face = AcDbFace::cast(entity);
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d pt;
        Acad::ErrorStatus es = face->getVertexAt(k, pt);
        if (es != Acad::eOk) return es;
        AddPoint(c, e, pt);
        Adesk::Boolean visible = true;
        es = face->isEdgeVisibleAt(k, visible);
        if (es != Acad::eOk) return es;
        if (!visible) e->flags |= static_cast<uint8_t>(1 << k);
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildFace(const Content& c, const Entity& e, AcDbEntity** out) {
    const uint32_t f = e.first_point;
    *out = new AcDbFace(ToPoint(c.point(f)), ToPoint(c.point(f + 1)), ToPoint(c.point(f + 2)),
                        ToPoint(c.point(f + 3)), !(e.flags & 1), !(e.flags & 2), !(e.flags & 4),
                        !(e.flags & 8));
    return Acad::eOk;
}

// POLYLINE (3D polyline and polyface mesh) -------------------------------

uint32_t PolylineHandles(const Entity& e) { return 2 + e.point_count + e.face_count; }

void WritePolyline3d(EntityWriter& w, const Content& c, const Entity& e) {
    uint64_t h = w.Head("POLYLINE", e);
    w.w.Str(100, "AcDb3dPolyline");
    w.w.Int(66, 1);
    w.w.Point(10, 0, 0, 0);
    w.w.Int(70, 8 | (e.flags & 1));
    for (uint32_t i = 0; i < e.point_count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDb3dPolylineVertex");
        w.w.Point(10, c.point(e.first_point + i));
        w.w.Int(70, 32);
    }
    w.Head("SEQEND", e, h);
}

void WritePolyFace(EntityWriter& w, const Content& c, const Entity& e) {
    uint64_t h = w.Head("POLYLINE", e);
    w.w.Str(100, "AcDbPolyFaceMesh");
    w.w.Int(66, 1);
    w.w.Point(10, 0, 0, 0);
    w.w.Int(70, 64);
    w.w.Int(71, e.point_count);
    w.w.Int(72, e.face_count);
    for (uint32_t i = 0; i < e.point_count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbVertex");
        w.w.Str(100, "AcDbPolyFaceMeshVertex");
        w.w.Point(10, c.point(e.first_point + i));
        w.w.Int(70, 192);
    }
    for (uint32_t i = 0; i < e.face_count; ++i) {
        w.Head("VERTEX", e, h);
        w.w.Str(100, "AcDbFaceRecord");
        w.w.Point(10, 0, 0, 0);
        w.w.Int(70, 128);
        const int32_t* f = &c.faces[size_t{4} * (e.first_face + i)];
        for (int k = 0; k < 4; ++k) {
            if (f[k] != 0) w.w.Int(71 + k, f[k]);
        }
    }
    w.Head("SEQEND", e, h);
}

// Reads a POLYLINE with its VERTEX records and SEQEND. Polyface meshes and
// 3D polylines are kept; 2D polylines and polygon meshes are dropped.
bool ParsePolyline(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    Content& c = p.c;
    const size_t start_line = r.line();
    long long flags = 0;
    while (p.NextInEntity()) {
        if (r.code() == 70) {
            if (!r.Int(&flags)) return false;
        } else {
            p.Common(e);
            if (!r.ok()) return false;
        }
    }
    if (!r.ok()) return false;
    p.Finish(e);
    const bool polyface = (flags & 64) != 0;
    const bool poly3d = !polyface && (flags & 8) != 0;
    e->kind = polyface ? KindIndex{kPolyFace} : poly3d ? KindIndex{kPolyline3d} : kSkipKind;
    e->flags = static_cast<uint8_t>(flags & 1);
    e->first_point = c.point_total();
    e->first_face = static_cast<uint32_t>(c.faces.size() / 4);
    const size_t faces_at_start = c.faces.size();
    const size_t points_at_start = c.points.size();

    // Vertices and SEQEND repeat the polyline's layer and colour; only their
    // geometry and flags matter here.
    for (;;) {
        std::string_view name = r.trimmed();
        if (name == "SEQEND") {
            while (p.NextInEntity()) {
            }
            if (!r.ok()) return false;
            break;
        }
        if (name != "VERTEX") {
            r.Fail(Fault::kBadStructure,
                   "POLYLINE of line " + std::to_string(start_line) + " ends without SEQEND");
            return false;
        }
        double pt[1][3] = {};
        long long vflags = 0, index[4] = {0, 0, 0, 0};
        while (p.NextInEntity()) {
            bool ok = true;
            int code = r.code();
            if (TakeCoordinate(r, pt, 1, &ok)) {
                if (!ok) return false;
            } else if (code == 70) {
                if (!r.Int(&vflags)) return false;
            } else if (code >= 71 && code <= 74) {
                if (!r.Int(&index[code - 71])) return false;
            }
        }
        if (!r.ok()) return false;
        if (polyface) {
            if ((vflags & 128) && !(vflags & 64)) {
                // Out-of-range numbers stay out of range for the check below.
                for (long long v : index)
                    c.faces.push_back(v < -32768 || v > 32767 ? 32768 : static_cast<int32_t>(v));
                ++e->face_count;
            } else {
                c.AddPoint(pt[0][0], pt[0][1], pt[0][2]);
                ++e->point_count;
            }
        } else if (poly3d && !(vflags & 16)) {  // spline frame points are not on the curve
            c.AddPoint(pt[0][0], pt[0][1], pt[0][2]);
            ++e->point_count;
        }
    }

    if (e->kind == kSkipKind) {
        c.points.resize(points_at_start);
        c.faces.resize(faces_at_start);
        e->point_count = e->face_count = 0;
        return true;
    }
    if (polyface) {
        // Every face record must name existing vertices: the first three
        // places always, the fourth unless 0.
        for (uint32_t i = 0; i < e->face_count; ++i) {
            const int32_t* f = &c.faces[size_t{4} * (e->first_face + i)];
            for (int k = 0; k < 4; ++k) {
                long long v = f[k] < 0 ? -static_cast<long long>(f[k]) : f[k];
                if ((v == 0 && k < 3) || v > e->point_count) {
                    r.Fail(Fault::kBadFaceIndex, "face record " + std::to_string(i + 1) +
                                                     " of the polyface mesh at line " +
                                                     std::to_string(start_line) + " names vertex " +
                                                     std::to_string(f[k]) + " of " +
                                                     std::to_string(e->point_count));
                    return false;
                }
            }
        }
    }
    return true;
}

Acad::ErrorStatus CollectPolyline3d(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* poly = AcDb3dPolyline::cast(entity);
    if (poly->isClosed()) e->flags = 1;
    std::unique_ptr<AcDbObjectIterator> it(poly->vertexIterator());
    for (; !it->done(); it->step()) {
        auto* v = AcDb3dPolylineVertex::cast(it->entity());
        if (v) AddPoint(c, e, v->position());
    }
    return Acad::eOk;
}

Acad::ErrorStatus CollectPolyFace(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* mesh = AcDbPolyFaceMesh::cast(entity);
    std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
    e->first_face = static_cast<uint32_t>(c->faces.size() / 4);
    for (; !it->done(); it->step()) {
        AcDbEntity* sub = it->entity();
        if (auto* v = AcDbPolyFaceMeshVertex::cast(sub)) {
            AddPoint(c, e, v->position());
        } else if (auto* f = AcDbFaceRecord::cast(sub)) {
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                Adesk::Int16 index = 0;
                Adesk::Boolean visible = true;
                Acad::ErrorStatus es = f->getVertexAt(k, index);
                if (es == Acad::eOk) es = f->isEdgeVisibleAt(k, visible);
                if (es != Acad::eOk) return es;
                int32_t n = index < 0 ? -index : index;
                c->faces.push_back(visible ? n : -n);
            }
            ++e->face_count;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyline3d(const Content& c, const Entity& e, AcDbEntity** out) {
    AcGePoint3dArray pts(static_cast<int>(e.point_count));
    for (uint32_t i = 0; i < e.point_count; ++i) pts.append(ToPoint(c.point(e.first_point + i)));
    *out = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, (e.flags & 1) != 0);
    return Acad::eOk;
}

Acad::ErrorStatus BuildPolyFace(const Content& c, const Entity& e, AcDbEntity** out) {
    auto* mesh = new AcDbPolyFaceMesh();
    Acad::ErrorStatus es = Acad::eOk;
    for (uint32_t i = 0; i < e.point_count && es == Acad::eOk; ++i) {
        auto* v = new AcDbPolyFaceMeshVertex(ToPoint(c.point(e.first_point + i)));
        es = mesh->appendVertex(v);
        if (es != Acad::eOk) v->close();
    }
    for (uint32_t i = 0; i < e.face_count && es == Acad::eOk; ++i) {
        const int32_t* f = &c.faces[size_t{4} * (e.first_face + i)];
        auto* rec =
            new AcDbFaceRecord(static_cast<Adesk::Int16>(f[0]), static_cast<Adesk::Int16>(f[1]),
                               static_cast<Adesk::Int16>(f[2]), static_cast<Adesk::Int16>(f[3]));
        es = mesh->appendFaceRecord(rec);
        if (es != Acad::eOk) rec->close();
    }
    if (es != Acad::eOk) {
        mesh->close();
        return es;
    }
    *out = mesh;
    return Acad::eOk;
}

const EntityKind kKinds[kKindCount] = {
    {"LINE", L"AcDbLine", OneHandle, WriteLine, ParseLine, CollectLine, BuildLine},
    {"POINT", L"AcDbPoint", OneHandle, WritePoint, ParsePoint, CollectPoint, BuildPoint},
    {"3DFACE", L"AcDbFace", OneHandle, WriteFace, ParseFace, CollectFace, BuildFace},
    {"POLYLINE", L"AcDb3dPolyline", PolylineHandles, WritePolyline3d, ParsePolyline,
     CollectPolyline3d, BuildPolyline3d},
    {"POLYLINE", L"AcDbPolyFaceMesh", PolylineHandles, WritePolyFace, ParsePolyline,
     CollectPolyFace, BuildPolyFace},
};

}  // namespace

const EntityKind& Kind(KindIndex i) { return kKinds[i]; }
size_t KindCount() { return kKindCount; }

KindIndex FindKindByClass(const wchar_t* class_name) {
    for (KindIndex i = 0; i < kKindCount; ++i) {
        if (std::wcscmp(kKinds[i].class_name, class_name) == 0) return i;
    }
    return kSkipKind;
}

KindIndex FindKindByDxfName(std::string_view dxf_name) {
    for (KindIndex i = 0; i < kKindCount; ++i) {
        if (dxf_name == kKinds[i].dxf_name) return i;
    }
    return kSkipKind;
}

}  // namespace dxf
