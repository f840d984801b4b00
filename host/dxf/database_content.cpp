// The drawing side of DXF saving and reading: the database's tables and
// entities collected for the writer, and the reader's entities kept as new
// entities until the whole file is sound, then added to the drawing.
#include "database_content.h"

#include <sys/mman.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <new>

#include "dbents.h"
#include "dbproxy.h"
#include "dbsymtb.h"
#include "standin/acdb.h"
#include "dxf_text.h"
#include "entity_kinds.h"
#include "dbmline.h"
#include "kept_entity.h"
#include "kinds/insert.h"
#include "kinds/mline.h"
#include "standin/acdb.h"

namespace dxf {

namespace {

// Gives a status as its number alone, e.g. "status 5". It is used where a step has no text of its
// own, such as a build that gave no reason or a failed add.
std::wstring StatusText(Acad::ErrorStatus es) {
    return L"status " + std::to_wstring(static_cast<int>(es));
}

std::wstring AtLine(uint32_t line) { return line ? L"line " + std::to_wstring(line) + L": " : L""; }

// Maps a drawing colour to the file's form. By-block keeps index 0. An index colour outside
// 1..255, such as 0 or 256, becomes 7. A true colour packs its bytes as 0xRRGGBB, so red 255,
// green 128, blue 0 gives 0xFF8000, and it keeps the drawing's index beside it. Any other method
// leaves c as Color constructs it.
Color ToColor(const AcCmColor& color) {
    Color c;
    switch (color.colorMethod()) {
        case AcCmEntityColor::kByBlock:
            c.method = ColorMethod::kByBlock;
            c.index = 0;
            break;
        case AcCmEntityColor::kByACI:
        case AcCmEntityColor::kForeground:
            c.method = ColorMethod::kIndex;
            c.index = static_cast<int16_t>(color.colorIndex());
            if (c.index < 1 || c.index > 255) c.index = 7;
            break;
        case AcCmEntityColor::kByColor:
            c.method = ColorMethod::kTrue;
            c.rgb = static_cast<uint32_t>(color.red()) << 16 |
                    static_cast<uint32_t>(color.green()) << 8 | color.blue();
            c.index = static_cast<int16_t>(color.colorIndex());
            break;
        default:  // ByLayer, and what a file cannot hold
            break;
    }
    return c;
}

// The reverse of ToColor. By-layer leaves the AcCmColor as constructed. A true colour is split
// back into bytes, each cast keeping the low 8 bits of its shift, so 0xFF8000 gives 255, 128, 0.
AcCmColor FromColor(const Color& c) {
    AcCmColor color;
    switch (c.method) {
        case ColorMethod::kByLayer:
            break;
        case ColorMethod::kByBlock:
            color.setByBlock();
            break;
        case ColorMethod::kIndex:
            color.setColorIndex(static_cast<Adesk::UInt16>(c.index));
            break;
        case ColorMethod::kTrue:
            color.setRGB(static_cast<Adesk::UInt8>(c.rgb >> 16),
                         static_cast<Adesk::UInt8>(c.rgb >> 8), static_cast<Adesk::UInt8>(c.rgb));
            break;
    }
    return color;
}

// Names as a drawing file may hold them (standin::FileNames): not empty, at
// most 255 characters, no control character. The drawing's rules for names
// a user types are not a file's: names are kept as written.
bool ValidName(const std::wstring& name) {
    if (name.empty() || name.size() > 255) return false;
    for (wchar_t ch : name) {
        // Any character below 0x20, tab and newline among them, fails the name, as does DEL; no
        // other character is refused.
        if (ch < 0x20 || ch == 0x7F) return false;
    }
    return true;
}

// The kept table records as the drawing keeps them (standin::KeptPart
// "TABLES"): per record "0\n<table>\n5\n<handle>\n" and its groups.
std::string RecordsText(const std::vector<KeptRecord>& records) {
    // The handle is written in upper-case hex without leading zeros: handle 0x2A gives "5\n2A\n"
    // and handle 0 gives "5\n0\n". Groups are appended as held, so each must already end in a
    // newline. RecordsOf reads this text back into the same records.
    std::string text;
    char handle[32];
    for (const KeptRecord& r : records) {
        text += "0\n" + r.table + "\n";
        std::snprintf(handle, sizeof handle, "5\n%llX\n",
                      static_cast<unsigned long long>(r.handle));
        text += handle;
        text += r.groups;
    }
    return text;
}

// Reads the text as code/value line pairs. A "0" pair starts a record named by its table, and
// pairs before the first "0" are ignored. A "5" that comes first in a record is its handle; any
// later "5" is kept as a group. The first "2" gives the name and also stays in the groups. For
// "0\nLAYER\n5\n1A\n2\nWALLS\n70\n0\n" the record is table LAYER, handle 0x1A, name WALLS, groups
// "2\nWALLS\n70\n0\n".
std::vector<KeptRecord> RecordsOf(std::string_view text) {
    std::vector<KeptRecord> records;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t code_end = text.find('\n', pos);
        size_t value_end = text.find('\n', code_end + 1);
        // A last pair without its closing newline is not read; the loop ends there.
        if (code_end == std::string_view::npos || value_end == std::string_view::npos) break;
        std::string_view code = text.substr(pos, code_end - pos);
        std::string_view value = text.substr(code_end + 1, value_end - code_end - 1);
        if (code == "0") {
            records.emplace_back();
            records.back().table.assign(value);
        } else if (!records.empty()) {
            KeptRecord& r = records.back();
            if (code == "5" && r.handle == 0 && r.groups.empty()) {
                ParseHex(value, &r.handle);
            } else {
                if (code == "2" && r.name.empty()) r.name.assign(value);
                r.groups.append(text.substr(pos, value_end + 1 - pos));
            }
        }
        pos = value_end + 1;
    }
    return records;
}

// Ends the hold on a new object after the call that was to add it to the
// drawing gave es: closed when added, deleted when it never entered it.
void CloseOrDelete(AcDbObject* obj, Acad::ErrorStatus es) {
    // On success the drawing holds the object, so it is only closed. On failure nothing else holds
    // it, and without the delete it would leak.
    if (es == Acad::eOk)
        obj->close();
    else
        delete obj;
}

// Closes an open object when leaving scope.
template <class T>
struct Closer {
    // p is filled by the open call it is passed to. If that call never sets it, the destructor
    // does nothing, so each return path closes only what was opened.
    T* p = nullptr;
    ~Closer() {
        if (p) p->close();
    }
};

}  // namespace

