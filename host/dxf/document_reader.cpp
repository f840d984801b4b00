// The section and table parser of DXF files: walks HEADER, TABLES and
// BLOCKS, ENTITIES and the multiline styles of OBJECTS, skips what it does
// not know, and hands each entity to the sink.
#include "document_reader.h"

#include <cstring>
#include <cwchar>
#include <unordered_set>

#include "dxf_text.h"
#include "entity_kinds.h"
#include "kept_entity.h"

namespace dxf {

namespace {

class DocumentReader {
public:
    DocumentReader(GroupReader& r, Content* c, EntitySink* sink)
        : r_(r), c_(*c), p_(&r_, c), sink_(sink) {}

    ParseResult Parse() {
        if (r_.starts_with("AutoCAD Binary DXF")) {
            return {Fault::kUnsupported, "binary DXF files are not supported, only ASCII DXF"};
        }
        Read();
        if (r_.ok()) {
            SetCurrentLayer();
            return {};
        }
        if (!began_ && (r_.fault() == Fault::kBadCode || r_.fault() == Fault::kBadValue)) {
            // No pair at all: another kind of file (an STL file, a picture).
            return {Fault::kUnsupported, "not a DXF drawing (" + r_.message() + ")"};
        }
        return {r_.fault(), r_.message()};
    }

private:
    bool IsZero(const char* value) const { return r_.code() == 0 && r_.trimmed() == value; }

    // Moves on; the end of the data here means the file was cut short.
    bool Advance(const char* where) {
        if (r_.Next()) return true;
        if (r_.ok()) r_.Fail(Fault::kTruncated, std::string("the file ends ") + where);
        return false;
    }

    void Read() {
        if (!r_.Next()) {
            if (r_.ok()) r_.Fail(Fault::kTruncated, "the file is empty");
            return;
        }
        began_ = true;
        for (;;) {
            if (IsZero("EOF")) return;
            if (!IsZero("SECTION")) {
                r_.Fail(Fault::kBadStructure, "expected SECTION or EOF, found group " +
                                                  std::to_string(r_.code()) + " " +
                                                  QuoteValue(r_.trimmed()));
                return;
            }
            if (!Advance("after SECTION")) return;
            if (r_.code() != 2) {
                r_.Fail(Fault::kBadStructure, "SECTION without its name (group 2)");
                return;
            }
            std::string name(r_.trimmed());
            bool done;
            if (name == "HEADER") {
                done = ReadHeader();
            } else if (name == "TABLES") {
                done = ReadTables();
            } else if (name == "BLOCKS") {
                done = ReadBlocks();
            } else if (name == "ENTITIES") {
                done = ReadEntities();
            } else if (name == "OBJECTS") {
                done = ReadObjects();
            } else {
                done = SkipSection(name);
            }
            if (!done) return;
            // The current pair is ENDSEC: move to what follows it.
            if (!Advance("without EOF")) return;
        }
    }

    bool SkipSection(const std::string& name) {
        const std::string where = "inside the " + QuoteValue(name) + " section (no ENDSEC)";
        do {
            if (!Advance(where.c_str())) return false;
        } while (!IsZero("ENDSEC"));
        return true;
    }

    bool ReadHeader() {
        const char* where = "inside the HEADER section (no ENDSEC)";
        std::string variable;
        for (;;) {
            if (!Advance(where)) return false;
            if (r_.code() == 0) {
                if (IsZero("ENDSEC")) {
                    KeepVariable();
                    return true;
                }
                r_.Fail(Fault::kBadStructure, "unexpected group 0 in the HEADER section");
                return false;
            }
            if (r_.code() == 9) {
                KeepVariable();
                variable.assign(r_.trimmed());
                keep_variable_ = !IsManaged(variable);
                if (keep_variable_) AppendKeptTo(&variable_, 9, variable, p_.encoding());
            } else if (keep_variable_) {
                // A handle would name an object of a file that is not
                // this one's: the variable is not kept.
                if (IsHandleCode(r_.code())) keep_variable_ = false;
                AppendKeptTo(&variable_, r_.code(), r_.value(), p_.encoding());
            } else if (variable == "$ACADVER" && r_.code() == 1) {
                // AutoCAD 2007 (AC1021) and later write UTF-8.
                std::string_view v = r_.trimmed();
                if (v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021") {
                    utf8_ = true;
                    p_.set_encoding(TextEncoding::kUtf8);
                }
            } else if (variable == "$CLAYER" && r_.code() == 8) {
                current_layer_.assign(r_.value());
            } else if (variable == "$PDMODE" && r_.code() == 70) {
                long long mode = 0;
                if (!r_.Int(&mode)) return false;
                c_.pdmode = static_cast<int16_t>(mode);
            } else if (variable == "$PDSIZE" && r_.code() == 40) {
                if (!r_.Real(&c_.pdsize)) return false;
            } else if (variable == "$DWGCODEPAGE" && r_.code() == 3) {
                // The drawing's code page, also where its text is UTF-8.
                c_.code_page = EncodingOfCodePage(r_.trimmed());
                if (!utf8_) p_.set_encoding(c_.code_page);
            }
        }
    }

