#!/usr/bin/env bash
# Sets up, builds and opens Veltrano on the demo school in demo/, talking to the
# local gateway simulator on 127.0.0.1:30000.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELTRANO_BUILD_DIR:-$root/build}"
demo="$root/demo"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

mkdir -p "$demo"
if [ ! -f "$demo/vt.mdb" ]; then
  "$build/tools/vt-newdb/vt-newdb" --demo "$demo/vt.mdb"
fi
if [ ! -f "$demo/veltrano.ini" ]; then
  "$build/tools/vt-newdb/vt-newdb" --settings "$demo/veltrano.ini"
fi
if [ ! -f "$demo/vt-gateway-accounts.ini" ]; then
  printf '[accounts]\n1001=demo-key\n' > "$demo/vt-gateway-accounts.ini"
  chmod 600 "$demo/vt-gateway-accounts.ini"
fi
cp "$root/src/shell/help/veltrano.HLP" "$demo/veltrano.HLP" 2>/dev/null || true

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<TXT
There is no display to open the program's window on.
Run it under a virtual display instead:
  xvfb-run -a -s "-screen 0 1024x768x24" $0
TXT
  exit 1
fi

gateway_pid=""
if ! (exec 3<>/dev/tcp/127.0.0.1/30000) 2>/dev/null; then
  "$build/tools/vt-gateway/vt-gateway" --listen 127.0.0.1:30000 \
    --accounts "$demo/vt-gateway-accounts.ini" --store "$demo/gateway-store.txt" \
    >"$demo/vt-gateway.log" 2>&1 &
  gateway_pid=$!
  trap '[ -n "$gateway_pid" ] && kill "$gateway_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    grep -q "listening on" "$demo/vt-gateway.log" 2>/dev/null && break
    sleep 0.1
  done
  echo "Gateway simulator on 127.0.0.1:30000 (log: demo/vt-gateway.log)"
fi

cd "$demo"
"$build/veltrano" "$@"
