// Benchmark of the STL reader (VexaSTL::STLToMesh) on generated files of a
// closed torus (the tests' fixture): 1000 x 500 grid, 500,000 vertices, 1,000,000 facets, once as
// binary STL (50 MB) and once as ASCII STL (about 250 MB, "%e" numbers as
// exporters write them). Reports (bench/harness.h) facets per second and the
// peak memory of a process that does nothing but read the file, so the
// generator's memory does not count.
//
//   stl_bench                    Google Benchmark run (files in a temp folder)
//   stl_bench --write DIR        write torus-binary.stl and torus-ascii.stl to DIR
//   stl_bench --read FILE        read FILE once and print counts and the time
//                                (used by bench/stl_compare.sh beside admesh)
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "VexaSTL.h"
#include "harness.h"
#include "support/mesh_fixtures.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRing = 1000;  // around the torus
constexpr int kTube = 500;   // around the tube

// Calls f(a, b, c) for every triangle of the tests' torus (both halves of
// every grid quad, in order).
template <class F>
void ForEachTriangle(F f) {
    const ON_Mesh torus = tessimo_test::MakeTorus(kRing, kTube);
    for (int i = 0; i < torus.m_F.Count(); ++i) {
        const int* vi = torus.m_F[i].vi;
        float p[3][3];
        for (int k = 0; k < 3; ++k) {
            const ON_3fPoint& v = torus.m_V[vi[k]];
            p[k][0] = v.x, p[k][1] = v.y, p[k][2] = v.z;
        }
        f(p[0], p[1], p[2]);
    }
}

void Normal(const float* a, const float* b, const float* c, float* n) {
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0) {
        for (int k = 0; k < 3; ++k) n[k] /= len;
    }
}

void WriteFiles(const fs::path& dir, fs::path* binary, fs::path* ascii) {
    *binary = dir / "torus-binary.stl";
    *ascii = dir / "torus-ascii.stl";
    FILE* fb = std::fopen(binary->c_str(), "wb");
    FILE* fa = std::fopen(ascii->c_str(), "wb");
    if (!fb || !fa) {
        std::fprintf(stderr, "cannot write in %s\n", dir.c_str());
        std::exit(1);
    }
    char header[80] = "solid torus (binary, written by stl_bench)";
    std::fwrite(header, 1, 80, fb);
    const uint32_t count = 2u * kRing * kTube;
    std::fwrite(&count, 4, 1, fb);
    std::fputs("solid torus\n", fa);
    ForEachTriangle([&](const float* a, const float* b, const float* c) {
        float n[3];
        Normal(a, b, c, n);
        unsigned char rec[50] = {};
        std::memcpy(rec, n, 12);
        std::memcpy(rec + 12, a, 12);
        std::memcpy(rec + 24, b, 12);
        std::memcpy(rec + 36, c, 12);
        std::fwrite(rec, 1, 50, fb);
        std::fprintf(fa,
                     "  facet normal %e %e %e\n    outer loop\n      vertex %e %e %e\n      vertex "
                     "%e %e %e\n"
                     "      vertex %e %e %e\n    endloop\n  endfacet\n",
                     n[0], n[1], n[2], a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
    });
    std::fputs("endsolid torus\n", fa);
    std::fclose(fb);
    std::fclose(fa);
}

struct Files {
    test_support::TempDir dir;
    fs::path binary, ascii;
    Files() { WriteFiles(dir.Path(), &binary, &ascii); }
};

Files& TheFiles() {
    static Files files;
    return files;
}

long ReadOnce(const fs::path& file, int* vertices) {
    ON_ClassArray<ON_Mesh> meshes;
    if (!VexaSTL::STLToMesh(CString(file.c_str()), meshes)) {
        std::fprintf(stderr, "%ls\n", VexaSTL::GetError().GetString());
        std::exit(1);
    }
    long faces = 0;
    *vertices = 0;
    for (int i = 0; i < meshes.Count(); ++i) {
        faces += meshes[i].m_F.Count();
        *vertices += meshes[i].m_V.Count();
    }
    return faces;
}

void Read(benchmark::State& state, bool ascii) {
    const fs::path& file = ascii ? TheFiles().ascii : TheFiles().binary;
    long faces = 0;
    int vertices = 0;
    for (auto _ : state) {
        faces = ReadOnce(file, &vertices);
        benchmark::DoNotOptimize(faces);
    }
    const double sizeMB = static_cast<double>(fs::file_size(file)) / 1e6;
    const double peakMB = bench::OncePeakMB({file.string()});
    state.counters["facets"] = static_cast<double>(faces);
    state.counters["vertices"] = vertices;
    state.counters["file_MB"] = sizeMB;
    state.counters["peak_per_file_size"] = peakMB * 1.048576 / sizeMB;
    bench::Report(state, "facets", static_cast<double>(faces), peakMB);
}

void BM_ReadBinary(benchmark::State& state) { Read(state, false); }
void BM_ReadAscii(benchmark::State& state) { Read(state, true); }

BENCHMARK(BM_ReadBinary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAscii)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reads one file once, for its peak memory.
int Once(const std::vector<std::string>& args) {
    int vertices = 0;
    return args.size() == 1 && ReadOnce(args[0], &vertices) > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        fs::path binary, ascii;
        WriteFiles(argv[2], &binary, &ascii);
        std::printf("%s\n%s\n", binary.c_str(), ascii.c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        const auto start = std::chrono::steady_clock::now();
        int vertices = 0;
        const long faces = ReadOnce(argv[2], &vertices);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld facets, %d vertices, %.3f s, peak %.1f MB\n", faces, vertices, s,
                    usage.ru_maxrss / 1024.0);
        return 0;
    }
    return bench::Main(argc, argv, Once);
}
