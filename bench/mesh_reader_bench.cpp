// Benchmark of the mesh readers (EntityReader).
//
// Cases:
//   SelectMeshes      EntityReader::SelectMeshes answered with ALL and Enter
//                     on a drawing of 100,000 3D faces and 1,000 polyface
//                     meshes of 1,000 triangles (1,002 vertices) each
//   ReadPolyFaceMesh  a polyface mesh of 32,767 vertices and 32,765
//                     triangles in a strip
//   ReadPolygonMesh   a 181 x 181 polygon mesh closed in both directions
// Each drawing is built once, untimed. Reported (bench/harness.h): faces
// read per second and the peak memory of a process that runs the case once.
#include <string>

#include <dbapserv.h>
#include <dbents.h>
#include <dbsymtb.h>
#include <standin/console.h>

#include "harness.h"
#include "toolkit/entity_reader.h"

namespace {

// Answers "Select objects:" with ALL, then Enter, over and over.
class SelectAllConsole : public standin::Console {
public:
    void Write(const std::wstring&) override {}
    bool ReadLine(const std::wstring&, std::wstring& line) override {
        line = (answers_++ % 2 == 0) ? L"ALL" : L"";
        return true;
    }

private:
    long answers_ = 0;
};

AcDbObjectId AppendToModelSpace(AcDbDatabase* db, AcDbEntity* pEntity) {
    AcDbBlockTable* pTable = nullptr;
    db->getBlockTable(pTable, AcDb::kForRead);
    AcDbBlockTableRecord* pModel = nullptr;
    pTable->getAt(ACDB_MODEL_SPACE, pModel, AcDb::kForWrite);
    pTable->close();
    AcDbObjectId id;
    pModel->appendAcDbEntity(id, pEntity);
    pModel->close();
    pEntity->close();
    return id;
}

// A strip of triangles (i, i+1, i+2) through vertices zig-zagging between
// y = 0 and y = 1, shifted by offset.
AcDbPolyFaceMesh* Strip(int vertices, double offset) {
    auto* pMesh = new AcDbPolyFaceMesh();
    for (int i = 0; i < vertices; ++i) {
        auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(0.5 * i, i % 2, offset));
        pMesh->appendVertex(v);
        v->close();
    }
    for (int i = 1; i + 2 <= vertices; ++i) {
        auto* r = new AcDbFaceRecord(static_cast<Adesk::Int16>(i), static_cast<Adesk::Int16>(i + 1),
                                     static_cast<Adesk::Int16>(i + 2), 0);
        pMesh->appendFaceRecord(r);
        r->close();
    }
    return pMesh;
}

struct Drawings {
    AcDbDatabase selection;  // faces and polyface meshes
    AcDbDatabase single;     // the one polyface mesh and the one polygon mesh
    AcDbObjectId polyFace, polygon;

    Drawings() {
        for (int i = 0; i < 100000; ++i) {
            const double x = i % 1000, y = i / 1000;
            AppendToModelSpace(
                &selection,
                new AcDbFace(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y, 0),
                             AcGePoint3d(x + 1, y + 1, 0.5), AcGePoint3d(x, y + 1, 0.5)));
        }
        for (int i = 0; i < 1000; ++i) AppendToModelSpace(&selection, Strip(1002, i + 1.0));
        polyFace = AppendToModelSpace(&single, Strip(32767, 0.0));
        AcGePoint3dArray grid;
        for (int m = 0; m < 181; ++m)
            for (int n = 0; n < 181; ++n) grid.append(AcGePoint3d(n, m, 0.01 * m * n));
        polygon = AppendToModelSpace(
            &single, new AcDbPolygonMesh(AcDb::kSimpleMesh, 181, 181, grid, true, true));
    }
};

Drawings& TheDrawings() {
    static Drawings* drawings = new Drawings();  // kept to the end
    return *drawings;
}

// One SelectMeshes over the whole selection drawing; the faces read.
long SelectAll() {
    SelectAllConsole console;
    standin::Console* previous = standin::SetConsole(&console);
    acdbHostApplicationServices()->setWorkingDatabase(&TheDrawings().selection);
    ON_ClassArray<ON_Mesh> meshes;
    long faces = 0;
    if (EntityReader::SelectMeshes(L"", 0, meshes))
        for (int i = 0; i < meshes.Count(); ++i) faces += meshes[i].FaceCount();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    standin::SetConsole(previous);
    return faces;
}

// Reads the entity of id with ReadMesh; its faces.
long ReadOne(const AcDbObjectId& id) {
    AcDbEntity* pEntity = nullptr;
    if (acdbOpenAcDbEntity(pEntity, id, AcDb::kForRead) != Acad::eOk) return -1;
    ON_Mesh mesh;
    const int ok = EntityReader::ReadMesh(pEntity, mesh);
    pEntity->close();
    return ok ? mesh.FaceCount() : -1;
}

long RunCase(const std::string& name) {
    if (name == "SelectMeshes") return SelectAll();
    if (name == "ReadPolyFaceMesh") return ReadOne(TheDrawings().polyFace);
    if (name == "ReadPolygonMesh") return ReadOne(TheDrawings().polygon);
    return -1;
}

void BM_Read(benchmark::State& state, const std::string& name) {
    TheDrawings();
    long faces = 0;
    for (auto _ : state) faces = RunCase(name);
    state.counters["faces"] = static_cast<double>(faces);
    bench::Report(state, "faces", static_cast<double>(faces), bench::OncePeakMB({name}));
}

int Once(const std::vector<std::string>& args) {
    if (args.size() != 1) return 2;
    return RunCase(args[0]) > 0 ? 0 : 1;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Read, SelectMeshes, std::string("SelectMeshes"))->Apply(bench::FiveRuns);
BENCHMARK_CAPTURE(BM_Read, ReadPolyFaceMesh, std::string("ReadPolyFaceMesh"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_Read, ReadPolygonMesh, std::string("ReadPolygonMesh"))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
