// Product identification from "_VERNUM" and the version check.
#include "toolkit/editor_utils.h"

#include <string>

#include <gtest/gtest.h>

#include <rxmfcapi.h>

#include "support/drawing_test.h"

namespace {

using tessimo_test::DrawingTest;

class ProductTest : public DrawingTest {};

TEST_F(ProductTest, DefaultHostIsAutoCad2009) {
    EXPECT_EQ(EditorUtils::GetProductIndex(), 9);  // "C.56.0 (UNICODE)"
}

TEST_F(ProductTest, FirstCharacterOfVernumSelectsTheIndex) {
    const struct {
        std::wstring vernum;
        int index;
    } kCases[] = {
        {L"T.0.0", 1},
        {L"U", 2},
        {L"K.1", 3},
        {L"V", 4},
        {L"N", 5},
        {L"Z.0", 6},
        {L"A.108.0", 7},
        {L"B.55.0", 8},
        {L"C.56.0", 9},
        {L"D.215.0", 10},
        {L"E.0", 11},
        {L"F.51.0", 12},
        {L"d.215.0", 0},  // case-sensitive
        {L"X.1", 0},
        {L"1", 0},
        {L"", 0},
        {std::wstring(1, L'\u0154') + L".0", 1},  // low 8 bits 0x54 = 'T'
        {std::wstring(1, L'\u0141'), 7},          // low 8 bits 0x41 = 'A'
        {std::wstring(1, L'\u0100'), 0},          // low 8 bits 0
    };
    for (const auto& c : kCases) {
        SetVernum(c.vernum);
        EXPECT_EQ(EditorUtils::GetProductIndex(), c.index)
            << "first character U+" << std::hex << (c.vernum.empty() ? 0 : int(c.vernum[0]));
    }
}

TEST_F(ProductTest, CheckProductVersionMatchesWithoutABox) {
    SetVernum(L"X.0");  // not recognised: index 0
    EXPECT_EQ(EditorUtils::CheckProductVersion(0), 1);
    SetVernum(L"D.215.0");
    EXPECT_EQ(EditorUtils::CheckProductVersion(10), 1);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ProductTest, CheckProductVersionNamesTheExpectedRelease) {
    SetVernum(L"B.55.0");
    EXPECT_EQ(EditorUtils::CheckProductVersion(10), 0);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const standin::MessageBoxCall& box = MessageBoxes()[0];
    EXPECT_EQ(box.text, L"This plug-in is designed to work with AutoCAD 2010 based products only");
    EXPECT_EQ(box.caption, L"Incompatible AutoCAD Version");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(box.type, 0x30u);
    EXPECT_EQ(box.owner, adsw_acadMainWnd());
}

// An expected index outside the table names no release: the box shows the
// unknown name instead of reading past the table.
TEST_F(ProductTest, CheckProductVersionWithIndexOutsideTheTable) {
    for (int expected : {13, -1, 1000}) {
        ClearRecords();
        EXPECT_EQ(EditorUtils::CheckProductVersion(expected), 0);
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].text,
                  L"This plug-in is designed to work with AutoCAD ???? based products only");
    }
}

}  // namespace
