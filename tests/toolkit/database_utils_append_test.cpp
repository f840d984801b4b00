// Model-space append: layer, colour and append steps, owners, ids, and the
// sub-object appends.
#include <string>

#include <acutmem.h>
#include <gtest/gtest.h>

#include "support/close_or_delete.h"
#include "support/drawing_test.h"
#include "toolkit/database_utils.h"

namespace {

using tessimo_test::DrawingTest;

// An entity whose colour setter fails, to see that the append stops there.
class ColorRefusingLine : public AcDbLine {
public:
    // Both colour setters are overridden, so the append fails whether it colours the entity by
    // index or by true colour.
    Acad::ErrorStatus setColor(const AcCmColor&, bool = true) override {
        return Acad::eInvalidInput;
    }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16, bool = true) override {
        return Acad::eInvalidInput;
    }
};

class AppendTest : public DrawingTest {
protected:
    static AcDbLine* NewLine() { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)); }
    // The layer() call returns a string that the caller owns. It is copied into a std::wstring and
    // then freed with acutDelString, so the helper leaks nothing.
    std::wstring LayerOf(AcDbEntity* pEntity) {
        ACHAR* pName = pEntity->layer();
        std::wstring name = pName;
        acutDelString(pName);
        return name;
    }
    // This builds an index colour. For example, Aci(3) is read back as colorIndex() 3 after the
    // append.
    static AcCmColor Aci(int index) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(index));
        return color;
    }
};

// An empty layer name leaves the line on the current layer, which in the fixture's drawing is "0".
// The id is read here, before the line is closed, because the pointer must not be used after
// CloseOrDelete.
TEST_F(AppendTest, AppendEntityGoesToModelSpaceWithColourAndCurrentLayer) {
    AcDbLine* pLine = NewLine();
    EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"", Aci(3)), 0);
    const AcDbObjectId id = pLine->objectId();
    EXPECT_EQ(LayerOf(pLine), L"0");
    EXPECT_EQ(pLine->colorIndex(), 3);
    tessimo_test::CloseOrDelete(pLine);

    // There is exactly one model-space entry, and the layer list still holds only "0", so the
    // append created no layer of its own.
    ASSERT_EQ(ModelSpaceIds().size(), 1u);
    EXPECT_EQ(ModelSpaceIds()[0], id);
    EXPECT_EQ(LayerNames(), std::vector<std::wstring>{L"0"});
}

TEST_F(AppendTest, EmptyLayerNameOpensNoLayerTable) {
    // With the layer table held open for write here, any opening of it by
    // the append would fail; the empty name must not touch it.
    AcDbLayerTable* pLayers = nullptr;
    ASSERT_EQ(Db()->getSymbolTable(pLayers, AcDb::kForWrite), Acad::eOk);
    AcDbLine* pLine = NewLine();
    EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"", AcCmColor()), 0);
    // A non-null id proves that the append completed even while the layer table was locked by the
    // open above.
    EXPECT_FALSE(pLine->objectId().isNull());
    tessimo_test::CloseOrDelete(pLine);
    tessimo_test::CloseOrDelete(pLayers);
    EXPECT_EQ(LayerNames(), std::vector<std::wstring>{L"0"});
}

