// AcDbBody::acisIn and acisOut: ACIS SAT files into new regions, 3D solids
// and bodies, and the bodies of such entities into one SAT file.
#include <utility>
#include <vector>

#include "../acdb_internal.h"
#include "acis/sat.h"
#include "standin/modeler_entity.h"
#include "standin/utf8.h"

namespace {

Acad::ErrorStatus StatusOf(acis::Status st) {
  return static_cast<Acad::ErrorStatus>(acis::errorStatusCode(st));
}

// A closed solid: every face single-sided (material on one side) and every
// edge shared by exactly two faces.
bool IsClosedSolid(const acis::Body& body) {
  for (const acis::Face& f : body.faces()) {
    if (f.doubleSided) return false;
  }
  std::vector<int> uses(body.edges().size(), 0);
  for (const acis::Coedge& c : body.coedges()) ++uses[static_cast<size_t>(c.edge)];
  for (int u : uses) {
    if (u != 2) return false;
  }
  return true;
}

// The entity class that holds a body of a file: a closed solid is a 3D
// solid, one planar sheet face a region, anything else a body.
standin::ModelerEntity* NewEntityFor(const acis::Body& body) {
  if (IsClosedSolid(body)) return new AcDb3dSolid();
  if (body.faces().size() == 1 && body.isPlanar(0) && body.faces()[0].doubleSided)
    return new AcDbRegion();
  return new AcDbBody();
}

const standin::ModelerEntity* AsModelerEntity(const void* p) {
  const auto* entity = static_cast<const AcDbEntity*>(p);
  if (entity == nullptr) return nullptr;
  if (!entity->isKindOf(AcDbRegion::desc()) && !entity->isKindOf(AcDb3dSolid::desc()) &&
      !entity->isKindOf(AcDbBody::desc()))
    return nullptr;
  return static_cast<const standin::ModelerEntity*>(entity);
}

}  // namespace

Acad::ErrorStatus AcDbBody::acisIn(const ACHAR* fileName, AcDbVoidPtrArray& entities) {
  if (fileName == nullptr) return Acad::eInvalidInput;
  std::vector<acis::Body> bodies;
  acis::Status st = acis::readSatFile(standin::ToUtf8(fileName), &bodies);
  if (st != acis::Status::kOk) return StatusOf(st);
  for (acis::Body& body : bodies) {
    standin::ModelerEntity* entity = NewEntityFor(body);
    entity->setAcisBody(std::move(body));
    entities.append(entity);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBody::acisOut(const ACHAR* fileName, const AcDbVoidPtrArray& entities) {
  if (fileName == nullptr) return Acad::eInvalidInput;
  std::vector<acis::Body> bodies;
  bodies.reserve(static_cast<size_t>(entities.length()));
  for (int i = 0; i < entities.length(); ++i) {
    const standin::ModelerEntity* entity = AsModelerEntity(entities[i]);
    if (entity == nullptr || entity->isNull()) return Acad::eInvalidInput;
    bodies.push_back(entity->acisBody());
  }
  return StatusOf(acis::writeSatFile(standin::ToUtf8(fileName), bodies));
}
