// The DXF document writer: plans the handles, then writes the sections
// around the entities, which it takes from their source one at a time.
#include "document_writer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf_text.h"
#include "entity_kinds.h"
#include "kept_entity.h"
#include "kinds/insert.h"
#include "kinds/mline.h"

namespace dxf {

namespace {

// Handles of the objects around the entities, given in writing order.
struct Handles {
    uint64_t vport_table, ltype_table, layer_table, style_table, view_table, ucs_table, appid_table,
        dimstyle_table, block_record_table;
    uint64_t vport;
    std::vector<uint64_t> ltypes, layers;
    uint64_t style, appid, dimstyle;
    std::vector<uint64_t> records;  // per kept record of the content
    uint64_t model_record, paper_record;
    uint64_t model_block, model_endblk, paper_block, paper_endblk;
    // Per block of the content: its record, BLOCK and ENDBLK.
    std::vector<uint64_t> block_records, block_begins, block_ends;
    uint64_t root_dict, group_dict, layout_dict, model_layout, paper_layout, plotstyle_dict,
        plotstyle_normal;
    uint64_t first_entity;
    uint64_t mline_dict;  // after the entities' handles, then the styles
    uint64_t seed;        // $HANDSEED
};

// The view of the initial viewport on extents: centre and height, finite
// for any finite box (halves first, so that no sum or difference
// overflows).
void ViewOf(const Extents& e, double* cx, double* cy, double* height) {
    *cx = 0, *cy = 0, *height = 10;
    if (e.empty()) return;
    *cx = e.min[0] / 2 + e.max[0] / 2;
    *cy = e.min[1] / 2 + e.max[1] / 2;
    const double half = std::max(e.max[1] / 2 - e.min[1] / 2, (e.max[0] / 2 - e.min[0] / 2) / 1.5);
    *height = half < DBL_MAX / 2.2 ? half * 2.2 : DBL_MAX;
    if (!(*height > 0)) *height = 10;
}

// Adds the box "from", placed by xform, to box (its eight corners).
void AddPlaced(const Extents& from, const AcGeMatrix3d& xform, Extents* box) {
    if (from.empty()) return;
    for (int k = 0; k < 8; ++k) {
        const AcGePoint3d p = xform * AcGePoint3d(k & 1 ? from.max[0] : from.min[0],
                                                  k & 2 ? from.max[1] : from.min[1],
                                                  k & 4 ? from.max[2] : from.min[2]);
        const double xyz[3] = {p.x, p.y, p.z};
        box->Add(xyz);
    }
}

// An INSERT of a block (owner -1: model space) and its placement.
struct Placed {
    int32_t owner;
    int32_t block;
    AcGeMatrix3d xform;
};

// One row of the LTYPE table.
struct LinetypeRow {
    std::string name;
    std::string description;
    const std::string* kept;  // its kept groups (the pattern), or nullptr
};

// One row of the LAYER table.
struct LayerRow {
    std::string name;
    const Layer* layer;  // nullptr for the default layer "0"
};

class DocumentWriter {
public:
    DocumentWriter(const Content& c, EntitySource* source, GroupWriter& w)
        : c_(c), source_(source), w_(w) {}

