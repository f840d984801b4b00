// The mesh writers: polyface fill and numbering, the fall-back to 3D faces
// at the polyface limit, and the face, line and point writers.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include <acedads.h>

#include "support/close_or_delete.h"
#include "support/drawing_test.h"
#include "support/mesh_fixtures.h"
#include "toolkit/database_utils.h"
#include "toolkit/geometry_exchange.h"
#include "toolkit/mesh_writer.h"

namespace {

using tessimo_test::DrawingTest;
using tessimo_test::MakeMesh;

// The expected box text for ManyVertices(32768): the counts are 32768 vertices and 3 faces, one
// vertex past the limit.
const wchar_t kLimitText[] =
    L"The mesh contains 32768 vertices and 3 faces.\n\nAutoCAD does not allow a PolyFace Mesh to "
    L"contain more than 32,767 vertices and/or faces. Due to this AutoCAD limitation the mesh "
    L"will be created as a set of 3D Faces and not a single PolyFace Mesh.";

// vertexCount vertices on a 256-wide grid in z = 0 and three triangles over
// the first vertices: a valid mesh that only the vertex limit stops.
ON_Mesh ManyVertices(int vertexCount) {
    ON_Mesh mesh;
    for (int i = 0; i < vertexCount; ++i) {
        // Vertex i lies at (i % 256, i / 256, 0); for example, vertex 257 lies at (1, 1, 0).
        mesh.m_V.Append(ON_3fPoint(static_cast<float>(i % 256), static_cast<float>(i / 256), 0.0f));
    }
    // Each face repeats its third index as its fourth, which is the triangle form. The indices
    // reach 257, so vertexCount must be at least 258 for the mesh to be valid.
    const int faces[3][4] = {{0, 1, 256, 256}, {1, 257, 256, 256}, {1, 2, 257, 257}};
    for (const auto& f : faces) {
        ON_MeshFace face;
        for (int k = 0; k < 4; ++k) face.vi[k] = f[k];
        mesh.m_F.Append(face);
    }
    return mesh;
}

class MeshWriterTest : public DrawingTest {
protected:
    // Face records of a polyface mesh, each as its four vertex numbers.
    static std::vector<std::vector<int>> FaceRecords(const AcDbPolyFaceMesh* pMesh) {
        std::vector<std::vector<int>> records;
        // The vertex iterator yields the face records as well as the vertices, so only those that
        // cast to AcDbFaceRecord are collected.
        AcDbObjectIterator* pIterator = pMesh->vertexIterator();
        for (; !pIterator->done(); pIterator->step()) {
            AcDbObject* pObject = nullptr;
            // A sub-object that cannot be opened is skipped rather than failing the helper.
            if (acdbOpenAcDbObject(pObject, pIterator->objectId(), AcDb::kForRead) != Acad::eOk) {
                continue;
            }
            if (AcDbFaceRecord* pFace = AcDbFaceRecord::cast(pObject)) {
                std::vector<int> numbers;
                for (Adesk::UInt16 k = 0; k < 4; ++k) {
                    Adesk::Int16 n = 0;
                    // The numbers are 1-based, and 0 stands for an unused fourth corner, as the
                    // triangle case below shows.
                    pFace->getVertexAt(k, n);
                    numbers.push_back(n);
                }
                records.push_back(numbers);
            }
            // Every opened sub-object is released, whether or not it was a face record.
            tessimo_test::CloseOrDelete(pObject);
        }
        // The iterator belongs to the caller and is deleted here.
        delete pIterator;
        return records;
    }
    // The one polyface mesh of model space, open for read (caller closes).
    AcDbPolyFaceMesh* OpenOnlyPolyFace() {
        std::vector<AcDbObjectId> ids = ModelSpaceIds();
        // The check fails unless model space holds exactly one entity. In that case nullptr comes
        // back, and the caller's ASSERT_NE stops the test.
        EXPECT_EQ(ids.size(), 1u);
        if (ids.size() != 1) return nullptr;
        AcDbPolyFaceMesh* pMesh = nullptr;
        // The typed open also fails when the single entity is not a polyface mesh.
        EXPECT_EQ(acdbOpenObject(pMesh, ids[0], AcDb::kForRead), Acad::eOk);
        return pMesh;
    }
    template <class T>
    std::vector<T*> OpenAll() {
        std::vector<T*> entities;
        for (const AcDbObjectId& id : ModelSpaceIds()) {
            T* p = nullptr;
            // Entities that do not open as T are left out. The caller releases the rest with
            // CloseAll.
            if (acdbOpenObject(p, id, AcDb::kForRead) == Acad::eOk) entities.push_back(p);
        }
        return entities;
    }
    template <class T>
    static void CloseAll(const std::vector<T*>& entities) {
        for (T* p : entities) tessimo_test::CloseOrDelete(p);
    }
};

TEST_F(MeshWriterTest, PolyFaceNumbersVerticesFromOneAndMarksTriangles) {
    // ten vertices; a triangle (4,7,9,9) and a quad (0,1,2,3)
    std::vector<ON_3fPoint> vertices;
    for (int i = 0; i < 10; ++i) vertices.push_back(ON_3fPoint(0.1f * i, 0.2f, 0.3f));
    // MakeMesh gets ten vertices and two faces, with the triangle given in repeated-corner form.
    const ON_Mesh mesh = MakeMesh(vertices, {{4, 7, 9, 9}, {0, 1, 2, 3}});

    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(mesh, TRUE, L"", AcCmColor()), 1);
    AcDbPolyFaceMesh* pMesh = OpenOnlyPolyFace();
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->numVertices(), 10);
    // The triangle (4,7,9,9) becomes record {5,8,10,0}: each index is raised by one, and the
    // repeated corner is written as 0. The quad (0,1,2,3) becomes {1,2,3,4}.
    EXPECT_EQ(FaceRecords(pMesh), (std::vector<std::vector<int>>{{5, 8, 10, 0}, {1, 2, 3, 4}}));
    // vertices widened exactly from single precision
    AcDbObjectIterator* pIterator = pMesh->vertexIterator();
    for (int i = 0; i < 10; ++i, pIterator->step()) {
        AcDbPolyFaceMeshVertex* pVertex = nullptr;
        ASSERT_EQ(acdbOpenObject(pVertex, pIterator->objectId(), AcDb::kForRead), Acad::eOk);
        // Exact equality checks that each position is the float value widened to double, with no
        // other rounding.
        EXPECT_EQ(pVertex->position().x, static_cast<double>(0.1f * i));
        EXPECT_EQ(pVertex->position().y, static_cast<double>(0.2f));
        EXPECT_EQ(pVertex->position().z, static_cast<double>(0.3f));
        tessimo_test::CloseOrDelete(pVertex);
    }
    delete pIterator;
    tessimo_test::CloseOrDelete(pMesh);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MeshWriterTest, FacesRepeatATrianglesThirdCorner) {
    std::vector<ON_3fPoint> vertices;
    // Vertex i lies at x = i, so each corner's x gives back the index it came from.
    for (int i = 0; i < 10; ++i) vertices.push_back(ON_3fPoint(static_cast<float>(i), 0.5f, 0.0f));
    const ON_Mesh mesh = MakeMesh(vertices, {{4, 7, 9, 9}, {0, 1, 2, 3}});
    EXPECT_EQ(MeshWriter::CreateFaces(mesh, L"", AcCmColor()), 1);
    std::vector<AcDbFace*> faces = OpenAll<AcDbFace>();
    ASSERT_EQ(faces.size(), 2u);
    // Unlike the polyface record, a 3D face keeps the triangle's repeated corner 9 as its fourth
    // point.
    const int kCorners[2][4] = {{4, 7, 9, 9}, {0, 1, 2, 3}};
    for (int f = 0; f < 2; ++f) {
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d p;
            EXPECT_EQ(faces[f]->getVertexAt(k, p), Acad::eOk);
            EXPECT_EQ(p.x, kCorners[f][k]) << "face " << f << " corner " << k;
            EXPECT_EQ(p.y, 0.5);
        }
    }
    CloseAll(faces);
}

