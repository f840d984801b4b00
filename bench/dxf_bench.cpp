// Saving and reading a drawing of 1,000,000 3D faces as DXF.
//
// The faces tile a wavy surface with single-precision coordinates, as an
// imported STL mesh has them (so numbers take their full shortest form);
// each grid vertex is jittered so that no two vertices share a coordinate,
// as in a scanned mesh; faces share vertices as mesh faces do.
// Reported: wall time per save or read (run several repetitions and take
// the median), faces per second, the file size and the process's peak
// resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "dbents.h"
#include "dbsymtb.h"
#include "dxf/dxf_file.h"

namespace {

constexpr int kFaces = 1000000;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

AcGePoint3d SurfacePoint(int i, int j) {
    uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
    float x = static_cast<float>(i) * 0.37f + static_cast<float>(h % 1000) * 1e-4f;
    float y = static_cast<float>(j) * 0.37f + static_cast<float>(h / 1000 % 1000) * 1e-4f;
    float z = std::sin(x * 0.05f) * std::cos(y * 0.07f) * 10.0f;
    return AcGePoint3d(x, y, z);
}

// Two triangles per grid cell, kFaces in all.
void FillDrawing(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    const int columns = 1000;
    for (int n = 0; n < kFaces / 2; ++n) {
        int i = n % columns, j = n / columns;
        AcGePoint3d a = SurfacePoint(i, j), b = SurfacePoint(i + 1, j);
        AcGePoint3d c = SurfacePoint(i + 1, j + 1), d = SurfacePoint(i, j + 1);
        for (AcDbFace* face : {new AcDbFace(a, b, c), new AcDbFace(a, c, d)}) {
            space->appendAcDbEntity(face);
            face->close();
        }
    }
    space->close();
}

std::wstring TempPath() { return L"/tmp/tessimo_dxf_bench_" + std::to_wstring(getpid()) + L".dxf"; }

off_t FileSize(const std::wstring& path) {
    std::string narrow(path.begin(), path.end());
    FILE* f = std::fopen(narrow.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    off_t size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_WriteDxf(benchmark::State& state) {
    AcDbDatabase db;
    FillDrawing(&db);
    const std::wstring path = TempPath();
    for (auto _ : state) {
        std::wstring error;
        if (dxf::WriteDxf(&db, path, &error) != Acad::eOk) {
            state.SkipWithError("WriteDxf failed");
            break;
        }
    }
    state.counters["faces/s"] = benchmark::Counter(static_cast<double>(kFaces),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ReadDxf(benchmark::State& state) {
    const std::wstring path = TempPath();
    {
        AcDbDatabase db;
        FillDrawing(&db);
        if (dxf::WriteDxf(&db, path) != Acad::eOk) {
            state.SkipWithError("WriteDxf failed");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* db = new AcDbDatabase();
        state.ResumeTiming();
        std::wstring error;
        Acad::ErrorStatus es = dxf::ReadDxf(db, path, &error);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
        if (es != Acad::eOk) {
            state.SkipWithError("ReadDxf failed");
            break;
        }
    }
    state.counters["faces/s"] = benchmark::Counter(static_cast<double>(kFaces),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = PeakMegabytes();
    std::remove(std::string(path.begin(), path.end()).c_str());
}

BENCHMARK(BM_WriteDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
