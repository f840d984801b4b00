#!/usr/bin/env bash
# Compiles every module source (toolkit/, shell/) as the target's compiler
# takes it: C++03, nothing newer, against the stand-in SDK headers, syntax
# only. Fails on the first source that uses a construct the target cannot
# take (lambdas, auto, nullptr, long long, <cstdint>, ...).
#   tools/check-target.sh [CXX]   (default: g++)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${1:-${CXX:-g++}}
cd "$root"

# The include folders and defines of the module's real build
# (toolkit/CMakeLists.txt, shell/CMakeLists.txt).
includes=(
  -I"$root"
  -I"$root/platform/arx/include"
  -I"$root/platform/arx/acis/include"
  -I"$root/platform/mfc/include"
  -I"$root/platform/opennurbs/include"
  -I"$root/platform/qlxgeo/include"
  -I"$root/platform/vexalib/include"
  -I"$root/platform/qlxgui/include"
)
defines=(-DTessimo_EXPORTS)

mapfile -t sources < <(git ls-files 'toolkit/*.cpp' 'shell/*.cpp' 'toolkit/*.h' 'shell/*.h')
for source in "${sources[@]}"; do
  if ! "$cxx" -std=c++98 -pedantic-errors -fsyntax-only -x c++ "${defines[@]}" "${includes[@]}" \
       "$source"; then
    echo "check-target: $source does not compile as C++03" >&2
    exit 1
  fi
done
echo "check-target: ${#sources[@]} module sources compile as C++03"
