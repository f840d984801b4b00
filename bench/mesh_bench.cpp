// Benchmark of the mesh writers on a generated closed mesh.
//
// The mesh is a torus grid of 1000 x 500 vertices (500,000 vertices,
// 1,000,000 triangles), made by the tests' mesh fixtures. Phases:
//   topology   building the mesh topology (ON_Mesh::Topology on a fresh copy)
//   polyface   MeshWriter::CreatePolyFaceMesh, warning off: the host refuses
//              the 32,768th vertex and the mesh is written as 3D faces
//   faces      MeshWriter::CreateFaces (3D faces appended one by one)
//   lines      MeshWriter::CreateEdgeLines (topology built beforehand)
//   points     MeshWriter::CreateVertexPoints (topology built beforehand)
// Each writer runs into a fresh drawing; the median of the repetitions is
// reported with triangles per second and the process's peak resident memory.
//
// Usage: mesh_bench [phase ...] [--repeat N] [--rings R] [--segments S]
// Without a phase, every phase runs in a process of its own (this program
// started again with that phase), so that each peak-memory figure belongs
// to one phase alone.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <dbapserv.h>
#include <dbmain.h>

#include "support/mesh_fixtures.h"
#include "toolkit/mesh_writer.h"

namespace {

struct Options {
    std::vector<std::string> phases;
    int repeat = 5;
    int rings = 1000;
    int segments = 500;
};

double PeakMiB() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // ru_maxrss is in KiB on Linux
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Number of entities in model space of db.
long CountModelSpace(AcDbDatabase* db) {
    long count = 0;
    AcDbBlockTable* pBlocks = nullptr;
    if (db->getSymbolTable(pBlocks, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecord* pModel = nullptr;
    Acad::ErrorStatus es = pBlocks->getAt(L"*Model_Space", pModel, AcDb::kForRead);
    pBlocks->close();
    if (es != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* pIterator = nullptr;
    if (pModel->newIterator(pIterator) == Acad::eOk) {
        for (; !pIterator->done(); pIterator->step()) ++count;
        delete pIterator;
    }
    pModel->close();
    return count;
}

// Runs one phase `repeat` times and prints its line.
int RunPhase(const std::string& phase, const Options& options) {
    const ON_Mesh mesh = tessimo_test::MakeTorus(options.rings, options.segments);
    const double triangles = mesh.FaceCount();
    const AcCmColor color;
    const CString layer;

    std::function<void()> writer;
    if (phase == "topology") {
        writer = nullptr;
    } else if (phase == "polyface") {
        writer = [&] { MeshWriter::CreatePolyFaceMesh(mesh, FALSE, layer, color); };
    } else if (phase == "faces") {
        writer = [&] { MeshWriter::CreateFaces(mesh, layer, color); };
    } else if (phase == "lines") {
        mesh.Topology();
        writer = [&] { MeshWriter::CreateEdgeLines(mesh, layer, color); };
    } else if (phase == "points") {
        mesh.Topology();
        writer = [&] { MeshWriter::CreateVertexPoints(mesh, layer, color); };
    } else {
        std::fprintf(stderr, "mesh_bench: unknown phase \"%s\"\n", phase.c_str());
        return 2;
    }

    std::vector<double> times;
    long entities = 0;
    for (int r = 0; r < options.repeat; ++r) {
        if (!writer) {
            ON_Mesh copy(mesh);  // a copy has no topology yet
            times.push_back(Seconds([&] { copy.Topology(); }));
            entities = copy.Topology().TopEdgeCount();
            continue;
        }
        AcDbDatabase* db = new AcDbDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(db);
        times.push_back(Seconds(writer));
        entities = CountModelSpace(db);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        delete db;
    }
    const double median = Median(times);
    std::printf("%-9s %9.3f s %9.3f s %12.0f %10ld %9.1f MiB\n", phase.c_str(), median,
                *std::min_element(times.begin(), times.end()), triangles / median, entities,
                PeakMiB());
    std::fflush(stdout);
    return 0;
}

int RunInChild(const char* self, const std::string& phase, const Options& options) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        const std::string repeat = std::to_string(options.repeat);
        const std::string rings = std::to_string(options.rings);
        const std::string segments = std::to_string(options.segments);
        execl(self, self, phase.c_str(), "--repeat", repeat.c_str(), "--rings", rings.c_str(),
              "--segments", segments.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--repeat" || arg == "--rings" || arg == "--segments") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value < 1) {
                std::fprintf(stderr, "mesh_bench: %s needs a positive number\n", arg.c_str());
                return 2;
            }
            (arg == "--repeat"  ? options.repeat
             : arg == "--rings" ? options.rings
                                : options.segments) = value;
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr,
                         "usage: mesh_bench [topology|polyface|faces|lines|points ...] "
                         "[--repeat N] [--rings R] [--segments S]\n");
            return 2;
        } else {
            options.phases.push_back(arg);
        }
    }

    if (options.phases.size() == 1) {
        return RunPhase(options.phases[0], options);
    }
    std::printf("torus %d x %d: %d vertices, %d triangles; %d repetitions\n", options.rings,
                options.segments, options.rings * options.segments,
                2 * options.rings * options.segments, options.repeat);
    std::printf("%-9s %11s %11s %12s %10s %13s\n", "phase", "median", "best", "triangles/s",
                "entities", "peak memory");
    std::vector<std::string> phases = options.phases;
    if (phases.empty()) phases = {"topology", "polyface", "faces", "lines", "points"};
    int result = 0;
    for (const std::string& phase : phases) {
        if (RunInChild("/proc/self/exe", phase, options) != 0) result = 1;
    }
    return result;
}
