// Saving and reading a drawing of 1,000,000 3D faces as DXF, and opening
// and saving a drawing that ezdxf writes with 200,000 entities of eight
// kinds (25,000 each of LINE, POINT, 3DFACE, CIRCLE, ARC, LWPOLYLINE,
// SPLINE, ELLIPSE), the kinds without a reader kept as read; and opening
// and saving blocks nested deep (a chain of 30,000) or wide (two references
// per level, 25 levels: 2^24 placements of the innermost block), where each
// block's box is worked out once.
//
// The faces tile a wavy surface with single-precision coordinates, as an
// imported STL mesh has them (so numbers take their full shortest form);
// each grid vertex is jittered so that no two vertices share a coordinate,
// as in a scanned mesh; faces share vertices as mesh faces do.
// Reported (bench/harness.h): wall time per save or read, faces per second,
// the file size and the peak memory of a process that saves the drawing
// once (building it included) or reads the file once.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dbents.h"
#include "dbsymtb.h"
#include "dxf/dxf_file.h"
#include "harness.h"
#include "support/nested_blocks_dxf.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFaces = 1000000;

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

const test_support::TempDir& Folder() {
    static const test_support::TempDir folder;
    return folder;
}

// The file the cases write and read.
std::string DxfPath() { return Folder().File("faces.dxf"); }
std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

long FileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

// Builds the drawing and saves it at path.
bool WriteDrawing(const std::string& path) {
    AcDbDatabase db;
    FillDrawing(&db);
    return dxf::WriteDxf(&db, Wide(path)) == Acad::eOk;
}

void BM_WriteDxf(benchmark::State& state) {
    AcDbDatabase db;
    FillDrawing(&db);
    const std::string path = DxfPath();
    for (auto _ : state) {
        std::wstring error;
        if (dxf::WriteDxf(&db, Wide(path), &error) != Acad::eOk) {
            state.SkipWithError("WriteDxf failed");
            break;
        }
    }
    state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
    bench::Report(state, "faces", kFaces, bench::OncePeakMB({"write", Folder().File("once.dxf")}));
}

void BM_ReadDxf(benchmark::State& state) {
    const std::string path = DxfPath();
    if (!WriteDrawing(path)) {
        state.SkipWithError("WriteDxf failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* db = new AcDbDatabase();
        state.ResumeTiming();
        std::wstring error;
        Acad::ErrorStatus es = dxf::ReadDxf(db, Wide(path), &error);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
        if (es != Acad::eOk) {
            state.SkipWithError("ReadDxf failed");
            break;
        }
    }
    bench::Report(state, "faces", kFaces, bench::OncePeakMB({"read", path}));
}

constexpr int kKindEntities = 200000;

// ezdxf's drawing (made once, by the system interpreter); empty when that
// failed.
const std::string& KindsPath() {
    static const std::string path = [] {
        std::string file = Folder().File("kinds.dxf");
        std::string command = "/usr/bin/python3 '" DXF_MAKE_KINDS_SCRIPT "' '" + file + "' " +
                              std::to_string(kKindEntities / 8);
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    return path;
}

// Opens path as arxhost does; false on failure.
bool OpenDrawing(AcDbDatabase* db, const std::string& path) {
    return dxf::ReadDxf(db, Wide(path), nullptr, dxf::ReadMode::kOpen) == Acad::eOk;
}

// Times opening path, into a new drawing each time.
void TimeOpening(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* db = new AcDbDatabase();
        state.ResumeTiming();
        bool ok = OpenDrawing(db, path);
        state.PauseTiming();
        delete db;
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("ReadDxf failed");
            break;
        }
    }
}

// Times saving db as path.
void TimeSaving(benchmark::State& state, AcDbDatabase* db, const std::string& path) {
    for (auto _ : state) {
        if (dxf::WriteDxf(db, Wide(path)) != Acad::eOk) {
            state.SkipWithError("WriteDxf failed");
            break;
        }
    }
}

void BM_OpenKeptDxf(benchmark::State& state) {
    if (KindsPath().empty()) {
        state.SkipWithError("ezdxf could not write the drawing");
        return;
    }
    TimeOpening(state, KindsPath());
    bench::Report(state, "entities", kKindEntities, bench::OncePeakMB({"open", KindsPath()}));
}

void BM_SaveKeptDxf(benchmark::State& state) {
    AcDbDatabase db;
    if (KindsPath().empty() || !OpenDrawing(&db, KindsPath())) {
        state.SkipWithError("the drawing could not be made or opened");
        return;
    }
    const std::string path = Folder().File("kinds_saved.dxf");
    TimeSaving(state, &db, path);
    state.counters["file_MB"] = static_cast<double>(FileSize(path)) / 1e6;
    bench::Report(state, "entities", kKindEntities,
                  bench::OncePeakMB({"save", KindsPath(), Folder().File("kinds_once.dxf")}));
}

// The nested drawing of state's arguments (levels, copies), written once.
std::string NestedPath(const benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0)), copies = static_cast<int>(state.range(1));
    const std::string path =
        Folder().File("nested_" + std::to_string(levels) + "_" + std::to_string(copies) + ".dxf");
    if (FileSize(path) == 0) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return path;
        const std::string text = test_support::NestedBlocksDxf(levels, copies, false);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_OpenNestedDxf(benchmark::State& state) {
    const std::string path = NestedPath(state);
    TimeOpening(state, path);
    bench::Report(state, "blocks", static_cast<double>(state.range(0)),
                  bench::OncePeakMB({"open", path}));
}

void BM_SaveNestedDxf(benchmark::State& state) {
    AcDbDatabase db;
    const std::string path = NestedPath(state);
    if (!OpenDrawing(&db, path)) {
        state.SkipWithError("the drawing could not be opened");
        return;
    }
    TimeSaving(state, &db, Folder().File("nested_saved.dxf"));
    bench::Report(state, "blocks", static_cast<double>(state.range(0)),
                  bench::OncePeakMB({"save", path, Folder().File("nested_once.dxf")}));
}

// "write PATH", "read PATH", "open PATH" or "save PATH OUT" once, for the
// peak memory.
int Once(const std::vector<std::string>& args) {
    if (args.size() < 2) return 2;
    if (args[0] == "write") return WriteDrawing(args[1]) ? 0 : 1;
    AcDbDatabase db;
    if (args[0] == "open") return OpenDrawing(&db, args[1]) ? 0 : 1;
    if (args[0] == "save" && args.size() == 3)
        return OpenDrawing(&db, args[1]) && dxf::WriteDxf(&db, Wide(args[2])) == Acad::eOk ? 0 : 1;
    return args[0] == "read" && dxf::ReadDxf(&db, Wide(args[1])) == Acad::eOk ? 0 : 1;
}

BENCHMARK(BM_WriteDxf)->Apply(bench::FiveRuns);
BENCHMARK(BM_ReadDxf)->Apply(bench::FiveRuns);
BENCHMARK(BM_OpenKeptDxf)->Apply(bench::FiveRuns);
BENCHMARK(BM_SaveKeptDxf)->Apply(bench::FiveRuns);
BENCHMARK(BM_OpenNestedDxf)->Args({30000, 1})->Args({25, 2})->Apply(bench::FiveRuns);
BENCHMARK(BM_SaveNestedDxf)->Args({30000, 1})->Args({25, 2})->Apply(bench::FiveRuns);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
