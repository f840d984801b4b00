// Benchmark of the mesh writers on a generated closed mesh.
//
// The mesh is the tests' torus of 1000 x 500 vertices (500,000 vertices,
// 1,000,000 triangles). Cases:
//   Topology   building the mesh topology (ON_Mesh::Topology on a fresh copy)
//   PolyFace   MeshWriter::CreatePolyFaceMesh, warning off: the host refuses
//              the 32,768th vertex and the mesh is written as 3D faces
//   Faces      MeshWriter::CreateFaces (3D faces appended one by one)
//   Lines      MeshWriter::CreateEdgeLines (topology built beforehand)
//   Points     MeshWriter::CreateVertexPoints (topology built beforehand)
// Each writer runs into a fresh drawing. Reported (bench/harness.h):
// triangles per second, the entities written and the peak memory of a
// process that runs the case once.
#include <functional>
#include <map>
#include <string>

#include <dbapserv.h>
#include <dbmain.h>

#include "harness.h"
#include "model_space.h"
#include "support/mesh_fixtures.h"
#include "toolkit/mesh_writer.h"

namespace {

constexpr int kRings = 1000;
constexpr int kSegments = 500;

const ON_Mesh& Torus() {
    static const ON_Mesh torus = tessimo_test::MakeTorus(kRings, kSegments);
    return torus;
}

// The writers by case name; the mesh's topology is built beforehand where
// the writer needs it.
using Writer = std::function<void(const ON_Mesh&)>;
const std::map<std::string, Writer>& Writers() {
    static const AcCmColor color;
    static const CString layer;
    static const std::map<std::string, Writer> writers = {
        {"PolyFace",
         [](const ON_Mesh& m) { MeshWriter::CreatePolyFaceMesh(m, FALSE, layer, color); }},
        {"Faces", [](const ON_Mesh& m) { MeshWriter::CreateFaces(m, layer, color); }},
        {"Lines", [](const ON_Mesh& m) { MeshWriter::CreateEdgeLines(m, layer, color); }},
        {"Points", [](const ON_Mesh& m) { MeshWriter::CreateVertexPoints(m, layer, color); }},
    };
    return writers;
}

bool NeedsTopology(const std::string& name) { return name == "Lines" || name == "Points"; }

// Runs writer into a fresh drawing; the entities it wrote.
long WriteIntoFreshDrawing(const Writer& writer, benchmark::State* state) {
    AcDbDatabase* db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    if (state != nullptr) state->ResumeTiming();
    writer(Torus());
    if (state != nullptr) state->PauseTiming();
    const long entities = bench::CountModelSpace(db);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    return entities;
}

void BM_Topology(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ON_Mesh copy(Torus());  // a copy has no topology yet
        state.ResumeTiming();
        benchmark::DoNotOptimize(copy.Topology().TopEdgeCount());
    }
    bench::Report(state, "triangles", Torus().FaceCount(), bench::OncePeakMB({"Topology"}));
}

void BM_Writer(benchmark::State& state, const std::string& name) {
    if (NeedsTopology(name)) Torus().Topology();
    long entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        entities = WriteIntoFreshDrawing(Writers().at(name), &state);
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(entities);
    bench::Report(state, "triangles", Torus().FaceCount(), bench::OncePeakMB({name}));
}

// One case once, for its peak memory.
int Once(const std::vector<std::string>& args) {
    if (args.size() != 1) return 2;
    if (args[0] == "Topology") return Torus().Topology().TopEdgeCount() > 0 ? 0 : 1;
    auto writer = Writers().find(args[0]);
    if (writer == Writers().end()) return 2;
    if (NeedsTopology(args[0])) Torus().Topology();
    return WriteIntoFreshDrawing(writer->second, nullptr) > 0 ? 0 : 1;
}

}  // namespace

BENCHMARK(BM_Topology)->Apply(bench::FiveRuns);
BENCHMARK_CAPTURE(BM_Writer, PolyFace, std::string("PolyFace"))->Apply(bench::FiveRuns);
BENCHMARK_CAPTURE(BM_Writer, Faces, std::string("Faces"))->Apply(bench::FiveRuns);
BENCHMARK_CAPTURE(BM_Writer, Lines, std::string("Lines"))->Apply(bench::FiveRuns);
BENCHMARK_CAPTURE(BM_Writer, Points, std::string("Points"))->Apply(bench::FiveRuns);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
