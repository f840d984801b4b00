#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the examples need,
# once: packages already present are left alone.
set -euo pipefail

needed=(cmake g++ make clang clang-format libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev python3-ezdxf fp-utils libdxflib-dev)
missing=()
for pkg in "${needed[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
