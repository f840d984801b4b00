// Entity properties read by id, deletion and highlighting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <standin/acdb.h>

#include "support/drawing_test.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"

namespace {

using tessimo_test::DrawingTest;

// Adds helpers that append entities to model space and look up its block record.
class PropertiesTest : public DrawingTest {
protected:
    // Appends an entity to model space and closes it; returns its id.
    AcDbObjectId Append(AcDbEntity* pEntity, const AcCmColor& color = AcCmColor(),
                        const wchar_t* layer = L"") {
        AcDbObjectId id;
        // The append is expected to return 0, and the entity is then closed, so the caller's
        // pointer must not be used afterwards.
        EXPECT_EQ(DatabaseUtils::AppendEntityWithId(pEntity, layer, color, id), 0);
        pEntity->close();
        return id;
    }
    AcDbObjectId AppendLine(const AcCmColor& color = AcCmColor(), const wchar_t* layer = L"") {
        // The empty layer name places the line on layer 0, as the layer-0 case of
        // EntityRgbByIndexColourLayerAndBlock shows.
        return Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), color, layer);
    }
    // Returns the id of an erased line, which then fails to open for read.
    AcDbObjectId ErasedLine() {
        AcDbObjectId id = AppendLine();
        AcDbEntity* pEntity = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(pEntity, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(pEntity->erase(), Acad::eOk);
        pEntity->close();
        return id;
    }
    static AcCmColor Aci(int index) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(index));
        return color;
    }
    AcDbObjectId ModelSpaceId() {
        AcDbBlockTable* pBlocks = nullptr;
        EXPECT_EQ(Db()->getSymbolTable(pBlocks, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        // getAt's status is ignored, so a missing model space leaves the id null.
        pBlocks->getAt(L"*Model_Space", id);
        pBlocks->close();
        return id;
    }
};

// Every Get form and value form on ids that cannot be opened: the Get forms
// return the opening's status and leave their out-parameters alone (except
// GetEntityRgb's 0xFFFFFF); the value forms give their defaults.
TEST_F(PropertiesTest, UnopenableIdsGiveOpeningStatusAndDefaults) {
    const AcDbObjectId layerZero = FindLayer(L"0");
    const CString kText(L"unchanged");
    AcCmColor kColor;
    kColor.setRGB(1, 2, 3);

    const struct {
        const char* what;
        AcDbObjectId id;
    } kIds[] = {{"null id", AcDbObjectId()}, {"erased entity", ErasedLine()}};

    for (const auto& c : kIds) {
        SCOPED_TRACE(c.what);
        AcDbEntity* pProbe = nullptr;
        // The probe records the status the host gives for opening this id, and each Get form must
        // return exactly that status.
        const Acad::ErrorStatus opening = acdbOpenAcDbEntity(pProbe, c.id, AcDb::kForRead);
        ASSERT_NE(opening, Acad::eOk);

        CString text = kText;
        AcCmColor color = kColor;
        AcDbObjectId id = layerZero;
        int rgb = 42;
        EXPECT_EQ(DatabaseUtils::GetEntityLayer(c.id, text), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityLinetype(c.id, text), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityColor(c.id, color), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityLayerAndColor(c.id, text, color), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityLayerId(c.id, id), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityLinetypeId(c.id, id), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityBlockId(c.id, id), opening);
        EXPECT_EQ(DatabaseUtils::GetEntityBlockName(c.id, text), opening);
        // GetBlockName opens the id as a block record, so only a failure is required and its
        // status may differ from the probe's.
        EXPECT_NE(DatabaseUtils::GetBlockName(c.id, text), Acad::eOk);
        EXPECT_EQ(text, kText);
        EXPECT_EQ(color, kColor);
        EXPECT_EQ(id, layerZero);
        // GetEntityRgb is the one Get form that writes on failure: it sets white.
        EXPECT_EQ(DatabaseUtils::GetEntityRgb(c.id, rgb), opening);
        EXPECT_EQ(rgb, 0xFFFFFF);

        EXPECT_TRUE(DatabaseUtils::EntityLayer(c.id).IsEmpty());
        EXPECT_TRUE(DatabaseUtils::EntityLinetype(c.id).IsEmpty());
        EXPECT_EQ(DatabaseUtils::EntityColor(c.id), AcCmColor());
        EXPECT_TRUE(DatabaseUtils::EntityLayerId(c.id).isNull());
        EXPECT_TRUE(DatabaseUtils::EntityLinetypeId(c.id).isNull());
        EXPECT_TRUE(DatabaseUtils::EntityBlockId(c.id).isNull());
        EXPECT_TRUE(DatabaseUtils::BlockName(c.id).IsEmpty());
        EXPECT_TRUE(DatabaseUtils::EntityBlockName(c.id).IsEmpty());
        EXPECT_EQ(DatabaseUtils::EntityRgb(c.id), 0xFFFFFF);
        EXPECT_TRUE(DatabaseUtils::EntityClassName(c.id).IsEmpty());
        // Highlighting passes the opening's status through as well.
        EXPECT_EQ(DatabaseUtils::HighlightEntity(c.id), opening);
    }
}

TEST_F(PropertiesTest, ReadsTheEntityItsLayerLinetypeColourAndBlock) {
    const AcDbObjectId id = AppendLine(Aci(3), L"Walls");
    const AcDbObjectId walls = FindLayer(L"Walls");
    const AcDbObjectId modelSpace = ModelSpaceId();

    CString text;
    EXPECT_EQ(DatabaseUtils::GetEntityLayer(id, text), Acad::eOk);
    EXPECT_EQ(text, CString(L"Walls"));
    EXPECT_EQ(DatabaseUtils::EntityLayer(id), CString(L"Walls"));
    EXPECT_EQ(DatabaseUtils::GetEntityLinetype(id, text), Acad::eOk);
    // A line created without a linetype reports "ByLayer".
    EXPECT_EQ(text, CString(L"ByLayer"));
    EXPECT_EQ(DatabaseUtils::EntityLinetype(id), CString(L"ByLayer"));

    AcCmColor color;
    EXPECT_EQ(DatabaseUtils::GetEntityColor(id, color), Acad::eOk);
    EXPECT_EQ(color, Aci(3));
    EXPECT_EQ(DatabaseUtils::EntityColor(id), Aci(3));
    text = L"";
    color = AcCmColor();
    EXPECT_EQ(DatabaseUtils::GetEntityLayerAndColor(id, text, color), Acad::eOk);
    EXPECT_EQ(text, CString(L"Walls"));
    EXPECT_EQ(color, Aci(3));

    AcDbObjectId out;
    EXPECT_EQ(DatabaseUtils::GetEntityLayerId(id, out), Acad::eOk);
    EXPECT_EQ(out, walls);
    EXPECT_EQ(DatabaseUtils::EntityLayerId(id), walls);
    EXPECT_EQ(DatabaseUtils::GetEntityLinetypeId(id, out), Acad::eOk);
    EXPECT_EQ(out, Db()->byLayerLinetype());
    EXPECT_EQ(DatabaseUtils::EntityLinetypeId(id), Db()->byLayerLinetype());
    EXPECT_EQ(DatabaseUtils::GetEntityBlockId(id, out), Acad::eOk);
    EXPECT_EQ(out, modelSpace);
    EXPECT_EQ(DatabaseUtils::EntityBlockId(id), modelSpace);

    EXPECT_EQ(DatabaseUtils::GetEntityBlockName(id, text), Acad::eOk);
    EXPECT_EQ(text, CString(L"*Model_Space"));
    EXPECT_EQ(DatabaseUtils::EntityBlockName(id), CString(L"*Model_Space"));
    EXPECT_EQ(DatabaseUtils::GetBlockName(modelSpace, text), Acad::eOk);
    EXPECT_EQ(text, CString(L"*Model_Space"));
    EXPECT_EQ(DatabaseUtils::BlockName(modelSpace), CString(L"*Model_Space"));
}

// The names that the host hands out (layer, linetype, block name) are
// freed through its own allocator: another way of freeing one is a bad free
// that the sanitizer pass reports, and none is left behind.
TEST_F(PropertiesTest, HostStringsAreGivenBackToTheHost) {
    const AcDbObjectId id = AppendLine(Aci(3), L"Walls");
    // LiveHostStrings counts the strings the host has handed out and not yet taken back. An
    // unchanged count means each one was returned.
    const long long before = standin::LiveHostStrings();
    CString text;
    AcCmColor color;
    EXPECT_EQ(DatabaseUtils::GetEntityLayer(id, text), Acad::eOk);
    EXPECT_EQ(DatabaseUtils::GetEntityLinetype(id, text), Acad::eOk);
    EXPECT_EQ(DatabaseUtils::GetEntityLayerAndColor(id, text, color), Acad::eOk);
    EXPECT_EQ(DatabaseUtils::GetBlockName(ModelSpaceId(), text), Acad::eOk);
    EXPECT_EQ(DatabaseUtils::GetEntityBlockName(id, text), Acad::eOk);
    EXPECT_EQ(standin::LiveHostStrings(), before);
}

TEST_F(PropertiesTest, BlockNameOfAnObjectThatIsNoBlockRecord) {
    const AcDbObjectId line = AppendLine();
    for (const AcDbObjectId& id : {line, FindLayer(L"0")}) {
        AcDbObject* pProbe = nullptr;
        const Acad::ErrorStatus opening =
            acdbOpenAcDbObject(pProbe, id, AcDb::kForRead, AcDbBlockTableRecord::desc());
        ASSERT_EQ(opening, Acad::eNotThatKindOfClass);
        CString text(L"unchanged");
        EXPECT_EQ(DatabaseUtils::GetBlockName(id, text), opening);
        EXPECT_EQ(text, CString(L"unchanged"));
        EXPECT_TRUE(DatabaseUtils::BlockName(id).IsEmpty());
    }
}

TEST_F(PropertiesTest, EntityRgbByIndexColourLayerAndBlock) {
    ASSERT_EQ(DatabaseUtils::CreateLayer(L"Blue", 0, 0, 0, 0), Acad::eOk);
    {
        AcDbLayerTableRecord* pRecord = nullptr;
        ASSERT_EQ(acdbOpenObject(pRecord, FindLayer(L"Blue"), AcDb::kForWrite), Acad::eOk);
        // Blue gets palette index 5. By the packing used here, that gives 0xFF0000, blue in the
        // top byte.
        pRecord->setColor(Aci(5));
        pRecord->close();
    }
    AcCmColor trueColor;
    trueColor.setRGB(10, 20, 30);
    AcCmColor byBlock;
    byBlock.setByBlock();

    const struct {
        const char* what;
        AcCmColor color;
        const wchar_t* layer;
        int rgb;
    } kCases[] = {
        {"index 1", Aci(1), L"", 0x0000FF},
        {"index 112", Aci(112), L"", 0x40A600},
        {"true colour 10 20 30", trueColor, L"", 0x1E140A},
        {"by layer, layer index 5", AcCmColor(), L"Blue", 0xFF0000},
        {"by layer, layer 0 (index 7)", AcCmColor(), L"", 0xFFFFFF},
        {"by block in model space: foreground white", byBlock, L"", 0xFFFFFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId id = AppendLine(c.color, c.layer);
        // -1 is a value that no successful call produces here.
        int rgb = -1;
        EXPECT_EQ(DatabaseUtils::GetEntityRgb(id, rgb), Acad::eOk);
        EXPECT_EQ(rgb, c.rgb);
        EXPECT_EQ(DatabaseUtils::EntityRgb(id), c.rgb);
    }
}

TEST_F(PropertiesTest, ClassNameDeleteAndHighlight) {
    AcDbFace* pFace = new AcDbFace;
    // Append closes the face, so pFace is not touched again.
    const AcDbObjectId face = Append(pFace);
    const AcDbObjectId point = Append(new AcDbPoint(AcGePoint3d(1, 2, 3)));
    const AcDbObjectId line = AppendLine();
    EXPECT_EQ(DatabaseUtils::EntityClassName(face), CString(L"AcDbFace"));
    EXPECT_EQ(DatabaseUtils::EntityClassName(point), CString(L"AcDbPoint"));
    EXPECT_EQ(DatabaseUtils::EntityClassName(line), CString(L"AcDbLine"));

    EXPECT_EQ(DatabaseUtils::HighlightEntity(line), Acad::eOk);
    AcDbEntity* pEntity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(pEntity, line, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(standin::IsHighlighted(pEntity));
    pEntity->close();

    // DeleteEntity returns 1 on success and 0 on failure, rather than a status.
    EXPECT_EQ(DatabaseUtils::DeleteEntity(line), 1);
    EXPECT_EQ(ModelSpaceIds(), (std::vector<AcDbObjectId>{face, point}));
    EXPECT_EQ(DatabaseUtils::DeleteEntity(AcDbObjectId()), 0);
    // An erased entity stays erased: no second call brings it back.
    EXPECT_EQ(DatabaseUtils::DeleteEntity(line), 0);
    // The failed second delete leaves the host's status text where AcadUtils::GetError reads it.
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Was Erased"));
    EXPECT_TRUE(line.isErased());

    // An empty array counts as success and deletes nothing.
    EXPECT_EQ(DatabaseUtils::DeleteEntities(AcDbObjectIdArray()), 1);
    EXPECT_EQ(CountModelSpace(), 2);
    AcDbObjectIdArray ids;
    ids.append(face);
    ids.append(AcDbObjectId());  // cannot become an entity name: skipped
    ids.append(point);
    ids.append(face);  // already erased by then: stays erased
    // The result stays 1 even though the null id and the repeated face were skipped; only the
    // count of what remains in model space shows the work.
    EXPECT_EQ(DatabaseUtils::DeleteEntities(ids), 1);
    EXPECT_EQ(CountModelSpace(), 0);
}

}  // namespace
