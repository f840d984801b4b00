// Entities kept as read: their groups in the content and in the drawing's
// proxy entities, and back to the file.
#include "kept_entity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbproxy.h"
#include "dxf_text.h"
#include "kinds/common.h"

namespace dxf {

namespace {

// Which table a group names by its value, for the names that do.
enum class Names { kBlock, kStyle };

struct NameGroup {
    const char* dxf_name;  // nullptr: every name
    int code;
    Names table;
};

// The saved file has the text styles and dimension styles of the file
// (Content::records) and "Standard"; the blocks that dimensions and tables
// name are not theirs to keep.
const NameGroup kNameGroups[] = {
    {nullptr, 7, Names::kStyle},  // text style
    {"DIMENSION", 2, Names::kBlock},     {"ARC_DIMENSION", 2, Names::kBlock},
    {"ACAD_TABLE", 2, Names::kBlock},    {"DIMENSION", 3, Names::kStyle},  // dimension style
    {"ARC_DIMENSION", 3, Names::kStyle}, {"LEADER", 3, Names::kStyle},
    {"TOLERANCE", 3, Names::kStyle},
};

bool EqualAsciiNoCase(std::string_view a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// False when the group names something the saved file lacks.
bool NameIsHeld(const Content& c, std::string_view dxf_name, int code, std::string_view value) {
    for (const NameGroup& g : kNameGroups) {
        if (g.code != code || (g.dxf_name && dxf_name != g.dxf_name)) continue;
        if (g.table == Names::kBlock) return false;
        return value.empty() || EqualAsciiNoCase(value, "Standard") ||
               c.DefinesRecord(code == 7 ? "STYLE" : "DIMSTYLE", value);
    }
    return true;
}

bool PrintableAscii(std::string_view value) {
    for (char ch : value) {
        if (ch < 0x20 || ch > 0x7E) return false;
    }
    return true;
}

// The box of the points of groups 10/20/30 (z 0 when missing).
class PointBox {
public:
    void Take(int code, GroupReader& r) {
        int axis = code == 10 ? 0 : code == 20 ? 1 : code == 30 ? 2 : -1;
        if (axis < 0) return;
        if (axis == 0) Flush();
        double v;
        if (!ParseReal(r.trimmed(), &v)) return;
        p_[axis] = v;
        has_ |= axis == 0;
    }
    void Flush() {
        if (has_) box_.Add(p_);
        has_ = false;
        p_[0] = p_[1] = p_[2] = 0;
    }
    const Extents& box() const { return box_; }

private:
    double p_[3] = {0, 0, 0};
    bool has_ = false;
    Extents box_;
};

void AppendGroup(Content* c, Entity* e, int code, std::string_view value) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d\n", code);
    c->AddBytes(e, std::string_view(buf, static_cast<size_t>(n)));
    c->AddBytes(e, value);
    c->AddBytes(e, "\n");
}

// The kept groups hold their text in Windows-1252 with \U+ escapes, the
// form of no file in particular; writing puts it into the file's code page.
constexpr TextEncoding kKeptEncoding = TextEncoding::kCp1252;

// True when a kept value holds more than ASCII: bytes of the upper half or
// \U+ escapes.
bool HoldsText(std::string_view value) {
    for (size_t i = 0; i < value.size(); ++i) {
        if (static_cast<unsigned char>(value[i]) >= 0x80) return true;
        if (value[i] == '\\' && i + 2 < value.size() && (value[i + 1] | 0x20) == 'u' &&
            value[i + 2] == '+')
            return true;
    }
    return false;
}

void AppendKeptGroup(Content* c, Entity* e, int code, std::string_view value) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d\n", code);
    c->AddKept(e, std::string_view(buf, static_cast<size_t>(n)));
    c->AddKept(e, value);
    c->AddKept(e, "\n");
}

void WriteKept(EntityWriter& w, const Content& c, const Entity& e) {
    std::string_view data = c.bytes_of(e);
    size_t end = data.find('\n');
    w.Head(std::string(data.substr(0, end)).c_str(), e);
    uint32_t k = 0;
    size_t pos = end + 1;
    while (pos < data.size()) {
        size_t code_end = data.find('\n', pos);
        size_t value_end = data.find('\n', code_end + 1);
        int code = std::atoi(data.data() + pos);
        std::string_view value = data.substr(code_end + 1, value_end - code_end - 1);
        if (value.empty() && IsHandleCode(code) && k < e.references.count) {
            w.w.Hex(code, w.HandleOf(c.reference(e, k++)));
        } else if (HoldsText(value)) {
            w.w.Str(code, w.Text(DecodeText(value, kKeptEncoding)));
        } else {
            w.w.Str(code, value);
        }
        pos = value_end + 1;
    }
}

Acad::ErrorStatus CollectKept(const AcDbEntity* entity, Content* c, Entity* e) {
    auto* proxy = AcDbProxyEntity::cast(entity);
    c->AddBytes(e, ToUtf8(proxy->originalDxfName()));
    c->AddBytes(e, "\n");
    c->AddBytes(e, proxy->data());
    AcDbObjectIdArray ids;
    AcDbIntArray types;
    proxy->getReferences(ids, types);
    for (int i = 0; i < ids.length(); ++i)
        c->AddReference(e, static_cast<uint64_t>(ids[i].asOldId()));
    AcDbExtents box;
    if (proxy->getGeomExtents(box) == Acad::eOk) {
        AddPoint(c, e, box.minPoint());
        AddPoint(c, e, box.maxPoint());
    }
    return Acad::eOk;
}

Acad::ErrorStatus BuildKept(const Content& c, const Entity& e, AcDbEntity** out, std::wstring*) {
    std::string_view data = c.bytes_of(e);
    size_t end = data.find('\n');
    AcDbExtents box;
    if (e.points.count == 2) box = AcDbExtents(ToPoint(c.point(e, 0)), ToPoint(c.point(e, 1)));
    *out = new AcDbProxyEntity(FromUtf8(data.substr(0, end)).c_str(),
                               std::string(data.substr(end + 1)), box);
    return Acad::eOk;
}

}  // namespace

