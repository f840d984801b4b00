// Colours and layers: the palette, packed values and the layer routines.
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/drawing_test.h"
#include "toolkit/aci_palette.h"
#include "toolkit/database_utils.h"

namespace {

using tessimo_test::DrawingTest;

// Packs red into the low byte, green into the next and blue into the third, so Pack(0, 166, 64)
// gives 0x40A600, the value that index 112 is checked against.
int Pack(int r, int g, int b) { return r | g << 8 | b << 16; }

// The palette as the host defines it: named colours 1-9; 24 hue groups of
// ten from 10 in 15-degree steps, even offsets fully saturated and odd
// offsets half saturated, at brightness 1, .65, .5, .3, .15; greys 250-255;
// and index 112, which the host stores as 0 166 64.
int ExpectedPaletteRgb(int index) {
    // Entry 0 is never a palette colour; it only pads the table so that index 1 to 9 can read
    // kNamed[index] directly.
    static const int kNamed[10] = {0,        0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                   0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const int kGreys[6] = {84, 118, 152, 187, 221, 255};
    // The three special ranges are checked before the hue formula because the formula would give
    // other values for them.
    if (index <= 9) return kNamed[index];
    if (index >= 250) return Pack(kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]);
    if (index == 112) return Pack(0, 166, 64);
    // Integer division picks the hue group: index 35 gives (35 - 10) / 10 = 2, so the hue is 30
    // degrees, and offset 35 % 10 = 5 selects brightness[2] = 0.5 at half saturation.
    const double hue = 15.0 * ((index - 10) / 10);
    const int offset = index % 10;
    const double brightness[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    int channel[3];
    for (int c = 0; c < 3; ++c) {
        // share of channel c (red at 0, green at 120, blue at 240 degrees)
        const double d = std::fabs(std::fmod(hue - 120.0 * c + 540.0, 360.0) - 180.0);
        // Full share within 60 degrees, none beyond 120, and linear in between. For example, d =
        // 90 gives 0.5.
        double share = d <= 60 ? 1.0 : d >= 120 ? 0.0 : (120.0 - d) / 60.0;
        // Odd offsets lift every channel halfway to full. Index 11 (hue 0) traces as red 1 to 1
        // and green and blue 0 to 0.5, so floor(127.5 + 0.5) = 128 and the result is 0x8080FF,
        // matching the listed case.
        if (offset % 2 == 1) share = (1.0 + share) / 2.0;
        // Adding 0.5 before floor rounds halves upward, so 127.5 becomes 128 rather than 127.
        channel[c] = static_cast<int>(std::floor(255.0 * brightness[offset / 2] * share + 0.5));
    }
    return Pack(channel[0], channel[1], channel[2]);
}

// The whole palette, in one place, against the host's rule.
TEST(AciPaletteTest, EveryEntryFollowsTheHostPalette) {
    // The table holds 255 rows with index 1 at row 0, which is why each row is read at index - 1.
    static_assert(sizeof(AciPalette) / sizeof(AciPalette[0]) == 255, "255 entries");
    for (int index = 1; index <= 255; ++index) {
        // Every index from 1 to 255 is checked against the rule above, and the streamed index
        // shows which entry failed.
        EXPECT_EQ(DatabaseUtils::AciToRgb(index), ExpectedPaletteRgb(index)) << "index " << index;
        for (int c = 0; c < 3; ++c) {
            // Each channel of every row must fit in a byte, from 0 to 255.
            EXPECT_GE(AciPalette[index - 1][c], 0);
            EXPECT_LE(AciPalette[index - 1][c], 255);
        }
    }
}

// Lists values worked out by hand, plus indexes outside 1 to 255, which must all fall back to
// white.
TEST(AciPaletteTest, ListedValuesAndIndexesOutsideThePalette) {
    const struct {
        int index;
        int rgb;
    } kCases[] = {{1, 0x0000FF},
                  {5, 0xFF0000},
                  {7, 0xFFFFFF},
                  {11, 0x8080FF},
                  {112, 0x40A600},
                  {250, 0x545454},
                  {255, 0xFFFFFF},
                  // no palette entry: the default white, never a read outside the table
                  {0, 0xFFFFFF},
                  {256, 0xFFFFFF},
                  {257, 0xFFFFFF},
                  {-1, 0xFFFFFF},
                  {INT_MIN, 0xFFFFFF},
                  {INT_MAX, 0xFFFFFF}};
    for (const auto& c : kCases) {
        EXPECT_EQ(DatabaseUtils::AciToRgb(c.index), c.rgb) << "index " << c.index;
    }
}

// 0xFF8040 splits by byte: the low byte 0x40 becomes red 64, 0x80 becomes green 128 and 0xFF
// becomes blue 255.
TEST(RgbToColorTest, BytesBecomeATrueColourAndHighBitsAreIgnored) {
    const AcCmColor color = DatabaseUtils::RgbToColor(0xFF8040);
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.red(), 64);
    EXPECT_EQ(color.green(), 128);
    EXPECT_EQ(color.blue(), 255);
    // The top byte 0xAB is dropped, so both calls must build equal colours.
    EXPECT_EQ(DatabaseUtils::RgbToColor(static_cast<int>(0xAB8040FFu)),
              DatabaseUtils::RgbToColor(0x8040FF));
    const AcCmColor black = DatabaseUtils::RgbToColor(0);
    EXPECT_TRUE(black.isByColor()) << "RgbToColor has no zero rule";
    EXPECT_EQ(black.red() + black.green() + black.blue(), 0);
}

// Adds helpers that open a layer record by name. OpenLayer hands back an open record, or null on
// failure, and the caller must close it.
class LayerTest : public DrawingTest {
protected:
    AcDbLayerTableRecord* OpenLayer(const std::wstring& name) {
        AcDbLayerTableRecord* pRecord = nullptr;
        EXPECT_EQ(acdbOpenObject(pRecord, FindLayer(name), AcDb::kForRead), Acad::eOk);
        return pRecord;
    }
    void SetLayerIndex(const std::wstring& name, int index) {
        AcDbLayerTableRecord* pRecord = nullptr;
        // ASSERT inside a void helper only leaves the helper; the test itself goes on.
        ASSERT_EQ(acdbOpenObject(pRecord, FindLayer(name), AcDb::kForWrite), Acad::eOk);
        AcCmColor color;
        // Stores a palette index, so the colour is no longer a true colour.
        color.setColorIndex(static_cast<Adesk::UInt16>(index));
        pRecord->setColor(color);
        pRecord->close();
    }
};

TEST_F(LayerTest, GetLayerIdFindsCreatesOrRefuses) {
    AcDbObjectId id = FindLayer(L"0");
    const AcDbObjectId sentinel = id;

    // missing, no create flag: 16, nothing added, id untouched
    EXPECT_EQ(DatabaseUtils::GetLayerId(L"Walls", 0, id), Acad::eNullObjectId);
    // A failed lookup must not overwrite the caller's id, which still holds layer 0's id.
    EXPECT_EQ(id, sentinel);
    EXPECT_TRUE(DatabaseUtils::LayerId(L"Walls", 0).isNull());
    // A fresh drawing holds only layer 0, so any size above 1 means something was added.
    EXPECT_EQ(LayerNames().size(), 1u);

    // missing, create flag: 0 and the new layer's id
    EXPECT_EQ(DatabaseUtils::GetLayerId(L"Walls", 1, id), Acad::eOk);
    EXPECT_EQ(id, FindLayer(L"Walls"));
    EXPECT_FALSE(id.isNull());
    // found the second time: same id, nothing added
    AcDbObjectId again;
    EXPECT_EQ(DatabaseUtils::GetLayerId(L"Walls", 1, again), Acad::eOk);
    EXPECT_EQ(again, id);
    EXPECT_EQ(DatabaseUtils::LayerId(L"Walls", 0), id);
    const AcDbObjectId roof = DatabaseUtils::LayerId(L"Roof", 1);
    EXPECT_FALSE(roof.isNull());
    EXPECT_EQ(roof, FindLayer(L"Roof"));
    // Names come back in creation order, and the repeated lookups of Walls added nothing.
    EXPECT_EQ(LayerNames(), (std::vector<std::wstring>{L"0", L"Walls", L"Roof"}));

    // a name the host refuses: its status, nothing added
    AcDbObjectId refused;
    // The asterisk makes the host refuse the name. Only a non-eOk status is required, not a
    // specific one.
    EXPECT_NE(DatabaseUtils::GetLayerId(L"a*b", 1, refused), Acad::eOk);
    EXPECT_TRUE(DatabaseUtils::LayerId(L"a*b", 1).isNull());
    EXPECT_EQ(LayerNames().size(), 3u);
}

TEST_F(LayerTest, CreateLayerSetsColourAndFlagsOnNewLayersOnly) {
    const struct {
        const wchar_t* name;
        int rgb, frozen, locked, off;
    } kCases[] = {
        {L"A", 0x123456, 0, 0, 0}, {L"B", 0xFF, 1, 0, 0},     {L"C", 0x00FF00, 0, 7, 0},
        {L"D", 0, 0, 0, -1},       {L"E", 0xFFFFFF, 1, 1, 1},
    };
    // Any nonzero flag counts as set: locked 7 and off -1 must both read back as true.
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "layer " << std::wstring(c.name).size());
        AcDbObjectId id;
        EXPECT_EQ(DatabaseUtils::CreateLayerWithId(c.name, id, c.rgb, c.frozen, c.locked, c.off),
                  Acad::eOk);
        EXPECT_EQ(id, FindLayer(c.name));
        AcDbLayerTableRecord* pRecord = OpenLayer(c.name);
        ASSERT_NE(pRecord, nullptr);
        EXPECT_TRUE(pRecord->color().isByColor()) << "a packed 0 is black here, not index 7";
        // For 0x123456, the expected red is 0x56, green 0x34 and blue 0x12.
        EXPECT_EQ(pRecord->color().red(), c.rgb & 0xFF);
        EXPECT_EQ(pRecord->color().green(), (c.rgb >> 8) & 0xFF);
        EXPECT_EQ(pRecord->color().blue(), (c.rgb >> 16) & 0xFF);
        EXPECT_EQ(pRecord->isFrozen(), c.frozen != 0);
        EXPECT_EQ(pRecord->isLocked(), c.locked != 0);
        EXPECT_EQ(pRecord->isOff(), c.off != 0);
        pRecord->close();
    }

    // An existing layer keeps its colour and flags, and its id comes back.
    AcDbObjectId id;
    // The layer exists already, so the call still returns eOk and its id but leaves the layer's
    // colour and flags as they were.
    EXPECT_EQ(DatabaseUtils::CreateLayerWithId(L"0", id, 0x0000FF, 1, 1, 1), Acad::eOk);
    EXPECT_EQ(id, FindLayer(L"0"));
    EXPECT_EQ(DatabaseUtils::CreateLayer(L"A", 0x0000FF, 1, 1, 1), Acad::eOk);
    AcDbLayerTableRecord* pZero = OpenLayer(L"0");
    // Layer 0 keeps its default index 7 rather than taking the red passed above.
    EXPECT_EQ(pZero->color().colorIndex(), 7);
    EXPECT_FALSE(pZero->isFrozen() || pZero->isLocked() || pZero->isOff());
    pZero->close();
    AcDbLayerTableRecord* pA = OpenLayer(L"A");
    // A keeps red 0x56 from its first creation and does not take 0xFF from the second call.
    EXPECT_EQ(pA->color().red(), 0x56);
    EXPECT_FALSE(pA->isFrozen());
    pA->close();
    // Layer 0 plus A to E makes six; the repeat calls added nothing.
    EXPECT_EQ(LayerNames().size(), 6u);

    // The '>' makes the host refuse the name, and no layer is added.
    EXPECT_NE(DatabaseUtils::CreateLayer(L"bad>name", 0, 0, 0, 0), Acad::eOk);
    EXPECT_EQ(LayerNames().size(), 6u);
}

