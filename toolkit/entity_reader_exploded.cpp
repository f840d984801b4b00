// EntityReader's readers of exploded entities: multilines and hatches into
// line curves.
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

namespace {

// Explodes the entity and appends its lines; see ReadMline in the header.
// False when the explode fails.
bool ExplodeIntoLines(const AcDbEntity* pEntity, ON_ClassArray<ON_LineCurve>& lines) {
    AcDbVoidPtrArray pieces;
    if (pEntity->explode(pieces) != Acad::eOk) return false;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* pPiece = static_cast<AcDbEntity*>(pieces[i]);
        if (pPiece == NULL) continue;
        if (const AcDbLine* pLine = AcDbLine::cast(pPiece)) {
            ON_LineCurve curve;
            EntityReader::ReadLine(pLine, curve);
            lines.Append(curve);
        }
        delete pPiece;  // the pieces are in no database: the caller's to delete
    }
    return true;
}

}  // namespace

int EntityReader::ReadMline(const AcDbEntity* pMline, ON_ClassArray<ON_LineCurve>& lines) {
    if (!ExplodeIntoLines(pMline, lines)) {
        GeometryExchange::s_strError = L"Unable to explode MLINE object";
        return 0;
    }
    return 1;
}

int EntityReader::ReadHatch(const AcDbEntity* pHatch, ON_ClassArray<ON_LineCurve>& lines) {
    return ExplodeIntoLines(pHatch, lines) ? 1 : 0;
}