// A named layer makes the append open the layer table. That open fails because the table is
// already held for write, and the status of that open is what AppendEntity returns.
TEST_F(AppendTest, LayerTableThatCannotBeOpenedEndsTheAppendWithItsStatus) {
    AcDbLayerTable* pLayers = nullptr;
    ASSERT_EQ(Db()->getSymbolTable(pLayers, AcDb::kForWrite), Acad::eOk);
    AcDbLine* pLine = NewLine();
    const int es = DatabaseUtils::AppendEntity(pLine, L"Walls", AcCmColor());
    EXPECT_NE(es, 0);
    EXPECT_TRUE(pLine->objectId().isNull()) << "not appended";
    delete pLine;  // never entered the drawing
    tessimo_test::CloseOrDelete(pLayers);
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(AppendTest, MissingLayerIsCreatedOnceWithOnlyItsName) {
    // This runs twice. The first pass creates "Walls". The second finds it, so the layer list ends
    // with a single "Walls", and both lines reach model space.
    for (int i = 0; i < 2; ++i) {
        AcDbLine* pLine = NewLine();
        EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"Walls", Aci(5)), 0);
        EXPECT_EQ(LayerOf(pLine), L"Walls");
        tessimo_test::CloseOrDelete(pLine);
    }
    EXPECT_EQ(LayerNames(), (std::vector<std::wstring>{L"0", L"Walls"}));

    // Nothing but the name was set: the record is as the host makes one.
    AcDbLayerTableRecord defaults;
    AcDbLayerTableRecord* pRecord = nullptr;
    ASSERT_EQ(acdbOpenObject(pRecord, FindLayer(L"Walls"), AcDb::kForRead), Acad::eOk);
    // Each property is compared with a freshly constructed record rather than a literal, so the
    // test follows whatever defaults the host gives.
    EXPECT_EQ(pRecord->color(), defaults.color());
    EXPECT_EQ(pRecord->isFrozen(), defaults.isFrozen());
    EXPECT_EQ(pRecord->isLocked(), defaults.isLocked());
    EXPECT_EQ(pRecord->isOff(), defaults.isOff());
    tessimo_test::CloseOrDelete(pRecord);
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 2);
}

TEST_F(AppendTest, RefusedLayerNameGivesTheAddStatusAndKeepsTheLayer) {
    AcDbLine* pLine = NewLine();
    // The angle brackets make the layer add fail. The entity then has no layer id and no object
    // id.
    const int es = DatabaseUtils::AppendEntity(pLine, L"bad<name>", Aci(1));
    EXPECT_NE(es, 0);
    EXPECT_TRUE(pLine->layerId().isNull());
    EXPECT_TRUE(pLine->objectId().isNull());
    // ACI 256 is ByLayer, the colour a new entity starts with. Seeing it unchanged shows the
    // colour step never ran after the layer failure.
    EXPECT_EQ(pLine->colorIndex(), 256) << "colour step not taken";
    tessimo_test::CloseOrDelete(pLine);
    EXPECT_EQ(LayerNames(), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(AppendTest, FailingColourStepStopsBeforeTheAppend) {
    ColorRefusingLine* pLine = new ColorRefusingLine;
    // The order of steps is layer, then colour, then append. The layer is already set when the
    // colour fails, and the entity never gets an id.
    EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"Walls", AcCmColor()), Acad::eInvalidInput);
    EXPECT_EQ(LayerOf(pLine), L"Walls") << "layer step came first";
    EXPECT_TRUE(pLine->objectId().isNull());
    tessimo_test::CloseOrDelete(pLine);

    ColorRefusingLine* pOther = new ColorRefusingLine;
    // An rgb of 0 takes the index-7 path. The overridden setColorIndex refuses it just as setColor
    // does.
    EXPECT_EQ(DatabaseUtils::AppendEntityRgb(pOther, L"", 0), Acad::eInvalidInput);
    tessimo_test::CloseOrDelete(pOther);
    EXPECT_EQ(CountModelSpace(), 0);
}

