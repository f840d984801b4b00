// The mesh readers: polyface and polygon meshes read into openNURBS meshes,
// block references into instance references, and the mesh pick and
// selection answered through scripted command-line input.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/close_or_delete.h"
#include "support/drawing_test.h"
#include "toolkit/acad_utils.h"
#include "toolkit/database_utils.h"
#include "toolkit/entity_reader.h"
#include "toolkit/geometry_exchange.h"

namespace {

using tessimo_test::DrawingTest;
using Corners = std::array<std::array<double, 3>, 4>;

class EntityReaderMeshTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        GeometryExchange::SetError(L"");
        AcadUtils::SetError(L"");
    }

    AcDbObjectId Append(AcDbEntity* pEntity) {
        AcDbObjectId id;
        EXPECT_EQ(DatabaseUtils::AppendEntityAsIsWithId(pEntity, id), 0);
        tessimo_test::CloseOrDelete(pEntity);
        return id;
    }

    // A polyface mesh of the points and face records (four numbers each).
    AcDbObjectId PolyFace(const std::vector<AcGePoint3d>& points,
                          const std::vector<std::array<Adesk::Int16, 4>>& faces) {
        auto* pMesh = new AcDbPolyFaceMesh();
        for (const AcGePoint3d& p : points) {
            auto* v = new AcDbPolyFaceMeshVertex(p);
            EXPECT_EQ(pMesh->appendVertex(v), Acad::eOk);
            tessimo_test::CloseOrDelete(v);
        }
        for (const auto& f : faces) {
            auto* r = new AcDbFaceRecord(f[0], f[1], f[2], f[3]);
            EXPECT_EQ(pMesh->appendFaceRecord(r), Acad::eOk);
            tessimo_test::CloseOrDelete(r);
        }
        return Append(pMesh);
    }

    // An M x N polygon mesh whose point (m, n) is (n, m, m * n), all distinct.
    AcDbObjectId Grid(int M, int N, bool closedM, bool closedN, int vertices = -1) {
        AcGePoint3dArray points;
        for (int i = 0; i < (vertices < 0 ? M * N : vertices); ++i)
            points.append(GridPoint(i / N, i % N));
        return Append(new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<Adesk::Int16>(M),
                                          static_cast<Adesk::Int16>(N), points, closedM, closedN));
    }
    static AcGePoint3d GridPoint(int m, int n) { return AcGePoint3d(n, m, m * n); }

    // Reads the entity of id with ReadMesh.
    static int Read(const AcDbObjectId& id, ON_Mesh& mesh) {
        AcDbEntity* pEntity = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead), Acad::eOk);
        const int result = EntityReader::ReadMesh(pEntity, mesh);
        tessimo_test::CloseOrDelete(pEntity);
        return result;
    }

    static Corners FaceCorners(const ON_Mesh& mesh, int f) {
        Corners c;
        for (int k = 0; k < 4; ++k) {
            const ON_3fPoint& p = mesh.m_V[mesh.m_F[f].vi[k]];
            c[k] = {p.x, p.y, p.z};
        }
        return c;
    }
    static std::array<double, 3> At(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }

    static std::wstring Handle(const AcDbObjectId& id) {
        ACHAR hex[17];
        id.handle().getIntoAsciiBuffer(hex, 17);
        return L"#" + std::wstring(hex);
    }
    static CString Error() { return GeometryExchange::GetError(); }
};

// A mesh whose read fails stays as the caller had it.
ON_Mesh Sentinel() {
    ON_Mesh m;
    m.SetVertex(0, ON_3dPoint(7, 7, 7));
    return m;
}

