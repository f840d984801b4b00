// Object selection and keyword prompts, answered through scripted
// command-line input: picks by point or handle, selection sets, filters,
// highlight and the failure texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <standin/acdb.h>
#include <standin/editor.h>

#include "support/drawing_test.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
#include "toolkit/selection_utils.h"

namespace {

using tessimo_test::DrawingTest;

// A class of the test's own, derived from a listed one.
class DerivedPoint : public AcDbPoint {
public:
    ACRX_DECLARE_MEMBERS(DerivedPoint);
    DerivedPoint() = default;
};

}  // namespace

ACRX_NO_CONS_DEFINE_MEMBERS(DerivedPoint, AcDbPoint)

namespace {

class SelectionUtilsTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        AcadUtils::SetError(L"");
        line_ = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
        point_ = Append(new AcDbPoint(AcGePoint3d(5, 5, 0)));
        face_ = Append(
            new AcDbFace(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(20, 10, 0)));
    }

    AcDbObjectId Append(AcDbEntity* pEntity) {
        AcDbObjectId id;
        EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pEntity, id), 0);
        pEntity->close();
        return id;
    }
    // As typed: '#' keeps a handle such as "A" from reading as a keyword.
    static std::wstring Handle(const AcDbObjectId& id) {
        ACHAR hex[17];
        id.handle().getIntoAsciiBuffer(hex, 17);
        return L"#" + std::wstring(hex);
    }
    static bool Highlighted(const AcDbObjectId& id) {
        AcDbEntity* pEntity = nullptr;
        if (acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool on = standin::IsHighlighted(pEntity);
        pEntity->close();
        return on;
    }
    static CStringArray Names(std::initializer_list<const wchar_t*> names) {
        CStringArray list;
        for (const wchar_t* n : names) list.Add(n);
        return list;
    }

    AcDbObjectId line_, point_, face_;
};

TEST_F(SelectionUtilsTest, IndexOfStringIsExactAndFirst) {
    const CStringArray list = Names({L"AcDbLine", L"AcDbFace", L"AcDbLine"});
    EXPECT_EQ(SelectionUtils::IndexOfString(list, L"AcDbLine"), 0);
    EXPECT_EQ(SelectionUtils::IndexOfString(list, L"AcDbFace"), 1);
    EXPECT_EQ(SelectionUtils::IndexOfString(list, L"acdbface"), -1);
    EXPECT_EQ(SelectionUtils::IndexOfString(CStringArray(), L""), -1);
}

TEST_F(SelectionUtilsTest, KeywordPromptShowsTheListAndTheDefault) {
    CString keyword = L"untouched";
    AddInput(L"l");
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Import as", L"Mesh Lines", keyword, L"Mesh"), 1);
    EXPECT_EQ(keyword, CString(L"Lines"));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Import as", L"Mesh Lines", keyword, L"Mesh"), 1);
    EXPECT_EQ(keyword, CString(L"Mesh"));
    AddInput(L"");  // Enter without a default
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Form", L"Mesh Lines", keyword, L""), 0);
    EXPECT_EQ(keyword, CString(L"Mesh"));
    EXPECT_EQ(Output(),
              L"Import as [Mesh/Lines] <Mesh>: l\nImport as [Mesh/Lines] <Mesh>: \n"
              L"Form [Mesh/Lines] : \n");
    // Cancel (end of input) and a keyword the host could not hand back.
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Form", L"Mesh Lines", keyword, L"Mesh"), 0);
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Form", L"Mesh TwentyCharactersLong", keyword, L""), 0);
    EXPECT_EQ(keyword, CString(L"Mesh"));
    EXPECT_EQ(AcadUtils::GetError(), CString(L""));
}

// The host may hand Enter back as RTNORM with an empty string: the same as
// RTNONE, the default or nothing, never an empty keyword.
TEST_F(SelectionUtilsTest, KeywordPromptTakesEnterAsAnEmptyString) {
    standin::SetKeywordEnterAsEmptyString(true);
    CString keyword = L"untouched";
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Import as", L"Mesh Lines", keyword, L"Lines"), 1);
    EXPECT_EQ(keyword, CString(L"Lines"));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Form", L"Mesh Lines", keyword, L""), 0);
    EXPECT_EQ(keyword, CString(L"Lines"));
    AddInput(L"m");
    EXPECT_EQ(SelectionUtils::GetKeyword(L"Form", L"Mesh Lines", keyword, L""), 1);
    EXPECT_EQ(keyword, CString(L"Mesh"));
    standin::SetKeywordEnterAsEmptyString(false);
}

TEST_F(SelectionUtilsTest, PickByPointOrHandleAskingAgainUntilAPickPasses) {
    AddInput(L"100,100");     // nothing within the pick distance
    AddInput(Handle(line_));  // filtered out
    AddInput(L"21,1");        // the face
    AcDbObjectId id;
    AcGePoint3d at;
    EXPECT_EQ(SelectionUtils::PickObjectOfClassWithPoint(L"", 2, L"AcDbFace", id, at), 1);
    EXPECT_EQ(id, face_);
    EXPECT_EQ(at, AcGePoint3d(21, 1, 0));
    EXPECT_FALSE(Highlighted(face_));  // only flag 1 highlights a pick
    EXPECT_EQ(Output(),
              L"Select an object:100,100\n\nObject not selected\n"
              L"Select an object:" +
                  Handle(line_) + L"\n\nObject was filtered out\nSelect an object:21,1\n");

    AddInput(L"5,5");
    EXPECT_EQ(SelectionUtils::PickObject(L"Pick: ", 1, id), 1);
    EXPECT_EQ(id, point_);
    EXPECT_TRUE(Highlighted(point_));
}

