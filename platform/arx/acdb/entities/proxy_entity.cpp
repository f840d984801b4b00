// AcDbProxyEntity: an entity kept as read, with its references and box.
#include "../acdb_internal.h"
#include "dbproxy.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, 0, 0, 0, ACAD_PROXY_ENTITY, AutoCAD)

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::AcDbProxyEntity(const ACHAR* dxfName, std::string data, const AcDbExtents& extents)
    : dxfName_(dxfName != nullptr ? dxfName : L""), data_(std::move(data)), extents_(extents) {}
AcDbProxyEntity::~AcDbProxyEntity() = default;

Acad::ErrorStatus AcDbProxyEntity::getReferences(AcDbObjectIdArray& objIds,
                                                 AcDbIntArray& types) const {
  // Entries are appended to the caller's arrays without clearing them, and every reference is
  // reported with type 0.
  for (int i = 0; i < references_.length(); ++i) {
    objIds.append(references_[i]);
    types.append(0);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbProxyEntity::setReferences(const AcDbObjectIdArray& objIds) {
  if (Acad::ErrorStatus es = checkWriteEnabled()) return es;
  // The whole list is replaced, not merged.
  references_ = objIds;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbProxyEntity::getGeomExtents(AcDbExtents& extents) const {
  // A minimum x above the maximum x is taken as no extents, and the stored box is not handed out.
  if (extents_.minPoint().x > extents_.maxPoint().x) return Acad::eInvalidExtents;
  extents = extents_;
  return Acad::eOk;
}