    // The variables the drawing manages: the writer gives them as the
    // drawing has them; all others are kept as read.
    static bool IsManaged(std::string_view variable) {
        static const char* const kManaged[] = {"$ACADVER", "$DWGCODEPAGE", "$EXTMIN", "$EXTMAX",
                                               "$CLAYER",  "$PDMODE",      "$PDSIZE", "$HANDSEED"};
        for (const char* m : kManaged) {
            if (variable == m) return true;
        }
        return false;
    }

    // The variable read last, into the content's header when it is kept.
    void KeepVariable() {
        if (keep_variable_) c_.header += variable_;
        variable_.clear();
        keep_variable_ = false;
    }

    bool ReadTables() {
        const char* where = "inside the TABLES section (no ENDSEC)";
        if (!Advance(where)) return false;
        for (;;) {
            if (IsZero("ENDSEC")) return true;
            if (!IsZero("TABLE")) {
                r_.Fail(Fault::kBadStructure, "expected TABLE or ENDSEC in the TABLES section");
                return false;
            }
            if (!Advance(where)) return false;
            std::string table;
            if (r_.code() == 2) table.assign(r_.trimmed());
            // Skip the table's own groups up to its first record.
            while (r_.code() != 0) {
                if (!Advance(where)) return false;
            }
            // Records up to ENDTAB.
            while (!IsZero("ENDTAB")) {
                if (IsZero("ENDSEC")) {
                    r_.Fail(Fault::kBadStructure,
                            "table " + QuoteValue(table) + " ends without ENDTAB");
                    return false;
                }
                bool ok;
                if (table == "LAYER" && IsZero("LAYER")) {
                    ok = ReadLayer();
                } else if (table == "LTYPE" && IsZero("LTYPE")) {
                    ok = ReadLinetype();
                } else if (IsKeptTable(table) && IsZero(table.c_str())) {
                    ok = ReadKeptRecord(table);
                } else {
                    ok = SkipRecord(where);
                }
                if (!ok) return false;
            }
            if (!Advance(where)) return false;
        }
    }

    // The tables whose records the drawing keeps as read.
    static bool IsKeptTable(std::string_view table) {
        return table == "STYLE" || table == "APPID" || table == "DIMSTYLE" || table == "VIEW" ||
               table == "UCS";
    }

    // A group of a table record that its reader does not interpret, kept
    // in *kept; the record's handle, owner, subclass markers and 102
    // groups (reactors, extension dictionary) are the saved file's. With
    // handles false, groups naming other objects are left out too.
    void KeepRecordGroup(std::string* kept, bool handles) {
        const int code = r_.code();
        if (code == 102) {
            in_app_ = !r_.trimmed().empty() && r_.trimmed()[0] == '{';
            return;
        }
        if (in_app_ || code == 5 || code == 105 || code == 330 || code == 100) return;
        if (!handles && IsHandleCode(code)) return;
        AppendKeptTo(kept, code, r_.value(), p_.encoding());
    }

    // A record of a kept table (IsKeptTable), its groups as read.
    bool ReadKeptRecord(const std::string& table) {
        const char* where = "inside a table record";
        KeptRecord record;
        record.table = table;
        in_app_ = false;
        do {
            if (!Advance(where)) return false;
            const int code = r_.code();
            if (code == 2) record.name.assign(r_.value());
            if ((code == 5 || code == 105) && !ParseHex(r_.trimmed(), &record.handle))
                record.handle = 0;
            if (code != 0) KeepRecordGroup(&record.groups, true);
        } while (r_.code() != 0);
        // A record without a name, or a second of a name, is passed over.
        if (!record.name.empty() && !c_.DefinesRecord(table, record.name))
            c_.records.push_back(std::move(record));
        return true;
    }