// ------------------------------------------------------------------ source

void DatabaseSource::Fail(Acad::ErrorStatus es, const std::wstring& text) {
    // Only the first failure is kept. Later calls leave status_ and error_ as they are, so the
    // message names the first cause and not what followed from it.
    if (status_ != Acad::eOk) return;
    status_ = es;
    error_ = text;
}

// Fills c's header and table parts and builds the maps ForEachIn uses. linetypes_ and layers_ map
// object ids to indices in c->linetypes and c->layers. blocks_ lists the non-layout blocks in the
// order of c->blocks, so position i there is the owner index given to that block's entities.
// Linetypes are read before layers because each layer looks its linetype up in linetypes_. Each
// failure is recorded by Fail and returned.
Acad::ErrorStatus DatabaseSource::CollectTables(Content* c) {
    c->pdmode = db_->pdmode();
    c->pdsize = db_->pdsize();
    c->code_page = EncodingOfCodePage(ToUtf8(standin::CodePage(db_)));
    c->header = standin::KeptPart(db_, "HEADER");
    c->records = RecordsOf(standin::KeptPart(db_, "TABLES"));
    // Gives empty text for an object with no kept groups.
    auto kept_of = [](AcDbObjectId id) {
        const standin::KeptGroups* kept = standin::FindKeptGroups(id);
        return kept ? kept->data : std::string();
    };
    Acad::ErrorStatus es;
    {
        Closer<AcDbLinetypeTable> table;
        es = db_->getLinetypeTable(table.p, AcDb::kForRead);
        if (es != Acad::eOk) return Fail(es, L"cannot open the linetype table"), es;
        AcDbLinetypeTableIterator* raw = nullptr;
        es = table.p->newIterator(raw);
        if (es != Acad::eOk) return Fail(es, L"cannot read the linetype table"), es;
        std::unique_ptr<AcDbLinetypeTableIterator> it(raw);
        for (; !it->done(); it->step()) {
            Closer<AcDbLinetypeTableRecord> rec;
            es = it->getRecord(rec.p, AcDb::kForRead);
            if (es != Acad::eOk) return Fail(es, L"cannot open a linetype"), es;
            const ACHAR* name = nullptr;
            const ACHAR* comments = nullptr;
            rec.p->getName(name);
            rec.p->comments(comments);
            Linetype lt;
            lt.name = name ? name : L"";
            lt.description = comments ? comments : L"";
            lt.kept = kept_of(rec.p->objectId());
            // The index is taken before the push, so it is the linetype's position in
            // c->linetypes; layers and blocks are numbered the same way.
            linetypes_[rec.p->objectId()] = static_cast<int32_t>(c->linetypes.size());
            c->linetypes.push_back(lt);
        }
    }
    Closer<AcDbLayerTable> table;
    es = db_->getLayerTable(table.p, AcDb::kForRead);
    if (es != Acad::eOk) return Fail(es, L"cannot open the layer table"), es;
    AcDbLayerTableIterator* raw = nullptr;
    es = table.p->newIterator(raw);
    if (es != Acad::eOk) return Fail(es, L"cannot read the layer table"), es;
    std::unique_ptr<AcDbLayerTableIterator> it(raw);
    for (; !it->done(); it->step()) {
        Closer<AcDbLayerTableRecord> rec;
        es = it->getRecord(rec.p, AcDb::kForRead);
        if (es != Acad::eOk) return Fail(es, L"cannot open a layer"), es;
        const ACHAR* name = nullptr;
        rec.p->getName(name);
        Layer l;
        l.name = name ? name : L"";
        Color color = ToColor(rec.p->color());
        // A true colour keeps its index too. A by-block or by-layer colour leaves color_index as
        // Layer sets it.
        if (color.method == ColorMethod::kTrue) {
            l.has_true_color = true;
            l.rgb = color.rgb;
            l.color_index = color.index;
        } else if (color.method == ColorMethod::kIndex) {
            l.color_index = color.index;
        }
        l.off = rec.p->isOff();
        l.frozen = rec.p->isFrozen();
        l.locked = rec.p->isLocked();
        l.kept = kept_of(rec.p->objectId());
        // A linetype not among the table's records leaves l.linetype as Layer sets it. AddTables
        // gives a layer whose index is negative the drawing's continuous linetype.
        auto found = linetypes_.find(rec.p->linetypeObjectId());
        if (found != linetypes_.end()) l.linetype = found->second;
        // Marks which entry of c->layers is the drawing's current layer; if no layer matches, it
        // stays as Content sets it.
        if (rec.p->objectId() == db_->clayer())
            c->current_layer = static_cast<int32_t>(c->layers.size());
        layers_[rec.p->objectId()] = static_cast<int32_t>(c->layers.size());
        c->layers.push_back(l);
    }
    Closer<AcDbBlockTable> blocks;
    es = db_->getBlockTable(blocks.p, AcDb::kForRead);
    if (es != Acad::eOk) return Fail(es, L"cannot open the block table"), es;
    AcDbBlockTableIterator* raw_blocks = nullptr;
    es = blocks.p->newIterator(raw_blocks);
    if (es != Acad::eOk) return Fail(es, L"cannot read the block table"), es;
    std::unique_ptr<AcDbBlockTableIterator> bit(raw_blocks);
    for (; !bit->done(); bit->step()) {
        Closer<AcDbBlockTableRecord> rec;
        es = bit->getRecord(rec.p, AcDb::kForRead);
        if (es != Acad::eOk) return Fail(es, L"cannot open a block"), es;
        // Model and paper space are layouts, and their entities are walked by ForEachInSpace, so
        // listing them here would visit them twice.
        if (rec.p->isLayout()) continue;
        const ACHAR* name = nullptr;
        rec.p->getName(name);
        Block b;
        b.name = name ? name : L"";
        const AcGePoint3d base = rec.p->origin();
        b.base[0] = base.x, b.base[1] = base.y, b.base[2] = base.z;
        // Bit 1 marks an anonymous block; AddBlocks renames only such blocks when their name is
        // taken.
        b.flags = rec.p->isAnonymous() ? 1 : 0;
        blocks_.push_back(rec.p->objectId());
        c->blocks.push_back(b);
    }
    return Acad::eOk;
}