TEST_F(EntityReaderMeshTest, PolyFaceMeshDropsSignsUnusedVerticesAndMakesTriangles) {
    // Vertex 5 is used by no face; the second face is a triangle with a
    // hidden edge.
    const AcDbObjectId id =
        PolyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9}, {2, 0, 0}},
                 {{1, 2, 3, 4}, {2, -6, 3, 0}});
    ON_Mesh mesh;
    ASSERT_EQ(Read(id, mesh), 1);
    EXPECT_EQ(mesh.VertexCount(), 5);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_TRUE(mesh.m_F[0].IsQuad());
    EXPECT_TRUE(mesh.m_F[1].IsTriangle());
    EXPECT_EQ(FaceCorners(mesh, 1)[1], (std::array<double, 3>{2, 0, 0}));
    for (int i = 0; i < mesh.VertexCount(); ++i) EXPECT_NE(mesh.m_V[i].x, 9.0f);
}

// A record that makes no valid face (a vertex named twice) is passed over,
// in the middle and as the last record: openNURBS stores such a face before
// it refuses it, and none is left in the mesh read.
TEST_F(EntityReaderMeshTest, PolyFaceMeshLeavesOutRecordsThatMakeNoValidFace) {
    const AcDbObjectId id =
        PolyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                 {{1, 1, 2, 0}, {1, 2, 3, 0}, {3, 3, 4, 0}, {1, 3, 4, 0}, {2, 2, 2, 2}});
    ON_Mesh mesh;
    ASSERT_EQ(Read(id, mesh), 1);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_EQ(FaceCorners(mesh, 0)[2], (std::array<double, 3>{1, 1, 0}));
    EXPECT_EQ(FaceCorners(mesh, 1)[2], (std::array<double, 3>{0, 1, 0}));
    EXPECT_TRUE(mesh.IsValid());
}

TEST_F(EntityReaderMeshTest, PolyFaceMeshWithoutFacesIsInvalid) {
    const AcDbObjectId id = PolyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {});
    ON_Mesh mesh = Sentinel();
    EXPECT_EQ(Read(id, mesh), 0);
    EXPECT_EQ(Error(), CString(L"Invalid mesh"));
    ASSERT_EQ(mesh.VertexCount(), 1);
    EXPECT_EQ(mesh.m_V[0].x, 7.0f);
}

TEST_F(EntityReaderMeshTest, PolygonMeshQuadCountsFollowTheClosedDirections) {
    struct Case {
        bool closedM, closedN;
        int quads;
    };
    for (const Case& c : {Case{false, false, 6}, Case{false, true, 8}, Case{true, false, 9},
                          Case{true, true, 12}}) {
        ON_Mesh mesh;
        ASSERT_EQ(Read(Grid(3, 4, c.closedM, c.closedN), mesh), 1);
        EXPECT_EQ(mesh.FaceCount(), c.quads) << c.closedM << c.closedN;
        EXPECT_EQ(mesh.QuadCount(), c.quads);
        // The first quad is the first grid cell.
        EXPECT_EQ(FaceCorners(mesh, 0), (Corners{At(GridPoint(0, 0)), At(GridPoint(0, 1)),
                                                 At(GridPoint(1, 1)), At(GridPoint(1, 0))}));
    }
}

TEST_F(EntityReaderMeshTest, PolygonMeshClosedBothWaysEndsWithTheCornerQuad) {
    ON_Mesh mesh;
    ASSERT_EQ(Read(Grid(2, 3, true, true), mesh), 1);
    // Inner 2, N-closing 1, M-closing 2, corner 1.
    ASSERT_EQ(mesh.FaceCount(), 6);
    EXPECT_EQ(FaceCorners(mesh, 2), (Corners{At(GridPoint(0, 2)), At(GridPoint(0, 0)),
                                             At(GridPoint(1, 0)), At(GridPoint(1, 2))}));
    EXPECT_EQ(FaceCorners(mesh, 5), (Corners{At(GridPoint(0, 2)), At(GridPoint(1, 2)),
                                             At(GridPoint(1, 0)), At(GridPoint(0, 0))}));
}