bool IsHandleCode(int code) {
    return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
           (code >= 480 && code <= 481) || code == 1005;
}

// ------------------------------------------------- groups of known kinds

// The kept groups of an entity of a known kind are groups "code\nvalue\n"
// as the kept entity's are; a group 100 among them is no subclass marker
// but says after which of the entity's subclass markers (by number) the
// groups that follow belong: kAtEnd for those that go after everything the
// kind writes (the extended data, and the groups of files without
// subclass markers).
constexpr int kAtEnd = 255;

void EntityParser::Keep(Entity* e) {
    const int code = r.code();
    std::string_view value = r.trimmed();
    if (code == 100) {
        ++subclass_;
        return;
    }
    // The handle (noted already), and whether sub-entities follow (the
    // kinds that have them write it).
    if (code == 5 || code == 66) return;
    bool closing = false;
    if (code == 102) {
        if (!value.empty() && value[0] == '{') {
            in_app_ = true;
            // Reactors name objects of the OBJECTS section, which is not
            // read, as the extension dictionary does; the saved file
            // gives neither.
            dropping_app_ = value == "{ACAD_REACTORS" || value == "{ACAD_XDICTIONARY";
            if (value == "{ACAD_XDICTIONARY")
                c.AddPartlyKept(name_, "whose extension dictionary is not kept");
        } else {
            closing = true;
        }
    }
    if (dropping_app_) {
        if (closing) in_app_ = dropping_app_ = false;
        return;
    }
    if (code == 330 && subclass_ == 0 && !in_app_) return;  // the owner: the saved file's
    if (code == 1001) {
        in_xdata_ = true;
        dropping_xdata_ = !c.DefinesApp(value);
        if (dropping_xdata_)
            c.AddPartlyKept(name_, "whose extended data names an application the file lacks");
    }
    if (in_xdata_ && dropping_xdata_) return;
    int subclass = subclass_ == 0 && !in_app_ ? kAtEnd : subclass_;
    if (code >= 1000) subclass = kAtEnd;
    if (closing) in_app_ = false;
    if (subclass != kept_subclass_) {
        kept_subclass_ = subclass;
        char buf[16];
        int n = std::snprintf(buf, sizeof buf, "100\n%d\n", subclass);
        c.AddKept(e, std::string_view(buf, static_cast<size_t>(n)));
    }
    if (IsHandleCode(code)) {
        uint64_t handle = 0;
        if (ParseHex(value, &handle) && handle != 0) {
            // Held as a reference; the group's value is written from it.
            c.AddReference(e, handle);
            AppendKeptGroup(&c, e, code, {});
            return;
        }
    }
    if (PrintableAscii(r.value())) {
        AppendKeptGroup(&c, e, code, r.value());
    } else {
        kept_value_ = EncodeText(DecodeText(r.value(), encoding_), kKeptEncoding);
        AppendKeptGroup(&c, e, code, kept_value_);
    }
}

