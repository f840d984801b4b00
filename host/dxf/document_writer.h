// Writes drawing content as an ASCII DXF file of the AutoCAD 2000 family:
// AC1015, or AC1018 (AutoCAD 2004) when a layer or entity has a true colour,
// which AC1015 cannot hold. The file has every section and object that
// AutoCAD and other readers expect of such a file: HEADER, CLASSES, TABLES
// (VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE, BLOCK_RECORD),
// BLOCKS (model and paper space and every block with its entities),
// ENTITIES and OBJECTS (root dictionary,
// groups, layouts). Handles are given in writing order; a first pass over
// the entities counts them (and finds true colours and the extents), so
// $HANDSEED, written first, lies above all of them; when an entity refers
// to others (Entity::references), another pass notes the handle of each,
// and the references are written as the handles of the entities they name. Entities are taken one
// at a time from their source and written at once: memory stays small
// whatever the size of the drawing.
#ifndef TESSIMO_HOST_DXF_DOCUMENT_WRITER_H_
#define TESSIMO_HOST_DXF_DOCUMENT_WRITER_H_

#include <functional>

#include "dxf_content.h"
#include "group_writer.h"

namespace dxf {

// Supplies the entities to write, in order, any number of times.
class EntitySource {
public:
    using Visitor = std::function<bool(const Content& c, const Entity& e)>;
    // Which entities: those of the blocks, block by block in the order of
    // the tables' blocks (Entity::owner ascending), those of model and then
    // paper space, or both in that order.
    enum class Part { kBlocks, kSpaces, kAll };
    virtual ~EntitySource() = default;
    // Calls visit for each entity of part (its geometry in c, its layer and
    // linetype indexes into the tables' content, its owner into the
    // tables' blocks) until visit returns false. False when the source
    // failed (it keeps the reason).
    virtual bool ForEach(Part part, const Visitor& visit) = 0;
};

// Writes the tables of "tables" (layers, linetypes, blocks) and the
// entities of source through w and flushes it. Layer "0" and the linetypes ByBlock,
// ByLayer and Continuous are written whether or not the tables have them.
// False when the source or the byte sink failed.
bool WriteDocument(const Content& tables, EntitySource* source, GroupWriter& w);

// Writes c, tables and entities.
bool WriteDocument(const Content& c, GroupWriter& w);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DOCUMENT_WRITER_H_
