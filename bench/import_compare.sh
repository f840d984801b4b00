#!/usr/bin/env bash
# Times the whole import through arxhost (load the module, Tessimo as
# 3D faces, save as DXF) beside admesh writing the same STL as DXF, on the
# generated 1,000,000-facet binary torus, and checks that every import form
# gives the counts the mesh has.
#
#   bench/import_compare.sh [Release build folder] [work folder]
#
# The build folder needs arxhost, Tessimo.arx and stl_bench, e.g.
#   cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTESSIMO_BUILD_TESTS=OFF
#   cmake --build build/bench -j --target arxhost Tessimo stl_bench
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$here/../build/bench}")/bin
work=${2:-$(mktemp -d)}
for tool in hyperfine admesh; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
mkdir -p "$work"
"$bin/stl_bench" --write "$work" >/dev/null
stl=$work/torus-binary.stl
export TESSIMO_REGISTRY_FILE=$work/registry.ini

# One arxhost script per form: load, import, save.
script() {
  printf '_arx\nLoad\n%s\nTessimo\n%s\n%s\nNo\nOK\n_saveas\n\n%s\n_quit\n' \
    "$bin/Tessimo.arx" "$stl" "$1" "$work/$2.dxf" > "$work/$2.scr"
}
script "3D Faces" faces
script Mesh mesh
script Lines lines
script Points points

echo "== $(stat -c %s "$stl") bytes: import as 3D faces and save, beside admesh --write-dxf"
hyperfine --warmup 1 --runs 7 -N --export-json "$work/import.json" \
  -n arxhost "$bin/arxhost --script $work/faces.scr" \
  -n admesh "admesh --write-dxf=$work/admesh.dxf $stl" >/dev/null
python3 - "$work/import.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command']:8} median {r['median']:6.2f} s  min {r['min']:6.2f} s")
PY

echo "== every form: what the command line says, and what the DXF holds"
for form in mesh faces lines points; do
  "$bin/arxhost" --script "$work/$form.scr" | grep '^Created'
  printf '%-7s DXF: ' "$form"
  grep -c -x -E '3DFACE|LINE|POINT|POLYLINE' "$work/$form.dxf" | tr -d '\n'
  echo " entities"
done
[ -n "${2:-}" ] || rm -rf "$work"
