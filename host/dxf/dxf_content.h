// The drawing content that passes between a DXF file and the database: the
// layers, the linetypes, the block definitions and the entities of model and
// paper space and of the blocks, in plain arrays. Writing collects the database into it and then
// writes the file; reading parses the whole file into it and only then changes the drawing, so a
// file that fails to parse leaves the drawing as it was.
#ifndef TESSIMO_HOST_DXF_DXF_CONTENT_H_
#define TESSIMO_HOST_DXF_DXF_CONTENT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/dxf_file.h"
#include "dxf_text.h"

namespace dxf {

enum class ColorMethod : uint8_t { kByLayer, kByBlock, kIndex, kTrue };

struct Color {
    ColorMethod method = ColorMethod::kByLayer;
    int16_t index = 256;  // 1..255 for kIndex; nearest index for kTrue
    uint32_t rgb = 0;     // 0xRRGGBB for kTrue

    bool operator==(const Color& o) const {
        return method == o.method && (method != ColorMethod::kIndex || index == o.index) &&
               (method != ColorMethod::kTrue || rgb == o.rgb);
    }
};

// The drawing keeps a linetype's name and description, not its dash pattern.
struct Linetype {
    std::wstring name;
    std::wstring description;
    // False for a linetype that entities of the file use but that its LTYPE
    // table does not define.
    bool defined = true;
    // The record's groups that the drawing does not interpret (the dash
    // pattern), kept as read: groups "code\nvalue\n".
    std::string kept{};
};

struct Layer {
    std::wstring name;
    int16_t color_index = 7;  // 1..255, without the sign that marks "off"
    bool has_true_color = false;
    uint32_t rgb = 0;
    bool off = false;
    bool frozen = false;
    bool locked = false;
    int32_t linetype = -1;  // index into Content::linetypes; -1 = Continuous
    // False for a layer that the file uses but does not define: it is created
    // with default properties.
    bool defined = true;
    // The record's groups that the drawing does not interpret (lineweight,
    // plot flag), kept as read: groups "code\nvalue\n".
    std::string kept{};
};

// A record of a table that the drawing has no records of its own for
// (STYLE, APPID, DIMSTYLE, VIEW, UCS), kept as read.
struct KeptRecord {
    std::string table;    // "STYLE"
    std::string name;     // group 2, as in the file
    uint64_t handle = 0;  // in the file (reading), for the records that name it
    // The groups after the record's subclass markers, "code\nvalue\n";
    // handles of other records of the file as group 100 (never a value
    // of its own) ... see document_reader.cpp.
    std::string groups;
};

// A block definition of the BLOCKS section (not model or paper space).
struct Block {
    std::wstring name;
    double base[3] = {0, 0, 0};  // the base point, in block coordinates
    int16_t flags = 0;           // group 70: 1 anonymous
};

// A multiline style (MLINESTYLE object): what MLINE entities of its name
// draw with.
struct MlineStyle {
    struct Element {
        double offset = 0;
        int16_t color = 256;  // index; 256 ByLayer, 0 ByBlock
        std::wstring linetype = L"BYLAYER";
    };
    std::wstring name;
    std::wstring description;
    // Group 70: 1 filled, 2 miters shown, 16/32/64 start square cap, inner
    // arcs, round cap, 256/512/1024 the same at the end.
    int32_t flags = 0;
    int16_t fill_color = 256;
    double start_angle = 90, end_angle = 90;  // degrees
    std::vector<Element> elements;
};

struct EntityKind;  // entity_kinds.h

// A run of one of Content's arrays: the part that belongs to one entity.
struct Run {
    uint32_t first = 0;
    uint32_t count = 0;
};

// One entity: its kind, its properties and where its geometry lies in the
// content's arrays. What the runs hold is the kind's own business: only its
// file (kinds/<kind>.cpp) reads or fills them.
struct Entity {
    const EntityKind* kind = nullptr;
    bool paper_space = false;
    // The block it belongs to: index into Content::blocks; -1 for model or
    // paper space (paper_space says which).
    int32_t owner = -1;
    Color color;
    int32_t layer = 0;      // index into Content::layers
    int32_t linetype = -1;  // index into Content::linetypes; -1 = ByLayer
    uint32_t line = 0;      // line in the file (reading), for messages
    // What other entities' references name it by: its handle in the file
    // (reading; 0 when it has none), its object id (AcDbObjectId::asOldId)
    // in the drawing (writing).
    uint64_t id = 0;
    Run points;  // into Content::points, counted in points
    Run integers;
    Run reals;
    Run texts;
    Run bytes;       // into Content::bytes, counted in bytes
    Run references;  // into Content::references: ids of other entities
    // The groups of the entity that its kind does not interpret, kept as
    // read (kept_groups.h): into Content::kept, counted in bytes. Their
    // handles are among the references.
    Run kept;
};

struct Content {
    std::vector<Layer> layers;
    std::vector<Linetype> linetypes;
    std::vector<Block> blocks;
    std::vector<MlineStyle> mline_styles;  // reading: the file's MLINESTYLE objects
    std::vector<Entity> entities;
    // The file's current layer ($CLAYER): index into layers; -1 for "0".
    int32_t current_layer = -1;
    // The point style ($PDMODE, $PDSIZE); a file without them has the
    // drawing's defaults.
    int16_t pdmode = 0;
    double pdsize = 0.0;
    // The drawing's code page ($DWGCODEPAGE), in which its text is saved.
    TextEncoding code_page = TextEncoding::kCp1252;
    // The header variables the drawing does not manage, kept as read:
    // groups "code\nvalue\n", each variable's 9 group first.
    std::string header;
    // The records of tables that the drawing has no records of its own
    // for, in the order of the file.
    std::vector<KeptRecord> records;
    // Entities of the file that could not be read (nor kept as read), by
    // DXF name in the order first met.
    std::vector<UnreadKind> unread;

