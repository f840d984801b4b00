// The machinery that every kind's reading and writing shares: the pairs that
// every entity starts with (head, layer, linetype, colour) and handles when
// writing; the same groups, with the names of layers and linetypes, when
// reading. The kinds themselves are in kinds/.
#ifndef TESSIMO_HOST_DXF_ENTITY_IO_H_
#define TESSIMO_HOST_DXF_ENTITY_IO_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf_content.h"
#include "dxf_text.h"
#include "group_reader.h"
#include "group_writer.h"

namespace dxf {

// The colour index nearest to 0xRRGGBB in the drawing's palette: what a
// file carries in group 62 beside a true colour (group 420) for readers that
// know only indexes.
int NearestAci(uint32_t rgb);

// Writes the pairs every entity starts with and hands out handles.
class EntityWriter : private GroupHook {
public:
    EntityWriter(GroupWriter* writer, const std::vector<std::string>* layer_names,
                 const std::vector<std::string>* linetype_names, uint64_t first_handle,
                 uint64_t model_owner, uint64_t paper_owner)
        : w(*writer),
          layer_names_(layer_names),
          linetype_names_(linetype_names),
          next_handle_(first_handle),
          model_owner_(model_owner),
          paper_owner_(paper_owner) {}

    // 0 name, 5 handle, 330 owner, 100 AcDbEntity, 67 (paper space), 8 layer,
    // 6 linetype (unless ByLayer), 62/420 colour (unless ByLayer). The owner
    // is the block record of the entity's block or space, or "owner" for
    // sub-entities (vertices and SEQEND, which carry their parent's
    // properties). Returns the handle.
    uint64_t Head(const char* dxf_name, const Entity& e, uint64_t owner = 0);
    // Call before e's kind writes it: the groups kept with e (Entity::kept)
    // are written in their subclasses as the kind writes its own, the rest
    // (extended data) before its sub-entities or at Finish
    // (kept_entity.cpp). Kept entities write theirs themselves.
    void Start(const Content& c, const Entity& e);
    // Call when the kind has written e: the rest of its kept groups.
    void Finish() { WriteKept(-1); }
    uint64_t next_handle() const { return next_handle_; }

    // The handles of the written entities by their ids (Entity::id), sorted
    // by id, as planned before writing; the writer keeps them alive.
    struct Planned {
        uint64_t id;
        uint64_t handle;
        bool operator<(const Planned& o) const { return id < o.id; }
    };
    void set_planned(const std::vector<Planned>* planned) { planned_ = planned; }
    // The handles of the block records of the content's blocks, by index;
    // the writer keeps them alive.
    void set_block_records(const std::vector<uint64_t>* records) { block_records_ = records; }
    // The handle that the entity of id gets in this file; 0 (none) when it
    // is not written.
    uint64_t HandleOf(uint64_t id) const;

    // The multiline styles of the file: the name (as written) and handle
    // of each distinct style by its key (MlineStyleKey); the writer keeps
    // them alive.
    struct StyleRef {
        std::string name;
        uint64_t handle;
    };
    void set_mline_styles(const std::unordered_map<std::string, StyleRef>* styles) {
        mline_styles_ = styles;
    }
    // The style of key; nullptr when the file has none.
    const StyleRef* MlineStyleRef(const std::string& key) const;

    // The file's code page, in which Text encodes (Windows-1252 unless set).
    void set_encoding(TextEncoding encoding) { encoding_ = encoding; }
    std::string Text(std::wstring_view text) const { return EncodeText(text, encoding_); }

    GroupWriter& w;

private:
    void Before(int code) override;
    // Writes the kept groups of kept_ up to subclass "last" (all: -1).
    void WriteKept(int last);

    const Content* kept_c_ = nullptr;  // the entity whose kept groups are due
    const Entity* kept_e_ = nullptr;
    size_t kept_at_ = 0;         // into its kept groups
    uint32_t kept_ref_ = 0;      // its references written
    int kept_subclass_ = 0;      // subclass markers written
    bool kept_started_ = false;  // its 0 pair written
    const std::vector<std::string>* layer_names_;
    const std::vector<std::string>* linetype_names_;
    uint64_t next_handle_;
    uint64_t model_owner_;
    uint64_t paper_owner_;
    const std::vector<Planned>* planned_ = nullptr;
    const std::vector<uint64_t>* block_records_ = nullptr;
    const std::unordered_map<std::string, StyleRef>* mline_styles_ = nullptr;
    TextEncoding encoding_ = TextEncoding::kCp1252;
};

// Reads the groups of one entity from the current pair (its 0 name) on.
class EntityParser {
public:
    EntityParser(GroupReader* reader, Content* content) : r(*reader), c(*content) {}

