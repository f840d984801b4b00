#!/usr/bin/env bash
# Builds the libFuzzer targets of the readers (stl_parse_fuzz, dxf_read_fuzz,
# sat_roundtrip_fuzz) with clang in a build folder of their own, and only
# them, so that CI sees that they still compile. tools/fuzz.sh runs them.
#   tools/build-fuzz.sh     (build folder: build/fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"

build="$root/build/fuzz"
# Debug keeps the assertions on; -O1 keeps the fuzzing fast enough.
# Warnings are the test suite's to refuse (gcc, -Werror): this build only
# has to compile.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DTESSIMO_FUZZ=ON -DTESSIMO_BUILD_TESTS=OFF \
      -DTESSIMO_BUILD_BENCH=OFF -DTESSIMO_WERROR=OFF >/dev/null
cmake --build "$build" --target fuzz -j"$(nproc)"