void AppendKeptTo(std::string* out, int code, std::string_view value, TextEncoding encoding) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d\n", code);
    out->append(buf, static_cast<size_t>(n));
    if (PrintableAscii(value)) {
        out->append(value);
    } else {
        out->append(EncodeText(DecodeText(value, encoding), kKeptEncoding));
    }
    out->push_back('\n');
}

void WriteGroups(GroupWriter& w, std::string_view data, TextEncoding encoding) {
    ForEachGroup(data, [&w, encoding](int code, std::string_view value) {
        if (HoldsText(value))
            w.Str(code, EncodeText(DecodeText(value, kKeptEncoding), encoding));
        else
            w.Str(code, value);
        return true;
    });
}

bool HasGroup(std::string_view data, int code) {
    bool found = false;
    ForEachGroup(data, [&](int c, std::string_view) { return !(found = c == code); });
    return found;
}

AcDbEntity* KeepAsRead(const Content& c, const Entity& e) {
    StringSink sink;
    {
        // The head's names are the entity's own properties: any will do.
        std::vector<std::string> layers(c.layers.size(), "0");
        std::vector<std::string> linetypes(c.linetypes.size(), "ByLayer");
        GroupWriter gw(&sink, 4096);
        EntityWriter w(&gw, &layers, &linetypes, 1, 1, 1);
        w.Start(c, e);
        e.kind->write(w, c, e);
        w.Finish();
        gw.Str(0, "EOF");
        gw.Flush();
    }
    GroupReader r(sink.text);
    Content scratch;
    EntityParser p(&r, &scratch);
    Entity kept;
    if (!r.Next()) return nullptr;
    p.Begin(&kept);
    if (!ParseKept(p, &kept) || kept.kind != &kKept) return nullptr;
    AcDbEntity* out = nullptr;
    return BuildKept(scratch, kept, &out, nullptr) == Acad::eOk ? out : nullptr;
}

std::string WithoutHandles(std::string_view data) {
    std::string out;
    ForEachGroup(data, [&out](int code, std::string_view value) {
        if (!IsHandleCode(code)) AppendKeptTo(&out, code, value, kKeptEncoding);
        return true;
    });
    return out;
}

std::string WithoutReferences(std::string_view data, const std::vector<bool>& resolved) {
    std::string out;
    size_t k = 0;
    ForEachGroup(data, [&](int code, std::string_view value) {
        const bool reference = value.empty() && IsHandleCode(code);
        if (!reference || (k < resolved.size() && resolved[k]))
            AppendKeptTo(&out, code, value, kKeptEncoding);
        if (reference) ++k;
        return true;
    });
    return out;
}

void EntityWriter::Start(const Content& c, const Entity& e) {
    if (e.kept.count == 0 || e.kind == &kKept) return;
    kept_c_ = &c;
    kept_e_ = &e;
    kept_at_ = 0;
    kept_ref_ = 0;
    kept_subclass_ = 0;
    kept_started_ = false;
    w.set_hook(this);
}

void EntityWriter::Before(int code) {
    if (code == 0) {
        // The entity's own 0 pair, or the next object's: then all of the
        // rest goes before it.
        if (!kept_started_) {
            kept_started_ = true;
            return;
        }
        WriteKept(-1);
        return;
    }
    WriteKept(kept_subclass_++);
}

