// AcDbProxyEntity: an entity of a kind the program cannot interpret, kept as
// it was read so that saving writes it back unchanged.
#ifndef ARX_DBPROXY_H_
#define ARX_DBPROXY_H_

#include <string>

#include "dbidar.h"
#include "dbmain.h"

// The stand-in's proxy holds the entity's data as the host's file reader
// gave it (an opaque byte string that only the host interprets), its
// original DXF name, the objects its data refers to, and the box that the
// reader found for it. Layer, linetype and colour are the entity's own, as
// for any entity.
class AcDbProxyEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
  AcDbProxyEntity();
  // Stand-in: a new proxy of dxfName with the host's data and box (an
  // empty box when the reader found no point).
  AcDbProxyEntity(const ACHAR* dxfName, std::string data, const AcDbExtents& extents);
  ~AcDbProxyEntity();

  // The DXF name of the entity's kind, L"HATCH".
  const ACHAR* originalDxfName() const { return dxfName_.c_str(); }
  // The objects the data refers to, in the data's order; types gives 0 for
  // each (the stand-in keeps no kind of reference).
  Acad::ErrorStatus getReferences(AcDbObjectIdArray& objIds, AcDbIntArray& types) const;

  // Stand-in: the data as the host's reader gave it.
  const std::string& data() const { return data_; }
  // Stand-in: replaces the references (the entity must be open for write).
  Acad::ErrorStatus setReferences(const AcDbObjectIdArray& objIds);

  // transformBy stays AcDbEntity's eNotApplicable: the data cannot be
  // edited, as the host refuses to edit a proxy.

  // The reader's box; eInvalidExtents when it had no point.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

 private:
  std::wstring dxfName_;
  std::string data_;
  AcDbObjectIdArray references_;
  AcDbExtents extents_;
};

#endif  // ARX_DBPROXY_H_