    bool Write() {
        if (!Prepare()) return false;
        PlanHandles();
        WriteHeader();
        WriteClasses();
        WriteTables();
        // One writer for the entities of the blocks and of the spaces: it
        // hands out their handles in the order planned.
        EntityWriter ew(&w_, &layer_names_, &linetype_names_, h_.first_entity, h_.model_record,
                        h_.paper_record);
        ew.set_planned(&planned_);
        ew.set_block_records(&h_.block_records);
        ew.set_mline_styles(&mline_refs_);
        ew.set_encoding(encoding_);
        if (!WriteBlocks(ew) || !WriteEntities(ew)) return false;
        WriteObjects();
        w_.Str(0, "EOF");
        return w_.Flush();
    }

private:
    bool Prepare() {
        // Linetypes: the three standard ones first, then the others in order.
        static const wchar_t* kStandard[3] = {L"ByBlock", L"ByLayer", L"Continuous"};
        static const char* kStandardDescription[3] = {"", "", "Solid line"};
        linetype_names_.resize(c_.linetypes.size());
        for (size_t i = 0; i < c_.linetypes.size(); ++i)
            linetype_names_[i] = EncodeText(c_.linetypes[i].name, encoding_);
        for (int s = 0; s < 3; ++s) {
            LinetypeRow row{EncodeText(kStandard[s], encoding_), kStandardDescription[s], nullptr};
            for (const Linetype& lt : c_.linetypes) {
                if (EqualNoCase(lt.name, kStandard[s])) {
                    row.name = EncodeText(lt.name, encoding_);
                    row.description = EncodeText(lt.description, encoding_, true);
                    row.kept = &lt.kept;
                    break;
                }
            }
            linetype_rows_.push_back(row);
        }
        for (const Linetype& lt : c_.linetypes) {
            if (EqualNoCase(lt.name, kStandard[0]) || EqualNoCase(lt.name, kStandard[1]) ||
                EqualNoCase(lt.name, kStandard[2]))
                continue;
            linetype_rows_.push_back({EncodeText(lt.name, encoding_),
                                      EncodeText(lt.description, encoding_, true), &lt.kept});
        }
        continuous_ = linetype_rows_[2].name;

        // Layers: "0" first (made up when the content lacks it).
        layer_names_.resize(c_.layers.size());
        bool has_zero = false;
        for (size_t i = 0; i < c_.layers.size(); ++i) {
            layer_names_[i] = EncodeText(c_.layers[i].name, encoding_);
            if (c_.layers[i].name == L"0") has_zero = true;
        }
        if (!has_zero) layer_rows_.push_back({"0", nullptr});
        for (size_t i = 0; i < c_.layers.size(); ++i)
            layer_rows_.push_back({layer_names_[i], &c_.layers[i]});

        for (size_t i = 0; i < c_.blocks.size(); ++i) {
            block_names_.push_back(EncodeText(c_.blocks[i].name, encoding_));
            block_index_.emplace(c_.blocks[i].name, static_cast<int32_t>(i));
        }

        // First pass over the entities: true colour (which needs AutoCAD
        // 2004's format), handles, and model-space extents for the header
        // and the initial view.
        for (const Layer& l : c_.layers) true_color_ |= l.has_true_color;
        bool referenced = false;
        block_boxes_.assign(c_.blocks.size(), Extents());
        const bool ok = source_->ForEach(EntitySource::Part::kAll, [&](const Content& c,
                                                                       const Entity& e) {
            true_color_ |= e.color.method == ColorMethod::kTrue;
            referenced |= e.references.count != 0;
            entity_handles_ += e.kind->handle_count(e);
            if (e.kind == &kMline) NoteMlineStyle(MlineStyleOf(c, e));
            if (e.owner < 0 && e.paper_space) return true;
            if (e.kind == &kInsert) {
                auto found = block_index_.find(InsertBlockName(c, e));
                if (found != block_index_.end()) {
                    const Block& b = c_.blocks[static_cast<size_t>(found->second)];
                    placed_.push_back({e.owner, found->second, InsertTransform(c, e, b.base)});
                }
            } else {
                e.kind->extents(
                    c, e, e.owner >= 0 ? &block_boxes_[static_cast<size_t>(e.owner)] : &extents_);
            }
            return true;
        });
        PlaceBlocks();
        extents_.MarkIfEmpty();
        bool has_standard = false;
        for (const MlineStyle& style : mline_styles_)
            has_standard |= EqualNoCase(style.name, L"Standard");
        if (!has_standard) NoteMlineStyle(StandardMlineStyle());
        if (!ok || !referenced) return ok;
        // The handle of each entity, for the references of others: a pass
        // of its own, so that drawings without references pay nothing.
        uint64_t offset = 0;
        return source_->ForEach(EntitySource::Part::kAll, [&](const Content&, const Entity& e) {
            if (e.id != 0) planned_.push_back({e.id, offset});
            offset += e.kind->handle_count(e);
            return true;
        });
    }

    // The drawing's STANDARD multiline style: every file has one.
    static MlineStyle StandardMlineStyle() {
        MlineStyle style;
        style.name = L"Standard";
        MlineStyle::Element el;
        el.offset = 0.5;
        style.elements.push_back(el);
        el.offset = -0.5;
        style.elements.push_back(el);
        return style;
    }

    // A style the file will hold, once per distinct style; a style whose
    // name another style has takes the name with "_2", "_3"...
    void NoteMlineStyle(const MlineStyle& style) {
        std::string key = MlineStyleKey(style);
        if (mline_refs_.count(key)) return;
        std::wstring name = style.name.empty() ? L"Standard" : style.name;
        auto taken = [&](const std::wstring& n) {
            for (const MlineStyle& s : mline_styles_)
                if (EqualNoCase(s.name, n)) return true;
            return false;
        };
        for (int k = 2; taken(name); ++k) name = style.name + L"_" + std::to_wstring(k);
        mline_styles_.push_back(style);
        mline_styles_.back().name = name;
        mline_refs_[key] = {EncodeText(name, encoding_), 0};
        mline_keys_.push_back(std::move(key));
    }

