// EntityReader: 3D solids, bodies and regions, read through the pieces that
// their explode gives.
#include "toolkit/entity_reader.h"

namespace {

// Explodes the entity and hands every piece to EntityReader::ReadEntity,
// which may explode it in turn; each piece is deleted once read.
int ExplodeAndRead(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects) {
    AcDbVoidPtrArray pieces;
    if (pEntity->explode(pieces) != Acad::eOk) {
        // A failing explode hands nothing over; whatever it left is freed.
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
        return 0;
    }
    ON_ClassArray<ON_InstanceDefinition> definitions;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* pPiece = static_cast<AcDbEntity*>(pieces[i]);
        if (pPiece == NULL) continue;
        EntityReader::ReadEntity(pPiece, objects, definitions);
        delete pPiece;
    }
    return 1;
}

}  // namespace

int EntityReader::Read3dSolid(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects) {
    return ExplodeAndRead(pEntity, objects);
}

int EntityReader::ReadBody(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects) {
    return ExplodeAndRead(pEntity, objects);
}

int EntityReader::ReadRegion(const AcDbEntity* pEntity, ON_SimpleArray<ON_Object*>& objects) {
    return ExplodeAndRead(pEntity, objects);
}