// Visits blocks first, each with its index in blocks_ as owner, then model space and paper space
// with owner -1. A kBlocks pass stops after the blocks, and a kSpaces pass walks only the spaces.
// Returns false only after a failure recorded by Fail.
bool DatabaseSource::ForEach(Part part, const Visitor& visit) {
    // Counted afresh by each pass over the whole drawing, or over its
    // blocks and then its spaces.
    if (part != Part::kSpaces) left_out_ = 0;
    if (part != Part::kSpaces) {
        for (size_t i = 0; i < blocks_.size(); ++i) {
            if (!ForEachIn(blocks_[i], L"a block", static_cast<int32_t>(i), false, visit))
                return false;
        }
    }
    if (part == Part::kBlocks) return true;
    return ForEachInSpace(ACDB_MODEL_SPACE, false, visit) &&
           ForEachInSpace(ACDB_PAPER_SPACE, true, visit);
}

// Looks up the space's record by name and closes the block table before ForEachIn opens the
// record. The space gets owner -1, so its entities go into a space and not a block.
bool DatabaseSource::ForEachInSpace(const wchar_t* space, bool paper, const Visitor& visit) {
    if (status_ != Acad::eOk) return false;
    AcDbObjectId id;
    {
        Closer<AcDbBlockTable> table;
        Acad::ErrorStatus es = db_->getBlockTable(table.p, AcDb::kForRead);
        if (es != Acad::eOk) return Fail(es, L"cannot open the block table"), false;
        es = table.p->getAt(space, id);
        if (es != Acad::eOk) return Fail(es, std::wstring(L"cannot open ") + space), false;
    }
    return ForEachIn(id, space, -1, paper, visit);
}

// Walks one record's entities, turning each into an Entity in scratch_ and handing both to visit.
// The kind is looked up by class name only when the class differs from the last entity's, and the
// layer index only when the layer differs, so a run of like entities costs one lookup. An entity
// with no kind, or whose kind answers eNotApplicable, is counted in left_out_ and skipped. Any
// open or read failure is recorded and ends the walk with false.
bool DatabaseSource::ForEachIn(AcDbObjectId id, const std::wstring& space, int32_t owner,
                               bool paper, const Visitor& visit) {
    // Once a failure is recorded, no further record is opened.
    if (status_ != Acad::eOk) return false;
    Closer<AcDbBlockTableRecord> record;
    Acad::ErrorStatus es = acdbOpenObject(record.p, id, AcDb::kForRead);
    if (es != Acad::eOk) return Fail(es, L"cannot open " + space), false;
    AcDbBlockTableRecordIterator* raw = nullptr;
    es = record.p->newIterator(raw);
    if (es != Acad::eOk) return Fail(es, L"cannot read " + space), false;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);

    const AcDbObjectId by_layer = db_->byLayerLinetype();
    const AcRxClass* last_class = nullptr;
    const EntityKind* last_kind = nullptr;
    AcDbObjectId last_layer_id;
    int32_t last_layer = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        es = it->getEntity(ent, AcDb::kForRead);
        if (es != Acad::eOk) {
            Fail(es, L"cannot open an entity of " + space + L": " + StatusText(es));
            return false;
        }
        Closer<AcDbEntity> closer{ent};
        const AcRxClass* cls = ent->isA();
        if (cls != last_class) {
            last_class = cls;
            last_kind = FindKindByClass(cls->name());
        }
        if (!last_kind) {
            ++left_out_;
            continue;
        }

        Entity e;
        e.kind = last_kind;
        e.paper_space = paper;
        e.owner = owner;
        e.id = static_cast<uint64_t>(ent->objectId().asOldId());
        AcDbObjectId layer_id = ent->layerId();
        // The last id starts null, so the first entity always looks its layer up. A layer not in
        // layers_ gets index 0.
        if (layer_id != last_layer_id || last_layer_id.isNull()) {
            auto found = layers_.find(layer_id);
            last_layer = found != layers_.end() ? found->second : 0;
            last_layer_id = layer_id;
        }
        e.layer = last_layer;
        AcDbObjectId lt = ent->linetypeId();
        // A by-layer or null linetype leaves e.linetype as Entity sets it.
        if (!lt.isNull() && lt != by_layer) {
            auto found = linetypes_.find(lt);
            if (found != linetypes_.end()) e.linetype = found->second;
        }
        e.color = ToColor(ent->color());
        // scratch_ holds one entity's geometry at a time. The visitor must take what it needs
        // before the next entity clears it, as CollectContent does by appending.
        scratch_.ClearGeometry();
        es = last_kind->collect(ent, &scratch_, &e);
        if (es == Acad::eNotApplicable) {
            ++left_out_;
            continue;
        }
        if (es != Acad::eOk) {
            Fail(es, L"cannot read an entity of " + space + L": " + StatusText(es));
            return false;
        }
        // The entity's kept groups and the objects they name go along with it; the names are
        // passed as old ids.
        if (const standin::KeptGroups* kept = standin::FindKeptGroups(ent->objectId())) {
            scratch_.AddKept(&e, kept->data);
            for (int i = 0; i < kept->references.length(); ++i)
                scratch_.AddReference(&e, static_cast<uint64_t>(kept->references[i].asOldId()));
        }
        // A visitor that answers false ends this record's walk. This is not a failure, so true is
        // returned.
        if (!visit(scratch_, e)) return true;
    }
    return true;
}

// ----------------------------------------------------------------- pending

PendingEntities::~PendingEntities() {
    // AddTo moves next_ past each entry it has added to the drawing or deleted, so only the
    // entries from next_ on are still held here. A dropped slot holds null, and its delete does
    // nothing.
    for (size_t i = next_; i < pending_.size(); ++i) {
        delete pending_[i].entity;  // never entered the drawing
    }
}

// The whole mapped capacity is unmapped at once. No element is destroyed one by one, so Pending is
// handled as plain bytes.
PendingEntities::PendingArray::~PendingArray() {
    if (data_) ::munmap(data_, capacity_ * sizeof(Pending));
}

// Storage comes straight from mmap. The first growth makes room for 4096 entries and each later
// one doubles it; for example, the 4097th push grows the capacity to 8192. A failed mapping throws
// std::bad_alloc as a vector would. The huge-page advice is only a hint, and its result is not
// checked.
void PendingEntities::PendingArray::push_back(const Pending& p) {
    if (size_ == capacity_) {
        // Grow by doubling; mremap moves the pages without copying them.
        size_t capacity = capacity_ ? capacity_ * 2 : 4096;
        size_t bytes = capacity * sizeof(Pending);
        void* mem = data_ ? ::mremap(data_, capacity_ * sizeof(Pending), bytes, MREMAP_MAYMOVE)
                          : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) throw std::bad_alloc();
        ::madvise(mem, bytes, MADV_HUGEPAGE);
        data_ = static_cast<Pending*>(mem);
        capacity_ = capacity;
    }
    data_[size_++] = p;
}

