// Failures that only the link-time seams can provoke: an unreadable
// "_VERNUM" and a polyface fill refused with a status other than the limit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <adscodes.h>

#include "fault_seams.h"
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
        fault_seams::g_getVarResult = 0;
        fault_seams::g_appendVertexStatus = Acad::eOk;
        fault_seams::g_failAfterVertices = 0;
        DrawingTest::TearDown();
    }
};

TEST_F(FaultTest, UnreadableVernumGivesTheUnknownRelease) {
    SetVernum(L"D.215.0");
    ASSERT_EQ(EditorUtils::GetProductIndex(), 10) << "seam forwards while off";
    for (int result : {RTERROR, RTCAN, RTREJ}) {
        fault_seams::g_getVarResult = result;
        EXPECT_EQ(EditorUtils::GetProductIndex(), 0) << "result " << result;
    }
    EXPECT_EQ(EditorUtils::CheckProductVersion(0), 1);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(FaultTest, PolyFaceFillFailingWithAnotherStatusWritesNothing) {
    fault_seams::g_appendVertexStatus = Acad::eOutOfMemory;
    fault_seams::g_failAfterVertices = 2;
    GeometryExchange::SetError(L"");
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(tessimo_test::MakeQuad(), TRUE, L"Mesh", AcCmColor()),
              0);
    EXPECT_EQ(CountModelSpace(), 0);
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Out Of Memory"));
    EXPECT_TRUE(MessageBoxes().empty()) << "no limit box for another status";
    EXPECT_EQ(LayerNames(), std::vector<std::wstring>{L"0"}) << "nothing appended, no layer made";
}

TEST_F(FaultTest, MiddleMeshFailingLeavesTheOthersWritten) {
    // Meshes of 4, 32 and 4 vertices; the fill fails past 4 vertices.
    fault_seams::g_appendVertexStatus = Acad::eOutOfMemory;
    fault_seams::g_failAfterVertices = 4;
    ON_ClassArray<ON_Mesh> three;
    three.Append(tessimo_test::MakeQuad());
    three.Append(tessimo_test::MakeGrid(7, 3));
    three.Append(tessimo_test::MakeTwoTriangles(false));
    EXPECT_EQ(MeshWriter::CreatePolyFaceMeshes(three, TRUE, L"", AcCmColor()), 1);
    EXPECT_EQ(ModelSpaceClassNames(),
              (std::vector<std::wstring>{L"AcDbPolyFaceMesh", L"AcDbPolyFaceMesh"}));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Out Of Memory"));
}

}  // namespace
