#!/usr/bin/env bash
# Speed of `tidvex scan --json` against `du -s` over the same folders.
#
# Builds (once) a synthetic home of 208,000 files under the build tree, spread over the
# folders the ten categories read (caches, logs, Trash, Downloads, Documents, Desktop, the
# pip and npm caches), with an empty system root beside it. Then, warm, it times
# `tidvex scan --json` (pointed at the fixture through HOME and TIDVEX_SYSTEM_ROOT) and
# `du -s` of the same folders, alternating, and prints the median wall times, their ratio
# and each one's peak memory. Target: ratio <= 1.0, tidvex peak under 50 MB.
#
# A second round links the real npm into the fixture's system root, so Node Cache asks it
# for its cache as on a user's machine; that round shows the cost of starting the tool,
# which du does not pay.
#
#   bench/scan_vs_du.sh [runs]        (default 7 runs each)
#
# TIDVEX_BUILD_DIR chooses the build folder (default build/); TIDVEX_BENCH_FIXTURE the
# fixture folder (default <build>/bench-fixtures/scan). Delete the fixture to rebuild it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"
FIXTURE="${TIDVEX_BENCH_FIXTURE:-$BUILD/bench-fixtures/scan}"
RUNS="${1:-7}"

source "$ROOT/bench/common.sh"
# GNU time reports the peak resident size.
bench_install /usr/bin/time=time

TIDVEX="$BUILD/bin/tidvex"
bench_build "$BUILD" "$ROOT" tidvex

HOME_DIR="$FIXTURE/home"
SYS_DIR="$FIXTURE/sys"

# make_tree <folder> <subfolder names...> -- <file count per subfolder>
# Files are empty except the first of each folder, which holds 3,000 bytes.
make_tree() {
  local base=$1 files=$2
  shift 2
  local last
  last=$(printf '%03d' $((files - 1)))
  for sub in "$@"; do
    mkdir -p "$base/$sub"
    (cd "$base/$sub" && eval "touch f{000..$last}" && head -c 3000 /dev/zero >f000)
  done
}

if [[ ! -f "$FIXTURE/.complete" ]]; then
  echo "Building the fixture in $FIXTURE ..." >&2
  bench_fresh_folder "$FIXTURE"
  mkdir -p "$HOME_DIR" "$SYS_DIR"/{Library/Caches,Library/Logs,private/var/log,tmp,private/var/tmp}
  # 70 application caches of 10 folders x 100 files: 70,000
  for a in $(seq -w 0 69); do
    make_tree "$HOME_DIR/Library/Caches/com.bench.app$a" 100 d0 d1 d2 d3 d4 d5 d6 d7 d8 d9
  done
  # Logs 10 x 500, Trash 20 x 500: 15,000
  make_tree "$HOME_DIR/Library/Logs" 500 $(printf 'app%02d ' $(seq 0 9))
  make_tree "$HOME_DIR/.Trash" 500 $(printf 'item%02d ' $(seq 0 19))
  # Downloads 40 x 1,000, Documents 50 x 10 x 100, Desktop 20 x 1,000: 110,000
  make_tree "$HOME_DIR/Downloads" 1000 $(printf 'd%02d ' $(seq 0 39))
  for p in $(seq -w 0 49); do
    make_tree "$HOME_DIR/Documents/proj$p" 100 src0 src1 src2 src3 src4 src5 src6 src7 src8 src9
  done
  make_tree "$HOME_DIR/Desktop" 1000 $(printf 'd%02d ' $(seq 0 19))
  # pip 5 x 1,000 and npm 8 x 1,000: 13,000
  make_tree "$HOME_DIR/.cache/pip/http" 1000 0 1 2 3 4
  make_tree "$HOME_DIR/.npm/_cacache/content" 1000 0 1 2 3 4 5 6 7
  # A few large and old files for Large & Old Files.
  truncate -s 4700M "$HOME_DIR/Downloads/d00/installer.iso"
  truncate -s 60M "$HOME_DIR/Documents/proj00/old-archive.zip"
  touch -d '3 years ago' "$HOME_DIR/Documents/proj00/old-archive.zip"
  touch "$FIXTURE/.complete"
fi

FOLDERS=("$HOME_DIR/Library/Caches" "$HOME_DIR/Library/Logs" "$HOME_DIR/.Trash" "$HOME_DIR/Downloads"
         "$HOME_DIR/Documents" "$HOME_DIR/Desktop" "$HOME_DIR/.cache/pip" "$HOME_DIR/.npm")
count=$(find "${FOLDERS[@]}" -type f | wc -l)
echo "Fixture: $count files in ${#FOLDERS[@]} folders"

SCAN_CMD=(env HOME="$HOME_DIR" XDG_CONFIG_HOME="$FIXTURE/config" TIDVEX_SYSTEM_ROOT="$SYS_DIR" "$TIDVEX" scan --json)
DU_CMD=(du -s "${FOLDERS[@]}")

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

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

compare() {
  local label=$1
  # Warm the caches first.
  "${SCAN_CMD[@]}" >/dev/null
  "${DU_CMD[@]}" >/dev/null
  local scan_ms=() du_ms=() scan_kb=0 du_kb=0 ms kb
  for ((r = 0; r < RUNS; r++)); do
    read -r ms kb < <(measure "${SCAN_CMD[@]}")
    scan_ms+=("$ms"); ((kb > scan_kb)) && scan_kb=$kb
    read -r ms kb < <(measure "${DU_CMD[@]}")
    du_ms+=("$ms"); ((kb > du_kb)) && du_kb=$kb
  done
  local sm dm
  sm=$(median "${scan_ms[@]}")
  dm=$(median "${du_ms[@]}")
  echo "== $label: $RUNS runs each, warm, $(nproc) cores"
  echo "tidvex scan --json: median ${sm} ms  (runs: ${scan_ms[*]})  peak ${scan_kb} KB"
  echo "du -s:              median ${dm} ms  (runs: ${du_ms[*]})  peak ${du_kb} KB"
  awk -v a="$sm" -v b="$dm" 'BEGIN { if (b > 0) printf "ratio tidvex/du: %.2f (target <= 1.00)\n", a / b }'
}

echo "--- what the scan finds"
"${SCAN_CMD[@]}"
compare "files only (no package tool in the system root)"

if [[ -x /usr/bin/npm ]]; then
  mkdir -p "$SYS_DIR/usr/bin"
  ln -sfn /usr/bin/npm "$SYS_DIR/usr/bin/npm"
  compare "with the real npm asked for its cache"
  echo "(the peak memory of this round is that of the npm child, node; tidvex's own is the first round's)"
  rm -f "$SYS_DIR/usr/bin/npm"
fi