void PendingEntities::Fail(Acad::ErrorStatus es, const std::wstring& text) {
    if (status_ != Acad::eOk) return;
    status_ = es;
    error_ = text;
}

// Builds the drawing entity for e with its kind's build and queues it, with its layer, linetype
// and space, until AddTo. If the build fails and KeepAsRead can keep the entity, it is queued as
// read and counted in dropped_ with a reason; otherwise the first failure is recorded and false
// returned. Each side list gets the entry's index as pending_.size() before the push, so every
// list is in ascending index order, which AddTo and SetReferences rely on.
bool PendingEntities::Take(const Content& c, const Entity& e) {
    AcDbEntity* ent = nullptr;
    std::wstring why;
    Acad::ErrorStatus es = e.kind->build(c, e, &ent, &why);
    // An entity that the drawing cannot hold as its kind (a zero radius, a
    // scale of 0) stays as read, and is counted.
    const bool as_read = es != Acad::eOk && (ent = KeepAsRead(c, e)) != nullptr;
    if (as_read) {
        if (why.empty()) why = StatusText(es);
        es = Acad::eOk;
        const std::string reason = ToUtf8(why);
        // A reason already phrased as "whose ..." is used as it is; any other is wrapped. For
        // example, "a radius of 0" gives "that the drawing cannot hold (a radius of 0), kept as
        // read".
        CountUnread(&dropped_, e.kind->dxf_name, 1,
                    (reason.compare(0, 6, "whose ") == 0
                         ? reason
                         : "that the drawing cannot hold (" + reason + ")") +
                        ", kept as read",
                    true);
    }
    // Reached only when the build failed and the entity could not be kept as read either.
    if (es != Acad::eOk) {
        if (why.empty()) why = StatusText(es);
        Fail(es, AtLine(e.line) + L"cannot make the " + FromUtf8(e.kind->dxf_name) + L" entity: " +
                     why);
        return false;
    }
    // Only a colour other than by-layer is set; otherwise es stays eOk from above.
    if (e.color.method != ColorMethod::kByLayer) es = ent->setColor(FromColor(e.color));
    // The entity is not yet queued, so it is deleted here or it would leak.
    if (es != Acad::eOk) {
        delete ent;
        Fail(es, AtLine(e.line) + L"cannot colour the " + FromUtf8(e.kind->dxf_name) +
                     L" entity: " + StatusText(es));
        return false;
    }
    // An entity kept as read is queued with its owner, but its handle, kept groups and references
    // are not recorded. A reference to its handle therefore finds nothing and counts as
    // unresolved.
    if (as_read) {
        if (e.owner >= 0) owners_.emplace_back(pending_.size(), e.owner);
        pending_.push_back({ent, e.layer, e.linetype, e.paper_space ? 1u : 0u, 1u});
        return true;
    }
    // handled_ maps the file's handle to the queue slot; an id of 0 means the entity had none.
    // DropUnresolved sorts it later, before Find is first needed.
    if (e.id != 0) handled_.push_back({e.id, pending_.size()});
    if (e.owner >= 0) owners_.emplace_back(pending_.size(), e.owner);
    if (e.kind == &kMline) mlines_.push_back(pending_.size());
    // The block name is stored now because ResolveInserts runs only after AddBlocks has made the
    // block ids.
    if (e.kind == &kInsert)
        inserts_.push_back({pending_.size(), e.owner, InsertBlockName(c, e), {}});
    // The entity's kept group text goes into the one buffer kept_ as a range {first, count}.
    // kept_names_ grows in step with kept_groups_, so each entry keeps its DXF name for counting.
    if (e.kept.count != 0) {
        kept_groups_.push_back(
            {pending_.size(), {static_cast<uint32_t>(kept_.size()), e.kept.count}});
        kept_.append(c.kept_of(e));
        kept_names_.emplace_back(e.kind->dxf_name);
    }
    // The handles the entity names go into handles_ as a range, to be resolved once the whole file
    // is read.
    if (e.references.count != 0) {
        references_.push_back({static_cast<uint32_t>(pending_.size()),
                               {static_cast<uint32_t>(handles_.size()), e.references.count}});
        for (uint32_t k = 0; k < e.references.count; ++k) handles_.push_back(c.reference(e, k));
    }
    // The last value is 1 only for kKept entities here and for those kept as read above.
    pending_.push_back(
        {ent, e.layer, e.linetype, e.paper_space ? 1u : 0u, e.kind == &kKept ? 1u : 0u});
    return true;
}

// Deletes the queued entity and leaves null in its slot, so AddTo skips it and the destructor's
// delete does nothing. The entity is counted as unread under dxf_name.
void PendingEntities::Drop(size_t index, std::string_view dxf_name) {
    AcDbEntity*& ent = pending_[index].entity;
    delete ent;
    ent = nullptr;
    CountUnread(&dropped_, dxf_name);
}

