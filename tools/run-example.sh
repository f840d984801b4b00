#!/usr/bin/env bash
# Builds arxhost and the module, then imports the bundled STL through the
# host's command line, the way a user would type it, and saves the drawing.
#   tools/run-example.sh [Mesh|3D Faces|Lines|Points] [STL file] [DXF file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
form=${1:-Mesh}
stl=$(realpath "${2:-$root/examples/house.stl}")
dxf=$(realpath -m "${3:-$root/build/example/house.dxf}")

"$root/tools/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSIMO_BUILD_TESTS=OFF \
      -DTESSIMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target arxhost Tessimo >/dev/null
mkdir -p "$(dirname "$dxf")"
# A file left by an earlier run must not pass for this run's result.
rm -f "$dxf"

# One answer a line: load the module, run Tessimo (file, then the options
# dialog: import form, limit warning, OK), save as DXF (format, file name).
transcript=$("$build/bin/arxhost" <<SCRIPT
_arx
Load
Tessimo.arx
Tessimo
$stl
$form
Yes
OK
_saveas

$dxf
_quit
SCRIPT
)
printf '%s\n' "$transcript"

# The import must have reported what it created, and the drawing must be
# saved; otherwise the host's own message above says what went wrong.
if ! grep -q '^Created ' <<<"$transcript" || [ ! -f "$dxf" ]; then
  echo "run-example: the import did not complete (see the host's messages above)" >&2
  exit 1
fi

if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
  /usr/bin/python3 - "$dxf" <<'PY'
import collections, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
kinds = collections.Counter(e.dxftype() for e in doc.modelspace())
print("\nezdxf reads %s: %s" % (sys.argv[1], ", ".join("%d %s" % (n, k) for k, n in sorted(kinds.items()))))
PY
fi