    // The boxes of the blocks with the blocks they place, and the model
    // space's with the blocks it places. Each block's box is settled once,
    // depth first on a stack of its own (nesting has no depth limit). A
    // block that places itself, at any depth, adds nothing the second time.
    void PlaceBlocks() {
        std::stable_sort(placed_.begin(), placed_.end(),
                         [](const Placed& a, const Placed& b) { return a.owner < b.owner; });
        enum : uint8_t { kUnseen, kInWork, kDone };
        std::vector<uint8_t> state(c_.blocks.size(), kUnseen);
        struct Frame {
            int32_t block;
            PlacedRange rest;  // of the INSERTs it holds
        };
        std::vector<Frame> stack;
        auto settle = [&](int32_t root) {
            auto begin = [&](int32_t block) {
                state[static_cast<size_t>(block)] = kInWork;
                stack.push_back({block, PlacedBy(block)});
            };
            begin(root);
            while (!stack.empty()) {
                Frame& f = stack.back();
                bool deeper = false;
                for (; f.rest.first != f.rest.last; ++f.rest.first) {
                    const Placed& p = *f.rest.first;
                    const size_t target = static_cast<size_t>(p.block);
                    if (state[target] == kUnseen) {
                        deeper = true;  // taken again once the target is settled
                        begin(p.block);
                        break;
                    }
                    if (state[target] == kDone) {
                        AddPlaced(block_boxes_[target], p.xform,
                                  &block_boxes_[static_cast<size_t>(f.block)]);
                    }
                }
                if (deeper) continue;  // f is gone: the stack may have moved
                state[static_cast<size_t>(f.block)] = kDone;
                stack.pop_back();
            }
        };
        for (const Placed& p : PlacedBy(-1)) {
            const size_t target = static_cast<size_t>(p.block);
            if (state[target] == kUnseen) settle(p.block);
            AddPlaced(block_boxes_[target], p.xform, &extents_);
        }
    }

    // The INSERTs that owner holds (placed_ sorted by owner).
    struct PlacedRange {
        std::vector<Placed>::const_iterator first, last;
        std::vector<Placed>::const_iterator begin() const { return first; }
        std::vector<Placed>::const_iterator end() const { return last; }
    };
    PlacedRange PlacedBy(int32_t owner) const {
        auto range =
            std::equal_range(placed_.begin(), placed_.end(), Placed{owner, 0, {}},
                             [](const Placed& a, const Placed& b) { return a.owner < b.owner; });
        return {range.first, range.second};
    }

    void PlanHandles() {
        uint64_t next = 1;
        auto take = [&next]() { return next++; };
        Handles& h = h_;
        h.vport_table = take();
        h.ltype_table = take();
        h.layer_table = take();
        h.style_table = take();
        h.view_table = take();
        h.ucs_table = take();
        h.appid_table = take();
        h.dimstyle_table = take();
        h.block_record_table = take();
        h.vport = take();
        for (size_t i = 0; i < linetype_rows_.size(); ++i) h.ltypes.push_back(take());
        for (size_t i = 0; i < layer_rows_.size(); ++i) h.layers.push_back(take());
        h.style = take();
        h.appid = take();
        h.dimstyle = take();
        for (size_t i = 0; i < c_.records.size(); ++i) {
            // The standard records keep the standard handles: a file saved
            // again gives the same bytes.
            const KeptRecord& r = c_.records[i];
            auto is = [&r](const char* table, const wchar_t* name) {
                return r.table == table && EqualNoCase(FromUtf8(r.name), name);
            };
            h.records.push_back(is("STYLE", L"Standard")      ? h.style
                                : is("APPID", L"ACAD")        ? h.appid
                                : is("DIMSTYLE", L"Standard") ? h.dimstyle
                                                              : take());
            if (c_.records[i].handle != 0)
                record_handles_.push_back({c_.records[i].handle, h.records.back()});
        }
        std::sort(record_handles_.begin(), record_handles_.end());
        h.model_record = take();
        h.paper_record = take();
        h.model_block = take();
        h.model_endblk = take();
        h.paper_block = take();
        h.paper_endblk = take();
        h.root_dict = take();
        h.group_dict = take();
        h.layout_dict = take();
        h.model_layout = take();
        h.paper_layout = take();
        h.plotstyle_dict = take();
        h.plotstyle_normal = take();
        for (size_t i = 0; i < c_.blocks.size(); ++i) {
            h.block_records.push_back(take());
            h.block_begins.push_back(take());
            h.block_ends.push_back(take());
        }
        h.first_entity = next;
        h.mline_dict = next + entity_handles_;
        for (size_t i = 0; i < mline_styles_.size(); ++i)
            mline_refs_[mline_keys_[i]].handle = h.mline_dict + 1 + i;
        h.seed = h.mline_dict + 1 + mline_styles_.size();
        for (EntityWriter::Planned& p : planned_) p.handle += h.first_entity;
        std::sort(planned_.begin(), planned_.end());
    }