// Adds the file's blocks as empty records; AddTo appends their entities later. All names are
// checked first, so a bad name fails before any record is added. block_ids_ and block_kept_ grow
// in step with tables.blocks, so an entity's owner index finds its block in both. New ids also go
// into added, so a failure can erase them.
Acad::ErrorStatus PendingEntities::AddBlocks(AcDbDatabase* db, const Content& tables,
                                             std::vector<AcDbObjectId>* added) {
    for (const Block& b : tables.blocks) {
        if (!ValidName(b.name)) {
            Fail(Acad::eInvalidSymbolTableName,
                 L"the block name \"" + b.name + L"\" is not allowed in a drawing");
            return status_;
        }
    }
    Closer<AcDbBlockTable> table;
    Acad::ErrorStatus es = db->getBlockTable(table.p, AcDb::kForWrite);
    if (es != Acad::eOk) return Fail(es, L"cannot open the block table"), es;
    unsigned number = 1;  // for anonymous blocks whose names db has
    for (const Block& b : tables.blocks) {
        std::wstring name = b.name;
        AcDbObjectId id;
        if (table.p->getAt(name.c_str(), id) == Acad::eOk) {
            // A named block the drawing already has is not replaced. Its id is used, block_kept_
            // false makes AddTo delete the file's entities of it, and it is counted as unread.
            if (!(b.flags & 1)) {
                // db's definition stays, as db's layers do.
                block_ids_.push_back(id);
                block_kept_.push_back(false);
                CountUnread(&dropped_, "BLOCK");
                continue;
            }
            // An anonymous name already in use is renumbered from its stem without trailing
            // digits. "*U12" gives the stem "*U" and then "*U1", "*U2" and so on until one is
            // free. number carries over between blocks, so later renames go on from the last.
            const std::wstring stem = name.substr(0, name.find_last_not_of(L"0123456789") + 1);
            do {
                name = stem + std::to_wstring(number++);
            } while (table.p->getAt(name.c_str(), id) == Acad::eOk);
        }
        auto* rec = new AcDbBlockTableRecord();
        es = rec->setName(name.c_str());
        if (es == Acad::eOk) es = rec->setOrigin(AcGePoint3d(b.base[0], b.base[1], b.base[2]));
        if (es == Acad::eOk) es = table.p->add(id, rec);
        // A failed setName or setOrigin ends in the same delete and error as a failed add.
        CloseOrDelete(rec, es);
        if (es != Acad::eOk) {
            Fail(es, L"cannot add the block \"" + name + L"\": " + StatusText(es));
            return es;
        }
        added->push_back(id);
        block_ids_.push_back(id);
        block_kept_.push_back(true);
    }
    return Acad::eOk;
}

// Gives each queued mline the file's style of the same name, compared without case. The first
// match wins, and an mline whose style is not in the file keeps what build gave it. A slot whose
// cast gives null is skipped.
void PendingEntities::ApplyMlineStyles(const Content& tables) {
    for (size_t index : mlines_) {
        AcDbMline* mline = AcDbMline::cast(pending_[index].entity);
        if (!mline) continue;
        const std::wstring name = mline->styleValues().name;
        for (const MlineStyle& style : tables.mline_styles) {
            if (EqualNoCase(style.name, name)) {
                ApplyMlineStyle(style, mline);
                break;
            }
        }
    }
}

// Sets the block record each queued INSERT places, and drops those that place nothing or would
// nest a block in itself. Names are matched upper-cased; for a name held by two file blocks,
// emplace keeps the first. A name not among the file's blocks is looked up in the drawing, where
// layouts are refused. Only INSERTs inside kept file blocks that place kept file blocks can form a
// loop, so only these enter places for the walk below.
void PendingEntities::ResolveInserts(AcDbDatabase* db, const Content& tables) {
    if (inserts_.empty()) return;
    std::unordered_map<std::wstring, int32_t> by_name;  // upper-cased
    auto key = [](std::wstring name) {
        for (wchar_t& ch : name) ch = static_cast<wchar_t>(std::towupper(ch));
        return name;
    };
    for (size_t i = 0; i < tables.blocks.size(); ++i)
        by_name.emplace(key(tables.blocks[i].name), static_cast<int32_t>(i));
    // Per kept block of the file, the file's kept blocks that its INSERTs
    // place: (block placed, index into inserts_), in file order.
    std::vector<std::vector<std::pair<int32_t, size_t>>> places(tables.blocks.size());
    Closer<AcDbBlockTable> table;
    // Without the block table, the drawing's own blocks cannot be found, so every INSERT naming
    // one is dropped.
    if (db->getBlockTable(table.p, AcDb::kForRead) != Acad::eOk) table.p = nullptr;
    for (size_t k = 0; k < inserts_.size(); ++k) {
        Insert& in = inserts_[k];
        // Left out already, or with the file's block it lies in.
        if (!pending_[in.index].entity) continue;
        if (in.owner >= 0 && !block_kept_[static_cast<size_t>(in.owner)]) continue;
        auto found = by_name.find(key(in.name));
        if (found == by_name.end()) {
            // db's own block, but never a space.
            AcDbBlockTableRecord* rec = nullptr;
            if (table.p && table.p->getAt(in.name.c_str(), rec, AcDb::kForRead) == Acad::eOk) {
                if (!rec->isLayout()) in.record = rec->objectId();
                rec->close();
            }
            if (in.record.isNull()) Drop(in.index, "INSERT");
            continue;
        }
        const int32_t target = found->second;
        // block_ids_ holds the drawing's record when the file's block was not kept, so such an
        // INSERT places the drawing's block of that name.
        in.record = block_ids_[static_cast<size_t>(target)];
        if (in.owner < 0 || !block_kept_[static_cast<size_t>(target)]) continue;
        places[static_cast<size_t>(in.owner)].emplace_back(target, k);
    }
    // An INSERT that would place its block inside itself, at any depth, is
    // one that a depth-first walk (blocks and their INSERTs in file order)
    // finds going back to a block it is still in. The walk keeps its own
    // stack: nesting has no depth limit.
    enum : uint8_t { kUnseen, kOnPath, kDone };
    // Suppose A places B and B places A. The walk from A puts B on the path; B's INSERT of A then
    // finds A on the path and is dropped, while A's INSERT of B stays. A block that places itself
    // has that INSERT dropped at once.
    std::vector<uint8_t> state(places.size(), kUnseen);
    std::vector<std::pair<int32_t, size_t>> path;  // block, next of its places
    for (size_t first = 0; first < places.size(); ++first) {
        if (state[first] != kUnseen) continue;
        state[first] = kOnPath;
        path.emplace_back(static_cast<int32_t>(first), 0);
        while (!path.empty()) {
            const size_t block = static_cast<size_t>(path.back().first);
            // The post-increment moves the block's cursor, so when the walk comes back from a
            // deeper block it resumes at the next place.
            const size_t next = path.back().second++;
            // All its places are done: the block leaves the path and is never walked again.
            if (next == places[block].size()) {
                state[block] = kDone;
                path.pop_back();
                continue;
            }
            const auto& [target, insert] = places[block][next];
            uint8_t& target_state = state[static_cast<size_t>(target)];
            // An on-path target closes a loop. A done target has been walked fully and cannot lead
            // back to the path, so it is passed over.
            if (target_state == kOnPath) {
                Drop(inserts_[insert].index, "INSERT");  // it would place its block inside itself
            } else if (target_state == kUnseen) {
                target_state = kOnPath;
                path.emplace_back(target, 0);
            }
        }
    }
}