TEST_F(LayerTest, LayerColourGetters) {
    ASSERT_EQ(DatabaseUtils::CreateLayer(L"Green", 0, 0, 0, 0), Acad::eOk);
    SetLayerIndex(L"Green", 3);
    // -5 marks the out-parameters so that untouched values can be told apart from written ones.
    int index = -5, rgb = -5;
    EXPECT_EQ(DatabaseUtils::GetLayerColorIndex(L"Green", index), Acad::eOk);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(DatabaseUtils::GetLayerRgb(L"Green", rgb), Acad::eOk);
    // Index 3 is packed as green 255 in the middle byte, which gives 0x00FF00.
    EXPECT_EQ(rgb, 0x00FF00);
    EXPECT_EQ(DatabaseUtils::LayerColorIndex(L"Green"), 3);
    EXPECT_EQ(DatabaseUtils::LayerRgb(L"Green"), 0x00FF00);
    // Layer 0 has index 7, which maps to white.
    EXPECT_EQ(DatabaseUtils::LayerRgb(L"0"), 0xFFFFFF);

    // missing layer: the host's lookup status, out-parameters untouched,
    // the value forms' defaults (index 7 and its white)
    index = -5;
    rgb = -5;
    const Acad::ErrorStatus es = DatabaseUtils::GetLayerColorIndex(L"Missing", index);
    // Only a failing status is required. The RGB getter must then return the same status as the
    // index getter.
    EXPECT_NE(es, Acad::eOk);
    EXPECT_EQ(DatabaseUtils::GetLayerRgb(L"Missing", rgb), es);
    EXPECT_EQ(index, -5);
    EXPECT_EQ(rgb, -5);
    EXPECT_EQ(DatabaseUtils::LayerColorIndex(L"Missing"), 7);
    EXPECT_EQ(DatabaseUtils::LayerRgb(L"Missing"), 0xFFFFFF);

    // a true-colour layer: the index the host reports, and its palette colour
    ASSERT_EQ(DatabaseUtils::CreateLayer(L"True", 0x0000FE, 0, 0, 0), Acad::eOk);
    // The test does not fix which index the host reports for a true colour. It only checks that
    // LayerRgb equals that index's palette colour.
    const int trueIndex = DatabaseUtils::LayerColorIndex(L"True");
    EXPECT_EQ(DatabaseUtils::LayerRgb(L"True"), DatabaseUtils::AciToRgb(trueIndex));
}

