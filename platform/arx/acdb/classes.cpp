// The run-time classes of the library, one line each, registered when the
// library loads, so that a class can be found by name, or derived from by
// name, before its first use, and every class object exists before the
// first drawing (leak counts of the database heap see none appear). A new
// class adds its line here: no class registers itself. The class lookups by
// name call the list too, which also keeps this file (and through it every
// class) in any program that links the library.
#include "acdb_internal.h"

void acdbStandinRegisterClasses() {
  // Run-time classes and objects
  AcRxObject::desc();
  AcRxClass::desc();
  AcDbObject::desc();
  AcDbEntity::desc();
  AcDbObjectIterator::desc();
  AcDbDatabase::desc();
  AcDbHostApplicationServices::desc();
  // Entity kinds (entities/<kind>.cpp) and their shared bases (entities/curve.cpp)
  AcDbCurve::desc();
  AcDbVertex::desc();
  AcDbFace::desc();
  AcDbLine::desc();
  AcDbPoint::desc();
  AcDbPolyFaceMeshVertex::desc();
  AcDbFaceRecord::desc();
  AcDbPolyFaceMesh::desc();
  AcDb3dPolylineVertex::desc();
  AcDb3dPolyline::desc();
  AcDbRegion::desc();
  AcDb3dSolid::desc();
  AcDbBody::desc();
  AcDbRay::desc();
  AcDbXline::desc();
  AcDbEllipse::desc();
  AcDbPolyline::desc();
  AcDb2dVertex::desc();
  AcDb2dPolyline::desc();
  AcDbSolid::desc();
  AcDbCircle::desc();
  AcDbArc::desc();
  AcDbSpline::desc();
  AcDbProxyEntity::desc();
  AcDbPolygonMeshVertex::desc();
  AcDbPolygonMesh::desc();
  AcDbBlockReference::desc();
  AcDbHatch::desc();
  AcDbMline::desc();
  AcDbText::desc();
  // Symbol tables, records and their iterators (symtab.cpp)
  AcDbSymbolTable::desc();
  AcDbSymbolTableRecord::desc();
  AcDbBlockTable::desc();
  AcDbBlockTableRecord::desc();
  AcDbLayerTable::desc();
  AcDbLayerTableRecord::desc();
  AcDbLinetypeTable::desc();
  AcDbLinetypeTableRecord::desc();
  AcDbSymbolTableIterator::desc();
  AcDbBlockTableIterator::desc();
  AcDbLayerTableIterator::desc();
  AcDbLinetypeTableIterator::desc();
  AcDbBlockTableRecordIterator::desc();
}

namespace {
const bool g_classesRegistered = (acdbStandinRegisterClasses(), true);
}  // namespace