const PendingEntities::Handled* PendingEntities::Find(uint64_t handle) const {
    // Binary search: it needs handled_ sorted by handle, which DropUnresolved does. That sort runs
    // only when there are references, the only case in which Find is called. Returns null for a
    // handle no queued entity carried.
    auto it = std::lower_bound(handled_.begin(), handled_.end(), Handled{handle, 0});
    return it != handled_.end() && it->handle == handle ? &*it : nullptr;
}

void PendingEntities::DropUnresolved() {
    if (references_.empty()) return;
    // stable_sort keeps entries of one handle in queue order.
    std::stable_sort(handled_.begin(), handled_.end());
    // A handle that two entities of the file carry names neither for sure.
    for (size_t i = 1; i < handled_.size(); ++i) {
        // Every entry of a repeated handle is marked, because each pair of neighbours is compared;
        // three entities carrying 2A all get SIZE_MAX.
        if (handled_[i].handle == handled_[i - 1].handle)
            handled_[i].index = handled_[i - 1].index = SIZE_MAX;
    }
    // Leaving one out may leave out those that name it: repeat until none is.
    for (bool changed = true; changed;) {
        changed = false;
        for (const References& r : references_) {
            AcDbEntity*& ent = pending_[r.index].entity;
            // Entities of other kinds stay; their kept groups that name
            // what is not added are left out (SetKeptGroups).
            const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(ent);
            if (!proxy) continue;
            for (uint32_t k = 0; k < r.handles.count; ++k) {
                const Handled* h = Find(handles_[r.handles.first + k]);
                // A reference holds only if its handle is unique and its entity is still queued.
                if (h && h->index != SIZE_MAX && pending_[h->index].entity) continue;
                CountUnread(&dropped_, ToUtf8(proxy->originalDxfName()));
                delete ent;
                ent = nullptr;
                changed = true;
                break;
            }
        }
    }
}

// Writes entry k of kept_groups_ onto its entity in the drawing; refs is the entity's reference
// list, or null. Each named handle that is unique and whose entity was added becomes an object id
// in groups.references. When any is not, WithoutReferences takes out the groups of the unresolved
// ones, and the entity is counted as partly unread. Three references whose second entity was left
// out give resolved {true, false, true} and two ids.
Acad::ErrorStatus PendingEntities::SetKeptGroups(size_t k, const References* refs) {
    const Kept& kept = kept_groups_[k];
    AcDbObjectId id;
    // AddTo sets old_id when the entity is appended, so 0 gives a null id for an entity that never
    // entered the drawing.
    id.setFromOldId(pending_[kept.index].old_id);
    if (id.isNull()) return Acad::eOk;  // left out
    standin::KeptGroups groups;
    std::string_view data = std::string_view(kept_).substr(kept.groups.first, kept.groups.count);
    std::vector<bool> resolved;
    if (refs) {
        for (uint32_t i = 0; i < refs->handles.count; ++i) {
            const Handled* h = Find(handles_[refs->handles.first + i]);
            AcDbObjectId target;
            if (h && h->index != SIZE_MAX && pending_[h->index].old_id != 0) {
                groups.references.append(target.setFromOldId(pending_[h->index].old_id));
                resolved.push_back(true);
            } else {
                resolved.push_back(false);
            }
        }
    }
    if (std::find(resolved.begin(), resolved.end(), false) != resolved.end()) {
        groups.data = WithoutReferences(data, resolved);
        CountUnread(&dropped_, kept_names_[k], 1, "whose groups name objects that are not kept",
                    true);
    } else {
        groups.data.assign(data);
    }
    Acad::ErrorStatus es = standin::SetKeptGroups(id, groups);
    // The failure is recorded with Fail and returned, so SetReferences stops at the first one.
    if (es != Acad::eOk) Fail(es, L"cannot keep the groups of an entity: " + StatusText(es));
    return es;
}

// Runs after every entity is in the drawing, so old_id holds each added entity's id. kept_groups_
// and references_ were both filled in queue order, so one forward walk pairs each kept entry with
// the reference list of the same slot, if it has one. Proxies then receive their references as
// object ids.
Acad::ErrorStatus PendingEntities::SetReferences() {
    size_t at = 0;  // into references_, by index as kept_groups_ is
    for (size_t k = 0; k < kept_groups_.size(); ++k) {
        while (at < references_.size() && references_[at].index < kept_groups_[k].index) ++at;
        const References* refs =
            at < references_.size() && references_[at].index == kept_groups_[k].index
                ? &references_[at]
                : nullptr;
        // The if works because eOk is the zero status, so any other status is returned.
        if (Acad::ErrorStatus es = SetKeptGroups(k, refs)) return es;
    }
    for (const References& r : references_) {
        AcDbObjectId id;
        id.setFromOldId(pending_[r.index].old_id);
        if (id.isNull()) continue;               // left out
        if (!pending_[r.index].proxy) continue;  // kept groups, above
        AcDbObjectIdArray ids;
        for (uint32_t k = 0; k < r.handles.count; ++k) {
            AcDbObjectId target;
            ids.append(
                target.setFromOldId(pending_[Find(handles_[r.handles.first + k])->index].old_id));
        }
        AcDbProxyEntity* proxy = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(proxy, id, AcDb::kForWrite);
        if (es == Acad::eOk) {
            es = proxy->setReferences(ids);
            proxy->close();
        }
        if (es != Acad::eOk)
            return Fail(es, L"cannot keep the references of an entity: " + StatusText(es)), es;
    }
    return Acad::eOk;
}