TEST_F(MeshWriterTest, LayerAndColourReachEveryEntity) {
    AcCmColor color;
    color.setColorIndex(3);
    const ON_Mesh mesh = tessimo_test::MakeTwoTriangles(false);
    MeshWriter::CreatePolyFaceMesh(mesh, TRUE, L"Mesh", color);
    MeshWriter::CreateFaces(mesh, L"Mesh", color);
    MeshWriter::CreateEdgeLines(mesh, L"Mesh", color);
    MeshWriter::CreateVertexPoints(mesh, L"Mesh", color);
    const std::vector<AcDbObjectId> ids = ModelSpaceIds();
    // Two triangles sharing an edge give 1 polyface, 2 faces, 5 edge lines (the shared edge
    // written once) and 4 points (one per corner).
    EXPECT_EQ(ids.size(), 1u + 2u + 5u + 4u);
    for (const AcDbObjectId& id : ids) {
        EXPECT_EQ(DatabaseUtils::EntityLayer(id), CString(L"Mesh"));
        EXPECT_EQ(DatabaseUtils::EntityColor(id), color);
    }
}

// Shared corners stored once or twice: topology-based writers see no
// difference, the polyface keeps every stored vertex.
TEST_F(MeshWriterTest, TwoTrianglesSharingAnEdge) {
    for (bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate ? "shared corners stored twice" : "shared corners stored once");
        const ON_Mesh mesh = tessimo_test::MakeTwoTriangles(duplicate);
        // The writers add to the working database. Each round therefore points it at a fresh
        // database, so that only this round's entities are counted.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        AcDbDatabase db;
        acdbHostApplicationServices()->setWorkingDatabase(&db);

        EXPECT_EQ(MeshWriter::CreateEdgeLines(mesh, L"", AcCmColor()), 1);
        EXPECT_EQ(MeshWriter::CreateVertexPoints(mesh, L"", AcCmColor()), 1);
        EXPECT_EQ(MeshWriter::CreateFaces(mesh, L"", AcCmColor()), 1);
        EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(mesh, TRUE, L"", AcCmColor()), 1);

        // The fixture's drawing is made working again, while db is still read directly through its
        // own block table.
        acdbHostApplicationServices()->setWorkingDatabase(Db());
        // count in the test's own drawing
        AcDbBlockTable* pBlocks = nullptr;
        ASSERT_EQ(db.getSymbolTable(pBlocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* pModel = nullptr;
        ASSERT_EQ(pBlocks->getAt(L"*Model_Space", pModel, AcDb::kForRead), Acad::eOk);
        tessimo_test::CloseOrDelete(pBlocks);
        AcDbBlockTableRecordIterator* pIterator = nullptr;
        ASSERT_EQ(pModel->newIterator(pIterator), Acad::eOk);
        // polyVertices starts at -1, so a round that writes no polyface fails its check.
        int lines = 0, points = 0, faces = 0, polyVertices = -1;
        std::vector<AcGePoint3d> lineEnds, pointPositions;
        for (; !pIterator->done(); pIterator->step()) {
            AcDbEntity* pEntity = nullptr;
            ASSERT_EQ(pIterator->getEntity(pEntity, AcDb::kForRead), Acad::eOk);
            if (AcDbLine* pLine = AcDbLine::cast(pEntity)) {
                ++lines;
                lineEnds.push_back(pLine->startPoint());
                lineEnds.push_back(pLine->endPoint());
            } else if (AcDbPoint* pPoint = AcDbPoint::cast(pEntity)) {
                ++points;
                pointPositions.push_back(pPoint->position());
            } else if (AcDbFace::cast(pEntity)) {
                ++faces;
            } else if (AcDbPolyFaceMesh* pMesh = AcDbPolyFaceMesh::cast(pEntity)) {
                polyVertices = pMesh->numVertices();
            }
            tessimo_test::CloseOrDelete(pEntity);
        }
        delete pIterator;
        tessimo_test::CloseOrDelete(pModel);
        EXPECT_EQ(lines, 5);
        EXPECT_EQ(points, 4);
        EXPECT_EQ(faces, 2);
        // Lines, points and faces are the same either way, but the polyface keeps all 6 stored
        // vertices when the corners are stored twice.
        EXPECT_EQ(polyVertices, duplicate ? 6 : 4);
        // every line end and point lies on one of the four corners
        for (const AcGePoint3d& p : lineEnds) {
            EXPECT_TRUE((p.x == 0 || p.x == 1) && (p.y == 0 || p.y == 1) && p.z == 0);
        }
        // The points are pairwise distinct, so a corner stored twice still gets a single point.
        for (size_t i = 0; i < pointPositions.size(); ++i) {
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(pointPositions[i] == pointPositions[j]);
        }
    }
}

