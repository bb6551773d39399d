#!/usr/bin/env bash
# Retakes the pictures in docs/ on a desktop of their own (Xvfb with openbox, see
# tests/desktop/on-desktop.sh): the demo school in a fresh folder, a gateway
# simulator slow enough to watch the progress dialog, then the three picture
# programs of the build. Usage: scripts/screenshots.sh [OUTPUT_FOLDER] (docs/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANO_BUILD_DIR:-$root/build}"
output="$(cd "${1:-$root/docs}" && pwd)"
desktop="$root/tests/desktop/on-desktop.sh"

work="$(mktemp -d)"
gateway_pid=""
cleanup() {
  if [ -n "$gateway_pid" ]; then kill "$gateway_pid" 2>/dev/null || true; wait "$gateway_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$build/tools/vt-newdb/vt-newdb" --demo "$work/vt.mdb" >/dev/null
(umask 077 && printf '[accounts]\n1001=slika-kljuc\n' >"$work/accounts.ini")
"$build/tools/vt-gateway/vt-gateway" --listen 127.0.0.1:0 --accounts "$work/accounts.ini" \
  --store "$work/store.txt" --delay-ms 150 >"$work/gateway.log" 2>&1 &
gateway_pid=$!
# The simulator names the port it chose once it listens.
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/gateway.log")"
  [ -n "$port" ] && break
  kill -0 "$gateway_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "screenshots: the gateway simulator did not start" >&2
  cat "$work/gateway.log" >&2
  exit 1
fi
(umask 077 && printf '[gateway]\nGatewayAddress=127.0.0.1\nGatewayPort=%s\nAccountIdentifier=1001\nHandshakeKey=slika-kljuc\n' \
  "$port" >"$work/veltrano.ini")

cd "$work"
"$desktop" "$build/tests/shell/shell-screenshots" "$output"
"$desktop" "$build/tests/records/records-import-screenshots" "$output"
"$desktop" "$build/tests/records/records-conflict-screenshot" "$output"
"$desktop" "$build/tests/reports/reports-screenshots" "$output"