// Adds the file's linetypes and layers whose names the drawing lacks, and maps every file index to
// a drawing id in linetype_ids_ and layer_ids_, in file order. All names are checked before any
// record is added. A name the drawing already has keeps the drawing's record unchanged. Each new
// record's id goes into added, for KeepTables and for erasing on failure.
Acad::ErrorStatus PendingEntities::AddTables(AcDbDatabase* db, const Content& c,
                                             std::vector<AcDbObjectId>* added) {
    for (const Linetype& lt : c.linetypes) {
        if (!ValidName(lt.name)) {
            Fail(Acad::eInvalidSymbolTableName,
                 L"the linetype name \"" + lt.name + L"\" is not allowed in a drawing");
            return status_;
        }
    }
    for (const Layer& l : c.layers) {
        if (!ValidName(l.name)) {
            Fail(Acad::eInvalidSymbolTableName,
                 L"the layer name \"" + l.name + L"\" is not allowed in a drawing");
            return status_;
        }
    }
    Acad::ErrorStatus es;
    {
        Closer<AcDbLinetypeTable> table;
        es = db->getLinetypeTable(table.p, AcDb::kForWrite);
        if (es != Acad::eOk) return Fail(es, L"cannot open the linetype table"), es;
        for (const Linetype& lt : c.linetypes) {
            AcDbObjectId id;
            if (table.p->getAt(lt.name.c_str(), id) != Acad::eOk) {
                auto* rec = new AcDbLinetypeTableRecord();
                es = rec->setName(lt.name.c_str());
                if (es == Acad::eOk) es = rec->setComments(lt.description.c_str());
                if (es == Acad::eOk) es = table.p->add(id, rec);
                CloseOrDelete(rec, es);
                if (es != Acad::eOk) {
                    Fail(es, L"cannot add the linetype \"" + lt.name + L"\": " + StatusText(es));
                    return es;
                }
                added->push_back(id);
            }
            linetype_ids_.push_back(id);
        }
    }
    Closer<AcDbLayerTable> table;
    es = db->getLayerTable(table.p, AcDb::kForWrite);
    if (es != Acad::eOk) return Fail(es, L"cannot open the layer table"), es;
    for (const Layer& l : c.layers) {
        AcDbObjectId id;
        if (table.p->getAt(l.name.c_str(), id) != Acad::eOk) {
            auto* rec = new AcDbLayerTableRecord();
            es = rec->setName(l.name.c_str());
            AcCmColor color;
            if (l.has_true_color) {
                color.setRGB(static_cast<Adesk::UInt8>(l.rgb >> 16),
                             static_cast<Adesk::UInt8>(l.rgb >> 8),
                             static_cast<Adesk::UInt8>(l.rgb));
            } else {
                color.setColorIndex(static_cast<Adesk::UInt16>(l.color_index));
            }
            rec->setColor(color);
            rec->setIsOff(l.off);
            rec->setIsFrozen(l.frozen);
            rec->setIsLocked(l.locked);
            // A layer with no file linetype gets the drawing's continuous linetype. Linetypes are
            // added first, so every file index already has an id here.
            rec->setLinetypeObjectId(l.linetype >= 0
                                         ? linetype_ids_[static_cast<size_t>(l.linetype)]
                                         : db->continuousLinetype());
            if (es == Acad::eOk) es = table.p->add(id, rec);
            CloseOrDelete(rec, es);
            if (es != Acad::eOk) {
                Fail(es, L"cannot add the layer \"" + l.name + L"\": " + StatusText(es));
                return es;
            }
            added->push_back(id);
        }
        layer_ids_.push_back(id);
    }
    return Acad::eOk;
}

// Stores the file's kept text on the drawing. With header set, every record the file defines gets
// its kept groups, the linetypes db had take the file's descriptions, and the HEADER and TABLES
// parts are replaced. Without it, only added records get groups, and the file's table records are
// merged into the drawing's.
Acad::ErrorStatus PendingEntities::KeepTables(AcDbDatabase* db, const Content& tables,
                                              const std::vector<AcDbObjectId>& added, bool header) {
    // The records' groups: of the records added, and on opening of all the
    // file defines (layer "0" and the standard linetypes are db's from the
    // start).
    auto keep = [&](AcDbObjectId id, const std::string& kept) {
        if (kept.empty()) return Acad::eOk;
        if (!header && std::find(added.begin(), added.end(), id) == added.end()) return Acad::eOk;
        standin::KeptGroups groups;
        groups.data = kept;
        return standin::SetKeptGroups(id, groups);
    };
    Acad::ErrorStatus es = Acad::eOk;
    for (size_t i = 0; i < tables.linetypes.size() && es == Acad::eOk; ++i) {
        es = keep(linetype_ids_[i], tables.linetypes[i].kept);
        // Opening a file: the standard linetypes that db had take the
        // file's descriptions.
        const bool had = std::find(added.begin(), added.end(), linetype_ids_[i]) == added.end();
        // The record is written only with header set, for a linetype the drawing already had and
        // the file defined. A failed keep ends the loop through its condition.
        if (es != Acad::eOk || !header || !had || !tables.linetypes[i].defined) continue;
        AcDbLinetypeTableRecord* rec = nullptr;
        es = acdbOpenObject(rec, linetype_ids_[i], AcDb::kForWrite);
        if (es != Acad::eOk) break;
        es = rec->setComments(tables.linetypes[i].description.c_str());
        rec->close();
    }
    for (size_t i = 0; i < tables.layers.size() && es == Acad::eOk; ++i)
        es = keep(layer_ids_[i], tables.layers[i].kept);
    if (es != Acad::eOk) return Fail(es, L"cannot keep a table record: " + StatusText(es)), es;
    if (header) {
        standin::SetKeptPart(db, "HEADER", tables.header);
        standin::SetKeptPart(db, "TABLES", RecordsText(tables.records));
        return Acad::eOk;
    }
    // An import adds the records of names the drawing lacks. Their handles
    // of each other hold when the drawing had no kept records; else they
    // might name the drawing's own records, and are left out.
    std::vector<KeptRecord> records = RecordsOf(standin::KeptPart(db, "TABLES"));
    const size_t had = records.size();
    for (const KeptRecord& r : tables.records) {
        bool has = false;
        // Records match by table and by name compared without case, and only among those the
        // drawing had; two file records of one name are therefore both added.
        for (size_t i = 0; i < had; ++i)
            has |= records[i].table == r.table &&
                   EqualNoCase(FromUtf8(records[i].name), FromUtf8(r.name));
        if (has) continue;
        records.push_back(r);
        if (had != 0) {
            // RecordsText writes handle 0 as "5\n0\n".
            records.back().handle = 0;
            records.back().groups = WithoutHandles(r.groups);
        }
    }
    // The drawing's TABLES part is rewritten only when a record was added.
    if (records.size() != had) standin::SetKeptPart(db, "TABLES", RecordsText(records));
    return Acad::eOk;
}