TEST_F(MeshWriterTest, EmptyMesh) {
    const ON_Mesh empty;
    EXPECT_EQ(MeshWriter::CreateFaces(empty, L"", AcCmColor()), 1);
    EXPECT_EQ(MeshWriter::CreateEdgeLines(empty, L"", AcCmColor()), 1);
    EXPECT_EQ(MeshWriter::CreateVertexPoints(empty, L"", AcCmColor()), 1);
    EXPECT_EQ(CountModelSpace(), 0);
    // After the other writers wrote nothing, the polyface writer still adds one polyface with no
    // vertices and no faces.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(empty, TRUE, L"", AcCmColor()), 1);
    AcDbPolyFaceMesh* pMesh = OpenOnlyPolyFace();
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->numVertices(), 0);
    EXPECT_EQ(pMesh->numFaces(), 0);
    tessimo_test::CloseOrDelete(pMesh);
}

TEST_F(MeshWriterTest, VertexLimitFallsBackToFacesWithAndWithoutTheBox) {
    // 32768 vertices is one more than the largest polyface allowed.
    const ON_Mesh mesh = ManyVertices(32768);
    for (BOOL warning : {TRUE, FALSE}) {
        SCOPED_TRACE(warning ? "warning on" : "warning off");
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        // A fresh database per round keeps the first round's three faces out of the second round's
        // class list.
        AcDbDatabase db;
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        // Clears the records of earlier rounds, such as message boxes, so that each round's box
        // check starts empty.
        ClearRecords();
        GeometryExchange::SetError(L"");

        // The call still returns 1, because the mesh is written as one AcDbFace per face instead
        // of a polyface.
        EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(mesh, warning, L"", AcCmColor()), 1);
        const std::vector<std::wstring> classes = ModelSpaceClassNames();
        EXPECT_EQ(classes, std::vector<std::wstring>(3, L"AcDbFace"));
        // Even at the limit, the error text names the vertex index.
        EXPECT_EQ(GeometryExchange::GetError(), CString(L"Invalid Mesh Vertex Index"));
        if (warning) {
            ASSERT_EQ(MessageBoxes().size(), 1u);
            const standin::MessageBoxCall& box = MessageBoxes()[0];
            EXPECT_EQ(box.text, kLimitText);
            EXPECT_EQ(box.caption, L"AutoCAD limitation");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
            // The box is owned by the host's main window.
            EXPECT_EQ(box.owner, adsw_acadMainWnd());
        } else {
            EXPECT_TRUE(MessageBoxes().empty());
        }
        acdbHostApplicationServices()->setWorkingDatabase(Db());
    }
}