    // Skips the groups of a record up to the next 0 pair.
    bool SkipRecord(const char* where) {
        do {
            if (!Advance(where)) return false;
        } while (r_.code() != 0);
        return true;
    }

    bool ReadLayer() {
        const char* where = "inside a LAYER record";
        const size_t line = r_.line();
        Layer l;
        std::string name;
        bool has_name = false;
        long long v;
        in_app_ = false;
        std::string linetype;
        bool has_linetype = false;
        do {
            if (!Advance(where)) return false;
            switch (r_.code()) {
                case 2:
                    name.assign(r_.value());
                    has_name = true;
                    break;
                case 62:
                    if (!r_.Int(&v)) return false;
                    l.off = v < 0;
                    if (v < 0) v = -v;
                    // 0 and 256 mean nothing for a layer: keep white.
                    l.color_index = static_cast<int16_t>(v >= 1 && v <= 255 ? v : 7);
                    break;
                case 420:
                    if (!r_.Int(&v)) return false;
                    l.has_true_color = true;
                    l.rgb = static_cast<uint32_t>(v) & 0xFFFFFF;
                    break;
                case 70:
                    if (!r_.Int(&v)) return false;
                    l.frozen = (v & 1) != 0;
                    l.locked = (v & 4) != 0;
                    break;
                case 6:
                    linetype.assign(r_.value());
                    has_linetype = true;
                    break;
                case 0:
                    break;
                default:
                    KeepRecordGroup(&l.kept, false);
                    break;
            }
        } while (r_.code() != 0);
        if (!has_name || name.empty()) {
            r_.Fail(Fault::kBadStructure,
                    "the LAYER record at line " + std::to_string(line) + " has no name");
            return false;
        }
        if (has_linetype) {
            l.linetype = p_.LinetypeIndex(linetype);
            std::wstring lt =
                l.linetype >= 0 ? c_.linetypes[static_cast<size_t>(l.linetype)].name : L"";
            if (l.linetype < 0 || EqualNoCase(lt, L"Continuous")) l.linetype = -1;
        }
        p_.DefineLayer(name, l);
        return true;
    }

    bool ReadLinetype() {
        const char* where = "inside an LTYPE record";
        const size_t line = r_.line();
        Linetype lt;
        std::string name;
        bool has_name = false;
        in_app_ = false;
        do {
            if (!Advance(where)) return false;
            if (r_.code() == 2) {
                name.assign(r_.value());
                has_name = true;
            } else if (r_.code() == 3) {
                lt.description = DecodeText(r_.value(), p_.encoding(), true);
            } else if (r_.code() != 0 && r_.code() != 70) {
                KeepRecordGroup(&lt.kept, false);
            }
        } while (r_.code() != 0);
        if (!has_name || name.empty()) {
            r_.Fail(Fault::kBadStructure,
                    "the LTYPE record at line " + std::to_string(line) + " has no name");
            return false;
        }
        p_.DefineLinetype(name, lt);
        return true;
    }

    bool ReadEntities() {
        if (!Advance("inside the ENTITIES section (no ENDSEC)")) return false;
        for (;;) {
            if (r_.code() != 0) {
                r_.Fail(Fault::kBadStructure,
                        "expected an entity (group 0), found group " + std::to_string(r_.code()));
                return false;
            }
            if (IsZero("ENDSEC")) return true;
            if (!ReadEntity(Place{})) return false;
        }
    }

    // Where the entities being read go.
    struct Place {
        int32_t owner = -1;  // a block (index into Content::blocks) or a space
        bool paper = false;
        bool unread = false;  // counted as unread, not kept
    };