    // The geometry of the entities, in runs (Entity). An entity's runs are
    // filled through the Add functions while it is the last entity added:
    // each run starts where its array ends when the entity adds its first
    // element.
    std::vector<double> points;  // x, y, z of each point
    std::vector<int32_t> integers;
    std::vector<double> reals;
    std::vector<std::wstring> texts;
    std::string bytes;                 // opaque data, as a kind stores it
    std::string kept;                  // kept groups (Entity::kept)
    std::vector<uint64_t> references;  // Entity::id of the entities named

    void AddPoint(Entity* e, double x, double y, double z) {
        Grow(&e->points, points.size() / 3);
        points.push_back(x);
        points.push_back(y);
        points.push_back(z);
    }
    void AddPoint(Entity* e, const double* xyz) { AddPoint(e, xyz[0], xyz[1], xyz[2]); }
    void AddInteger(Entity* e, int32_t v) {
        Grow(&e->integers, integers.size());
        integers.push_back(v);
    }
    void AddReal(Entity* e, double v) {
        Grow(&e->reals, reals.size());
        reals.push_back(v);
    }
    void AddText(Entity* e, std::wstring text) {
        Grow(&e->texts, texts.size());
        texts.push_back(std::move(text));
    }

    void AddBytes(Entity* e, std::string_view data) {
        if (e->bytes.count == 0) e->bytes.first = static_cast<uint32_t>(bytes.size());
        e->bytes.count += static_cast<uint32_t>(data.size());
        bytes.append(data);
    }
    void AddKept(Entity* e, std::string_view data) {
        if (e->kept.count == 0) e->kept.first = static_cast<uint32_t>(kept.size());
        e->kept.count += static_cast<uint32_t>(data.size());
        kept.append(data);
    }
    void AddReference(Entity* e, uint64_t id) {
        Grow(&e->references, references.size());
        references.push_back(id);
    }

    // Element k of e's run (k < count).
    const double* point(const Entity& e, uint32_t k) const {
        return points.data() + size_t{3} * (e.points.first + k);
    }
    int32_t integer(const Entity& e, uint32_t k) const { return integers[e.integers.first + k]; }
    double real(const Entity& e, uint32_t k) const { return reals[e.reals.first + k]; }
    const std::wstring& text(const Entity& e, uint32_t k) const { return texts[e.texts.first + k]; }
    std::string_view bytes_of(const Entity& e) const {
        return std::string_view(bytes).substr(e.bytes.first, e.bytes.count);
    }
    std::string_view kept_of(const Entity& e) const {
        return std::string_view(kept).substr(e.kept.first, e.kept.count);
    }
    uint64_t reference(const Entity& e, uint32_t k) const {
        return references[e.references.first + k];
    }

    // Counts one more unread entity of dxf_name.
    void AddUnread(std::string_view dxf_name) { CountUnread(&unread, dxf_name); }
    // Counts one more entity of dxf_name kept without what "why" says.
    void AddPartlyKept(std::string_view dxf_name, std::string_view why) {
        CountUnread(&unread, dxf_name, 1, why, true);
    }

    // Whether the records of table hold name (as in the file, without
    // regard to case).
    bool DefinesRecord(std::string_view table, std::string_view name) const;
    // Whether extended data of the application may be kept: ACAD, or one
    // of the APPID records.
    bool DefinesApp(std::string_view name) const;

    // Empties the geometry arrays; layers, linetypes and entities stay.
    void ClearGeometry();
    // Appends e to entities with a copy of its geometry in from.
    void AppendEntity(const Content& from, const Entity& e);

private:
    // Counts one more element in run, which starts at "size" (the array's
    // size before the element) when it is still empty.
    static void Grow(Run* run, size_t size) {
        if (run->count == 0) run->first = static_cast<uint32_t>(size);
        ++run->count;
    }
};

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_CONTENT_H_
