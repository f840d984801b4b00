#!/usr/bin/env bash
# Configures, builds and runs every test.
#   tools/test.sh             the suite (build folder: build/test)
#   tools/test.sh --sanitize  the suite built with AddressSanitizer and
#                             UndefinedBehaviorSanitizer (build/asan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

build="$root/build/test"
sanitize=OFF
bench=ON
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build/asan"
  sanitize=ON
  bench=OFF
  # Any report fails the run; leaks count as reports.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTESSIMO_SANITIZE=$sanitize -DTESSIMO_WERROR="${TESSIMO_WERROR:-OFF}" \
      -DTESSIMO_BUILD_BENCH=$bench >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