TEST_F(MeshWriterTest, LargestPolyFaceStillFits) {
    // 32767 vertices is exactly at the limit and still makes a single polyface with no box.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(ManyVertices(32767), TRUE, L"", AcCmColor()), 1);
    AcDbPolyFaceMesh* pMesh = OpenOnlyPolyFace();
    ASSERT_NE(pMesh, nullptr);
    EXPECT_EQ(pMesh->numVertices(), 32767);
    EXPECT_EQ(pMesh->numFaces(), 3);
    tessimo_test::CloseOrDelete(pMesh);
    EXPECT_TRUE(MessageBoxes().empty());
}

// A closed torus of 128 x 128: 16,384 vertices but 32,768 faces, so the
// face record, not the vertex, meets the limit.
TEST_F(MeshWriterTest, FaceLimitOfAClosedMeshFallsBackToFaces) {
    const ON_Mesh torus = tessimo_test::MakeTorus(128, 128);
    ASSERT_EQ(torus.VertexCount(), 16384);
    // 128 x 128 grid cells, each split into two triangles, give 32768 faces. That is one past the
    // limit, while the vertex count stays well under it.
    ASSERT_EQ(torus.FaceCount(), 32768);
    GeometryExchange::SetError(L"");
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(torus, TRUE, L"", AcCmColor()), 1);
    // All 32768 faces are written as 3D faces, and nothing else enters model space.
    EXPECT_EQ(ModelSpaceCountsByClass(), (std::map<std::wstring, int>{{L"AcDbFace", 32768}}));
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Invalid Face Vertex Index"));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // The box reports the torus's own counts.
    EXPECT_NE(MessageBoxes()[0].text.find(L"16384 vertices and 32768 faces."), std::wstring::npos);

    // A later success leaves the text of the fall-back in place.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(tessimo_test::MakeQuad(), TRUE, L"", AcCmColor()), 1);
    // The quad succeeds, but its success does not clear the error text left by the fall-back.
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Invalid Face Vertex Index"));
}

