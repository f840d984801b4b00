// The drawing content that passes between a DXF file and the database: the
// layers, the linetypes and the entities of model and paper space, in plain
// arrays. Writing collects the database into it and then writes the file;
// reading parses the whole file into it and only then changes the drawing,
// so a file that fails to parse leaves the drawing as it was.
#ifndef TESSIMO_HOST_DXF_DXF_CONTENT_H_
#define TESSIMO_HOST_DXF_DXF_CONTENT_H_

#include <cstdint>
#include <string>
#include <vector>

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
};

// Index of a kind in the entity-kind table (entity_kinds.h).
using KindIndex = uint8_t;

struct Entity {
    KindIndex kind = 0;
    bool paper_space = false;
    uint8_t flags = 0;  // 3DFACE invisible edges; 3D polyline closed (1)
    Color color;
    int32_t layer = 0;         // index into Content::layers
    int32_t linetype = -1;     // index into Content::linetypes; -1 = ByLayer
    uint32_t line = 0;         // line in the file (reading), for messages
    uint32_t first_point = 0;  // into Content::points (3 doubles each)
    uint32_t point_count = 0;
    uint32_t first_face = 0;  // into Content::faces (4 indices each)
    uint32_t face_count = 0;
};

struct Content {
    std::vector<Layer> layers;
    std::vector<Linetype> linetypes;
    std::vector<Entity> entities;
    std::vector<double> points;  // x, y, z of every point of every entity
    // Polyface face records: 4 signed 1-based vertex numbers each, negative
    // when the edge that starts there is invisible, 0 when unused.
    std::vector<int32_t> faces;

    const double* point(uint32_t i) const { return points.data() + size_t{3} * i; }
    uint32_t point_total() const { return static_cast<uint32_t>(points.size() / 3); }
    uint32_t AddPoint(double x, double y, double z) {
        points.push_back(x);
        points.push_back(y);
        points.push_back(z);
        return point_total() - 1;
    }
};

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DXF_CONTENT_H_
