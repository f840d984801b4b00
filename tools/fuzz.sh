#!/usr/bin/env bash
# Builds the fuzz targets (tools/build-fuzz.sh) and runs them side by side,
# one core each, each seeded with its fixtures and given its dictionary,
# then prints how long each ran, how many inputs it tried and what it found.
#   tools/fuzz.sh [-t SECONDS] [stl|dxf|sat ...]   (default: 1260 s, all three)
# Under build/fuzz: corpus/<kind> (the corpus, kept between runs),
# findings/<kind> (inputs that failed; those of earlier runs in
# findings/<kind>/earlier), logs/<kind>.log, summary.txt.
# A finding is kept as a fixture (tests/fixtures/stl/fuzz,
# tests/host/dxf_fixtures/fuzz, tests/fixtures/sat/fuzz), where the tests
# check it. Exit status 1 when anything was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=1260
if [ "${1:-}" = "-t" ]; then
  seconds=$2
  shift 2
fi
kinds=("$@")
[ ${#kinds[@]} -eq 0 ] && kinds=(stl dxf sat)

"$root/tools/build-fuzz.sh"
build="$root/build/fuzz"

# kind -> binary, seed folder, dictionary
target() {
  case $1 in
    stl) echo "stl_parse_fuzz $root/tests/fixtures/stl $root/platform/vexalib/stl_parse_fuzz.dict" ;;
    dxf) echo "dxf_read_fuzz $root/tests/host/dxf_fixtures $root/host/dxf/dxf_read_fuzz.dict" ;;
    sat) echo "sat_roundtrip_fuzz $root/tests/fixtures/sat $root/platform/arx/acis/sat_roundtrip_fuzz.dict" ;;
    *) echo "unknown fuzz target: $1 (stl, dxf or sat)" >&2; exit 2 ;;
  esac
}

# The class descriptors of the drawing database live as long as the process.
export LSAN_OPTIONS="suppressions=$root/host/dxf/dxf_read_fuzz.lsan"
mkdir -p "$build/logs"
pids=()
for kind in "${kinds[@]}"; do
  read -r binary seeds dict <<<"$(target "$kind")"
  mkdir -p "$build/corpus/$kind" "$build/findings/$kind/earlier"
  # What earlier runs found is kept apart from what this one finds.
  find "$build/findings/$kind" -maxdepth 1 -type f -exec mv -t "$build/findings/$kind/earlier" {} +
  # One process at a time (one core) that goes on after a finding, so
  # that a run lasts its time and collects every failing input; an input
  # that takes 10 s is a hang.
  (cd "$build/findings/$kind" &&
     "$build/bin/$binary" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
       -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" -dict="$dict" \
       -artifact_prefix="$build/findings/$kind/" "$build/corpus/$kind" "$seeds" \
       >"$build/logs/$kind.log" 2>&1) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
{
  printf '%-4s %8s %12s %9s\n' kind seconds executions findings
  for kind in "${kinds[@]}"; do
    # libFuzzer's last status line: "#<executions>: cov: ... time: <s>s ..."
    last=$(grep -E '^#[0-9]+: ' "$build/logs/$kind.log" | tail -n 1 || true)
    runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
    time=$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$last")
    count=$(find "$build/findings/$kind" -maxdepth 1 -type f \
              \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    printf '%-4s %8s %12s %9s\n' "$kind" "${time:-?}" "${runs:-?}" "$count"
    found=$((found + count))
  done
  # What each finding does when run again.
  for kind in "${kinds[@]}"; do
    read -r binary _ _ <<<"$(target "$kind")"
    for f in "$build/findings/$kind"/{crash,timeout,oom,leak}-*; do
      [ -e "$f" ] || continue
      why=$(cd "$build/findings/$kind" && timeout 60 "$build/bin/$binary" "$f" 2>&1 |
              grep -m 1 -E 'failed|ERROR|SUMMARY|Timeout|out-of-memory' || true)
      echo "$kind ${f##*/}: ${why:-passes now}"
    done
  done
} | tee "$build/summary.txt"
[ "$found" -eq 0 ]
