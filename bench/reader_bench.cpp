// The entity readers on a drawing of 1,000,000 mixed entities written by
// ezdxf (mixed_dxf.py; written once into the build's bench-cache folder):
//   BM_OpenDrawing      the host's DXF reader opens the file into a drawing;
//   BM_ReadEveryEntity  every model-space entity opened for read and read
//                       into openNURBS by its reader (by exact class);
//   BM_DxflibRead       dxflib reads the same file (dxflib_count);
//   BM_EzdxfRead        ezdxf reads it (ezdxf.readfile, one timed python run).
// Reported (bench/harness.h): wall time, entities per second, peak memory
// of one open (the file's size beside it).
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dbsymtb.h"
#include "dxf/dxf_file.h"
#include "harness.h"
#include "model_space.h"
#include "support/run_command.h"
#include "toolkit/entity_reader.h"

namespace {

constexpr int kEntities = 1000000;

std::string DrawingPath() {
    return std::string(READER_BENCH_CACHE) + "/mixed-" + std::to_string(kEntities) + ".dxf";
}
std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Writes the drawing with ezdxf unless the cache has it (written under
// another name first, so that a broken run leaves no half file).
bool EnsureDrawing() {
    const std::string path = DrawingPath();
    if (FileSize(path) > 0) return true;
    test_support::RunCommand("mkdir -p " + test_support::ShellQuote(READER_BENCH_CACHE));
    const std::string part = path + ".part";
    test_support::CommandRun run = test_support::RunCommand(
        "/usr/bin/python3 " + test_support::ShellQuote(READER_BENCH_SCRIPT) + " " +
        test_support::ShellQuote(part) + " " + std::to_string(kEntities));
    return run.status == 0 && std::rename(part.c_str(), path.c_str()) == 0;
}

std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase* db) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    space->close();
    return ids;
}

// Reads the entity with the reader of its exact class into a new openNURBS
// object of the reader's class; false for a class without a reader.
bool ReadEntity(AcDbEntity* e) {
    const AcRxClass* c = e->isA();
    if (c == AcDbLine::desc()) {
        ON_LineCurve curve;
        return EntityReader::ReadLine(AcDbLine::cast(e), curve) == 1;
    }
    if (c == AcDbPoint::desc()) {
        ON_Point point;
        return EntityReader::ReadPoint(AcDbPoint::cast(e), point) == 1;
    }
    if (c == AcDbRay::desc()) {
        ON_LineCurve curve;
        return EntityReader::ReadRay(AcDbRay::cast(e), curve) == 1;
    }
    if (c == AcDbXline::desc()) {
        ON_LineCurve curve;
        return EntityReader::ReadXline(AcDbXline::cast(e), curve) == 1;
    }
    if (c == AcDbCircle::desc()) {
        ON_ArcCurve curve;
        return EntityReader::ReadCircle(AcDbCircle::cast(e), curve) == 1;
    }
    if (c == AcDbArc::desc()) {
        ON_ArcCurve curve;
        return EntityReader::ReadArc(AcDbArc::cast(e), curve) == 1;
    }
    if (c == AcDbEllipse::desc()) {
        ON_NurbsCurve curve;
        return EntityReader::ReadEllipse(AcDbEllipse::cast(e), curve) == 1;
    }
    if (c == AcDbPolyline::desc()) {
        ON_PolylineCurve curve;
        return EntityReader::ReadPolyline(AcDbPolyline::cast(e), curve) == 1;
    }
    if (c == AcDb2dPolyline::desc()) {
        ON_PolylineCurve curve;
        return EntityReader::Read2dPolyline(AcDb2dPolyline::cast(e), curve) == 1;
    }
    if (c == AcDb3dPolyline::desc()) {
        ON_PolylineCurve curve;
        return EntityReader::Read3dPolyline(AcDb3dPolyline::cast(e), curve) == 1;
    }
    if (c == AcDbSpline::desc()) {
        ON_NurbsCurve curve;
        return EntityReader::ReadSpline(AcDbSpline::cast(e), curve) == 1;
    }
    if (c == AcDbFace::desc()) {
        ON_Mesh mesh;
        return EntityReader::ReadFace(AcDbFace::cast(e), mesh) == 1;
    }
    if (c == AcDbSolid::desc()) {
        ON_Mesh mesh;
        return EntityReader::ReadSolidMesh(AcDbSolid::cast(e), mesh) == 1;
    }
    return false;
}

void BM_OpenDrawing(benchmark::State& state) {
    if (!EnsureDrawing()) {
        state.SkipWithError("ezdxf could not write the drawing");
        return;
    }
    const std::wstring path = Wide(DrawingPath());
    for (auto _ : state) {
        state.PauseTiming();
        auto* db = new AcDbDatabase();
        state.ResumeTiming();
        std::wstring error;
        Acad::ErrorStatus es = dxf::ReadDxf(db, path, &error);
        state.PauseTiming();
        const long count = bench::CountModelSpace(db);
        delete db;
        state.ResumeTiming();
        if (es != Acad::eOk || count != kEntities) {
            state.SkipWithError("the drawing did not open whole");
            break;
        }
    }
    state.counters["file_MB"] = static_cast<double>(FileSize(DrawingPath())) / 1e6;
    bench::Report(state, "entities", kEntities, bench::OncePeakMB({"open", DrawingPath()}));
}

void BM_ReadEveryEntity(benchmark::State& state) {
    if (!EnsureDrawing()) {
        state.SkipWithError("ezdxf could not write the drawing");
        return;
    }
    AcDbDatabase db;
    if (dxf::ReadDxf(&db, Wide(DrawingPath())) != Acad::eOk) {
        state.SkipWithError("the drawing did not open");
        return;
    }
    const std::vector<AcDbObjectId> ids = ModelSpaceIds(&db);
    for (auto _ : state) {
        size_t read = 0;
        for (const AcDbObjectId& id : ids) {
            AcDbEntity* e = nullptr;
            if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
            read += ReadEntity(e) ? 1 : 0;
            e->close();
        }
        if (read != ids.size()) {
            state.SkipWithError("an entity without a reader");
            break;
        }
    }
    bench::Report(state, "entities", static_cast<double>(ids.size()), -1);
}

// One run of a command, timed by hand (the work is in another process).
void TimeCommand(benchmark::State& state, const std::string& command) {
    if (!EnsureDrawing()) {
        state.SkipWithError("ezdxf could not write the drawing");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        test_support::CommandRun run = test_support::RunCommand(command + " >/dev/null");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (run.status != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
    bench::Report(state, "entities", kEntities, -1);
}

void BM_DxflibRead(benchmark::State& state) {
#ifdef DXFLIB_COUNT
    TimeCommand(state, std::string(DXFLIB_COUNT) + " " + test_support::ShellQuote(DrawingPath()));
#else
    state.SkipWithError("libdxflib-dev is not installed (tools/setup.sh)");
#endif
}

void BM_EzdxfRead(benchmark::State& state) {
    TimeCommand(state, "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' " +
                           test_support::ShellQuote(DrawingPath()));
}

// "open PATH" once, for the peak memory.
int Once(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "open") return 2;
    AcDbDatabase db;
    return dxf::ReadDxf(&db, Wide(args[1])) == Acad::eOk ? 0 : 1;
}

BENCHMARK(BM_OpenDrawing)->Apply(bench::FiveRuns);
BENCHMARK(BM_ReadEveryEntity)->Apply(bench::FiveRuns);
BENCHMARK(BM_DxflibRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();
BENCHMARK(BM_EzdxfRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, Once); }
