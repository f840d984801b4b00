// What REGION, 3DSOLID and BODY share: entities of ACIS data
// (AcDbModelerGeometry). In an R2000-family file the data follow the
// modeler format version (group 70, 1) as SAT text of version 7.0, each
// line substituted and cut into groups 1 and 3 (acis::encodeForDxf).
//
// In the content an entity holds its SAT text (text 0) and, when written
// from the drawing, its box (points 0 and 1).
#ifndef TESSIMO_HOST_DXF_KINDS_MODELER_H_
#define TESSIMO_HOST_DXF_KINDS_MODELER_H_

#include <string>

#include "entity_kinds.h"

namespace standin {
class ModelerEntity;
}  // namespace standin

namespace dxf {

void WriteModeler(EntityWriter& w, const char* dxf_name, const Content& c, const Entity& e);

// Reads the groups of the entity and its ACIS data into e, which becomes of
// kind; data that cannot be decoded or that the drawing cannot hold (other
// surfaces and curves) leave the entity to BuildModeler's refusal. An
// entity without ACIS data in its groups (AutoCAD 2013 and later keep them
// elsewhere) gets no kind: it is not read.
bool ParseModeler(EntityParser& p, Entity* e, const EntityKind* kind);

Acad::ErrorStatus CollectModeler(const AcDbEntity* entity, Content* c, Entity* e);

// Gives the new entity made the body of e's SAT text. On failure it closes
// (frees) made and returns eCannotRestoreFromAcisFile with the reason in
// *why.
Acad::ErrorStatus BuildModeler(const Content& c, const Entity& e, standin::ModelerEntity* made,
                               AcDbEntity** out, std::wstring* why);

}  // namespace dxf

#endif  // TESSIMO_HOST_DXF_KINDS_MODELER_H_
