// INSERT: AcDbBlockReference, a block placed by position, scale factors,
// rotation and normal. Geometry: points the position (in the entity's own
// coordinate system, as the file has it) and the normal; reals the scale
// factors in x, y and z and the rotation in degrees; texts the block's name.
// The block itself is found by name when the drawing receives the entity
// (database_content.cpp): the built entity names no block yet.
#ifndef TESSIMO_HOST_DXF_KINDS_INSERT_H_
#define TESSIMO_HOST_DXF_KINDS_INSERT_H_

#include <string>

#include "entity_kinds.h"
#include "gemat3d.h"

namespace dxf {

extern const EntityKind kInsert;

// The name of the block that the INSERT e places.
inline const std::wstring& InsertBlockName(const Content& c, const Entity& e) {
    return c.text(e, 0);
}

// Block coordinates to world for the INSERT e of a block whose base point is
// base: the drawing's own block transform (AcDbBlockReference).
AcGeMatrix3d InsertTransform(const Content& c, const Entity& e, const double* base);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_INSERT_H_
