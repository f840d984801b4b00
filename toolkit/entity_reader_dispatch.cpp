// EntityReader::ReadEntity: the reader of an entity found by the exact name
// of its run-time class, in the order of its 21 rows.
#include <cwchar>

#include "toolkit/count_of.h"
#include "toolkit/entity_reader.h"

namespace {

typedef ON_SimpleArray<ON_Object*> Objects;
typedef ON_ClassArray<ON_InstanceDefinition> Definitions;

// A row that makes one object: a new Object filled by Read, appended on
// success and destroyed on failure.
template <class Object, class Entity, int (*Read)(const Entity*, Object&)>
int ReadOne(const AcDbEntity* pEntity, Objects& objects, const Definitions&) {
    Object* pObject = new Object();
    if (!Read(static_cast<const Entity*>(pEntity), *pObject)) {
        delete pObject;
        return 0;
    }
    objects.Append(pObject);
    return 1;
}

template <int (*Read)(const AcDbEntity*, Objects&)>
int ReadPieces(const AcDbEntity* pEntity, Objects& objects, const Definitions&) {
    return Read(pEntity, objects);
}

// Multilines and hatches: one new line curve per line of their explode.
template <int (*Read)(const AcDbEntity*, ON_ClassArray<ON_LineCurve>&)>
int ReadLines(const AcDbEntity* pEntity, Objects& objects, const Definitions&) {
    ON_ClassArray<ON_LineCurve> lines;
    if (!Read(pEntity, lines)) return 0;
    for (int i = 0; i < lines.Count(); ++i) objects.Append(new ON_LineCurve(lines[i]));
    return 1;
}

// A block reference: its instance reference, found among the definitions.
int ReadInstance(const AcDbEntity* pEntity, Objects& objects, const Definitions& definitions) {
    ON_InstanceRef* pInstance = new ON_InstanceRef();
    if (!EntityReader::ReadBlockReference(static_cast<const AcDbBlockReference*>(pEntity),
                                          *pInstance, definitions)) {
        delete pInstance;
        return 0;
    }
    objects.Append(pInstance);
    return 1;
}

// A text entity gives an empty text object; nothing of it is read.
int ReadText(const AcDbEntity*, Objects& objects, const Definitions&) {
    objects.Append(new ON_TextEntity2());
    return 1;
}

struct Row {
    const ACHAR* name;
    int (*read)(const AcDbEntity*, Objects&, const Definitions&);
};

const Row kRows[] = {
    {L"AcDbPoint", ReadOne<ON_Point, AcDbPoint, EntityReader::ReadPoint>},
    {L"AcDbLine", ReadOne<ON_LineCurve, AcDbLine, EntityReader::ReadLine>},
    {L"AcDbRay", ReadOne<ON_LineCurve, AcDbRay, EntityReader::ReadRay>},
    {L"AcDbXline", ReadOne<ON_LineCurve, AcDbXline, EntityReader::ReadXline>},
    {L"AcDbMline", ReadLines<EntityReader::ReadMline>},
    {L"AcDbCircle", ReadOne<ON_ArcCurve, AcDbCircle, EntityReader::ReadCircle>},
    {L"AcDbArc", ReadOne<ON_ArcCurve, AcDbArc, EntityReader::ReadArc>},
    {L"AcDbEllipse", ReadOne<ON_NurbsCurve, AcDbEllipse, EntityReader::ReadEllipse>},
    {L"AcDbPolyline", ReadOne<ON_PolylineCurve, AcDbPolyline, EntityReader::ReadPolyline>},
    {L"AcDb3dPolyline", ReadOne<ON_PolylineCurve, AcDb3dPolyline, EntityReader::Read3dPolyline>},
    {L"AcDbSpline", ReadOne<ON_NurbsCurve, AcDbSpline, EntityReader::ReadSpline>},
    {L"AcDbFace", ReadOne<ON_Mesh, AcDbFace, EntityReader::ReadFace>},
    {L"AcDbPolyFaceMesh", ReadOne<ON_Mesh, AcDbPolyFaceMesh, EntityReader::ReadPolyFaceMesh>},
    {L"AcDbPolygonMesh", ReadOne<ON_Mesh, AcDbPolygonMesh, EntityReader::ReadPolygonMesh>},
    {L"AcDbSolid", ReadOne<ON_NurbsSurface, AcDbSolid, EntityReader::ReadSolidSurface>},
    {L"AcDbHatch", ReadLines<EntityReader::ReadHatch>},
    {L"AcDb3dSolid", ReadPieces<EntityReader::Read3dSolid>},
    {L"AcDbBody", ReadPieces<EntityReader::ReadBody>},
    {L"AcDbRegion", ReadPieces<EntityReader::ReadRegion>},
    {L"AcDbBlockReference", ReadInstance},
    {L"AcDbText", ReadText},
};

}  // namespace

int EntityReader::ReadEntity(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects,
                             const ON_ClassArray<ON_InstanceDefinition>& definitions) {
    const ACHAR* name = pEntity->isA()->name();
    for (std::size_t i = 0; i < CountOf(kRows); ++i) {
        const Row& row = kRows[i];
        if (std::wcscmp(name, row.name) == 0) return row.read(pEntity, objects, definitions);
    }
    return 0;
}