    void Var(const char* name) { w_.Str(9, name); }

    void WriteHeader() {
        Section("HEADER");
        Var("$ACADVER");
        w_.Str(1, true_color_ ? "AC1018" : "AC1015");
        Var("$DWGCODEPAGE");
        w_.Str(3, CodePageName(encoding_));
        // The variables the drawing does not manage, as the file had them
        // (before the writer's own, so that a file saved again keeps their
        // order).
        WriteGroups(w_, c_.header, encoding_);
        if (c_.header.find("9\n$INSBASE\n") == std::string::npos) {
            Var("$INSBASE");
            w_.Point(10, 0, 0, 0);
        }
        Var("$EXTMIN");
        w_.Point(10, extents_.min);
        Var("$EXTMAX");
        w_.Point(10, extents_.max);
        Var("$CLAYER");
        w_.Str(8, c_.current_layer >= 0 ? layer_names_[static_cast<size_t>(c_.current_layer)]
                                        : std::string("0"));
        Var("$PDMODE");
        w_.Int(70, c_.pdmode);
        Var("$PDSIZE");
        w_.Real(40, c_.pdsize);
        Var("$HANDSEED");
        w_.Hex(5, h_.seed);
        EndSection();
    }

    void WriteClasses() {
        // The classes of the OBJECTS section that are not built into DXF.
        static const char* kClasses[3][2] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                             {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
                                             {"LAYOUT", "AcDbLayout"}};
        Section("CLASSES");
        for (auto& cls : kClasses) {
            w_.Str(0, "CLASS");
            w_.Str(1, cls[0]);
            w_.Str(2, cls[1]);
            w_.Str(3, "ObjectDBX Classes");
            w_.Int(90, 0);
            if (true_color_) w_.Int(91, 0);
            w_.Int(280, 0);
            w_.Int(281, 0);
        }
        EndSection();
    }

    void TableHead(const char* name, uint64_t handle, size_t count) {
        w_.Str(0, "TABLE");
        w_.Str(2, name);
        w_.Hex(5, handle);
        w_.Hex(330, 0);
        w_.Str(100, "AcDbSymbolTable");
        w_.Int(70, static_cast<long long>(count));
    }

    void RecordHead(const char* type, uint64_t handle, uint64_t table, const char* subclass,
                    int handle_code = 5) {
        w_.Str(0, type);
        w_.Hex(handle_code, handle);
        w_.Hex(330, table);
        w_.Str(100, "AcDbSymbolTableRecord");
        w_.Str(100, subclass);
    }

    // A table of kept records (Content::records) of name, and the standard
    // record "standard" written by write_standard unless one of the records
    // has its name.
    template <class WriteStandard>
    void KeptTable(const std::string& name, const char* subclass, uint64_t handle,
                   const char* standard, WriteStandard write_standard) {
        size_t count = 0;
        bool has_standard = standard == nullptr;
        for (const KeptRecord& r : c_.records) {
            if (r.table != name) continue;
            ++count;
            has_standard |= standard && EqualNoCase(FromUtf8(r.name), FromUtf8(standard));
        }
        TableHead(name.c_str(), handle, count + (has_standard ? 0 : 1));
        if (name == "DIMSTYLE") {
            w_.Str(100, "AcDbDimStyleTable");
            w_.Int(71, 0);
        }
        if (!has_standard) write_standard();
        for (size_t i = 0; i < c_.records.size(); ++i) {
            const KeptRecord& r = c_.records[i];
            if (r.table != name) continue;
            RecordHead(name.c_str(), h_.records[i], handle, subclass, name == "DIMSTYLE" ? 105 : 5);
            WriteRecordGroups(r.groups);
        }
        w_.Str(0, "ENDTAB");
    }

