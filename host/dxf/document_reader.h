// Parses an ASCII DXF file into drawing content: the current layer of the
// HEADER, the layers and linetypes of the TABLES section, the block
// definitions of the BLOCKS section and the entities of the blocks and of
// the ENTITIES section: those of the kinds of the entity-kind table, and
// those of other names kept as read (kept_entity.h) where they can be.
// Entities neither read nor kept are counted by DXF name (Content::unread),
// and so are the entities of blocks the drawing cannot hold (other
// paper-space layouts, external references, a second block of a name).
// The multiline styles of the OBJECTS section (MLINESTYLE) are read into
// Content::mline_styles, for the reader's sink to give the multilines once
// the whole file is read.
// Files of AutoCAD R12 (no handles, maybe no TABLES) and of AutoCAD 2000
// and later are read alike; unknown sections and tables are skipped.
// Entities on layers that the file does not define get layers of their own
// (marked not defined).
#ifndef TESSIMO_HOST_DXF_DOCUMENT_READER_H_
#define TESSIMO_HOST_DXF_DOCUMENT_READER_H_

#include <string>
#include <string_view>

#include "dxf_content.h"
#include "group_reader.h"

namespace dxf {

struct ParseResult {
    Fault fault = Fault::kNone;
    std::string message;  // with the line number
    bool ok() const { return fault == Fault::kNone; }
};

// Receives the entities of a file one by one as they are parsed.
class EntitySink {
public:
    virtual ~EntitySink() = default;
    // e's geometry is in c (with c's layers and linetypes so far).
    // False stops the read with Fault::kRefused; the sink keeps the reason.
    virtual bool Take(const Content& c, const Entity& e) = 0;
    // True when the geometry must stay in c after Take (c then collects the
    // whole file); false lets the reader reuse c's arrays for each entity.
    virtual bool keeps_geometry() const = 0;
};

// Parses the text of r into c (empty at first): layers and linetypes, and
// every entity handed to sink (which, when it keeps geometry, may append
// it to c->entities). On failure c holds partial content.
ParseResult ParseDocument(GroupReader& r, Content* c, EntitySink* sink);

// Parses a whole file in memory into c, entities included.
ParseResult ParseDocument(std::string_view data, Content* c);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_DOCUMENT_READER_H_