    // One entity at its 0 pair, up to the next 0 pair.
    bool ReadEntity(const Place& place) {
        std::string_view name = r_.trimmed();
        if (name == "VERTEX" || name == "SEQEND" || name == "ATTRIB") {
            // Sub-entities of an entity that was not read: counted with it.
            return SkipRecord("inside an entity");
        }
        const EntityKind* reader = FindReader(name);
        name_.assign(name);
        p_.Begin(&e_);
        // Names without a kind of their own are kept as read if they can be.
        if (!(reader ? reader->parse(p_, &e_) : ParseKept(p_, &e_))) return false;
        e_.id = p_.handle();
        if (place.owner >= 0 || place.unread) {
            e_.owner = place.owner;
            e_.paper_space = false;
        } else if (place.paper) {
            e_.paper_space = true;
        }
        if (place.unread) e_.kind = nullptr;
        if (!e_.kind) c_.AddUnread(p_.left_out_as.empty() ? name_ : p_.left_out_as);
        if (e_.kind && !sink_->Take(c_, e_)) {
            r_.Fail(Fault::kRefused, "entity refused");
            return false;
        }
        if (!sink_->keeps_geometry()) c_.ClearGeometry();
        return true;
    }

    // The BLOCKS section: each block definition (BLOCK, its entities,
    // ENDBLK) becomes a block of the content, its entities owned by it. The
    // blocks of model and paper space put their entities (if any) in those
    // spaces; the blocks of other paper-space layouts and of external
    // references, and a second block of a name, cannot be held: their
    // entities are counted as unread.
    bool ReadBlocks() {
        const char* where = "inside the BLOCKS section (no ENDSEC)";
        if (!Advance(where)) return false;
        for (;;) {
            if (IsZero("ENDSEC")) return true;
            if (!IsZero("BLOCK")) {
                r_.Fail(Fault::kBadStructure, "expected BLOCK or ENDSEC in the BLOCKS section");
                return false;
            }
            Place place;
            if (!ReadBlockHead(&place)) return false;
            while (!IsZero("ENDBLK")) {
                if (IsZero("ENDSEC") || IsZero("BLOCK")) {
                    r_.Fail(Fault::kBadStructure, "a block ends without ENDBLK");
                    return false;
                }
                if (!ReadEntity(place)) return false;
            }
            if (!SkipRecord(where)) return false;
        }
    }

    // The groups of a BLOCK entity, up to its first entity or ENDBLK.
    bool ReadBlockHead(Place* place) {
        const char* where = "inside a BLOCK";
        const size_t line = r_.line();
        Block b;
        std::string name;
        bool has_name = false;
        long long flags = 0;
        do {
            if (!Advance(where)) return false;
            bool ok = true;
            const int code = r_.code();
            if (code == 2) {
                name.assign(r_.value());
                has_name = true;
            } else if (code == 70) {
                ok = r_.Int(&flags);
            } else if (code == 10 || code == 20 || code == 30) {
                ok = r_.Real(&b.base[code / 10 - 1]);
            }
            if (!ok) return false;
        } while (r_.code() != 0);
        if (!has_name || name.empty()) {
            r_.Fail(Fault::kBadStructure,
                    "the BLOCK at line " + std::to_string(line) + " has no name");
            return false;
        }
        b.name = DecodeText(name, p_.encoding());
        if (b.name.size() > kMaxNameLength) {
            r_.Fail(Fault::kBadValue,
                    "the block name " + QuoteValue(name) + " is longer than 255 characters");
            return false;
        }
        auto starts = [&](const wchar_t* prefix) {
            return EqualNoCase(b.name.substr(0, std::wcslen(prefix)), prefix);
        };
        if (EqualNoCase(b.name, L"*Model_Space") || EqualNoCase(b.name, L"$MODEL_SPACE")) {
            return true;
        }
        if (EqualNoCase(b.name, L"*Paper_Space") || EqualNoCase(b.name, L"$PAPER_SPACE")) {
            place->paper = true;
            return true;
        }
        // 4: an external reference, 8: overlaid, 16 and 32: dependent on
        // one.
        if (block_names_.size() != c_.blocks.size()) {
            block_names_.clear();
            for (const Block& other : c_.blocks) block_names_.insert(FoldedName(other.name));
        }
        std::wstring folded = FoldedName(b.name);
        const bool duplicate = block_names_.count(folded) != 0;
        if (starts(L"*Paper_Space") || (flags & (4 | 8 | 16 | 32)) != 0 || duplicate) {
            place->unread = true;
            return true;
        }
        b.flags = static_cast<int16_t>(flags & 1);
        if (b.name[0] == L'*') b.flags |= 1;
        place->owner = static_cast<int32_t>(c_.blocks.size());
        block_names_.insert(std::move(folded));
        c_.blocks.push_back(std::move(b));
        return true;
    }