    // The groups of a kept record; handles of other kept records become
    // theirs in this file, others are left out.
    void WriteRecordGroups(std::string_view groups) {
        ForEachGroup(groups, [this](int code, std::string_view value) {
            uint64_t old = 0;
            if (!IsHandleCode(code)) {
                w_.Str(code, value);
            } else if (ParseHex(value, &old)) {
                auto it = std::lower_bound(record_handles_.begin(), record_handles_.end(),
                                           std::make_pair(old, uint64_t{0}));
                if (it != record_handles_.end() && it->first == old) w_.Hex(code, it->second);
            }
            return true;
        });
    }

    void WriteTables() {
        Section("TABLES");

        // The active viewport looks at the extents from above.
        TableHead("VPORT", h_.vport_table, 1);
        RecordHead("VPORT", h_.vport, h_.vport_table, "AcDbViewportTableRecord");
        w_.Str(2, "*Active");
        w_.Int(70, 0);
        double cx, cy, height;
        ViewOf(extents_, &cx, &cy, &height);
        w_.Real(10, 0);
        w_.Real(20, 0);
        w_.Real(11, 1);
        w_.Real(21, 1);
        w_.Real(12, cx);
        w_.Real(22, cy);
        w_.Real(13, 0);
        w_.Real(23, 0);
        w_.Real(14, 10);
        w_.Real(24, 10);
        w_.Real(15, 10);
        w_.Real(25, 10);
        w_.Point(16, 0, 0, 1);
        w_.Point(17, 0, 0, 0);
        w_.Real(40, height);
        w_.Real(41, 1.5);
        w_.Real(42, 50);
        w_.Real(43, 0);
        w_.Real(44, 0);
        w_.Real(50, 0);
        w_.Real(51, 0);
        w_.Int(71, 0);
        w_.Int(72, 100);
        w_.Int(73, 1);
        w_.Int(74, 3);
        w_.Int(75, 0);
        w_.Int(76, 0);
        w_.Int(77, 0);
        w_.Int(78, 0);
        w_.Str(0, "ENDTAB");

        TableHead("LTYPE", h_.ltype_table, linetype_rows_.size());
        for (size_t i = 0; i < linetype_rows_.size(); ++i) {
            RecordHead("LTYPE", h_.ltypes[i], h_.ltype_table, "AcDbLinetypeTableRecord");
            w_.Str(2, linetype_rows_[i].name);
            w_.Int(70, 0);
            w_.Str(3, linetype_rows_[i].description);
            const std::string* kept = linetype_rows_[i].kept;
            if (kept == nullptr || !HasGroup(*kept, 72)) {
                w_.Int(72, 65);
                w_.Int(73, 0);
                w_.Real(40, 0);
            }
            if (kept != nullptr) WriteGroups(w_, *kept, encoding_);
        }
        w_.Str(0, "ENDTAB");

        TableHead("LAYER", h_.layer_table, layer_rows_.size());
        for (size_t i = 0; i < layer_rows_.size(); ++i) {
            const Layer* l = layer_rows_[i].layer;
            RecordHead("LAYER", h_.layers[i], h_.layer_table, "AcDbLayerTableRecord");
            w_.Str(2, layer_rows_[i].name);
            int flags = 0, color = 7;
            const std::string* linetype = &continuous_;
            if (l) {
                flags = (l->frozen ? 1 : 0) | (l->locked ? 4 : 0);
                color = l->has_true_color ? NearestAci(l->rgb) : l->color_index;
                if (color < 1 || color > 255) color = 7;
                if (l->off) color = -color;
                if (l->linetype >= 0) linetype = &linetype_names_[static_cast<size_t>(l->linetype)];
            }
            w_.Int(70, flags);
            w_.Int(62, color);
            if (l && l->has_true_color) w_.Int(420, l->rgb & 0xFFFFFF);
            w_.Str(6, *linetype);
            if (l != nullptr) WriteGroups(w_, l->kept, encoding_);
            if (l == nullptr || !HasGroup(l->kept, 370)) w_.Int(370, -3);
            w_.Hex(390, h_.plotstyle_normal);
        }
        w_.Str(0, "ENDTAB");

        // The kept tables: their records as read, and the standard
        // record where the file had none of its name.
        uint64_t standard_style = h_.style;
        for (size_t i = 0; i < c_.records.size(); ++i) {
            if (c_.records[i].table == "STYLE" &&
                EqualNoCase(FromUtf8(c_.records[i].name), L"Standard"))
                standard_style = h_.records[i];
        }
        KeptTable("STYLE", "AcDbTextStyleTableRecord", h_.style_table, "Standard", [&] {
            RecordHead("STYLE", h_.style, h_.style_table, "AcDbTextStyleTableRecord");
            w_.Str(2, "Standard");
            w_.Int(70, 0);
            w_.Real(40, 0);
            w_.Real(41, 1);
            w_.Real(50, 0);
            w_.Int(71, 0);
            w_.Real(42, 2.5);
            w_.Str(3, "txt");
            w_.Str(4, "");
        });
        KeptTable("VIEW", "AcDbViewTableRecord", h_.view_table, nullptr, [] {});
        KeptTable("UCS", "AcDbUCSTableRecord", h_.ucs_table, nullptr, [] {});
        KeptTable("APPID", "AcDbRegAppTableRecord", h_.appid_table, "ACAD", [&] {
            RecordHead("APPID", h_.appid, h_.appid_table, "AcDbRegAppTableRecord");
            w_.Str(2, "ACAD");
            w_.Int(70, 0);
        });
        KeptTable("DIMSTYLE", "AcDbDimStyleTableRecord", h_.dimstyle_table, "Standard", [&] {
            RecordHead("DIMSTYLE", h_.dimstyle, h_.dimstyle_table, "AcDbDimStyleTableRecord", 105);
            w_.Str(2, "Standard");
            w_.Int(70, 0);
            w_.Hex(340, standard_style);
        });

        TableHead("BLOCK_RECORD", h_.block_record_table, 2 + c_.blocks.size());
        RecordHead("BLOCK_RECORD", h_.model_record, h_.block_record_table, "AcDbBlockTableRecord");
        w_.Str(2, "*Model_Space");
        w_.Hex(340, h_.model_layout);
        RecordHead("BLOCK_RECORD", h_.paper_record, h_.block_record_table, "AcDbBlockTableRecord");
        w_.Str(2, "*Paper_Space");
        w_.Hex(340, h_.paper_layout);
        for (size_t i = 0; i < c_.blocks.size(); ++i) {
            RecordHead("BLOCK_RECORD", h_.block_records[i], h_.block_record_table,
                       "AcDbBlockTableRecord");
            w_.Str(2, block_names_[i]);
            w_.Hex(340, 0);  // no layout
            w_.Int(70, 0);   // no insertion units
            w_.Int(280, 1);  // explodable
            w_.Int(281, 0);  // scaled freely
        }
        w_.Str(0, "ENDTAB");

        EndSection();
    }

    void BlockBegin(const std::string& name, uint64_t block, uint64_t record, bool paper,
                    int flags = 0, const double* base = nullptr) {
        static const double kOrigin[3] = {0, 0, 0};
        w_.Str(0, "BLOCK");
        w_.Hex(5, block);
        w_.Hex(330, record);
        w_.Str(100, "AcDbEntity");
        if (paper) w_.Int(67, 1);
        w_.Str(8, "0");
        w_.Str(100, "AcDbBlockBegin");
        w_.Str(2, name);
        w_.Int(70, flags);
        w_.Point(10, base ? base : kOrigin);
        w_.Str(3, name);
        w_.Str(1, "");
    }

    void BlockEnd(uint64_t endblk, uint64_t record, bool paper) {
        w_.Str(0, "ENDBLK");
        w_.Hex(5, endblk);
        w_.Hex(330, record);
        w_.Str(100, "AcDbEntity");
        if (paper) w_.Int(67, 1);
        w_.Str(8, "0");
        w_.Str(100, "AcDbBlockEnd");
    }

    // The spaces' blocks, then every block of the content with its
    // entities, which the source gives block by block.
    bool WriteBlocks(EntityWriter& ew) {
        Section("BLOCKS");
        BlockBegin("*Model_Space", h_.model_block, h_.model_record, false);
        BlockEnd(h_.model_endblk, h_.model_record, false);
        BlockBegin("*Paper_Space", h_.paper_block, h_.paper_record, true);
        BlockEnd(h_.paper_endblk, h_.paper_record, true);
        const int32_t count = static_cast<int32_t>(c_.blocks.size());
        int32_t open = -1;  // the block being written
        // Closes the open block and opens the next ones up to "to".
        auto open_up_to = [&](int32_t to) {
            for (; open < to; ++open) {
                if (open >= 0)
                    BlockEnd(h_.block_ends[static_cast<size_t>(open)],
                             h_.block_records[static_cast<size_t>(open)], false);
                if (open + 1 < count) {
                    const size_t next = static_cast<size_t>(open + 1);
                    BlockBegin(block_names_[next], h_.block_begins[next], h_.block_records[next],
                               false, c_.blocks[next].flags, c_.blocks[next].base);
                }
            }
        };
        bool ok =
            source_->ForEach(EntitySource::Part::kBlocks, [&](const Content& c, const Entity& e) {
                if (e.owner < open) return false;  // out of order
                open_up_to(e.owner);
                ew.Start(c, e);
                e.kind->write(ew, c, e);
                ew.Finish();
                return w_.ok();
            });
        open_up_to(count);
        EndSection();
        return ok && w_.ok();
    }