TEST_F(LayerTest, UnopenableLayerTableOrNoDatabaseEndsWithAStatus) {
    AcDbLayerTable* pLayers = nullptr;
    // Holding the layer table open for write makes the routines' own openings of it fail.
    ASSERT_EQ(Db()->getSymbolTable(pLayers, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    int index = -5, rgb = -5;
    // write-opened by the test: the routines' openings fail
    EXPECT_NE(DatabaseUtils::GetLayerId(L"Walls", 1, id), Acad::eOk);
    EXPECT_NE(DatabaseUtils::CreateLayerWithId(L"Walls", id, 0, 0, 0, 0), Acad::eOk);
    EXPECT_NE(DatabaseUtils::GetLayerColorIndex(L"0", index), Acad::eOk);
    // id was default-constructed and must still be null after both failures.
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(index, -5);
    EXPECT_EQ(DatabaseUtils::LayerColorIndex(L"0"), 7);
    // The table must be closed before LayerNames can read it.
    pLayers->close();
    EXPECT_EQ(LayerNames().size(), 1u);

    // Without a working database, every routine stops with eNoDatabase before it opens anything.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(DatabaseUtils::GetLayerId(L"Walls", 1, id), Acad::eNoDatabase);
    EXPECT_EQ(DatabaseUtils::CreateLayer(L"Walls", 0, 0, 0, 0), Acad::eNoDatabase);
    EXPECT_EQ(DatabaseUtils::GetLayerRgb(L"0", rgb), Acad::eNoDatabase);
    EXPECT_TRUE(DatabaseUtils::LayerId(L"0", 0).isNull());
    EXPECT_EQ(DatabaseUtils::LayerRgb(L"0"), 0xFFFFFF);
    EXPECT_EQ(rgb, -5);
    // Puts the fixture's drawing back as the working database.
    acdbHostApplicationServices()->setWorkingDatabase(Db());
}

}  // namespace