TEST_F(MeshWriterTest, FillStopsAtTheFirstFailingStatus) {
    // A polyface that is in the drawing and only open for read refuses the
    // first vertex; the status comes back and its text is kept.
    AcDbPolyFaceMesh* pMesh = new AcDbPolyFaceMesh;
    // The mesh is appended and closed, then reopened for read only, so the first vertex append is
    // refused.
    ASSERT_EQ(DatabaseUtils::AppendEntityAsIs(pMesh), 0);
    const AcDbObjectId id = pMesh->objectId();
    tessimo_test::CloseOrDelete(pMesh);
    ASSERT_EQ(acdbOpenObject(pMesh, id, AcDb::kForRead), Acad::eOk);

    Acad::ErrorStatus es = Acad::eOk;
    // FillPolyFaceMesh returns 0, hands the status back in es and sets the matching error text.
    EXPECT_EQ(MeshWriter::FillPolyFaceMesh(tessimo_test::MakeQuad(), pMesh, es), 0);
    EXPECT_EQ(es, Acad::eNotOpenForWrite);
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Not Open For Write"));
    // The refused vertex leaves the mesh empty.
    EXPECT_EQ(pMesh->numVertices(), 0);
    // The text is cleared first, so the next check proves that the variant without a status sets
    // the text itself.
    GeometryExchange::SetError(L"");
    EXPECT_EQ(MeshWriter::FillPolyFaceMeshNoStatus(tessimo_test::MakeQuad(), pMesh), 0);
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Not Open For Write"));
    tessimo_test::CloseOrDelete(pMesh);

    // A face record naming a missing vertex: the vertices stay, the fill stops.
    AcDbPolyFaceMesh* pNew = new AcDbPolyFaceMesh;
    const ON_Mesh bad =
        MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}, {0, 1, 7, 7}, {0, 2, 1, 1}});
    EXPECT_EQ(MeshWriter::FillPolyFaceMesh(bad, pNew, es), 0);
    EXPECT_EQ(es, Acad::eInvalidFaceVertexIndex);
    // All three vertices are appended before any face record. The fill stops at the second face,
    // so the valid third face is never written.
    EXPECT_EQ(pNew->numVertices(), 3);
    EXPECT_EQ(pNew->numFaces(), 1);
    // An empty mesh on the same object succeeds and resets es to eOk.
    EXPECT_EQ(MeshWriter::FillPolyFaceMesh(MakeMesh({}, {}), pNew, es), 1);
    EXPECT_EQ(es, Acad::eOk);
    delete pNew;  // never entered the drawing: deleted with its sub-objects
}

// Face indices that a 16-bit face record cannot carry faithfully: -3 would
// read as vertex 2 behind a hidden edge, 65536 would wrap to vertex 1. Both
// are refused like any other missing vertex, and no record is written.
TEST_F(MeshWriterTest, FaceIndicesOutsideTheListAreRefusedBeforeTheRecord) {
    // In each case the first face is valid, and the second carries an index that a 16-bit record
    // cannot hold.
    const std::array<int, 4> kBadFaces[] = {{0, 1, -3, -3}, {0, 1, 65536, 65536}};
    for (const std::array<int, 4>& bad : kBadFaces) {
        SCOPED_TRACE(bad[2]);
        AcDbPolyFaceMesh* pMesh = new AcDbPolyFaceMesh;
        Acad::ErrorStatus es = Acad::eOk;
        EXPECT_EQ(MeshWriter::FillPolyFaceMesh(
                      MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}, bad}), pMesh, es),
                  0);
        EXPECT_EQ(es, Acad::eInvalidFaceVertexIndex);
        EXPECT_EQ(pMesh->numVertices(), 3);
        // Only the valid first face's record is present.
        EXPECT_EQ(pMesh->numFaces(), 1);
        tessimo_test::CloseOrDelete(pMesh);
    }
}