// The colour rule for packed values, through every routine that applies it.
TEST_F(AppendTest, PackedRgbRule) {
    // The rule is as follows. Only a whole value of 0 gives ACI 7. Any other value gives a true
    // colour with red from bits 0-7, green from bits 8-15 and blue from bits 16-23, and the top
    // byte is ignored. For example, 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    // 0xFF000000 is non-zero, so it gives true black rather than index 7.
    const struct {
        int rgb;
        bool byIndex7;
        int red, green, blue;
    } kCases[] = {
        {0, true, 0, 0, 0},
        {255, false, 255, 0, 0},
        {static_cast<int>(0xFF000000u), false, 0, 0, 0},  // bits 24-31 only: black, not index 7
        {static_cast<int>(0xAB123456u), false, 0x56, 0x34, 0x12},
        {0x00FF8040, false, 0x40, 0x80, 0xFF},
    };
    // Two routes only set the colour and two append. All four must apply the same packed-colour
    // rule.
    enum Route { kSetEntityRgb, kSetLayerAndRgb, kAppendRgb, kAppendRgbWithId };
    for (const auto& c : kCases) {
        for (Route route : {kSetEntityRgb, kSetLayerAndRgb, kAppendRgb, kAppendRgbWithId}) {
            // The trace tags each failure with the case value in hex and the route's enum number.
            SCOPED_TRACE(testing::Message() << "rgb " << std::hex << c.rgb << " route " << route);
            AcDbLine* pLine = NewLine();
            AcDbObjectId id;
            // The status starts at -1, so a route that never assigned it fails the check below.
            int es = -1;
            switch (route) {
                case kSetEntityRgb:
                    es = DatabaseUtils::SetEntityRgb(pLine, c.rgb);
                    break;
                case kSetLayerAndRgb:
                    es = DatabaseUtils::SetEntityLayerAndRgb(pLine, L"", c.rgb);
                    break;
                case kAppendRgb:
                    es = DatabaseUtils::AppendEntityRgb(pLine, L"", c.rgb);
                    break;
                case kAppendRgbWithId:
                    es = DatabaseUtils::AppendEntityRgbWithId(pLine, L"", c.rgb, id);
                    break;
            }
            EXPECT_EQ(es, 0);
            const AcCmColor color = pLine->color();
            if (c.byIndex7) {
                EXPECT_TRUE(color.isByACI());
                EXPECT_EQ(color.colorIndex(), 7);
            } else {
                EXPECT_TRUE(color.isByColor());
                EXPECT_EQ(color.red(), c.red);
                EXPECT_EQ(color.green(), c.green);
                EXPECT_EQ(color.blue(), c.blue);
            }
            // The WithId route must report the same id the entity now carries.
            if (route == kAppendRgbWithId) {
                EXPECT_EQ(id, pLine->objectId());
            }
            tessimo_test::CloseOrDelete(pLine);
        }
    }
}