// A rejected pick leaves its id and point behind; a derived class does not
// pass under its base's name; cancelling ends with the text.
TEST_F(SelectionUtilsTest, FilteredPickThatIsCancelledKeepsTheRejectedPick) {
    const AcDbObjectId derived = Append(new DerivedPoint());
    AddInput(Handle(derived));
    AcDbObjectId id;
    AcGePoint3d at(9, 9, 9);
    EXPECT_EQ(
        SelectionUtils::PickFilteredObjectWithPoint(L"Pick: ", 1, Names({L"AcDbPoint"}), id, at),
        0);
    EXPECT_EQ(id, derived);
    EXPECT_EQ(at, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Object selection cancelled"));
    EXPECT_FALSE(Highlighted(derived));
}

TEST_F(SelectionUtilsTest, SelectAllReplacesTheListOnlyOnSuccess) {
    AcDbObjectIdArray ids;
    ids.append(AcDbObjectId());
    EXPECT_EQ(SelectionUtils::SelectAll(ids), 1);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], line_);
    EXPECT_EQ(ids[2], face_);

    for (const AcDbObjectId& id : {line_, point_, face_}) DatabaseUtils::DeleteEntity(id);
    EXPECT_EQ(SelectionUtils::SelectAll(ids), 0);
    EXPECT_EQ(ids.length(), 3);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"Drawing empty"));
}

TEST_F(SelectionUtilsTest, SelectPointsAppendsPositionsOfPointsOnly) {
    const AcDbObjectId derived = Append(new DerivedPoint());
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 1));
    AddInput(L"ALL");
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectPoints(points), 1);
    ASSERT_EQ(points.length(), 2);  // the derived class is passed over
    EXPECT_EQ(points[1], AcGePoint3d(5, 5, 0));
    EXPECT_NE(Output().find(L"Select points: ALL\n"), std::wstring::npos);
    (void)derived;

    EXPECT_EQ(SelectionUtils::SelectPoints(points), 0);  // cancelled
    EXPECT_EQ(AcadUtils::GetError(), CString(L"No entities selected"));
}

TEST_F(SelectionUtilsTest, SelectFilteredCountsWhatItFiltersOut) {
    AcDbObjectIdArray ids;
    AddInput(L"ALL");
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectFiltered(L"Pick meshes: ", 1, Names({L"AcDbFace"}), ids), 1);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], face_);
    EXPECT_TRUE(Highlighted(face_));
    EXPECT_NE(Output().find(L"Pick meshes: ALL\n"), std::wstring::npos);
    EXPECT_NE(Output().find(L"2 object(s) were filtered out\n"), std::wstring::npos);

    // Nothing passes, but the list held an id already: success.
    ClearOutput();
    AddInput(Handle(line_));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectFiltered(L"", 0, Names({L"AcDbFace"}), ids), 1);
    EXPECT_NE(Output().find(L"Select objects: "), std::wstring::npos);  // the host's prompt
    AcDbObjectIdArray none;
    AddInput(Handle(line_));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectFiltered(L"", 0, Names({}), none), 0);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"No valid objects selected"));

    // Every member passes: no count line.
    ClearOutput();
    AddInput(Handle(face_));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectFiltered(L"", 0, Names({L"AcDbFace"}), none), 1);
    EXPECT_EQ(Output().find(L"filtered out"), std::wstring::npos);
}

TEST_F(SelectionUtilsTest, SelectObjectsAppendsAndHighlights) {
    AcDbObjectIdArray ids;
    AddInput(Handle(line_));
    AddInput(L"21,1");
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectObjects(L"Objects: ", 2, ids), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(Highlighted(line_));
    EXPECT_TRUE(Highlighted(face_));
    EXPECT_FALSE(Highlighted(point_));

    AcDbObjectIdArray none;
    AddInput(L"");  // Enter at once: no set
    EXPECT_EQ(SelectionUtils::SelectObjects(L"Objects: ", 0, none), 0);
    EXPECT_EQ(AcadUtils::GetError(), CString(L"No entities selected"));
}

// The host takes prompts of up to 254 characters: a longer one is refused
// rather than cut.
TEST_F(SelectionUtilsTest, OverlongPromptsAreRefused) {
    AcDbObjectIdArray ids;
    const CString longest(std::wstring(254, L'x').c_str());
    const CString tooLong(std::wstring(255, L'x').c_str());
    EXPECT_EQ(SelectionUtils::SelectObjects(tooLong, 0, ids), 0);
    EXPECT_EQ(SelectionUtils::SelectFiltered(tooLong, 0, Names({L"AcDbLine"}), ids), 0);
    EXPECT_EQ(Output(), L"");  // nothing asked
    AddInput(Handle(line_));
    AddInput(L"");
    EXPECT_EQ(SelectionUtils::SelectObjects(longest, 0, ids), 1);
}

}  // namespace