// An invalid mesh (a face naming a vertex outside the list) is not one past
// the host's limit: the polyface writer refuses it without the limit box and
// writes nothing; the 3D-face writer skips such faces instead of reading
// past the list.
TEST_F(MeshWriterTest, FacesNamingMissingVerticesAreNotALimit) {
    const ON_Mesh bad =
        MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}, {0, 1, 7, 7}, {-1, 0, 1, 1}});
    // The polyface writer returns 0 and leaves nothing in model space, with no limit box.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMesh(bad, TRUE, L"", AcCmColor()), 0);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(CountModelSpace(), 0);
    EXPECT_EQ(GeometryExchange::GetError(), CString(L"Invalid Face Vertex Index"));

    // The 3D-face writer returns 1 and writes only the first face, skipping the faces that name 7
    // and -1.
    EXPECT_EQ(MeshWriter::CreateFaces(bad, L"", AcCmColor()), 1);
    EXPECT_EQ(ModelSpaceClassNames(), std::vector<std::wstring>{L"AcDbFace"});
}

TEST_F(MeshWriterTest, ForMeshesVariantsOnEmptyAndThreeMeshLists) {
    ON_ClassArray<ON_Mesh> none;
    // Every list writer returns 1 on an empty list and writes nothing.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMeshes(none, TRUE, L"", AcCmColor()), 1);
    EXPECT_EQ(MeshWriter::CreateFacesForMeshes(none, L"", AcCmColor()), 1);
    EXPECT_EQ(MeshWriter::CreateEdgeLinesForMeshes(none, L"", AcCmColor()), 1);
    EXPECT_EQ(MeshWriter::CreateVertexPointsForMeshes(none, L"", AcCmColor()), 1);
    EXPECT_EQ(CountModelSpace(), 0);

    // a quad, a mesh beyond the vertex limit (written as 3 faces), two triangles
    ON_ClassArray<ON_Mesh> three;
    three.Append(tessimo_test::MakeQuad());
    three.Append(ManyVertices(32768));
    three.Append(tessimo_test::MakeTwoTriangles(false));
    // With the warning off, the over-limit mesh falls back to its 3 faces silently. The list order
    // is kept: polyface, three faces, polyface.
    EXPECT_EQ(MeshWriter::CreatePolyFaceMeshes(three, FALSE, L"", AcCmColor()), 1);
    EXPECT_EQ(ModelSpaceClassNames(),
              (std::vector<std::wstring>{L"AcDbPolyFaceMesh", L"AcDbFace", L"AcDbFace", L"AcDbFace",
                                         L"AcDbPolyFaceMesh"}));
    EXPECT_TRUE(MessageBoxes().empty());

    const std::vector<AcDbObjectId> before = ModelSpaceIds();
    EXPECT_EQ(MeshWriter::CreateFacesForMeshes(three, L"", AcCmColor()), 1);
    // The count grows by 1 face for the quad, 3 for ManyVertices and 2 for the two triangles.
    EXPECT_EQ(CountModelSpace(), static_cast<int>(before.size()) + 1 + 3 + 2);
    EXPECT_EQ(MeshWriter::CreateEdgeLinesForMeshes(three, L"", AcCmColor()), 1);
    // There are 4 quad edges and 5 for the two triangles. ManyVertices' triangles (0,1,256),
    // (1,257,256) and (1,2,257) have 7 distinct edges: 0-1, 1-256, 256-0, 1-257, 257-256, 1-2 and
    // 2-257.
    EXPECT_EQ(CountModelSpace(L"AcDbLine"), 4 + 7 + 5);
    EXPECT_EQ(MeshWriter::CreateVertexPointsForMeshes(three, L"", AcCmColor()), 1);
    // One point is written per vertex, including the 32510 vertices of ManyVertices that no face
    // uses.
    EXPECT_EQ(CountModelSpace(L"AcDbPoint"), 4 + 32768 + 4);

    // list order: the first face written by CreateFacesForMeshes is the quad's
    AcDbFace* pFirst = nullptr;
    // Model space is in append order, so index before.size() is the first entity that
    // CreateFacesForMeshes added.
    ASSERT_EQ(acdbOpenObject(pFirst, ModelSpaceIds()[before.size()], AcDb::kForRead), Acad::eOk);
    AcGePoint3d corner;
    pFirst->getVertexAt(2, corner);
    // Its third corner (1, 1, 0) shows that it is the quad's face.
    EXPECT_EQ(corner, AcGePoint3d(1, 1, 0));
    tessimo_test::CloseOrDelete(pFirst);
}

}  // namespace