    // Starts an entity at the current pair: resets the colour state, fills
    // the entity's line. The entity has no kind until its parser gives it one.
    void Begin(Entity* e);
    // Moves to the next pair of the entity: false when it is the next 0 pair
    // (left current) or at a fault (the file ending here is one). Notes the
    // entity's handle (its first group 5) on the way.
    bool NextInEntity() {
        if (!r.Next()) return EndsInEntity();
        if (r.code() == 5 && handle_ == 0 && !ParseHex(r.trimmed(), &handle_)) handle_ = 0;
        return r.code() != 0;
    }
    // The handle of the entity begun last; 0 while none was read.
    uint64_t handle() const { return handle_; }
    // Takes the groups that every entity may have (8, 6, 62, 420, 67);
    // false for any other code. A bad number records a fault (check r.ok()).
    bool Common(Entity* e);
    // Settles the colour from 62 and 420 (true colour wins).
    void Finish(Entity* e);
    // Keeps the current group, which the entity's reader does not
    // interpret, with the entity (Entity::kept) to be written back in its
    // place: subclass markers, the handle and the owner are noted, not kept
    // (kept_entity.cpp).
    void Keep(Entity* e);
    // Reads the entity's groups up to its next 0 pair: take(code) reads a
    // group of the kind's own and says whether it did; the others go to
    // Common, and what Common does not take is kept (Keep). Then Finish.
    // False at a fault (a bad number read by take records one).
    template <class Take>
    bool ParseGroups(Entity* e, Take take) {
        while (NextInEntity()) {
            if (!take(r.code()) && !Common(e)) Keep(e);
            if (!r.ok()) return false;
        }
        if (!r.ok()) return false;
        Finish(e);
        return true;
    }

    // Index of a layer name (creating an undefined layer); names compare
    // without regard to case. Empty names mean layer "0".
    int32_t LayerIndex(std::string_view raw);
    // Index of a linetype name; -1 for ByLayer.
    int32_t LinetypeIndex(std::string_view raw);
    // Registers a layer or linetype of the TABLES section (first definition
    // of a name wins); returns its index.
    int32_t DefineLayer(std::string_view raw, const Layer& layer);
    int32_t DefineLinetype(std::string_view raw, const Linetype& linetype);

    TextEncoding encoding() const { return encoding_; }
    void set_encoding(TextEncoding encoding) { encoding_ = encoding; }

    GroupReader& r;
    Content& c;
    // What an entity that its parser drops (kind left null) is counted as
    // among the unread: its DXF name when empty, else this name with the
    // reason (set by the parser; Begin empties it).
    std::string left_out_as;

private:
    // The file ended (or failed) inside an entity: a fault; false.
    bool EndsInEntity();
    int32_t Intern(std::string_view raw, bool layer, bool define);

    TextEncoding encoding_ = TextEncoding::kUnknown;
    uint64_t handle_ = 0;
    // Keep's place in the entity: subclass markers read, the subclass of
    // the last kept group, whether inside a 102 group (and whether that
    // one is dropped) or the extended data.
    int subclass_ = 0;
    int kept_subclass_ = -1;
    bool in_app_ = false;
    bool dropping_app_ = false;
    bool in_xdata_ = false;
    bool dropping_xdata_ = false;
    std::string kept_value_;
    std::string name_;  // the DXF name of the entity begun last
    bool has62_ = false;
    bool has420_ = false;
    long long c62_ = 256;
    uint32_t rgb_ = 0;
    // Name (upper-cased raw bytes) -> index, for layers and linetypes.
    std::unordered_map<std::string, int32_t> layer_keys_, linetype_keys_;
    std::string key_;
    std::string last_layer_raw_;
    int32_t last_layer_ = -1;
};

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_ENTITY_IO_H_