TEST_F(AppendTest, SetEntityLayerAndColorDoNotAppend) {
    AcDbLine* pLine = NewLine();
    EXPECT_EQ(DatabaseUtils::SetEntityLayerAndColor(pLine, L"Doors", Aci(2)), 0);
    EXPECT_EQ(LayerOf(pLine), L"Doors");
    EXPECT_EQ(pLine->colorIndex(), 2);
    EXPECT_EQ(DatabaseUtils::SetEntityLayer(pLine, L"Windows"), 0);
    EXPECT_EQ(LayerOf(pLine), L"Windows");
    EXPECT_EQ(DatabaseUtils::SetEntityLayer(pLine, L""), 0);
    EXPECT_EQ(LayerOf(pLine), L"Windows") << "empty name leaves the layer";
    EXPECT_TRUE(pLine->objectId().isNull());
    tessimo_test::CloseOrDelete(pLine);
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(AppendTest, GivenOwnerGetsTheEntityAndStaysOpen) {
    AcDbBlockTable* pBlocks = nullptr;
    ASSERT_EQ(Db()->getSymbolTable(pBlocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* pPaper = nullptr;
    AcDbBlockTableRecord* pModel = nullptr;
    ASSERT_EQ(pBlocks->getAt(L"*Paper_Space", pPaper, AcDb::kForWrite), Acad::eOk);
    // Model space held open for write here: the append must not open it.
    ASSERT_EQ(pBlocks->getAt(L"*Model_Space", pModel, AcDb::kForWrite), Acad::eOk);
    tessimo_test::CloseOrDelete(pBlocks);

    AcDbLine* pFirst = NewLine();
    AcDbObjectId id;
    // The owner passed in receives the entity. Model space is locked for write above, so a success
    // shows it was never opened.
    EXPECT_EQ(DatabaseUtils::AppendEntityWithId(pFirst, L"", AcCmColor(), id, pPaper), 0);
    EXPECT_EQ(id, pFirst->objectId());
    EXPECT_EQ(pFirst->blockId(), pPaper->objectId());
    tessimo_test::CloseOrDelete(pFirst);
    EXPECT_TRUE(pPaper->isWriteEnabled()) << "owner still open";
    AcDbLine* pSecond = NewLine();
    EXPECT_EQ(DatabaseUtils::AppendEntityAsIs(pSecond, pPaper), 0);
    tessimo_test::CloseOrDelete(pSecond);
    tessimo_test::CloseOrDelete(pModel);
    tessimo_test::CloseOrDelete(pPaper);
    // Both lines went to paper space, so model space stays empty.
    EXPECT_EQ(CountModelSpace(), 0);
}

TEST_F(AppendTest, WithIdFormsSetTheIdOnlyOnSuccess) {
    // Layer "0"'s id is a non-null value that no append here can produce, so any write to the
    // out-parameter would show up.
    const AcDbObjectId sentinel = FindLayer(L"0");
    ASSERT_FALSE(sentinel.isNull());

    // failure in the layer step
    AcDbObjectId id = sentinel;
    AcDbLine* pLine = NewLine();
    EXPECT_NE(DatabaseUtils::AppendEntityWithId(pLine, L"bad|name", AcCmColor(), id), 0);
    EXPECT_EQ(id, sentinel);
    // The same line is still outside the drawing, so it can be reused to check the Rgb form's
    // layer failure.
    EXPECT_NE(DatabaseUtils::AppendEntityRgbWithId(pLine, L"bad|name", 255, id), 0);
    EXPECT_EQ(id, sentinel);
    tessimo_test::CloseOrDelete(pLine);

    // failure in the colour step
    ColorRefusingLine* pRefusing = new ColorRefusingLine;
    EXPECT_NE(DatabaseUtils::AppendEntityWithId(pRefusing, L"", AcCmColor(), id), 0);
    EXPECT_EQ(id, sentinel);
    tessimo_test::CloseOrDelete(pRefusing);

    // success, then a refused second append of the same entity
    pLine = NewLine();
    // With no owner given, the AsIs form appends to model space and sets the id.
    EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pLine, id), 0);
    EXPECT_EQ(id, pLine->objectId());
    const AcDbObjectId appended = id;
    id = sentinel;
    // The line is already in the drawing, so the second append is refused and the id keeps the
    // sentinel.
    EXPECT_NE(DatabaseUtils::AppendEntityAsIsWithId(pLine, id), 0);
    EXPECT_EQ(id, sentinel);
    tessimo_test::CloseOrDelete(pLine);
    EXPECT_EQ(ModelSpaceIds(), std::vector<AcDbObjectId>{appended});
}

TEST_F(AppendTest, NoWorkingDatabaseGivesNoDatabaseStatus) {
    // With no working database, both the empty-name path and the named-layer path return
    // eNoDatabase before touching anything.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcDbLine* pLine = NewLine();
    EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"", AcCmColor()), Acad::eNoDatabase);
    EXPECT_EQ(DatabaseUtils::AppendEntity(pLine, L"Walls", AcCmColor()), Acad::eNoDatabase);
    EXPECT_TRUE(pLine->objectId().isNull());
    tessimo_test::CloseOrDelete(pLine);
    // The working database is restored so that the checks below and the later tests see the
    // fixture's drawing again.
    acdbHostApplicationServices()->setWorkingDatabase(Db());
    EXPECT_EQ(CountModelSpace(), 0);
}

// ---------------------------------------------------------------- sub-objects

// Opens every sub-object the iterator walks (for read) and deletes the
// iterator; the caller closes the objects.
std::vector<AcDbObject*> OpenSubObjects(AcDbObjectIterator* pIterator) {
    std::vector<AcDbObject*> objects;
    for (; !pIterator->done(); pIterator->step()) {
        AcDbObject* pObject = nullptr;
        // Any id that fails to open is skipped, so callers check the vector's size to catch such a
        // loss.
        if (acdbOpenAcDbObject(pObject, pIterator->objectId(), AcDb::kForRead) == Acad::eOk) {
            objects.push_back(pObject);
        }
    }
    // The iterator is deleted here because the caller hands over ownership with the call.
    delete pIterator;
    return objects;
}