// The grid holds exactly M x N points: a vertex short is an invalid mesh,
// a vertex too many is ignored.
TEST_F(EntityReaderMeshTest, PolygonMeshWithTooFewOrTooManyVerticesStaysInItsGrid) {
    ON_Mesh mesh = Sentinel();
    EXPECT_EQ(Read(Grid(3, 4, true, true, 11), mesh), 0);
    EXPECT_EQ(Error(), CString(L"Invalid mesh"));
    EXPECT_EQ(mesh.VertexCount(), 1);

    ASSERT_EQ(Read(Grid(3, 4, true, true, 13), mesh), 1);
    EXPECT_EQ(mesh.FaceCount(), 12);
    for (int i = 0; i < mesh.VertexCount(); ++i) EXPECT_LT(mesh.m_V[i].y, 3.0f);

    // No grid at all, and a single row closed both ways: nothing to read.
    EXPECT_EQ(Read(Grid(0, 0, true, true), mesh), 0);
    EXPECT_EQ(Read(Grid(1, 1, true, true), mesh), 0);
    EXPECT_EQ(Error(), CString(L"Invalid mesh"));

    // A header that claims 30000 x 30000 vertices over 4: sized by what the
    // mesh holds (an allocation by the header would be 21.6 GB and throw).
    GeometryExchange::SetError(L"");
    EXPECT_EQ(Read(Grid(30000, 30000, false, false, 4), mesh), 0);
    EXPECT_EQ(Error(), CString(L"Invalid mesh"));
}

