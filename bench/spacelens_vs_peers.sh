#!/usr/bin/env bash
# Compares the Space Lens scan (bench/spacelens_bench.cpp driving the engine) with du -s,
# gdu -n and ncdu -o /dev/null on one generated skewed tree, warm cache: median wall time
# of several runs, the ratio of Space Lens to each peer, and peak memory (the highest of
# three runs, see peak_kb).
# Then, on a million-entry tree (sparse files: the scan does the same work per entry), it
# sets the Space Lens scan against du -s: the CPU time of a scan on one thread, and the wall
# time of a scan on all threads, medians of runs taken in turn, with the load average.
#   bench/spacelens_vs_peers.sh [tree folder] [runs]
#   bench/spacelens_vs_peers.sh --million [runs]     (the million-entry part only)
# The trees (bench/spacelens_tree_generator.cpp) are made once under the build folder.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TIDVEX_BUILD_DIR:-$ROOT/build}"
MILLION_ONLY=0
if [[ "${1:-}" == "--million" ]]; then
  MILLION_ONLY=1
  shift
  TREE=""
  RUNS="${1:-7}"
else
  TREE="${1:-$BUILD/bench-data/skewed-tree}"
  RUNS="${2:-7}"
fi
MILLION="$BUILD/bench-data/million-tree"

# Peers and the timing tool.
source "$ROOT/bench/common.sh"
if ((MILLION_ONLY)); then
  bench_install /usr/bin/time=time
else
  bench_install gdu=gdu ncdu=ncdu /usr/bin/time=time
fi
bench_build "$BUILD" "$ROOT" spacelens_bench spacelens_tree_generator
BENCH="$BUILD/bin/spacelens_bench"

# One thread's CPU time and all threads' wall time against du -s on a million entries.
million_vs_du() {
  if [[ ! -f "$MILLION/.complete" ]]; then
    bench_fresh_folder "$MILLION"
    echo "Generating the million-entry tree in $MILLION ..."
    "$BUILD/bin/spacelens_tree_generator" "$MILLION" --files 940000 --folders 60000 --sparse
    touch "$MILLION/.complete"
  fi
  echo
  echo "Million-entry tree: $MILLION; $(nproc) processors; $RUNS runs each, taken in turn"
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  du -s "$MILLION" >/dev/null
  "$BENCH" "$MILLION" --quiet
  local out cpu_du=() cpu_one=() wall_du=() wall_all=() cpu_all=() r
  out=$(mktemp)
  for ((r = 0; r < RUNS; r++)); do
    /usr/bin/time -o "$out" -f "%e %U %S" du -s "$MILLION" >/dev/null
    read -r w u s <"$out"; wall_du+=("$w"); cpu_du+=("$(awk -v u="$u" -v s="$s" 'BEGIN {print u + s}')")
    /usr/bin/time -o "$out" -f "%e %U %S" "$BENCH" "$MILLION" --threads 1 --quiet
    read -r w u s <"$out"; cpu_one+=("$(awk -v u="$u" -v s="$s" 'BEGIN {print u + s}')")
    /usr/bin/time -o "$out" -f "%e %U %S" "$BENCH" "$MILLION" --quiet
    read -r w u s <"$out"; wall_all+=("$w"); cpu_all+=("$(awk -v u="$u" -v s="$s" 'BEGIN {print u + s}')")
  done
  rm -f "$out"
  echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
  median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  local m_cpu_du m_cpu_one m_wall_du m_wall_all m_cpu_all
  m_cpu_du=$(median "${cpu_du[@]}"); m_cpu_one=$(median "${cpu_one[@]}")
  m_wall_du=$(median "${wall_du[@]}"); m_wall_all=$(median "${wall_all[@]}"); m_cpu_all=$(median "${cpu_all[@]}")
  printf '%-34s %10s %10s\n' "" "wall (s)" "CPU (s)"
  printf '%-34s %10s %10s\n' "du -s" "$m_wall_du" "$m_cpu_du"
  printf '%-34s %10s %10s\n' "spacelens, one thread" "-" "$m_cpu_one"
  printf '%-34s %10s %10s\n' "spacelens, all threads" "$m_wall_all" "$m_cpu_all"
  awk -v a="$m_cpu_one" -v b="$m_cpu_du" -v c="$m_wall_all" -v d="$m_wall_du" 'BEGIN {
    printf "target one thread CPU at most 0.9x du: %.2fx (%s)\n", a / b, (a <= 0.9 * b ? "met" : "missed")
    printf "target all threads wall at most 0.13x du: %.3fx (%s)\n", c / d, (c <= 0.13 * d ? "met" : "missed")
  }'
}

