// Exploding and reading a polyhedral 3D solid of 10,000 faces (a closed
// torus of 100 x 100 quads): EntityReader::ReadEntity explodes it into
// 10,000 regions, each region into its 4 lines, and reads the lines into
// 40,000 openNURBS line curves. Reported (bench/harness.h): faces per
// second and the peak memory of a process that reads the solid once.
#include <string>
#include <vector>

#include "harness.h"
#include "test_shapes.h"
#include "toolkit/entity_reader.h"

namespace {

// The solid, made once; it is only read.
const AcDb3dSolid* Torus() {
    static AcDb3dSolid* solid = [] {
        acis::Body body;
        acis::testing::makeTorus(100, 100, false, &body);
        auto* s = new AcDb3dSolid();
        s->setAcisBody(std::move(body));
        return s;
    }();
    return solid;
}

// Reads the solid; the number of line curves it gave.
int ReadOnce() {
    ON_SimpleArray<ON_Object*> objects;
    ON_ClassArray<ON_InstanceDefinition> definitions;
    EntityReader::ReadEntity(Torus(), objects, definitions);
    const int count = objects.Count();
    for (int i = 0; i < count; ++i) delete objects[i];
    return count;
}

void BM_ExplodeAndRead(benchmark::State& state) {
    Torus();  // made before the timing
    for (auto _ : state) {
        if (ReadOnce() != 40000) state.SkipWithError("not 40,000 line curves");
    }
    bench::Report(state, "faces", 10000, bench::OncePeakMB({"Read"}));
}

int Once(const std::vector<std::string>&) { return ReadOnce() == 40000 ? 0 : 1; }

}  // namespace

BENCHMARK(BM_ExplodeAndRead)->Apply(bench::FiveRuns);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
