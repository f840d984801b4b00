// Drawing-database services: model-space append, colours and layers, entity
// properties. Every table, record and entity opened here is closed before
// the routine returns; statuses that the routines do not examine (opening a
// table that did open, naming a record, setRGB, closes) are dropped on
// purpose, as the callers rely on the examined ones only.
#include "toolkit/database_utils.h"

#include <new>

#include "toolkit/acad_utils.h"
#include "toolkit/aci_palette.h"
#include "toolkit/error_status_text.h"
#include "toolkit/host_services.h"

namespace {

const int kWhiteRgb = 0xFFFFFF;
const int kForegroundIndex = 7;
const wchar_t kModelSpace[] = L"*Model_Space";

// The working database, or null when the host has none.
AcDbDatabase* WorkingDatabase() {
    if (acdbHostApplicationServices() == NULL) return NULL;
    return s_pServices->workingDatabase();
}

// Opens the working database's layer table. A database that is missing or
// whose table cannot be opened ends the calling routine with the status
// returned here, instead of a dereferenced null table.
Acad::ErrorStatus OpenLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) {
    pTable = NULL;
    AcDbDatabase* pDb = WorkingDatabase();
    if (pDb == NULL) return Acad::eNoDatabase;
    Acad::ErrorStatus es = pDb->getSymbolTable(pTable, mode);
    if (es != Acad::eOk) {
        pTable = NULL;
        return es;
    }
    return pTable != NULL ? Acad::eOk : Acad::eNullObjectPointer;
}

// The colour rule for packed values: 0 as a whole gives colour index 7,
// anything else a true colour from bytes 0, 1, 2.
Acad::ErrorStatus ApplyRgb(AcDbEntity* pEntity, int nRgb) {
    if (nRgb == 0) return pEntity->setColorIndex(kForegroundIndex, Adesk::kTrue);
    return pEntity->setColor(DatabaseUtils::RgbToColor(nRgb), Adesk::kTrue);
}

// Appends pEntity to pOwner, or to "*Model_Space" of the working database.
// id receives the new entity's id on success only.
Acad::ErrorStatus AppendStep(AcDbEntity* pEntity, AcDbObjectId& id, AcDbBlockTableRecord* pOwner) {
    AcDbObjectId newId;
    Acad::ErrorStatus es;
    if (pOwner != NULL) {
        es = pOwner->appendAcDbEntity(newId, pEntity);
    } else {
        AcDbDatabase* pDb = WorkingDatabase();
        if (pDb == NULL) return Acad::eNoDatabase;
        AcDbBlockTable* pBlockTable = NULL;
        es = pDb->getSymbolTable(pBlockTable, AcDb::kForRead);
        if (es != Acad::eOk || pBlockTable == NULL) {
            return es != Acad::eOk ? es : Acad::eNullObjectPointer;
        }
        AcDbBlockTableRecord* pModelSpace = NULL;
        es = pBlockTable->getAt(kModelSpace, pModelSpace, AcDb::kForWrite, false);
        pBlockTable->close();
        if (es != Acad::eOk || pModelSpace == NULL) {
            return es != Acad::eOk ? es : Acad::eNullObjectPointer;
        }
        es = pModelSpace->appendAcDbEntity(newId, pEntity);
        pModelSpace->close();
    }
    if (es == Acad::eOk) id = newId;
    return es;
}

// Reads the colour index of a layer's colour (method not looked at).
Acad::ErrorStatus ReadLayerColorIndex(const CString& strLayer, int& nIndex) {
    AcDbLayerTable* pTable = NULL;
    Acad::ErrorStatus es = OpenLayerTable(pTable, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbLayerTableRecord* pRecord = NULL;
    es = pTable->getAt(strLayer, pRecord, AcDb::kForRead, false);
    if (es == Acad::eOk && pRecord != NULL) {
        nIndex = static_cast<int>(pRecord->color().colorIndex());
        pRecord->close();
    } else if (es == Acad::eOk) {
        es = Acad::eNullObjectPointer;
    }
    pTable->close();
    return es;
}

// Copies a string that the host hands over to own, then frees it with the
// host's allocator (acutDelString).
CString TakeHostString(ACHAR* pszText) {
    CString strText;
    if (pszText != NULL) {
        strText = pszText;
        acutDelString(pszText);
    }
    return strText;
}

// Opens the entity of id for read, hands it to read and closes it. The
// status is that of the opening or, once read has run, of the closing.
template <class Reader>
Acad::ErrorStatus ReadEntity(const AcDbObjectId& id, Reader read) {
    AcDbEntity* pEntity = NULL;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead, false);
    if (es != Acad::eOk) return es;
    if (pEntity == NULL) return Acad::eNullObjectPointer;
    read(*pEntity);
    return pEntity->close();
}

