// The common head of written entities and the parser's handling of layers,
// linetypes and colours.
#include "entity_io.h"

#include <algorithm>
#include <cstring>

#include "dbents.h"

namespace dxf {

// Shifts 0xRRGGBB apart into its three bytes and looks up the nearest colour index in the
// AcCmEntityColor palette. For example, 0xFF8000 gives red 255, green 128 and blue 0; each cast
// keeps only the low byte of its shift.
int NearestAci(uint32_t rgb) {
    return AcCmEntityColor::lookUpACI(static_cast<Adesk::UInt8>(rgb >> 16),
                                      static_cast<Adesk::UInt8>(rgb >> 8),
                                      static_cast<Adesk::UInt8>(rgb));
}

// ------------------------------------------------------------------ writer

uint64_t EntityWriter::Head(const char* dxf_name, const Entity& e, uint64_t owner) {
    // Handles are handed out one after another from first_handle, and each Head call takes one.
    uint64_t handle = next_handle_++;
    w.Str(0, dxf_name);
    w.Hex(5, handle);
    // e.owner is an index into block_records_ and must be in range; an entity with no owner index
    // goes to its space instead.
    const bool in_block = e.owner >= 0 && block_records_ != nullptr;
    if (owner == 0) {
        owner = in_block ? (*block_records_)[static_cast<size_t>(e.owner)]
                         : (e.paper_space ? paper_owner_ : model_owner_);
    }
    w.Hex(330, owner);
    w.Str(100, "AcDbEntity");
    // Group 67 is written only outside blocks, because inside a block the block record already
    // fixes the space.
    if (e.paper_space && !in_block) w.Int(67, 1);
    w.Str(8, (*layer_names_)[static_cast<size_t>(e.layer)]);
    // A linetype of -1 means ByLayer, so no group 6 is written for it.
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
            // Readers that know only indexes get the nearest index from 62. The 420 value is
            // masked to 24 bits, so 0xFF102030 is written as 0x102030.
            w.Int(62, NearestAci(e.color.rgb));
            w.Int(420, e.color.rgb & 0xFFFFFF);
            break;
    }
    return handle;
}

uint64_t EntityWriter::HandleOf(uint64_t id) const {
    if (planned_ == nullptr) return 0;
    // This binary search needs planned_ sorted by id; the probe's handle of 0 plays no part, since
    // operator< compares ids only.
    auto it = std::lower_bound(planned_->begin(), planned_->end(), Planned{id, 0});
    return it != planned_->end() && it->id == id ? it->handle : 0;
}

const EntityWriter::StyleRef* EntityWriter::MlineStyleRef(const std::string& key) const {
    if (mline_styles_ == nullptr) return nullptr;
    auto it = mline_styles_->find(key);
    return it != mline_styles_->end() ? &it->second : nullptr;
}

// ------------------------------------------------------------------ parser

void EntityParser::Begin(Entity* e) {
    *e = Entity();
    e->line = static_cast<uint32_t>(r.line());
    e->layer = -1;  // layer "0" unless group 8 names one
    name_.assign(r.trimmed());
    handle_ = 0;
    // Clears the colour state so that one entity's 62 or 420 cannot carry over into the next.
    has62_ = has420_ = false;
    left_out_as.clear();
    subclass_ = 0;
    kept_subclass_ = -1;
    in_app_ = dropping_app_ = in_xdata_ = dropping_xdata_ = false;
}

bool EntityParser::EndsInEntity() {
    // Records a truncation only when no fault is set yet, so an earlier read fault stays the
    // reported one.
    if (r.ok()) r.Fail(Fault::kTruncated, "the file ends inside an entity");
    return false;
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
            // The group counts as taken even when its number is bad; ParseGroups then stops on
            // r.ok().
            if (!r.Int(&v)) return true;
            // Accepts -256..257, where the sign only marks a layer as off; Finish settles what the
            // value means.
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
            // Only the value 1 puts the entity in paper space; any other value means model space.
            e->paper_space = v == 1;
            return true;
        default:
            return false;
    }
}

void EntityParser::Finish(Entity* e) {
    if (e->layer < 0) e->layer = LayerIndex("0");
    // A 420 group wins over any 62, and the index kept beside it is derived from the RGB value.
    if (has420_) {
        e->color.method = ColorMethod::kTrue;
        e->color.rgb = rgb_;
        e->color.index = static_cast<int16_t>(NearestAci(rgb_));
        return;
    }
    // For example, -5 becomes index 5 and -256 becomes 256, which falls to the default Color().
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

// Keys are the raw bytes with ASCII letters upper-cased, so "Walls" and "WALLS" share one entry.
// The stored name is the spelling seen first, and it is decoded only once.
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
    // The length is counted in decoded wide characters, not in bytes.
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
    // Each key maps to the entry's position in the vector that was just appended to.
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
    // "BYLAYER" in any case, after trailing blanks are stripped, is ByLayer; every other name,
    // ByBlock included, is interned.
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
    // Keeps the spelling from the first sight of the name and takes every other field from the
    // definition.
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
    // Only description and kept are copied from the definition; the name from the first sight
    // stays.
    lt.description = linetype.description;
    lt.kept = linetype.kept;
    lt.defined = true;
    return index;
}

}  // namespace dxf
