#!/usr/bin/env bash
# Speed of `tidvex list` against `du -s` over the same application bundles.
#
# Builds (once) a fixture of 300 ".app" bundles holding 750,000 files in all under the
# build tree, then, warm, times `tidvex list` (pointed at the fixture through HOME and
# TIDVEX_SYSTEM_ROOT) and `du -s` of the same bundles, alternating, and prints the median
# wall times, their ratio and each one's peak memory. Target: ratio <= 1.0.
#
#   bench/list_vs_du.sh [runs]        (default 5 runs each)
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/); TIDVEX_BENCH_FIXTURE the
# fixture folder (default <build>/bench-fixtures/list). Delete the fixture to rebuild it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"
FIXTURE="${TIDVEX_BENCH_FIXTURE:-$BUILD/bench-fixtures/list}"
RUNS="${1:-5}"
BUNDLES=300
DIRS_PER_BUNDLE=25
FILES_PER_DIR=100  # 300 x 25 x 100 = 750,000 files

source "$ROOT/bench/common.sh"
# GNU time reports the peak resident size.
bench_install /usr/bin/time=time

TIDVEX="$BUILD/bin/tidvex"
bench_build "$BUILD" "$ROOT" tidvex

APPS="$FIXTURE/sys/Applications"
# The mark holds the bundle count, so a fixture of another size is made again.
if [[ "$(cat "$FIXTURE/.complete" 2>/dev/null)" != "$BUNDLES" ]]; then
  echo "Building the fixture in $FIXTURE ..." >&2
  bench_fresh_folder "$FIXTURE"
  mkdir -p "$APPS" "$FIXTURE/home"
  last_dir=$(printf '%02d' $((DIRS_PER_BUNDLE - 1)))
  last_file=$(printf '%03d' $((FILES_PER_DIR - 1)))
  for ((b = 0; b < BUNDLES; b++)); do
    name=$(printf 'Bench App %03d' "$b")
    bundle="$APPS/$name.app"
    mkdir -p "$bundle/Contents/MacOS"
    cat >"$bundle/Contents/Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleIdentifier</key><string>org.bench.app$b</string>
  <key>CFBundleName</key><string>$name</string>
</dict>
</plist>
PLIST
    # 2,500 files per bundle, the Info.plist counting as one; the first file of every
    # folder holds data so the sizes are not all zero.
    (
      cd "$bundle/Contents"
      eval "mkdir -p Resources/d{00..$last_dir}"
      eval "touch Resources/d{00..$last_dir}/f{000..$last_file}"
      rm Resources/d00/f000
      for d in Resources/d*; do head -c 3000 /dev/zero >"$d/f001"; done
    )
  done
  echo "$BUNDLES" >"$FIXTURE/.complete"
fi

count=$(find "$APPS" -type f | wc -l)
echo "Fixture: $BUNDLES bundles, $count files"

LIST_CMD=(env HOME="$FIXTURE/home" TIDVEX_SYSTEM_ROOT="$FIXTURE/sys" "$TIDVEX" list)
DU_CMD=(du -s "$APPS"/*.app)

# Wall time in milliseconds and peak memory in KB of one run, as "ms kb".
measure() {
  local out start end
  out=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$out" "$@" >/dev/null
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(tail -1 "$out")"
  rm -f "$out"
}

# Warm the caches, and check that both see every bundle.
listed=$("${LIST_CMD[@]}")
listed=${listed%%$'\n'*}
du_lines=$("${DU_CMD[@]}" | wc -l)
echo "tidvex list: $listed    du -s: $du_lines bundles"

list_ms=() du_ms=() list_kb=0 du_kb=0
for ((r = 0; r < RUNS; r++)); do
  read -r ms kb < <(measure "${LIST_CMD[@]}")
  list_ms+=("$ms"); ((kb > list_kb)) && list_kb=$kb
  read -r ms kb < <(measure "${DU_CMD[@]}")
  du_ms+=("$ms"); ((kb > du_kb)) && du_kb=$kb
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
lm=$(median "${list_ms[@]}")
dm=$(median "${du_ms[@]}")
echo "runs: $RUNS each, warm, $(nproc) cores"
echo "tidvex list: median ${lm} ms  (runs: ${list_ms[*]})  peak ${list_kb} KB"
echo "du -s:       median ${dm} ms  (runs: ${du_ms[*]})  peak ${du_kb} KB"
awk -v a="$lm" -v b="$dm" 'BEGIN { if (b > 0) printf "ratio tidvex/du: %.2f (target <= 1.00: %s)\n", a / b, a <= b ? "met" : "NOT met" }'