    // The OBJECTS section: the multiline styles (MLINESTYLE); other objects
    // are passed over.
    bool ReadObjects() {
        const char* where = "inside the OBJECTS section (no ENDSEC)";
        if (!Advance(where)) return false;
        while (!IsZero("ENDSEC")) {
            if (r_.code() != 0) {
                r_.Fail(Fault::kBadStructure,
                        "expected an object (group 0), found group " + std::to_string(r_.code()));
                return false;
            }
            if (!(IsZero("MLINESTYLE") ? ReadMlineStyle() : SkipRecord(where))) return false;
        }
        return true;
    }

    // An MLINESTYLE object: name, description, flags, fill colour, end
    // angles and elements (each from its group 49 on).
    bool ReadMlineStyle() {
        const char* where = "inside an MLINESTYLE object";
        MlineStyle style;
        std::string name;
        long long v = 0;
        do {
            if (!Advance(where)) return false;
            bool ok = true;
            const int code = r_.code();
            if (code == 2) {
                name.assign(r_.value());
            } else if (code == 3) {
                style.description = DecodeText(r_.value(), p_.encoding(), true);
            } else if (code == 70) {
                ok = r_.Int(&v);
                style.flags = static_cast<int32_t>(v);
            } else if (code == 51 || code == 52) {
                ok = r_.Real(code == 51 ? &style.start_angle : &style.end_angle);
            } else if (code == 49) {
                style.elements.emplace_back();
                ok = r_.Real(&style.elements.back().offset);
            } else if (code == 62) {
                ok = r_.Int(&v);
                // Colour numbers: 0 ByBlock .. 256 ByLayer, the sign only
                // says "off".
                if (v < 0) v = -v;
                const int16_t color = static_cast<int16_t>(v > 256 ? 256 : v);
                (style.elements.empty() ? style.fill_color : style.elements.back().color) = color;
            } else if (code == 6 && !style.elements.empty()) {
                style.elements.back().linetype = DecodeText(r_.value(), p_.encoding());
            }
            if (!ok) return false;
        } while (r_.code() != 0);
        style.name = DecodeText(name, p_.encoding());
        if (!style.name.empty()) c_.mline_styles.push_back(std::move(style));
        return true;
    }

    // The layer $CLAYER names, once the layers are known: only a layer that
    // the file defines or uses becomes current.
    void SetCurrentLayer() {
        if (current_layer_.empty()) return;
        const std::wstring name = DecodeText(current_layer_, p_.encoding());
        for (size_t i = 0; i < c_.layers.size(); ++i) {
            if (EqualNoCase(c_.layers[i].name, name)) c_.current_layer = static_cast<int32_t>(i);
        }
    }

    // A name with a to z as A to Z, as EqualNoCase compares them.
    static std::wstring FoldedName(std::wstring name) {
        for (wchar_t& ch : name) {
            if (ch >= L'a' && ch <= L'z') ch = static_cast<wchar_t>(ch - 32);
        }
        return name;
    }

    bool utf8_ = false;
    // The names of the content's blocks (FoldedName): a second block of a
    // name is found at once, however many blocks the file holds.
    std::unordered_set<std::wstring> block_names_;
    bool began_ = false;          // the first pair was read
    bool keep_variable_ = false;  // the header variable being read is kept
    std::string variable_;        // its groups
    bool in_app_ = false;         // inside a 102 group of a table record
    std::string current_layer_;   // raw
    std::string name_;            // of the entity being read
    Entity e_;                    // the entity being read
    GroupReader& r_;
    Content& c_;
    EntityParser p_;
    EntitySink* sink_;
};

// Keeps every entity in the content.
class KeepAll : public EntitySink {
public:
    explicit KeepAll(Content* c) : c_(c) {}
    bool Take(const Content&, const Entity& e) override {
        c_->entities.push_back(e);
        return true;
    }
    bool keeps_geometry() const override { return true; }

private:
    Content* c_;
};

}  // namespace

ParseResult ParseDocument(GroupReader& r, Content* c, EntitySink* sink) {
    return DocumentReader(r, c, sink).Parse();
}

ParseResult ParseDocument(std::string_view data, Content* c) {
    GroupReader r(data);
    KeepAll keep(c);
    return DocumentReader(r, c, &keep).Parse();
}

}  // namespace dxf
