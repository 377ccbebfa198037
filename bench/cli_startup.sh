#!/usr/bin/env bash
# Start-up of the command line: `tidvex version` against `du --version`, the same kind of
# do-nothing run of a small tool, timed with hyperfine (installed when missing). Prints the
# mean times, their ratio, the shared libraries `tidvex` loads and whether any of them is a
# GUI library. Target: `tidvex version` under 25 ms on an idle machine, no GUI library.
# On a busy machine the absolute time grows with the load; the ratio to du says more.
#
#   bench/cli_startup.sh [runs]        (default 200 runs each)
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"
RUNS="${1:-200}"

source "$ROOT/bench/common.sh"
bench_install hyperfine=hyperfine

TIDVEX="$BUILD/bin/tidvex"
bench_build "$BUILD" "$ROOT" tidvex

json=$(mktemp)
trap 'rm -f "$json"' EXIT
hyperfine -N --warmup 20 --runs "$RUNS" --export-json "$json" \
  "$TIDVEX version" "du --version" >/dev/null 2>&1

# Mean and standard deviation in milliseconds of each command, in the order given.
read -r tv_mean tv_sd du_mean du_sd < <(python3 - "$json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
print(" ".join(f"{r['mean'] * 1000:.2f} {r['stddev'] * 1000:.2f}" for r in results))
PY
)

libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$TIDVEX" | awk '{print $1}')
count=$(printf '%s\n' "$libraries" | grep -c .)
gui=$(printf '%s\n' "$libraries" | grep -E 'libQt6(Gui|Widgets|Quick|Qml|Svg|OpenGL|Network)' || true)

echo "runs: $RUNS each, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "tidvex version: mean ${tv_mean} ms (sd ${tv_sd})"
echo "du --version:   mean ${du_mean} ms (sd ${du_sd})"
awk -v a="$tv_mean" -v b="$du_mean" 'BEGIN { printf "ratio tidvex/du: %.2f\n", a / b;
  printf "tidvex version under 25 ms: %s\n", a < 25 ? "met" : "NOT met (see the load above)" }'
echo "shared libraries loaded: $count"
echo "GUI libraries loaded: ${gui:-none}"
