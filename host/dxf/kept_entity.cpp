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

// The saved file has the text style and dimension style "Standard"; the
// blocks that dimensions and tables name are not theirs to keep.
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
bool NameIsHeld(std::string_view dxf_name, int code, std::string_view value) {
    for (const NameGroup& g : kNameGroups) {
        if (g.code != code || (g.dxf_name && dxf_name != g.dxf_name)) continue;
        if (g.table == Names::kBlock) return false;
        return value.empty() || EqualAsciiNoCase(value, "Standard");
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
        if (code == 1001 && !EqualAsciiNoCase(value, "ACAD")) keep = false;
        if (!NameIsHeld(name, code, value)) keep = false;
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
    if (subclass && keep && (!modeler || has_acis)) e->kind = &kKept;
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
