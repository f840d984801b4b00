#!/usr/bin/env bash
# Times the STL reader beside admesh on the same generated files (a closed
# torus of 1,000,000 facets and 500,000 vertices, binary and ASCII), with
# hyperfine (medians over several runs) and GNU time for peak memory.
#
#   bench/stl_compare.sh [path/to/stl_bench] [work folder]
#
# stl_bench comes from a Release build, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target stl_bench
# "stl_bench --read FILE" reads the file with VexaSTL::STLToMesh (vertices
# merged) and exits; "admesh FILE" reads it, merges and checks it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build-rel/bin/stl_bench}
work=${2:-$(mktemp -d)}
for tool in hyperfine admesh; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[ -x "$bench" ] || { echo "no stl_bench at $bench (build it in Release first)" >&2; exit 1; }
mkdir -p "$work"
"$bench" --write "$work" >/dev/null
for form in binary ascii; do
  file=$work/torus-$form.stl
  echo "== $form: $(stat -c %s "$file") bytes"
  "$bench" --read "$file"
  hyperfine --warmup 2 --runs 10 -N --export-json "$work/$form.json" \
    -n vexalib "$bench --read $file" -n admesh "admesh $file" >/dev/null
  python3 - "$work/$form.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command']:8} median {r['median']*1000:7.1f} ms  min {r['min']*1000:7.1f} ms  mean {r['mean']*1000:7.1f} ms")
PY
  for cmd in "$bench --read $file" "admesh $file"; do
    peak=$(/usr/bin/time -f %M $cmd 2>&1 >/dev/null | tail -1)
    echo "peak memory of '${cmd%% *}': $((peak / 1024)) MB"
  done
done
[ -n "${2:-}" ] || rm -rf "$work"