TEST_F(EntityReaderMeshTest, ReadMeshByClass) {
    ON_Mesh mesh;
    const AcDbObjectId solid = Append(new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0),
                                                    AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
    ASSERT_EQ(Read(solid, mesh), 1);
    EXPECT_EQ(mesh.QuadCount(), 1);
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    EXPECT_EQ(Read(line, mesh), 0);
    EXPECT_EQ(Error(),
              CString(L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh"));
    EXPECT_EQ(mesh.QuadCount(), 1);
}

TEST_F(EntityReaderMeshTest, BlockReferenceTakesTheFirstDefinitionOfItsName) {
    AcDbBlockTable* pTable = nullptr;
    ASSERT_EQ(Db()->getBlockTable(pTable, AcDb::kForWrite), Acad::eOk);
    auto* pRecord = new AcDbBlockTableRecord();
    pRecord->setName(L"Bolt");
    AcDbObjectId blockId;
    ASSERT_EQ(pTable->add(blockId, pRecord), Acad::eOk);
    tessimo_test::CloseOrDelete(pRecord);
    tessimo_test::CloseOrDelete(pTable);

    auto* pReference = new AcDbBlockReference(AcGePoint3d(10, 20, 30), blockId);
    pReference->setRotation(ON_PI / 2);
    ON_UUID first, second;
    ASSERT_TRUE(ON_CreateUuid(first));
    ASSERT_TRUE(ON_CreateUuid(second));
    ON_ClassArray<ON_InstanceDefinition> definitions;
    const wchar_t* names[3] = {L"bolt", L"Bolt", L"Bolt"};
    const ON_UUID uuids[3] = {second, first, second};
    for (int i = 0; i < 3; ++i) {
        ON_InstanceDefinition& d = definitions.AppendNew();
        d.SetName(names[i]);
        d.SetUuid(uuids[i]);
    }

    ON_InstanceRef instance;
    EXPECT_EQ(EntityReader::ReadBlockReference(pReference, instance, definitions), 1);
    EXPECT_EQ(instance.m_instance_definition_uuid, first);
    // Rows as the host's matrix: the translation in the last column.
    EXPECT_DOUBLE_EQ(instance.m_xform[0][3], 10.0);
    EXPECT_DOUBLE_EQ(instance.m_xform[2][3], 30.0);
    EXPECT_NEAR(instance.m_xform[1][0], 1.0, 1e-12);

    // Without a definition of the name: transform written, uuid untouched.
    ON_InstanceRef other;
    definitions.Empty();
    EXPECT_EQ(EntityReader::ReadBlockReference(pReference, other, definitions), 0);
    EXPECT_DOUBLE_EQ(other.m_xform[1][3], 20.0);
    EXPECT_TRUE(ON_UuidIsNil(other.m_instance_definition_uuid));

    // Without a block: nothing written.
    auto* pLoose = new AcDbBlockReference(AcGePoint3d(5, 5, 5), AcDbObjectId());
    ON_InstanceRef none;
    EXPECT_EQ(EntityReader::ReadBlockReference(pLoose, none, definitions), 0);
    EXPECT_DOUBLE_EQ(none.m_xform[0][3], 0.0);
    EXPECT_EQ(Error(), CString(L""));
    tessimo_test::CloseOrDelete(pLoose);
    tessimo_test::CloseOrDelete(pReference);
}

TEST_F(EntityReaderMeshTest, PickMeshSkipsOtherKindsAndTellsACancel) {
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId grid = Grid(3, 4, false, false);
    AddInput(Handle(line));  // filtered out
    AddInput(L"3,2");        // the grid's far corner
    ON_Mesh mesh;
    AcDbObjectId id;
    ASSERT_EQ(EntityReader::PickMeshWithId(L"Pick a mesh:", 1, mesh, id), 1);
    EXPECT_EQ(id, grid);
    EXPECT_EQ(mesh.FaceCount(), 6);
    EXPECT_NE(Output().find(L"Object was filtered out"), std::wstring::npos);

    ON_Mesh kept = Sentinel();
    EXPECT_EQ(EntityReader::PickMesh(L"Pick a mesh:", 0, kept), 0);  // no input: cancel
    EXPECT_EQ(Error(), CString(L"Object selection cancelled"));
    EXPECT_EQ(kept.VertexCount(), 1);
}

// Ids already in the list are read too (a 2D solid, which the selection
// never offers); an invalid mesh keeps its id but adds no mesh.
TEST_F(EntityReaderMeshTest, SelectMeshesReadsEveryIdOfTheList) {
    const AcDbObjectId solid =
        Append(new AcDbSolid(AcGePoint3d(50, 0, 0), AcGePoint3d(51, 0, 0), AcGePoint3d(50, 1, 0)));
    const AcDbObjectId face =
        Append(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
    const AcDbObjectId empty = PolyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {});
    Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId grid = Grid(2, 2, false, false);

    AcDbObjectIdArray ids;
    ids.append(solid);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    AddInput(L"ALL");
    AddInput(L"");
    ASSERT_EQ(EntityReader::SelectMeshesWithIds(L"", 1, meshes, ids), 1);
    ASSERT_EQ(ids.length(), 4);
    EXPECT_EQ(ids[0], solid);
    EXPECT_EQ(ids[1], face);
    EXPECT_EQ(ids[2], empty);
    EXPECT_EQ(ids[3], grid);
    ASSERT_EQ(meshes.Count(), 3);
    EXPECT_TRUE(meshes[0].m_F[0].IsTriangle());
    EXPECT_EQ(meshes[0].m_V[0].x, 50.0f);
    EXPECT_EQ(meshes[2].QuadCount(), 1);
    EXPECT_EQ(Error(), CString(L"Invalid mesh"));  // the passed-over polyface mesh
    // The line and the solid, which the selection does not offer.
    EXPECT_NE(Output().find(L"2 object(s) were filtered out"), std::wstring::npos);
}

TEST_F(EntityReaderMeshTest, SelectMeshesFailures) {
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    // The selection itself fails (cancelled): the list stays.
    EXPECT_EQ(EntityReader::SelectMeshes(L"Select meshes: ", 0, meshes), 0);
    EXPECT_EQ(Error(), CString(L"No entities selected"));
    EXPECT_EQ(meshes.Count(), 1);

    // Only an invalid mesh is selected: the list is emptied.
    PolyFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {});
    AddInput(L"ALL");
    AddInput(L"");
    EXPECT_EQ(EntityReader::SelectMeshes(L"Select meshes: ", 0, meshes), 0);
    EXPECT_EQ(Error(), CString(L"Meshes not selected"));
    EXPECT_EQ(meshes.Count(), 0);
}

}  // namespace
