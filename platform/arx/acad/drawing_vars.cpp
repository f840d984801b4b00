// System variables bound to the drawing: CLAYER (the working database's
// current layer), EXTMIN and EXTMAX (its stored extents), PDMODE and PDSIZE
// (its point style), DWGNAME and DWGPREFIX (the current document's file).
#include <string>

#include "acdocman.h"
#include "adscodes.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "sysvars_internal.h"

namespace acad_internal {

namespace {

// Every getter and setter looks up the working database when called, so values follow whichever
// document is current.
AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

const AcApDocument* CurrentDocument() {
  AcApDocManager* manager = acDocManagerPtr();
  // With no manager there is no current document.
  return manager != nullptr ? manager->curDocument() : nullptr;
}

}  // namespace

// Fails when there is no working database or the current layer cannot be opened or named; the
// record is opened for read and closed on every path after it opens.
SysVarGetter ClayerGetter() {
  return [](SysVarValue& value) {
    AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return false;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, db->clayer(), AcDb::kForRead) != Acad::eOk) return false;
    const ACHAR* name = nullptr;
    bool ok = layer->getName(name) == Acad::eOk && name != nullptr;
    // The name is copied into value.text before the record is closed.
    if (ok) value.text = name;
    layer->close();
    return ok;
  };
}

// Looks the name up in the layer table, refuses a missing or frozen layer, then makes it current;
// every failure gives RTERROR.
SysVarSetter ClayerSetter() {
  return [](const SysVarValue& value) {
    AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return RTERROR;
    AcDbLayerTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
    AcDbObjectId id;
    const Acad::ErrorStatus es = table->getAt(value.text.c_str(), id);
    // The table is closed right after the lookup, before the layer record is opened.
    table->close();
    if (es != Acad::eOk) return RTERROR;  // no such layer
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    const bool frozen = layer->isFrozen();
    layer->close();
    if (frozen) return RTERROR;  // a frozen layer cannot be current
    return db->setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
  };
}

SysVarGetter DwgNameGetter() {
  return [](SysVarValue& value) {
    const AcApDocument* doc = CurrentDocument();
    if (doc == nullptr) return false;
    value.text = doc->docTitle();
    return true;
  };
}

// Keeps the path up to and including its last separator: "/tmp/drawings/part.dxf" gives
// "/tmp/drawings/"; a name with no separator gives an empty prefix and still succeeds.
SysVarGetter DwgPrefixGetter() {
  return [](SysVarValue& value) {
    const AcApDocument* doc = CurrentDocument();
    if (doc == nullptr) return false;
    const std::wstring path = doc->fileName();
    const size_t slash = path.find_last_of(L"/\\");
    value.text = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    return true;
  };
}

SysVarGetter ExtminGetter() {
  return [](SysVarValue& value) {
    const AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return false;
    // The stored extents are read back, not computed from entities.
    const AcGePoint3d p = db->extmin();
    value.point[0] = p.x;
    value.point[1] = p.y;
    value.point[2] = p.z;
    return true;
  };
}

SysVarGetter ExtmaxGetter() {
  return [](SysVarValue& value) {
    const AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return false;
    const AcGePoint3d p = db->extmax();
    value.point[0] = p.x;
    value.point[1] = p.y;
    value.point[2] = p.z;
    return true;
  };
}

SysVarGetter PdmodeGetter() {
  return [](SysVarValue& value) {
    const AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return false;
    value.integer = db->pdmode();
    return true;
  };
}

SysVarSetter PdmodeSetter() {
  return [](const SysVarValue& value) {
    AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return RTERROR;
    // value.integer is narrowed to Int16 before it reaches the database; the database's return
    // decides success.
    return db->setPdmode(static_cast<Adesk::Int16>(value.integer)) == Acad::eOk ? RTNORM : RTERROR;
  };
}

SysVarGetter PdsizeGetter() {
  return [](SysVarValue& value) {
    const AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return false;
    value.real = db->pdsize();
    return true;
  };
}

SysVarSetter PdsizeSetter() {
  return [](const SysVarValue& value) {
    AcDbDatabase* db = WorkingDatabase();
    if (db == nullptr) return RTERROR;
    return db->setPdsize(value.real) == Acad::eOk ? RTNORM : RTERROR;
  };
}

}  // namespace acad_internal
