// Failures that only the stand-in's test hooks can provoke: an unreadable
// "_VERNUM" and a polyface fill refused with a status other than the limit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <adscodes.h>
#include <standin/acdb.h>
#include <standin/sysvars.h>

#include "support/drawing_test.h"
#include "support/mesh_fixtures.h"
#include "toolkit/editor_utils.h"
#include "toolkit/geometry_exchange.h"
#include "toolkit/mesh_writer.h"

namespace {

using tessimo_test::DrawingTest;

class FaultTest : public DrawingTest {
protected:
    void TearDown() override {
        // Passing RTNORM turns the forced acedGetVar failure off again.
        standin::FailGetVar(RTNORM);
        // Drops the nth-call failures set through FailNthCall.
        standin::ClearCallFailures();
        DrawingTest::TearDown();
    }
};

TEST_F(FaultTest, UnreadableVernumGivesTheUnknownRelease) {
    SetVernum(L"D.215.0");
    // Without a forced failure, "D.215.0" reads as product index 10.
    ASSERT_EQ(EditorUtils::GetProductIndex(), 10) << "read as usual while no failure is asked";
    // Each failing result, whether error, cancel or reject, is checked on its own and must give
    // index 0.
    for (int result : {RTERROR, RTCAN, RTREJ}) {
        standin::FailGetVar(result);
        EXPECT_EQ(EditorUtils::GetProductIndex(), 0) << "result " << result;
    }
    EXPECT_EQ(EditorUtils::CheckProductVersion(0), 1);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(FaultTest, PolyFaceFillFailingWithAnotherStatusWritesNothing) {
    // The quad has four vertices and one face record.
    const struct {
        standin::AcDbCall call;
        int nth;
        const char* what;
    } cases[] = {
        {standin::AcDbCall::kAppendMeshVertex, 3, "third vertex"},
        {standin::AcDbCall::kAppendFaceRecord, 1, "face record"},
    };
    for (const auto& c : cases) {
        // eOutOfMemory is not the polyface limit, so no fall-back to 3D faces is expected.
        standin::FailNthCall(c.call, c.nth, Acad::eOutOfMemory);
        // Clears the error text so that the later check sees only this case's text.
        GeometryExchange::SetError(L"");
        EXPECT_EQ(
            MeshWriter::CreatePolyFaceMesh(tessimo_test::MakeQuad(), TRUE, L"Mesh", AcCmColor()), 0)
            << c.what;
        EXPECT_EQ(CountModelSpace(), 0) << c.what;
        EXPECT_EQ(GeometryExchange::GetError(), CString(L"Out Of Memory")) << c.what;
        EXPECT_TRUE(MessageBoxes().empty()) << c.what << ": no limit box for another status";
        // Only layer "0" exists afterwards, so the "Mesh" layer is not made when nothing is
        // appended.
        EXPECT_EQ(LayerNames(), std::vector<std::wstring>{L"0"})
            << c.what << ": nothing appended, no layer made";
    }
}

TEST_F(FaultTest, MiddleMeshFailingLeavesTheOthersWritten) {
    // Meshes of 4, 32 and 4 vertices; the ninth vertex appended, the fifth
    // of the middle mesh, is refused.
    standin::FailNthCall(standin::AcDbCall::kAppendMeshVertex, 9, Acad::eOutOfMemory);
    ON_ClassArray<ON_Mesh> three;
    three.Append(tessimo_test::MakeQuad());
    three.Append(tessimo_test::MakeGrid(7, 3));
    three.Append(tessimo_test::MakeTwoTriangles(false));
    // The result is still 1 although the middle mesh failed, and its error text stays set
    // afterwards.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMeshes(three, TRUE, L"", AcCmColor()), 1);
    EXPECT_EQ(ModelSpaceClassNames(),
              (std::vector<std::wstring>{L"AcDbPolyFaceMesh", L"AcDbPolyFaceMesh"}));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Out Of Memory"));
}

}  // namespace
