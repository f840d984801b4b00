// ACIS SAT text of a polyhedral body: a closed torus of 100 x 100 quads
// (10,000 planar faces, 20,000 edges, 40,000 coedges, 10,000 vertices).
//   Build       makePolyhedron from points and face lists
//   Write       writeSat into a string (about 7 MB)
//   Read        readSat from that string, every record checked
//   WriteFile   writeSatFile (temporary file renamed over the target)
//   ReadFile    readSatFile
//   DxfEncode   the text substituted into DXF groups 1 and 3
//   DxfDecode   and back
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "acis/sat.h"
#include "test_shapes.h"

namespace {

const acis::Body& torus() {
    static acis::Body body = [] {
        acis::Body b;
        acis::testing::makeTorus(100, 100, false, &b);
        return b;
    }();
    return body;
}

void Build(benchmark::State& state) {
    for (auto _ : state) {
        acis::Body b;
        benchmark::DoNotOptimize(acis::testing::makeTorus(100, 100, false, &b));
    }
}

void Write(benchmark::State& state) {
    std::vector<acis::Body> bodies = {torus()};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = acis::writeSat(bodies);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = bytes / 1e6;
}

void Read(benchmark::State& state) {
    std::string text = acis::writeSat({torus()});
    for (auto _ : state) {
        std::vector<acis::Body> bodies;
        if (acis::readSat(text, &bodies) != acis::Status::kOk ||
            bodies[0].faces().size() != 10000) {
            state.SkipWithError("read failed");
        }
    }
}

const std::string kFile = "/tmp/acis_bench_torus.sat";

void WriteFile(benchmark::State& state) {
    std::vector<acis::Body> bodies = {torus()};
    for (auto _ : state) {
        if (acis::writeSatFile(kFile, bodies) != acis::Status::kOk)
            state.SkipWithError("write failed");
    }
}

void ReadFile(benchmark::State& state) {
    acis::writeSatFile(kFile, {torus()});
    for (auto _ : state) {
        std::vector<acis::Body> bodies;
        if (acis::readSatFile(kFile, &bodies) != acis::Status::kOk)
            state.SkipWithError("read failed");
    }
    std::remove(kFile.c_str());
}

void DxfEncode(benchmark::State& state) {
    std::string text = acis::writeSat({torus()});
    for (auto _ : state) benchmark::DoNotOptimize(acis::encodeForDxf(text).size());
}

void DxfDecode(benchmark::State& state) {
    auto groups = acis::encodeForDxf(acis::writeSat({torus()}));
    std::string text;
    for (auto _ : state) benchmark::DoNotOptimize(acis::decodeFromDxf(groups, &text));
}

BENCHMARK(Build)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(DxfEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(DxfDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
