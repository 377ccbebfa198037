#!/usr/bin/env bash
# CPU of the window at rest on the dashboard, category, Space Lens and uninstaller screens,
# motion on: bench/idle_cpu_bench under a virtual X display with the openbox window manager
# (tools/with-window-manager.sh, so the window is activated as on a desktop), with a fixture
# home. Prints, per screen, the percentage of one core used during 3 s after an input (the
# screen being built), during 10 s after 11 s without input, and during the 10 s after one
# more input, which the window counts as in use (its motion runs), with the frames drawn in
# them. Targets: at most 2 % at rest, 10 % in use.
#
#   bench/idle_cpu.sh [screen...]
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"

source "$ROOT/bench/common.sh"
bench_build "$BUILD" "$ROOT" idle_cpu_bench

FIXTURE="$BUILD/bench-data/idle-home"
bench_fresh_folder "$FIXTURE"
mkdir -p "$FIXTURE/runtime"
chmod 700 "$FIXTURE/runtime"

echo "window manager: openbox, load: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_with_window_manager env -u QT_QUICK_BACKEND -u QSG_RHI_BACKEND QT_QPA_PLATFORM=xcb TIDVEX_REDUCE_MOTION=0 \
  HOME="$FIXTURE" XDG_CONFIG_HOME="$FIXTURE/.config" XDG_RUNTIME_DIR="$FIXTURE/runtime" \
  "$BUILD/bin/idle_cpu_bench" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
