#!/usr/bin/env bash
# CPU of the window at rest on the dashboard, category, Space Lens and uninstaller screens,
# motion on: bench/idle_cpu_bench under a virtual X display (with the openbox window manager
# when installed, so the window is activated as on a desktop), with a fixture home. Prints,
# per screen, the percentage of one core used during 3 s after an input and during 10 s
# after 11 s without input. Target: at most 2 % at rest.
#
#   bench/idle_cpu.sh [screen...]
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"

source "$ROOT/bench/common.sh"
bench_install Xvfb=xvfb
bench_build "$BUILD" "$ROOT" idle_cpu_bench

FIXTURE="$BUILD/bench-data/idle-home"
bench_fresh_folder "$FIXTURE"
mkdir -p "$FIXTURE/runtime"
chmod 700 "$FIXTURE/runtime"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
  sleep 0.05
done
if command -v openbox >/dev/null; then
  DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi
echo "display $display, window manager: $([[ -n "$wm" ]] && echo openbox || echo none), load: $(cut -d' ' -f1-3 /proc/loadavg)"
env -u QT_QUICK_BACKEND -u QSG_RHI_BACKEND DISPLAY="$display" QT_QPA_PLATFORM=xcb TIDVEX_REDUCE_MOTION=0 \
  HOME="$FIXTURE" XDG_CONFIG_HOME="$FIXTURE/.config" XDG_RUNTIME_DIR="$FIXTURE/runtime" \
  "$BUILD/bin/idle_cpu_bench" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
