#!/usr/bin/env bash
# Sets up, builds and runs every test of Veltrano.
#
#   scripts/test.sh             build/ and every test
#   scripts/test.sh --sanitize  build-asan/ under AddressSanitizer, LeakSanitizer and
#                               UndefinedBehaviorSanitizer, and every test there
#
# With CI=true any compiler warning fails the build. VELTRANO_JOBS caps how many
# compilers and tests run at once (all cores unless set).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=false
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=true ;;
  *) echo "Usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

options=()
if [ "${CI:-}" = true ]; then options+=(-DVELTRANO_WERROR=ON); fi
if $sanitize; then
  build="${VELTRANO_ASAN_BUILD_DIR:-$root/build-asan}"
  options+=(-DVELTRANO_SANITIZE=ON)
else
  build="${VELTRANO_BUILD_DIR:-$root/build}"
fi
jobs="${VELTRANO_JOBS:-$(nproc)}"
if [ ! -f "$build/CMakeCache.txt" ]; then options+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo); fi

"$root/scripts/setup.sh"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# Configured every time, so a build folder made by hand still gets CI's options.
cmake -S "$root" -B "$build" "${options[@]}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
VELTRANO_BUILD_DIR="$build" VELTRANO_JOBS="$jobs" "$root/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
if ! $sanitize; then
  exec ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi

# Every report, from the tests and from the programs they start, lands in one
# folder; a report anywhere fails the run, whatever the exit codes said.
reports="$build/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "The sanitizers reported faults:" >&2
  cat "$reports"/* >&2
  exit 1
fi
exit "$status"
