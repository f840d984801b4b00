// The section and table parser of DXF files: walks HEADER, TABLES and
// ENTITIES, skips what it does not know, and hands each entity to the sink.
#include "document_reader.h"

#include <cstring>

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
            } else if (name == "ENTITIES") {
                done = ReadEntities();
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
                if (IsZero("ENDSEC")) return true;
                r_.Fail(Fault::kBadStructure, "unexpected group 0 in the HEADER section");
                return false;
            }
            if (r_.code() == 9) {
                variable.assign(r_.trimmed());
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
            } else if (variable == "$DWGCODEPAGE" && r_.code() == 3 && !utf8_) {
                p_.set_encoding(EncodingOfCodePage(r_.trimmed()));
            }
        }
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
                } else {
                    ok = SkipRecord(where);
                }
                if (!ok) return false;
            }
            if (!Advance(where)) return false;
        }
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
                default:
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
        do {
            if (!Advance(where)) return false;
            if (r_.code() == 2) {
                name.assign(r_.value());
                has_name = true;
            } else if (r_.code() == 3) {
                lt.description = DecodeText(r_.value(), p_.encoding(), true);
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
        Entity e;
        for (;;) {
            if (r_.code() != 0) {
                r_.Fail(Fault::kBadStructure,
                        "expected an entity (group 0), found group " + std::to_string(r_.code()));
                return false;
            }
            std::string_view name = r_.trimmed();
            if (name == "ENDSEC") return true;
            if (name == "VERTEX" || name == "SEQEND" || name == "ATTRIB") {
                // Sub-entities of an entity that was not read: counted with it.
                if (!SkipRecord("inside an entity")) return false;
                continue;
            }
            const EntityKind* reader = FindReader(name);
            name_.assign(name);
            p_.Begin(&e);
            // Names without a kind of their own are kept as read if they can be.
            if (!(reader ? reader->parse(p_, &e) : ParseKept(p_, &e))) return false;
            e.id = p_.handle();
            if (!e.kind) c_.AddUnread(name_);
            if (e.kind && !sink_->Take(c_, e)) {
                r_.Fail(Fault::kRefused, "entity refused");
                return false;
            }
            if (!sink_->keeps_geometry()) c_.ClearGeometry();
        }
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

    bool utf8_ = false;
    std::string current_layer_;  // raw
    std::string name_;           // of the entity being read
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