TEST_F(AppendTest, PolyFaceVerticesAndFaceRecords) {
    AcDbPolyFaceMesh* pMesh = new AcDbPolyFaceMesh;
    EXPECT_EQ(DatabaseUtils::AppendPolyFaceVertex(pMesh, AcGePoint3d(0, 0, 0)), 0);
    EXPECT_EQ(DatabaseUtils::AppendPolyFaceVertex(pMesh, AcGePoint3d(1, 0, 0)), 0);
    EXPECT_EQ(DatabaseUtils::AppendPolyFaceVertex(pMesh, AcGePoint3d(0, 1, 0.5)), 0);
    // Face corners use 1-based vertex numbers, and 0 marks an unused fourth corner. This record
    // makes a triangle from the three vertices.
    EXPECT_EQ(DatabaseUtils::AppendFaceRecord(pMesh, 1, 2, 3, 0), 0);
    // A record naming a vertex that does not exist is refused, closed (and
    // so freed: the sanitizer build checks), and its status returned.
    EXPECT_EQ(DatabaseUtils::AppendFaceRecord(pMesh, 1, 2, 5, 0), Acad::eInvalidFaceVertexIndex);
    // The refused record left the counts at three vertices and one face.
    EXPECT_EQ(pMesh->numVertices(), 3);
    EXPECT_EQ(pMesh->numFaces(), 1);
    // The vertices and the face record were added while the mesh was outside the drawing.
    // Appending the mesh brings them in with it.
    ASSERT_EQ(DatabaseUtils::AppendEntityAsIs(pMesh), 0);

    // The iterator walks the vertices first and then the face records: 3 + 1 = 4 entries. So index
    // 2 is the third vertex and index 3 is the face.
    std::vector<AcDbObject*> subs = OpenSubObjects(pMesh->vertexIterator());
    ASSERT_EQ(subs.size(), 4u);
    AcDbPolyFaceMeshVertex* pVertex = AcDbPolyFaceMeshVertex::cast(subs[2]);
    ASSERT_NE(pVertex, nullptr);
    EXPECT_EQ(pVertex->position(), AcGePoint3d(0, 1, 0.5));
    AcDbFaceRecord* pFace = AcDbFaceRecord::cast(subs[3]);
    ASSERT_NE(pFace, nullptr);
    const Adesk::Int16 kExpected[4] = {1, 2, 3, 0};
    // Each of the four corners must read back exactly as it was passed in, including the trailing
    // 0.
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        Adesk::Int16 n = -1;
        EXPECT_EQ(pFace->getVertexAt(k, n), Acad::eOk);
        EXPECT_EQ(n, kExpected[k]) << "corner " << k;
    }
    for (AcDbObject* p : subs) tessimo_test::CloseOrDelete(p);
    tessimo_test::CloseOrDelete(pMesh);
}

TEST_F(AppendTest, ThreeDPolylineVertices) {
    AcDb3dPolyline* pPolyline = new AcDb3dPolyline;
    EXPECT_EQ(DatabaseUtils::Append3dPolylineVertex(pPolyline, AcGePoint3d(1, 2, 3)), 0);
    EXPECT_EQ(DatabaseUtils::Append3dPolylineVertex(pPolyline, AcGePoint3d(4, 5, 6)), 0);
    ASSERT_EQ(DatabaseUtils::AppendEntityAsIs(pPolyline), 0);
    // Vertices come back in the order they were appended.
    std::vector<AcDbObject*> subs = OpenSubObjects(pPolyline->vertexIterator());
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(AcDb3dPolylineVertex::cast(subs[0])->position(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(AcDb3dPolylineVertex::cast(subs[1])->position(), AcGePoint3d(4, 5, 6));
    for (AcDbObject* p : subs) tessimo_test::CloseOrDelete(p);
    tessimo_test::CloseOrDelete(pPolyline);
}

TEST_F(AppendTest, SubObjectAppendToParentOpenForReadIsRefused) {
    AcDbPolyFaceMesh* pMesh = new AcDbPolyFaceMesh;
    ASSERT_EQ(DatabaseUtils::AppendEntityAsIs(pMesh), 0);
    const AcDbObjectId id = pMesh->objectId();
    // The mesh is closed first so that it can be reopened read-only by id.
    tessimo_test::CloseOrDelete(pMesh);
    ASSERT_EQ(acdbOpenObject(pMesh, id, AcDb::kForRead), Acad::eOk);
    // With the parent open only for read, the vertex append fails and adds nothing, as the zero
    // count confirms.
    EXPECT_NE(DatabaseUtils::AppendPolyFaceVertex(pMesh, AcGePoint3d(0, 0, 0)), 0);
    EXPECT_EQ(pMesh->numVertices(), 0);
    tessimo_test::CloseOrDelete(pMesh);
}

}  // namespace