// Moves the queued file content into db in one pass, undoing it on failure. Unresolved proxies are
// dropped first, so they are never added. Layers, linetypes and blocks come next, because entities
// need layer_ids_, linetype_ids_ and block_ids_. ResolveInserts needs block_kept_, and references
// need every entity's old_id. On failure, every added entity is erased in reverse, then every id
// in added. A call after a recorded failure returns at once.
Acad::ErrorStatus PendingEntities::AddTo(AcDbDatabase* db, const Content& tables, bool header) {
    if (status_ != Acad::eOk) return status_;
    const standin::FileNames file_names;
    std::vector<AcDbObjectId> added;  // layers and linetypes
    DropUnresolved();
    Acad::ErrorStatus es = AddTables(db, tables, &added);
    if (es == Acad::eOk) es = AddBlocks(db, tables, &added);
    if (es == Acad::eOk) ResolveInserts(db, tables);
    if (es == Acad::eOk) ApplyMlineStyles(tables);
    if (es == Acad::eOk) {
        Closer<AcDbBlockTable> table;
        // spaces[0] is model space and spaces[1] is paper space; both stay open for write through
        // the loop.
        Closer<AcDbBlockTableRecord> spaces[2];
        es = db->getBlockTable(table.p, AcDb::kForRead);
        for (int paper = 0; paper < 2 && es == Acad::eOk; ++paper) {
            es = table.p->getAt(paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, spaces[paper].p,
                                AcDb::kForWrite);
        }
        // The loop below tests es, so it does not run when a space could not be opened.
        if (es != Acad::eOk) Fail(es, L"cannot open model or paper space: " + StatusText(es));
        size_t owner_at = 0, insert_at = 0;  // into owners_ and inserts_
        Closer<AcDbBlockTableRecord> block;  // the block being filled
        int32_t block_index = -1;
        while (es == Acad::eOk && next_ < pending_.size()) {
            const size_t index = next_++;
            Pending& p = pending_[index];
            int32_t owner = -1;
            // The owner and INSERT cursors advance before a left-out slot is skipped, so they stay
            // in step with index; both lists are in ascending index order from Take.
            if (owner_at < owners_.size() && owners_[owner_at].first == index)
                owner = owners_[owner_at++].second;
            const Insert* insert = nullptr;
            if (insert_at < inserts_.size() && inserts_[insert_at].index == index)
                insert = &inserts_[insert_at++];
            if (owner < 0 && block.p) {
                // The blocks are filled: closed, their boxes can be had by
                // the references that model space receives.
                block.p->close();
                block.p = nullptr;
                block_index = -1;
            }
            AcDbEntity* ent = p.entity;
            if (!ent) continue;  // left out
            if (owner >= 0 && !block_kept_[static_cast<size_t>(owner)]) {
                // The file's block is left out (db has its own), and its
                // entities with it.
                delete ent;
                p.entity = nullptr;
                continue;
            }
            // The block open for write changes only when the owner changes, so a run of one
            // block's entities opens it once.
            if (owner >= 0 && owner != block_index) {
                if (block.p) block.p->close();
                block.p = nullptr;
                block_index = owner;
                es = acdbOpenObject(block.p, block_ids_[static_cast<size_t>(owner)],
                                    AcDb::kForWrite);
                if (es != Acad::eOk) {
                    block.p = nullptr;
                    delete ent;
                    p.entity = nullptr;
                    Fail(es, L"cannot open a block of the file: " + StatusText(es));
                    break;
                }
            }
            // File indices map to drawing ids through the lists AddTables filled.
            es = ent->setLayer(layer_ids_[static_cast<size_t>(p.layer)]);
            if (es == Acad::eOk && p.linetype >= 0)
                es = ent->setLinetype(linetype_ids_[static_cast<size_t>(p.linetype)]);
            if (es == Acad::eOk && insert)
                es = AcDbBlockReference::cast(ent)->setBlockTableRecord(insert->record);
            AcDbObjectId id;
            AcDbBlockTableRecord* into = owner >= 0 ? block.p : spaces[p.paper_space ? 1 : 0].p;
            if (es == Acad::eOk) es = into->appendAcDbEntity(id, ent);
            CloseOrDelete(ent, es);
            if (es == Acad::eOk) {
                // old_id marks the slot as in the drawing; SetReferences, SetKeptGroups and the
                // rollback below read it.
                p.old_id = id.asOldId();
            } else {
                p.entity = nullptr;
                // next_ is already past this slot, so the number is 1-based: slot 0 is "entity 1".
                Fail(es, L"cannot add entity " + std::to_wstring(next_) + L" of the file: " +
                             StatusText(es));
            }
        }
    }
    if (es == Acad::eOk) es = SetReferences();
    if (es == Acad::eOk && header && tables.current_layer >= 0) {
        // Only with header set does the file's current layer become the drawing's.
        es = db->setClayer(layer_ids_[static_cast<size_t>(tables.current_layer)]);
        if (es != Acad::eOk) Fail(es, L"cannot make the current layer current: " + StatusText(es));
    }
    if (es == Acad::eOk) es = KeepTables(db, tables, added, header);
    if (es == Acad::eOk && header) {
        // A point style the drawing does not offer is left at the drawing's.
        db->setPdmode(tables.pdmode);
        db->setPdsize(tables.pdsize);
        // The file's code page: its text is saved in it again.
        standin::SetCodePage(db, FromUtf8(CodePageName(tables.code_page)));
    }
    if (es != Acad::eOk) {
        // Take back what was added: the entities, then the new records.
        auto erase = [](AcDbObjectId id) {
            AcDbObject* obj = nullptr;
            if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
                obj->erase();
                obj->close();
            }
        };
        // i-- > 0 walks from next_ - 1 down to 0, and only slots with an old_id were appended.
        // Slots from next_ on are still held here and are deleted by the destructor.
        for (size_t i = next_; i-- > 0;) {
            AcDbObjectId id;
            if (pending_[i].old_id != 0) erase(id.setFromOldId(pending_[i].old_id));
        }
        // added holds the new layers and linetypes and also the new blocks, which AddBlocks
        // appends; they are erased in the reverse of the order they were added.
        for (auto it = added.rbegin(); it != added.rend(); ++it) erase(*it);
    }
    return es;
}

// ------------------------------------------------------------------- whole

Acad::ErrorStatus CollectContent(AcDbDatabase* db, Content* c, std::wstring* error) {
    // Gathers the drawing into c for the writer. Tables come first, since ForEachIn needs the id
    // maps CollectTables builds; then every block and space is walked, with each entity copied out
    // of scratch. A table failure sets the status, so the walk stops at once. The first failure's
    // text goes to error when one is given.
    DatabaseSource source(db);
    source.CollectTables(c);
    source.ForEach(EntitySource::Part::kAll, [c](const Content& scratch, const Entity& e) {
        c->AppendEntity(scratch, e);
        return true;
    });
    if (source.status() != Acad::eOk && error) *error = source.error();
    return source.status();
}

}  // namespace dxf
