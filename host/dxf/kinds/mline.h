// MLINE (kinds/mline.cpp) and its style: the multiline style an MLINE's
// content holds, for the writer's MLINESTYLE objects, and the file's styles
// given to multilines once the whole file (its OBJECTS section after the
// entities) has been read.
#ifndef TESSIMO_HOST_DXF_KINDS_MLINE_H_
#define TESSIMO_HOST_DXF_KINDS_MLINE_H_

#include <string>

#include "entity_kinds.h"

class AcDbMline;

namespace dxf {

extern const EntityKind kMline;

// The name of the style that the MLINE e names.
inline const std::wstring& MlineStyleName(const Content& c, const Entity& e) {
    return c.text(e, 0);
}

// The style of the MLINE e, as an MLINESTYLE object holds it.
MlineStyle MlineStyleOf(const Content& c, const Entity& e);

// Text that two styles share exactly when their values are the same.
std::string MlineStyleKey(const MlineStyle& style);

// Gives mline the name, description, caps, miters, fill and the elements'
// colours and linetypes of style (its elements' offsets and end angles stay
// the multiline's own, which its vertices hold). A style with another
// number of elements gives only its name, description, caps, miters and
// fill.
void ApplyMlineStyle(const MlineStyle& style, AcDbMline* mline);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_MLINE_H_