void EntityWriter::WriteKept(int last) {
    if (kept_e_ == nullptr) return;
    w.set_hook(nullptr);
    std::string_view data = kept_c_->kept_of(*kept_e_);
    while (kept_at_ < data.size()) {
        size_t code_end = data.find('\n', kept_at_);
        size_t value_end = data.find('\n', code_end + 1);
        int code = std::atoi(data.data() + kept_at_);
        std::string_view value = data.substr(code_end + 1, value_end - code_end - 1);
        if (code == 100) {
            if (last >= 0 && std::atoi(value.data()) > last) break;
        } else if (value.empty() && IsHandleCode(code) && kept_ref_ < kept_e_->references.count) {
            w.Hex(code, HandleOf(kept_c_->reference(*kept_e_, kept_ref_++)));
        } else if (HoldsText(value)) {
            w.Str(code, Text(DecodeText(value, kKeptEncoding)));
        } else {
            w.Str(code, value);
        }
        kept_at_ = value_end + 1;
    }
    if (last < 0) {
        kept_e_ = nullptr;
        kept_c_ = nullptr;
        return;
    }
    w.set_hook(this);
}

bool ParseKept(EntityParser& p, Entity* e) {
    GroupReader& r = p.r;
    const std::string name(r.trimmed());
    p.c.AddBytes(e, name);
    p.c.AddBytes(e, "\n");
    bool keep = true;
    bool subclass = false;  // a subclass marker past AcDbEntity
    bool in_head = true;    // before the first subclass marker
    bool dropping = false;  // inside a dropped 102 group
    bool modeler = false;   // modeler geometry ...
    bool has_acis = false;  // ... with its ACIS data in the entity
    bool xdict = false;     // an extension dictionary, not kept
    PointBox points;
    std::string text;
    while (p.NextInEntity()) {
        const int code = r.code();
        std::string_view value = r.trimmed();
        if (dropping) {
            dropping = !(code == 102 && value == "}");
            continue;
        }
        if (code == 102 && (value == "{ACAD_REACTORS" || value == "{ACAD_XDICTIONARY")) {
            dropping = true;
            xdict |= value == "{ACAD_XDICTIONARY";
            continue;
        }
        // Another application's group belongs before the head that the
        // writer gives the entity: it could not stay in its place.
        if (code == 102 && in_head) keep = false;
        // The handle (noted by the parser), the owner, the layout's name:
        // the saved file gives its own.
        if (code == 5 || (code == 330 && in_head) || code == 410) continue;
        if (code == 100) {
            in_head = false;
            if (value == "AcDbEntity") continue;
            subclass = true;
            modeler |= value == "AcDbModelerGeometry";
        }
        if (p.Common(e)) {
            if (!r.ok()) return false;
            continue;
        }
        points.Take(code, r);
        if (code == 66 && value != "0") keep = false;
        if (code == 1 && modeler) has_acis = true;
        if (code == 1001 && !p.c.DefinesApp(value)) keep = false;
        if (!NameIsHeld(p.c, name, code, value)) keep = false;
        if (IsHandleCode(code)) {
            uint64_t handle = 0;
            if (!ParseHex(value, &handle)) keep = false;
            if (handle != 0) {
                // Held as a reference; the group's value is written from it.
                p.c.AddReference(e, handle);
                AppendGroup(&p.c, e, code, {});
                continue;
            }
        }
        if (PrintableAscii(r.value())) {
            AppendGroup(&p.c, e, code, r.value());
        } else {
            text = EncodeText(DecodeText(r.value(), p.encoding()), kKeptEncoding);
            AppendGroup(&p.c, e, code, text);
        }
    }
    if (!r.ok()) return false;
    p.Finish(e);
    points.Flush();
    if (!points.box().empty()) {
        p.c.AddPoint(e, points.box().min);
        p.c.AddPoint(e, points.box().max);
    }
    if (subclass && keep && (!modeler || has_acis)) {
        e->kind = &kKept;
        if (xdict) p.c.AddPartlyKept(name, "whose extension dictionary is not kept");
    }
    return true;
}

const EntityKind kKept = {
    "",                  // dxf_name: the entity's own, in its data
    L"AcDbProxyEntity",  // class_name
    OneHandle,           // handle_count
    WriteKept,           // write
    CollectKept,         // collect
    BuildKept,           // build
    PointExtents,        // extents
    nullptr,             // parse: ParseKept, for names without a reader
};

}  // namespace dxf
