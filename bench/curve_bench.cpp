// The curve writer on 100,000 generated NURBS curves, and the drawing it
// makes saved as DXF.
//
// The curves are a fifth each: straight cubics (written as lines), full
// circles and arcs in their rational quadratic form about tilted normals
// (circles and arcs), degree-1 curves of 6 corners, every other one closed
// (3D polylines), and free-form cubics of 10 control points, every other
// one rational (splines). Cases:
//   CreateCurves  CurveWriter::CreateCurves into a fresh drawing, the shape
//                 tests of the geometry library included
//   SaveDxf       dxf::WriteDxf of the drawing CreateCurves made
// Reported (bench/harness.h): curves per second, the entities written or
// the file size, and the peak memory of a process that runs the case once.
#include <cmath>
#include <cstdio>
#include <string>

#include <dbapserv.h>
#include <dbmain.h>

#include "dxf/dxf_file.h"
#include "harness.h"
#include "model_space.h"
#include "support/temp_dir.h"
#include "toolkit/curve_writer.h"

namespace {

constexpr int kCurves = 100000;

// A pseudo-random number in [0, 1) from i and a salt.
double Noise(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h % 1000000u) / 1e6;
}

ON_3dPoint Place(int i) { return ON_3dPoint(i % 317 * 3.0, i / 317 * 3.0, Noise(i, 1)); }

ON_NurbsCurve MakeCurve(int i) {
    const ON_3dPoint origin = Place(i);
    const ON_3dVector normal(Noise(i, 2) - 0.5, Noise(i, 3) - 0.5, 1.0);
    ON_NurbsCurve curve;
    switch (i % 5) {
        case 0: {  // straight
            ON_3dPoint points[4];
            for (int k = 0; k < 4; ++k)
                points[k] = origin + ON_3dVector(1, Noise(i, 4), 0.5) * (k * k * 0.2 + k);
            curve.CreateClampedUniformNurbs(3, 4, 4, points);
            break;
        }
        case 1:
            ON_Circle(origin, normal, 0.5 + Noise(i, 5)).GetNurbForm(curve);
            break;
        case 2:
            ON_Arc(ON_Circle(origin, normal, 0.5 + Noise(i, 5)), 0.3 + 5 * Noise(i, 6))
                .GetNurbForm(curve);
            break;
        case 3: {  // corners, every other closed
            ON_3dPoint points[6];
            for (int k = 0; k < 6; ++k)
                points[k] = origin + ON_3dVector(std::cos(k), std::sin(k), Noise(i, k) * 0.1);
            if (i % 2) points[5] = points[0];
            curve.CreateClampedUniformNurbs(3, 2, 6, points);
            break;
        }
        default: {  // free-form, every other rational
            ON_3dPoint points[10];
            for (int k = 0; k < 10; ++k)
                points[k] = origin + ON_3dVector(k * 0.3, Noise(i, 10 + k), Noise(i, 20 + k));
            curve.CreateClampedUniformNurbs(3, 4, 10, points);
            if (i % 2) {
                for (int k = 0; k < 10; ++k) curve.SetWeight(k, 0.5 + Noise(i, 30 + k));
            }
            break;
        }
    }
    return curve;
}

const ON_ClassArray<ON_NurbsCurve>& Curves() {
    static const ON_ClassArray<ON_NurbsCurve> curves = [] {
        ON_ClassArray<ON_NurbsCurve> list;
        for (int i = 0; i < kCurves; ++i) list.Append(MakeCurve(i));
        return list;
    }();
    return curves;
}

// A fresh working drawing with the curves written into it; the caller
// deletes it.
AcDbDatabase* WriteCurves(benchmark::State* state) {
    static const AcCmColor color;
    static const CString layer;
    AcDbDatabase* db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    if (state != nullptr) state->ResumeTiming();
    CurveWriter::CreateCurves(Curves(), layer, color);
    if (state != nullptr) state->PauseTiming();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return db;
}

const test_support::TempDir& Folder() {
    static const test_support::TempDir folder;
    return folder;
}

std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

void BM_CreateCurves(benchmark::State& state) {
    Curves();
    long entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AcDbDatabase* db = WriteCurves(&state);
        entities = bench::CountModelSpace(db);
        delete db;
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(entities);
    bench::Report(state, "curves", kCurves, bench::OncePeakMB({"create"}));
}

void BM_SaveDxf(benchmark::State& state) {
    AcDbDatabase* db = WriteCurves(nullptr);
    const std::string path = Folder().File("curves.dxf");
    for (auto _ : state) {
        if (dxf::WriteDxf(db, Wide(path)) != Acad::eOk) {
            state.SkipWithError("WriteDxf failed");
            break;
        }
    }
    delete db;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        state.counters["file_MB"] = static_cast<double>(std::ftell(f)) / 1e6;
        std::fclose(f);
    }
    bench::Report(state, "curves", kCurves, bench::OncePeakMB({"save", Folder().File("once.dxf")}));
}

// "create" or "save PATH" once, for the peak memory.
int Once(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    AcDbDatabase* db = WriteCurves(nullptr);
    int status = bench::CountModelSpace(db) == kCurves ? 0 : 1;
    if (args[0] == "save" && args.size() == 2)
        status = dxf::WriteDxf(db, Wide(args[1])) == Acad::eOk ? status : 1;
    delete db;
    return status;
}

}  // namespace

BENCHMARK(BM_CreateCurves)->Apply(bench::FiveRuns);
BENCHMARK(BM_SaveDxf)->Apply(bench::FiveRuns);

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
