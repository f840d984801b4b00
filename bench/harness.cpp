/*
 * Peak memory is measured by running this executable again in a child process as "--once args" and
 * caching the figure per argument list. Main sends that form to the caller's function and
 * everything else to Google Benchmark. Report and FiveRuns give every case the same counters and
 * run settings.
 */
#include "harness.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace bench {

namespace {

// The child's peak comes from wait4's rusage. Failures return -1: a failed fork, a failed wait, an
// abnormal exit or a nonzero status.
double MeasureOncePeakMB(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"/proc/self/exe", "--once"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // A failed redirect or execv exits with 127, which the parent reports as -1.
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    // For example, 204800 KiB gives 200 MB.
    return usage.ru_maxrss / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

double OncePeakMB(const std::vector<std::string>& args) {
    // A failed run's -1 is cached like any other figure.
    static std::map<std::vector<std::string>, double> measured;
    auto it = measured.find(args);
    if (it == measured.end()) it = measured.emplace(args, MeasureOncePeakMB(args)).first;
    return it->second;
}

void Report(benchmark::State& state, const std::string& items, double perIteration, double peakMB) {
    state.counters[items + "/s"] =
        benchmark::Counter(perIteration, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMB;
}

void FiveRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
}

int Main(int argc, char** argv, const OnceFunction& once) {
    // "--once" is checked before benchmark::Initialize, so Google Benchmark never parses it.
    if (argc >= 2 && std::strcmp(argv[1], "--once") == 0) {
        return once(std::vector<std::string>(argv + 2, argv + argc));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
