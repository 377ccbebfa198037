#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in build-fuzz/ (apart from the ordinary build):
#   fuzz/build.sh                 build every target
#   fuzz/build.sh run <target> [seconds] [libFuzzer options...]
#                                 build, then fuzz one target (plist, settings, trash, cli)
#                                 for that long (default 300 s) on a copy of its corpus
# Needs clang and Debian's libFuzzer runtime (libclang-rt-14-dev), installed here when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runtime=$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null | head -n1 || true)
if ! command -v clang++ >/dev/null || [ -z "$runtime" ]; then
  echo "Installing clang and the libFuzzer runtime (clang, libclang-rt-14-dev)..."
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

sanitizers="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTIDVEX_FUZZ=ON -DTIDVEX_BUILD_TESTS=OFF -DTIDVEX_BUILD_BENCH=OFF \
  ${CCACHE_DIR:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} >/dev/null
targets=(plist settings trash cli)
cmake --build build-fuzz --parallel "${FUZZ_JOBS:-4}" --target "${targets[@]/#/tidvex-fuzz-}"

if [ "${1:-}" = run ]; then
  target=${2:?which target: plist, settings, trash or cli}
  seconds=${3:-300}
  shift $(( $# < 3 ? $# : 3 ))
  work=build-fuzz/work/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "$root/fuzz/corpus/$target/"* "$work/corpus/" 2>/dev/null || true
  # Each run in a scratch folder of its own; crashes land in artifacts/ (see docs/fuzzing.md).
  cd "$work"
  TMPDIR=$PWD ASAN_OPTIONS=detect_leaks=0 "$root/build-fuzz/fuzz/tidvex-fuzz-$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix=artifacts/ "$@" corpus
fi