// Looks a layer up by name in the working database (the table is opened for
// write, as a creation that follows needs it). Returns the status of opening
// the table; bFound tells whether the lookup succeeded, and id then holds
// the layer's id. Any failed lookup counts as a missing layer.
Acad::ErrorStatus FindLayer(const CString& strLayer, AcDbObjectId& id, bool& bFound) {
    bFound = false;
    AcDbLayerTable* pTable = NULL;
    Acad::ErrorStatus es = OpenLayerTable(pTable, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbObjectId foundId;
    if (pTable->getAt(strLayer, foundId, false) == Acad::eOk) {
        id = foundId;
        bFound = true;
    }
    pTable->close();
    return Acad::eOk;
}

// Appends a new sub-object to pParent through append. Appended, it belongs
// to the parent: one in a database is closed (it is open for write in it
// too), one in none is left to it. Refused, it never entered anything and is
// deleted.
template <class Parent, class Child>
Acad::ErrorStatus AppendSubObject(Parent* pParent, Acad::ErrorStatus (Parent::*append)(Child*),
                                  Child* pChild) {
    Acad::ErrorStatus es = (pParent->*append)(pChild);
    if (es != Acad::eOk)
        delete pChild;
    else if (!pParent->objectId().isNull())
        pChild->close();
    return es;
}

// Adds a layer record named strLayer to the working database, after
// setUp(record) has given it its other properties; id receives its id.
template <class SetUp>
Acad::ErrorStatus AddLayer(const CString& strLayer, AcDbObjectId& id, SetUp setUp) {
    AcDbLayerTable* pTable = NULL;
    Acad::ErrorStatus es = OpenLayerTable(pTable, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbLayerTableRecord* pRecord = new AcDbLayerTableRecord;
    pRecord->setName(strLayer);
    setUp(*pRecord);
    es = pTable->add(id, pRecord);
    if (es == Acad::eOk)
        pRecord->close();
    else
        delete pRecord;  // never entered the drawing
    pTable->close();
    return es;
}

// Reads one property of an entity through a Get form; the value form's
// default stays when the entity cannot be read.
template <class T, class Getter>
T ValueOr(const AcDbObjectId& id, T defaultValue, Getter get) {
    T value = defaultValue;
    get(id, value);
    return value;
}

// The set-ups of a new layer record for AddLayer.
struct NameOnly {
    void operator()(AcDbLayerTableRecord&) const {}
};

struct LayerState {
    LayerState(int nRgb, int bFrozen, int bLocked, int bOff)
        : m_nRgb(nRgb), m_bFrozen(bFrozen), m_bLocked(bLocked), m_bOff(bOff) {}
    void operator()(AcDbLayerTableRecord& record) const {
        record.setColor(DatabaseUtils::RgbToColor(m_nRgb));
        record.setIsFrozen(m_bFrozen != 0);
        record.setIsLocked(m_bLocked != 0);
        record.setIsOff(m_bOff != 0);
    }
    int m_nRgb;
    int m_bFrozen;
    int m_bLocked;
    int m_bOff;
};

// The readers of an open entity for ReadEntity, each into the caller's
// variable.
struct TakeLayer {
    explicit TakeLayer(CString& strLayer) : m_strLayer(strLayer) {}
    void operator()(const AcDbEntity& entity) const { m_strLayer = TakeHostString(entity.layer()); }
    CString& m_strLayer;
};

struct TakeLinetype {
    explicit TakeLinetype(CString& strLinetype) : m_strLinetype(strLinetype) {}
    void operator()(const AcDbEntity& entity) const {
        m_strLinetype = TakeHostString(entity.linetype());
    }
    CString& m_strLinetype;
};

struct TakeColor {
    explicit TakeColor(AcCmColor& color) : m_color(color) {}
    void operator()(const AcDbEntity& entity) const { m_color = entity.color(); }
    AcCmColor& m_color;
};

struct TakeLayerAndColor {
    TakeLayerAndColor(CString& strLayer, AcCmColor& color) : m_strLayer(strLayer), m_color(color) {}
    void operator()(const AcDbEntity& entity) const {
        m_strLayer = TakeHostString(entity.layer());
        m_color = entity.color();
    }
    CString& m_strLayer;
    AcCmColor& m_color;
};

// One of the entity's ids, through its query (layerId, linetypeId, blockId).
struct TakeId {
    typedef AcDbObjectId (AcDbEntity::*Query)() const;
    TakeId(Query query, AcDbObjectId& id) : m_query(query), m_id(id) {}
    void operator()(const AcDbEntity& entity) const { m_id = (entity.*m_query)(); }
    Query m_query;
    AcDbObjectId& m_id;
};

struct TakeClassName {
    explicit TakeClassName(CString& strName) : m_strName(strName) {}
    void operator()(const AcDbEntity& entity) const {
        AcRxClass* pClass = entity.isA();
        if (pClass != NULL && pClass->name() != NULL) m_strName = pClass->name();
    }
    CString& m_strName;
};

struct Highlight {
    void operator()(const AcDbEntity& entity) const { entity.highlight(kNullSubent, false); }
};

}  // namespace

// ---------------------------------------------------------------- model-space append

int DatabaseUtils::SetEntityLayer(AcDbEntity* pEntity, const CString& strLayer) {
    if (strLayer == L"") return Acad::eOk;  // leave the layer alone
    // Look the layer up, or create it with nothing but its name.
    AcDbObjectId layerId;
    Acad::ErrorStatus es = GetLayerId(strLayer, TRUE, layerId);
    if (es != Acad::eOk) return es;
    return pEntity->setLayer(layerId, Adesk::kTrue, false);
}

int DatabaseUtils::SetEntityLayerAndRgb(AcDbEntity* pEntity, const CString& strLayer,
                                        const int& nRgb) {
    int es = SetEntityLayer(pEntity, strLayer);
    if (es != Acad::eOk) return es;
    return ApplyRgb(pEntity, nRgb);
}

int DatabaseUtils::SetEntityLayerAndColor(AcDbEntity* pEntity, const CString& strLayer,
                                          const AcCmColor& color) {
    int es = SetEntityLayer(pEntity, strLayer);
    if (es != Acad::eOk) return es;
    return pEntity->setColor(color, Adesk::kTrue);
}

int DatabaseUtils::AppendEntityAsIsWithId(AcDbEntity* pEntity, AcDbObjectId& id,
                                          AcDbBlockTableRecord* pOwner) {
    return AppendStep(pEntity, id, pOwner);
}

int DatabaseUtils::AppendEntityAsIs(AcDbEntity* pEntity, AcDbBlockTableRecord* pOwner) {
    AcDbObjectId id;
    return AppendStep(pEntity, id, pOwner);
}

int DatabaseUtils::AppendEntityRgbWithId(AcDbEntity* pEntity, const CString& strLayer,
                                         const int& nRgb, AcDbObjectId& id,
                                         AcDbBlockTableRecord* pOwner) {
    int es = SetEntityLayerAndRgb(pEntity, strLayer, nRgb);
    if (es != Acad::eOk) return es;
    return AppendStep(pEntity, id, pOwner);
}

int DatabaseUtils::AppendEntityRgb(AcDbEntity* pEntity, const CString& strLayer, const int& nRgb,
                                   AcDbBlockTableRecord* pOwner) {
    AcDbObjectId id;
    return AppendEntityRgbWithId(pEntity, strLayer, nRgb, id, pOwner);
}

int DatabaseUtils::AppendEntity(AcDbEntity* pEntity, const CString& strLayer,
                                const AcCmColor& color, AcDbBlockTableRecord* pOwner) {
    AcDbObjectId id;
    return AppendEntityWithId(pEntity, strLayer, color, id, pOwner);
}

int DatabaseUtils::AppendEntityWithId(AcDbEntity* pEntity, const CString& strLayer,
                                      const AcCmColor& color, AcDbObjectId& id,
                                      AcDbBlockTableRecord* pOwner) {
    int es = SetEntityLayerAndColor(pEntity, strLayer, color);
    if (es != Acad::eOk) return es;
    return AppendStep(pEntity, id, pOwner);
}

void DatabaseUtils::CloseOrDelete(AcDbEntity* pEntity) {
    if (pEntity == NULL) return;
    if (pEntity->objectId().isNull())
        delete pEntity;
    else
        pEntity->close();
}

int DatabaseUtils::AppendPolyFaceVertex(AcDbPolyFaceMesh* pMesh, const AcGePoint3d& point) {
    return AppendSubObject<AcDbPolyFaceMesh, AcDbPolyFaceMeshVertex>(
        pMesh, &AcDbPolyFaceMesh::appendVertex, new AcDbPolyFaceMeshVertex(point));
}

int DatabaseUtils::AppendFaceRecord(AcDbPolyFaceMesh* pMesh, Adesk::Int16 nVertex1,
                                    Adesk::Int16 nVertex2, Adesk::Int16 nVertex3,
                                    Adesk::Int16 nVertex4) {
    return AppendSubObject<AcDbPolyFaceMesh, AcDbFaceRecord>(
        pMesh, &AcDbPolyFaceMesh::appendFaceRecord,
        new AcDbFaceRecord(nVertex1, nVertex2, nVertex3, nVertex4));
}

int DatabaseUtils::Append3dPolylineVertex(AcDb3dPolyline* pPolyline, const AcGePoint3d& point) {
    return AppendSubObject<AcDb3dPolyline, AcDb3dPolylineVertex>(
        pPolyline, &AcDb3dPolyline::appendVertex, new AcDb3dPolylineVertex(point));
}

// ---------------------------------------------------------------- colours and layers

int DatabaseUtils::AciToRgb(int nIndex) {
    // The palette has no entry for 0 (by block), 256 (by layer) or beyond;
    // such an index gives the toolkit's default colour value, white, rather
    // than a read outside the table.
    if (nIndex < 1 || nIndex > 255) return kWhiteRgb;
    const int* pEntry = AciPalette[nIndex - 1];
    return (pEntry[0] & 0xFF) | (pEntry[1] & 0xFF) << 8 | (pEntry[2] & 0xFF) << 16;
}

AcCmColor DatabaseUtils::RgbToColor(int nRgb) {
    AcCmColor color;
    color.setRGB(static_cast<Adesk::UInt8>(nRgb & 0xFF),
                 static_cast<Adesk::UInt8>((nRgb >> 8) & 0xFF),
                 static_cast<Adesk::UInt8>((nRgb >> 16) & 0xFF));
    return color;
}

Acad::ErrorStatus DatabaseUtils::SetEntityRgb(AcDbEntity* pEntity, const int& nRgb) {
    return ApplyRgb(pEntity, nRgb);
}

Acad::ErrorStatus DatabaseUtils::GetLayerId(const CString& strLayer, int bCreate,
                                            AcDbObjectId& id) {
    bool bFound = false;
    Acad::ErrorStatus es = FindLayer(strLayer, id, bFound);
    if (es != Acad::eOk || bFound) return es;
    if (bCreate == 0) return Acad::eNullObjectId;
    // A missing layer gets a record with only its name.
    return AddLayer(strLayer, id, NameOnly());
}

AcDbObjectId DatabaseUtils::LayerId(const CString& strLayer, int bCreate) {
    AcDbObjectId id;
    GetLayerId(strLayer, bCreate, id);
    return id;
}

Acad::ErrorStatus DatabaseUtils::CreateLayerWithId(const CString& strLayer, AcDbObjectId& id,
                                                   int nRgb, int bFrozen, int bLocked, int bOff) {
    bool bFound = false;
    Acad::ErrorStatus es = FindLayer(strLayer, id, bFound);
    if (es != Acad::eOk || bFound) return es;  // an existing layer stays as it is
    return AddLayer(strLayer, id, LayerState(nRgb, bFrozen, bLocked, bOff));
}

Acad::ErrorStatus DatabaseUtils::CreateLayer(const CString& strLayer, int nRgb, int bFrozen,
                                             int bLocked, int bOff) {
    AcDbObjectId id;
    return CreateLayerWithId(strLayer, id, nRgb, bFrozen, bLocked, bOff);
}

Acad::ErrorStatus DatabaseUtils::GetLayerColorIndex(const CString& strLayer, int& nIndex) {
    return ReadLayerColorIndex(strLayer, nIndex);
}

int DatabaseUtils::LayerColorIndex(const CString& strLayer) {
    // A layer that cannot be read reports the foreground colour 7, so that
    // LayerRgb's default (white) is the palette colour of this default.
    int nIndex = kForegroundIndex;
    ReadLayerColorIndex(strLayer, nIndex);
    return nIndex;
}

Acad::ErrorStatus DatabaseUtils::GetLayerRgb(const CString& strLayer, int& nRgb) {
    int nIndex = 0;
    Acad::ErrorStatus es = ReadLayerColorIndex(strLayer, nIndex);
    if (es == Acad::eOk) nRgb = AciToRgb(nIndex);
    return es;
}

int DatabaseUtils::LayerRgb(const CString& strLayer) {
    int nRgb = kWhiteRgb;
    GetLayerRgb(strLayer, nRgb);
    return nRgb;
}

// ---------------------------------------------------------------- entity properties

Acad::ErrorStatus DatabaseUtils::GetEntityLayer(const AcDbObjectId& id, CString& strLayer) {
    return ReadEntity(id, TakeLayer(strLayer));
}

CString DatabaseUtils::EntityLayer(const AcDbObjectId& id) {
    return ValueOr(id, CString(), GetEntityLayer);
}

Acad::ErrorStatus DatabaseUtils::GetEntityLinetype(const AcDbObjectId& id, CString& strLinetype) {
    return ReadEntity(id, TakeLinetype(strLinetype));
}

CString DatabaseUtils::EntityLinetype(const AcDbObjectId& id) {
    return ValueOr(id, CString(), GetEntityLinetype);
}

Acad::ErrorStatus DatabaseUtils::GetEntityColor(const AcDbObjectId& id, AcCmColor& color) {
    return ReadEntity(id, TakeColor(color));
}

AcCmColor DatabaseUtils::EntityColor(const AcDbObjectId& id) {
    return ValueOr(id, AcCmColor(), GetEntityColor);
}

Acad::ErrorStatus DatabaseUtils::GetEntityLayerAndColor(const AcDbObjectId& id, CString& strLayer,
                                                        AcCmColor& color) {
    return ReadEntity(id, TakeLayerAndColor(strLayer, color));
}

Acad::ErrorStatus DatabaseUtils::GetEntityLayerId(const AcDbObjectId& id, AcDbObjectId& layerId) {
    return ReadEntity(id, TakeId(&AcDbEntity::layerId, layerId));
}

AcDbObjectId DatabaseUtils::EntityLayerId(const AcDbObjectId& id) {
    return ValueOr(id, AcDbObjectId(), GetEntityLayerId);
}

Acad::ErrorStatus DatabaseUtils::GetEntityLinetypeId(const AcDbObjectId& id,
                                                     AcDbObjectId& linetypeId) {
    return ReadEntity(id, TakeId(&AcDbEntity::linetypeId, linetypeId));
}

AcDbObjectId DatabaseUtils::EntityLinetypeId(const AcDbObjectId& id) {
    return ValueOr(id, AcDbObjectId(), GetEntityLinetypeId);
}

Acad::ErrorStatus DatabaseUtils::GetEntityBlockId(const AcDbObjectId& id, AcDbObjectId& blockId) {
    return ReadEntity(id, TakeId(&AcDbEntity::blockId, blockId));
}

AcDbObjectId DatabaseUtils::EntityBlockId(const AcDbObjectId& id) {
    return ValueOr(id, AcDbObjectId(), GetEntityBlockId);
}

Acad::ErrorStatus DatabaseUtils::GetBlockName(const AcDbObjectId& blockId, CString& strName) {
    // The class filter keeps an object of another class from being opened.
    AcDbObject* pObject = NULL;
    Acad::ErrorStatus es =
        acdbOpenAcDbObject(pObject, blockId, AcDb::kForRead, AcDbBlockTableRecord::desc());
    if (es != Acad::eOk) return es;
    if (pObject == NULL) return Acad::eNullObjectPointer;
    AcDbBlockTableRecord* pRecord = static_cast<AcDbBlockTableRecord*>(pObject);
    ACHAR* pszName = NULL;
    es = pRecord->getName(pszName);
    if (es != Acad::eOk) {
        pRecord->close();
        return es;
    }
    strName = TakeHostString(pszName);
    pRecord->close();
    return Acad::eOk;
}

CString DatabaseUtils::BlockName(const AcDbObjectId& blockId) {
    return ValueOr(blockId, CString(), GetBlockName);
}

Acad::ErrorStatus DatabaseUtils::GetEntityBlockName(const AcDbObjectId& id, CString& strName) {
    AcDbObjectId blockId;
    Acad::ErrorStatus es = GetEntityBlockId(id, blockId);
    if (es != Acad::eOk) return es;
    return GetBlockName(blockId, strName);
}

CString DatabaseUtils::EntityBlockName(const AcDbObjectId& id) {
    return ValueOr(id, CString(), GetEntityBlockName);
}

Acad::ErrorStatus DatabaseUtils::GetEntityRgb(const AcDbObjectId& id, int& nRgb) {
    nRgb = kWhiteRgb;
    CString strLayer;
    AcCmColor color;
    Acad::ErrorStatus es = GetEntityLayerAndColor(id, strLayer, color);
    if (es != Acad::eOk) return es;

    if (color.isByLayer()) {
        nRgb = LayerRgb(strLayer);
    } else if (color.isByBlock()) {
        // A by-block colour comes from the block reference that shows the
        // entity, which an entity id alone does not name; in model space
        // (no reference at all) the host draws it in the foreground colour,
        // index 7. So report white, the palette colour of index 7, with
        // status 0. (Asking for the colour of the owning block record, which
        // is no entity, could only fail and give the same white.)
        nRgb = AciToRgb(kForegroundIndex);
    } else if (color.isByColor()) {
        nRgb = color.red() | color.green() << 8 | color.blue() << 16;
    } else if (color.isByACI()) {
        nRgb = AciToRgb(color.colorIndex());
    }
    return Acad::eOk;
}

int DatabaseUtils::EntityRgb(const AcDbObjectId& id) {
    int nRgb = kWhiteRgb;
    GetEntityRgb(id, nRgb);
    return nRgb;
}

CString DatabaseUtils::EntityClassName(const AcDbObjectId& id) {
    CString strName;
    ReadEntity(id, TakeClassName(strName));
    return strName;
}

int DatabaseUtils::DeleteEntity(const AcDbObjectId& id) {
    // The host's erase toggles: an erased entity would come back. It stays
    // erased, and the call reports that it erased nothing.
    if (id.isErased()) {
        AcadUtils::s_strError = ErrorStatusText(Acad::eWasErased);
        return 0;
    }
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return 0;
    return acdbEntDel(name) == RTNORM ? 1 : 0;
}

int DatabaseUtils::DeleteEntities(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.logicalLength(); ++i) {
        ads_name name;
        if (ids[i].isErased() || acdbGetAdsName(name, ids[i]) != Acad::eOk) continue;
        acdbEntDel(name);
    }
    return 1;
}

Acad::ErrorStatus DatabaseUtils::HighlightEntity(const AcDbObjectId& id) {
    return ReadEntity(id, Highlight());
}