    bool WriteEntities(EntityWriter& ew) {
        Section("ENTITIES");
        // Stop early once the byte sink has failed (disk full).
        bool ok =
            source_->ForEach(EntitySource::Part::kSpaces, [&](const Content& c, const Entity& e) {
                ew.Start(c, e);
                e.kind->write(ew, c, e);
                ew.Finish();
                return w_.ok();
            });
        // The source must give the same entities twice: more handles than
        // counted would break $HANDSEED.
        if (!ok || !w_.ok() || ew.next_handle() != h_.mline_dict) return false;
        EndSection();
        return true;
    }

    void Reactors(uint64_t owner) {
        w_.Str(102, "{ACAD_REACTORS");
        w_.Hex(330, owner);
        w_.Str(102, "}");
        w_.Hex(330, owner);
    }

    void Dictionary(uint64_t handle, uint64_t owner) {
        w_.Str(0, "DICTIONARY");
        w_.Hex(5, handle);
        if (owner != 0) {
            Reactors(owner);
        } else {
            w_.Hex(330, 0);
        }
        w_.Str(100, "AcDbDictionary");
        w_.Int(281, 1);
    }

    void Layout(uint64_t handle, const char* name, int flags, int tab, uint64_t record) {
        w_.Str(0, "LAYOUT");
        w_.Hex(5, handle);
        Reactors(h_.layout_dict);
        w_.Str(100, "AcDbPlotSettings");
        w_.Str(1, "");
        w_.Str(2, "none_device");
        w_.Str(4, "");
        w_.Str(6, "");
        for (int code = 40; code <= 49; ++code) w_.Real(code, 0);
        w_.Real(140, 0);
        w_.Real(141, 0);
        w_.Real(142, 1);
        w_.Real(143, 1);
        w_.Int(70, flags == 1 ? 1712 : 688);
        w_.Int(72, 1);
        w_.Int(73, 0);
        w_.Int(74, 5);
        w_.Str(7, "");
        w_.Int(75, 16);
        w_.Real(147, 1);
        w_.Real(148, 0);
        w_.Real(149, 0);
        w_.Str(100, "AcDbLayout");
        w_.Str(1, name);
        w_.Int(70, flags);
        w_.Int(71, tab);
        w_.Real(10, 0);
        w_.Real(20, 0);
        w_.Real(11, 420);
        w_.Real(21, 297);
        w_.Point(12, 0, 0, 0);
        w_.Point(14, 1e20, 1e20, 1e20);
        w_.Point(15, -1e20, -1e20, -1e20);
        w_.Real(146, 0);
        w_.Point(13, 0, 0, 0);
        w_.Point(16, 1, 0, 0);
        w_.Point(17, 0, 1, 0);
        w_.Int(76, 0);
        w_.Hex(330, record);
    }

    void WriteObjects() {
        Section("OBJECTS");
        Dictionary(h_.root_dict, 0);
        w_.Str(3, "ACAD_GROUP");
        w_.Hex(350, h_.group_dict);
        w_.Str(3, "ACAD_LAYOUT");
        w_.Hex(350, h_.layout_dict);
        w_.Str(3, "ACAD_MLINESTYLE");
        w_.Hex(350, h_.mline_dict);
        w_.Str(3, "ACAD_PLOTSTYLENAME");
        w_.Hex(350, h_.plotstyle_dict);

        Dictionary(h_.group_dict, h_.root_dict);

        Dictionary(h_.layout_dict, h_.root_dict);
        w_.Str(3, "Layout1");
        w_.Hex(350, h_.paper_layout);
        w_.Str(3, "Model");
        w_.Hex(350, h_.model_layout);

        w_.Str(0, "ACDBDICTIONARYWDFLT");
        w_.Hex(5, h_.plotstyle_dict);
        Reactors(h_.root_dict);
        w_.Str(100, "AcDbDictionary");
        w_.Int(281, 1);
        w_.Str(3, "Normal");
        w_.Hex(350, h_.plotstyle_normal);
        w_.Str(100, "AcDbDictionaryWithDefault");
        w_.Hex(340, h_.plotstyle_normal);

        w_.Str(0, "ACDBPLACEHOLDER");
        w_.Hex(5, h_.plotstyle_normal);
        Reactors(h_.plotstyle_dict);

        Layout(h_.model_layout, "Model", 1, 0, h_.model_record);
        Layout(h_.paper_layout, "Layout1", 0, 1, h_.paper_record);
        MlineStyles();
        EndSection();
    }

