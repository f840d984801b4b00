// EditorUtils::ImportDxfFiles on 100 DXF files of 10,000 3D faces each,
// imported into one drawing through the host's _dxfin (with a zoom to the
// extents after each file, as the routine does) and deleted.
//
// The files are written once; before each repetition, untimed, a fresh
// drawing becomes the working one and the files are linked into the
// import folder again (the import deletes what it read). Reported: wall
// time per import of all 100 files (run several repetitions and take the
// median), entities per second and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "dxf/dxf_file.h"
#include "host_commands.h"
#include "standin/console.h"
#include "toolkit/editor_utils.h"

namespace {

constexpr int kFiles = 100;
constexpr int kFacesPerFile = 10000;

namespace fs = std::filesystem;

// Takes the command line's output and answers no prompt.
class QuietConsole : public standin::Console {
public:
    void Write(const std::wstring&) override {}
    bool ReadLine(const std::wstring&, std::wstring&) override { return false; }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

std::wstring Wide(const fs::path& path) {
    const std::string s = path.string();
    return std::wstring(s.begin(), s.end());
}

// One file of kFacesPerFile faces: a strip of a wavy surface, shifted by the
// file's number so that every file adds to the extents.
bool WriteFile(const fs::path& path, int file) {
    AcDbDatabase db;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return false;
    auto point = [file](int i, int j) {
        const double x = i * 0.5, y = j * 0.5 + file * 50.0;
        return AcGePoint3d(x, y, std::sin(x * 0.1) * std::cos(y * 0.1));
    };
    for (int n = 0; n < kFacesPerFile; ++n) {
        const int i = n % 100, j = n / 100;
        auto* face =
            new AcDbFace(point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
        space->appendAcDbEntity(face);
        face->close();
    }
    space->close();
    return dxf::WriteDxf(&db, Wide(path)) == Acad::eOk;
}

class ImportFixture {
public:
    ImportFixture() {
        root_ = fs::temp_directory_path() / ("tessimo_editor_bench_" + std::to_string(getpid()));
        fs::create_directories(root_ / "source");
        fs::create_directories(root_ / "import");
        for (int f = 0; f < kFiles; ++f) {
            ok_ = ok_ && WriteFile(root_ / "source" / fs::path(File(f)).filename(), f);
        }
        previousConsole_ = standin::SetConsole(&console_);
        arxhost::RegisterHostCommands(&host_);
    }
    ~ImportFixture() {
        arxhost::UnregisterHostCommands();
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        delete db_;
        standin::SetConsole(previousConsole_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    bool ok() const { return ok_; }

    // A new empty working drawing and the files back in the import folder.
    void Prepare() {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        delete db_;
        db_ = new AcDbDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(db_);
        for (const auto& entry : fs::directory_iterator(root_ / "source")) {
            const fs::path target = root_ / "import" / entry.path().filename();
            std::error_code ec;
            fs::remove(target, ec);
            fs::create_hard_link(entry.path(), target);
        }
    }

    // The import folder's file number f.
    std::wstring File(int f) const {
        return Wide(root_ / "import" / ("scan" + std::to_string(f) + ".dxf"));
    }

    // The path whose stem selects the files.
    std::wstring Stem() const { return Wide(root_ / "import" / "scan.stl"); }

private:
    fs::path root_;
    bool ok_ = true;
    arxhost::HostState host_;
    QuietConsole console_;
    standin::Console* previousConsole_ = nullptr;
    AcDbDatabase* db_ = nullptr;
};

void BM_ImportDxfFiles(benchmark::State& state) {
    ImportFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("writing the DXF files failed");
        return;
    }
    const CString strStem(fixture.Stem().c_str());
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Prepare();
        state.ResumeTiming();
        int nCount = 0;
        const int nResult = EditorUtils::ImportDxfFiles(strStem, nCount);
        if (nResult != 1 || nCount != kFiles) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    state.counters["files"] = kFiles;
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kFiles) * kFacesPerFile * state.iterations(),
                           benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
// The same files read straight into the drawing by the host's DXF reader:
// the floor under the routine's own work (commands, search, zoom, delete).
void BM_ReadDxfFilesDirectly(benchmark::State& state) {
    ImportFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("writing the DXF files failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Prepare();
        state.ResumeTiming();
        for (int f = 0; f < kFiles; ++f) {
            const std::wstring path = fixture.File(f);
            if (dxf::ReadDxf(acdbHostApplicationServices()->workingDatabase(), path) != Acad::eOk) {
                state.SkipWithError("reading failed");
                return;
            }
        }
    }
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kFiles) * kFacesPerFile * state.iterations(),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadDxfFilesDirectly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

BENCHMARK(BM_ImportDxfFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
