#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), configures (once) and builds Veltrano
# into build/; says more only when it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${VELTRANO_BUILD_DIR:-$root/build}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
echo "Building Veltrano in $build ..."
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
if ! cmake --build "$build" -j "${VELTRANO_JOBS:-$(nproc)}" >"$log" 2>&1; then
  grep -E "error|Error" "$log" >&2 || cat "$log" >&2
  echo "The build failed; the full log is above or in: cmake --build $build" >&2
  exit 1
fi