    // The multiline styles that the MLINEs name (each MLINE also writes
    // its own elements' distances at every vertex, which is what gets
    // drawn), and STANDARD.
    void MlineStyles() {
        Dictionary(h_.mline_dict, h_.root_dict);
        for (size_t i = 0; i < mline_styles_.size(); ++i) {
            const EntityWriter::StyleRef& ref = mline_refs_[mline_keys_[i]];
            w_.Str(3, ref.name);
            w_.Hex(350, ref.handle);
        }
        for (size_t i = 0; i < mline_styles_.size(); ++i) {
            const MlineStyle& style = mline_styles_[i];
            const EntityWriter::StyleRef& ref = mline_refs_[mline_keys_[i]];
            w_.Str(0, "MLINESTYLE");
            w_.Hex(5, ref.handle);
            Reactors(h_.mline_dict);
            w_.Str(100, "AcDbMlineStyle");
            w_.Str(2, ref.name);
            w_.Int(70, style.flags);
            w_.Str(3, EncodeText(style.description, encoding_, true));
            w_.Int(62, style.fill_color);
            w_.Real(51, style.start_angle);
            w_.Real(52, style.end_angle);
            w_.Int(71, static_cast<long long>(style.elements.size()));
            for (const MlineStyle::Element& el : style.elements) {
                w_.Real(49, el.offset);
                w_.Int(62, el.color);
                w_.Str(6, EncodeText(el.linetype, encoding_));
            }
        }
    }

    void Section(const char* name) {
        w_.Str(0, "SECTION");
        w_.Str(2, name);
    }
    void EndSection() { w_.Str(0, "ENDSEC"); }

    const Content& c_;
    EntitySource* source_;
    GroupWriter& w_;
    uint64_t entity_handles_ = 0;
    std::vector<std::string> layer_names_;     // per content layer
    std::vector<std::string> linetype_names_;  // per content linetype
    std::vector<std::string> block_names_;     // per content block
    std::unordered_map<std::wstring, int32_t> block_index_;
    std::vector<Extents> block_boxes_;  // per content block, in block coordinates
    std::vector<Placed> placed_;
    // The multiline styles to write, their keys, and the name and handle
    // of each key.
    std::vector<MlineStyle> mline_styles_;
    std::vector<std::string> mline_keys_;
    std::unordered_map<std::string, EntityWriter::StyleRef> mline_refs_;
    std::vector<LinetypeRow> linetype_rows_;
    std::vector<LayerRow> layer_rows_;
    std::string continuous_;
    bool true_color_ = false;
    // The code page of the file's text: the drawing's.
    const TextEncoding encoding_ = c_.code_page;
    Extents extents_;
    Handles h_;
    // The entities' handles by id, sorted; empty when nothing refers to
    // another entity.
    std::vector<EntityWriter::Planned> planned_;
    // The kept records' handles in the file they were read from and in
    // this one, sorted.
    std::vector<std::pair<uint64_t, uint64_t>> record_handles_;
};

// The entities of a content in memory.
class ContentSource : public EntitySource {
public:
    explicit ContentSource(const Content& c) : c_(c) {}
    bool ForEach(Part part, const Visitor& visit) override {
        if (part == Part::kAll) {
            bool stopped = false;
            ForEach(Part::kBlocks, [&](const Content& c, const Entity& e) {
                stopped = !visit(c, e);
                return !stopped;
            });
            if (!stopped) ForEach(Part::kSpaces, visit);
            return true;
        }
        if (part == Part::kSpaces) {
            for (const Entity& e : c_.entities) {
                if (e.owner < 0 && !visit(c_, e)) break;
            }
            return true;
        }
        std::vector<const Entity*> owned;
        for (const Entity& e : c_.entities) {
            if (e.owner >= 0) owned.push_back(&e);
        }
        std::stable_sort(owned.begin(), owned.end(),
                         [](const Entity* a, const Entity* b) { return a->owner < b->owner; });
        for (const Entity* e : owned) {
            if (!visit(c_, *e)) break;
        }
        return true;
    }

private:
    const Content& c_;
};

}  // namespace

bool WriteDocument(const Content& tables, EntitySource* source, GroupWriter& w) {
    return DocumentWriter(tables, source, w).Write();
}

bool WriteDocument(const Content& c, GroupWriter& w) {
    ContentSource source(c);
    return DocumentWriter(c, &source, w).Write();
}

}  // namespace dxf
