#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the checked-in .clang-format
# (platform/ keeps its own two-space file). tools/check-format.sh --fix
# rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi
