// The drawing's stored extents ($EXTMIN, $EXTMAX), which grow as entities are
// drawn and which updateExt sets to the extents of model space.
//
// updateExt runs after every file of a multi-file import: it must not walk
// the whole drawing each time. The extents of the counted entities are kept
// as they are drawn, and only a change that may shrink them (an entity
// counted before is written again or erased, a sub-object is written) makes
// updateExt count the drawing anew.
#include <algorithm>
#include <cmath>

#include "acdb_internal.h"

namespace {

bool IsFinite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// ------------------------------------------------------------ the drawing's extents

AcGePoint3d AcDbDatabase::extmin() const { return impl_->extmin; }
AcGePoint3d AcDbDatabase::extmax() const { return impl_->extmax; }

// Any finite point is taken, as the target takes it: a drawing file may
// hold the empty extents or extents that its entities no longer reach.
Acad::ErrorStatus AcDbDatabase::setExtmin(const AcGePoint3d& min) {
  if (!IsFinite(min)) return Acad::eInvalidInput;
  impl_->extmin = min;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setExtmax(const AcGePoint3d& max) {
  if (!IsFinite(max)) return Acad::eInvalidInput;
  impl_->extmax = max;
  return Acad::eOk;
}

// Drawing an entity grows the extents, as on the target; a change to one
// already counted (or to a sub-object) may shrink them, which updateExt
// finds out.
void AcDbImpl::entityWritten(AcDbDatabase* db, AcDbEntity* entity) {
  if (db == nullptr) return;
  AcDbDatabase::Impl& d = *db->impl_;
  const AcDbObject* owner = AcDbImpl::owner(entity);
  if (owner == nullptr || owner->objectId() != d.modelSpace) {
    if (owner != nullptr && owner->isKindOf(AcDbEntity::desc())) d.drawnStale = true;
    return;
  }
  if (flags(entity) & kCounted) d.drawnStale = true;
  if (entity->isErased()) return;
  AcDbExtents box;
  if (entity->getGeomExtents(box) != Acad::eOk) return;
  flags(entity) |= kCounted;
  d.drawn.addExt(box);
  AcDbExtents stored;
  if (stored.set(d.extmin, d.extmax) != Acad::eOk) stored = AcDbExtents();
  stored.addExt(box);
  d.extmin = stored.minPoint();
  d.extmax = stored.maxPoint();
}

Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
  Impl& d = *impl_;
  if (d.drawnStale) {
    d.drawn = AcDbExtents();
    auto* space = AcDbBlockTableRecord::cast(AcDbImpl::resolve(d.modelSpace));
    if (space != nullptr) {
      for (AcDbEntity* e : AcDbImpl::entities(space)) {
        AcDbExtents box;
        if (e == nullptr || e->isErased() || e->getGeomExtents(box) != Acad::eOk) continue;
        d.drawn.addExt(box);
        AcDbImpl::flags(e) |= AcDbImpl::kCounted;
      }
    }
    d.drawnStale = false;
  }
  d.extmin = d.drawn.minPoint();
  d.extmax = d.drawn.maxPoint();
  return Acad::eOk;
}
