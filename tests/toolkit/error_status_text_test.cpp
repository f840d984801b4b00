// Status texts and the two last-error texts.
#include "toolkit/error_status_text.h"

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/acad_utils.h"
#include "toolkit/geometry_exchange.h"

namespace {

TEST(ErrorStatusTextTest, KnownCodesGiveTheirTextLetterForLetter) {
    const struct {
        int code;
        const wchar_t* text;
    } kCases[] = {
        {0, L"Success"},
        {16, L"Null Object Id"},
        {55, L"Invalid Face Vertex Index"},
        {56, L"Invalid Mesh Vertex Index"},
        {60, L"Dwg Recovered OK"},
        {71, L"File Locked By ACAD"},
        {193, L"FSM Error"},
        {290, L"Invalid REFIID"},
        {364, L"Cant Open File"},
        {388, L"Undefine Shape Name"},
        {432, L"Make Me Proxy And Resurrect"},
    };
    for (const auto& c : kCases) {
        EXPECT_STREQ(static_cast<LPCWSTR>(ErrorStatusText(c.code)), c.text) << "code " << c.code;
    }
}

TEST(ErrorStatusTextTest, CodesWithoutRowOrOutOfRangeGiveEmptyText) {
    for (int code : {19, 107, 324, 429, 433, 1000, -1, INT_MIN, INT_MAX}) {
        EXPECT_TRUE(ErrorStatusText(code).IsEmpty()) << "code " << code;
    }
}

// The whole table in one place: 280 rows, sorted, and exactly the listed
// codes of 0 to 432 without a row.
TEST(ErrorStatusTextTest, TableHas280RowsAndExactlyTheListedGaps) {
    const std::vector<std::pair<int, int>> kGaps = {
        {19, 19},   {78, 79},   {107, 109}, {111, 119}, {121, 121}, {143, 149}, {174, 179},
        {181, 189}, {194, 199}, {208, 209}, {214, 219}, {223, 229}, {233, 249}, {257, 259},
        {262, 289}, {293, 299}, {304, 309}, {315, 319}, {324, 324}, {326, 329}, {336, 336},
        {339, 339}, {341, 341}, {347, 347}, {353, 353}, {377, 377}, {412, 419}, {421, 429}};
    std::set<int> gaps;
    for (const auto& range : kGaps) {
        for (int code = range.first; code <= range.second; ++code) gaps.insert(code);
    }
    ASSERT_EQ(gaps.size(), 153u);

    int rows = 0;
    for (int code = 0; code <= 432; ++code) {
        const bool hasText = !ErrorStatusText(code).IsEmpty();
        EXPECT_EQ(hasText, gaps.count(code) == 0) << "code " << code;
        rows += hasText;
    }
    EXPECT_EQ(rows, 280);

    // The stored rows: ascending codes, each found again by the lookup.
    const int kRowCount = static_cast<int>(sizeof(ErrorStatusTexts) / sizeof(ErrorStatusTexts[0]));
    ASSERT_EQ(kRowCount, 280);
    for (int i = 0; i < kRowCount; ++i) {
        const ErrorStatusTextRow& row = ErrorStatusTexts[i];
        if (i > 0) {
            EXPECT_LT(ErrorStatusTexts[i - 1].nCode, row.nCode) << "row " << i;
        }
        EXPECT_EQ(
            std::wstring(ErrorStatusText(row.nCode)),
            std::wstring(row.pszText, row.pszText + std::char_traits<char>::length(row.pszText)))
            << "code " << row.nCode;
    }
}

// Captures both texts before any test of this process runs (CTest runs
// each test in a process of its own), to see them as the module was loaded.
class LoadStateCapture : public ::testing::Environment {
public:
    void SetUp() override {
        geometryAtLoad = GeometryExchange::GetError();
        utilitiesAtLoad = AcadUtils::GetError();
        captured = true;
    }
    static inline CString geometryAtLoad;
    static inline CString utilitiesAtLoad;
    static inline bool captured = false;
};
::testing::Environment* const kLoadStateCapture =
    ::testing::AddGlobalTestEnvironment(new LoadStateCapture);

TEST(LastErrorTextTest, BothTextsAreEmptyAtLoad) {
    ASSERT_TRUE(LoadStateCapture::captured);
    EXPECT_TRUE(LoadStateCapture::geometryAtLoad.IsEmpty());
    EXPECT_TRUE(LoadStateCapture::utilitiesAtLoad.IsEmpty());
}

TEST(LastErrorTextTest, TextsAreIndependentCopies) {
    GeometryExchange::SetError(CString(L"geometry failed"));
    AcadUtils::SetError(CString(L"utilities failed"));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"geometry failed"));
    EXPECT_EQ(AcadUtils::GetError(), CString(L"utilities failed"));

    // A write to one leaves the other alone; a copy taken earlier does not
    // follow later writes.
    CString copy = GeometryExchange::GetError();
    AcadUtils::SetError(ErrorStatusText(76));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"geometry failed"));
    EXPECT_EQ(AcadUtils::GetError(), CString(L"File Not Found"));
    GeometryExchange::s_strError = L"assigned directly";
    EXPECT_EQ(copy, CString(L"geometry failed"));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"assigned directly"));
    EXPECT_EQ(AcadUtils::GetError(), CString(L"File Not Found"));
}

}  // namespace
