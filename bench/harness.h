// The benchmarks' shared harness: every program under bench/ runs its cases
// with Google Benchmark and reports throughput and peak memory the same way.
//
// Peak memory is that of a fresh process that does one case's work once
// (this program started again as "<program> --once <args>"), so that neither
// the setup of other cases nor Google Benchmark's repetitions count.
#ifndef TESSIMO_BENCH_HARNESS_H_
#define TESSIMO_BENCH_HARNESS_H_

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The work of "--once args": returns the process's exit status.
using OnceFunction = std::function<int(const std::vector<std::string>& args)>;

// Peak resident memory in MB of "<this program> --once args"; -1 when that
// run fails. Measured once per args; repetitions get the same figure.
double OncePeakMB(const std::vector<std::string>& args);

// The counters of every case: <items>/s (items processed per iteration,
// over the case's time) and peak_MB (in MiB, 2^20 bytes).
void Report(benchmark::State& state, const std::string& items, double perIteration, double peakMB);

// The runs of a case that takes long enough to time once: five
// repetitions of one iteration each, in milliseconds of real time.
void FiveRuns(benchmark::internal::Benchmark* b);

// A benchmark program's main: "--once args..." runs once(args); anything
// else goes to Google Benchmark.
int Main(int argc, char** argv, const OnceFunction& once);

}  // namespace bench

#endif  // TESSIMO_BENCH_HARNESS_H_