if ((MILLION_ONLY)); then
  million_vs_du
  exit 0
fi

if [[ ! -f "$TREE/.complete" ]]; then
  bench_fresh_folder "$TREE"
  echo "Generating the tree in $TREE ..."
  "$BUILD/bin/spacelens_tree_generator" "$TREE"
  touch "$TREE/.complete"
fi

names=("spacelens" "du -s" "gdu -n" "ncdu -o")
commands=("$BENCH $TREE --quiet"
          "du -s $TREE"
          "gdu -n $TREE"
          "ncdu -0 -o /dev/null $TREE")

median_seconds() {  # command...
  local times=() start end
  for ((r = 0; r < RUNS; r++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.4f", a[int((NR+1)/2)]/1e9}'
}

# Peak memory. The kernel's running RSS counters (getrusage's maxrss, VmHWM) are approximate
# for a process with several threads, off by hundreds of KB at this scale, so the peak is
# taken from the page tables themselves: smaps_rollup sampled every few milliseconds, and for
# spacelens also its own reading at the end of the scan, when its tree is complete.
peak_kb() {  # command...
  local out pid max=0 rss
  out=$(mktemp)
  "$@" >"$out" 2>/dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || true)
    [[ -n "$rss" && "$rss" -gt "$max" ]] && max=$rss
    sleep 0.003
  done
  wait "$pid" || true
  rss=$(sed -n 's/.*resident with the tree \([0-9]*\) KB.*/\1/p' "$out" | tail -1)
  [[ -n "$rss" && "$rss" -gt "$max" ]] && max=$rss
  rm -f "$out"
  echo "$max"
}

maxrss_kb() {  # command... : the kernel's own figure, for comparison
  /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1
}

echo "Tree: $TREE ($(find "$TREE" -type f | wc -l) files, $(find "$TREE" -type d | wc -l) folders); $(nproc) processors; $RUNS runs each"
# Warm the cache: every tool once.
for c in "${commands[@]}"; do $c >/dev/null 2>&1 || true; done

declare -a secs mem kmem
for i in "${!commands[@]}"; do
  read -r -a argv <<<"${commands[$i]}"
  secs[$i]=$(median_seconds "${argv[@]}")
  # The bench prints its own end-of-scan reading only when not quiet.
  [[ $i -eq 0 ]] && argv=("$BENCH" "$TREE")
  mem[$i]=$(for ((r = 0; r < 3; r++)); do peak_kb "${argv[@]}"; done | sort -n | tail -1)
  kmem[$i]=$(maxrss_kb "${argv[@]}")
done
mkdir -p "$BUILD/bench-data/empty"
empty_mem=$(peak_kb "$BENCH" "$BUILD/bench-data/empty")
"$BENCH" "$TREE" | tail -1

printf '\n%-12s %12s %18s %16s %18s\n' "tool" "median (s)" "spacelens / tool" "peak RSS (KB)" "kernel maxrss (KB)"
for i in "${!commands[@]}"; do
  ratio=$(awk -v a="${secs[0]}" -v b="${secs[$i]}" 'BEGIN {printf "%.2f", a/b}')
  printf '%-12s %12s %18s %16s %18s\n' "${names[$i]}" "${secs[$i]}" "$ratio" "${mem[$i]}" "${kmem[$i]}"
done
echo
echo "spacelens baseline (empty folder: the static executable and its start-up): ${empty_mem} KB peak RSS"
awk -v s="${secs[0]}" -v du="${secs[1]}" -v gdu="${secs[2]}" -v ncdu="${secs[3]}" \
    -v m="${mem[0]}" -v mn="${mem[3]}" 'BEGIN {
  printf "target ratio < 1.0 against gdu -n: %.2f (%s)\n", s/gdu, (s < gdu ? "met" : "missed")
  printf "target at least 3x faster than du -s: %.1fx (%s)\n", du/s, (du/s >= 3 ? "met" : "missed")
  printf "target faster than ncdu: %.2f (%s)\n", s/ncdu, (s < ncdu ? "met" : "missed")
  printf "target peak memory below ncdu: %d KB vs %d KB (%s)\n", m, mn, (m < mn ? "met" : "missed")
}'

million_vs_du
