#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what is missing, configures and builds.
set -euo pipefail

TIDVEX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TIDVEX_BUILD="${TIDVEX_BUILD_DIR:-$TIDVEX_ROOT/build}"
TIDVEX_SANITIZE_BUILD="${TIDVEX_SANITIZE_BUILD_DIR:-$TIDVEX_BUILD-sanitize}"

TIDVEX_PACKAGES=(
  g++ cmake ninja-build pkg-config git clang-format lld
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qt6-qpa-plugins qt6-image-formats-plugins libgl-dev libxcb1-dev
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-shapes
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qttest
  libplist-dev libplist++-dev libsystemd-dev libicu-dev
  fonts-material-design-icons-iconfont fonts-dejavu-core fonts-noto-cjk
  qt6-l10n-tools perl
  nodejs npm
  xvfb xauth x11-utils openbox
  pkexec polkitd xdg-utils dbus
  desktop-file-utils appstream libxml2-utils
)

tidvex_install_missing() {
  local missing=()
  for p in "${TIDVEX_PACKAGES[@]}"; do
    # npm is often installed outside Debian's packages; a working command is enough.
    if [[ "$p" == nodejs || "$p" == npm ]] && command -v "${p/nodejs/node}" >/dev/null 2>&1; then
      continue
    fi
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# tidvex_build [cmake -D options...]: configures build/ on first use (and again when options
# are given, which CMake keeps in its cache), then builds. Its debug information is split
# into .dwo files beside the objects, compressed: inside each of the hundred-odd test
# programs it made the tree 5.9 GB, more than a small machine's free disk.
tidvex_build() {
  if [[ ! -f "$TIDVEX_BUILD/build.ninja" ]]; then
    cmake -S "$TIDVEX_ROOT" -B "$TIDVEX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTIDVEX_SPLIT_DEBUG_INFO=ON -DTIDVEX_COMPRESS_DEBUG_INFO=ON "$@" >/dev/null
  elif (($#)); then
    cmake -S "$TIDVEX_ROOT" -B "$TIDVEX_BUILD" "$@" >/dev/null
  fi
  cmake --build "$TIDVEX_BUILD" --parallel "$(nproc)"
}

# tidvex_build_sanitized: a second build tree, made with AddressSanitizer and UBSan, that
# builds only the tests of the Qt-free libraries and the engines (tidvex_sanitized_tests). Its
# debug information is compressed but not split: a sanitizer report reads no .dwo file.
tidvex_build_sanitized() {
  if [[ ! -f "$TIDVEX_SANITIZE_BUILD/build.ninja" ]]; then
    cmake -S "$TIDVEX_ROOT" -B "$TIDVEX_SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTIDVEX_WARNINGS_AS_ERRORS=ON -DTIDVEX_BUILD_BENCH=OFF -DTIDVEX_SANITIZE="address;undefined" \
      -DTIDVEX_COMPRESS_DEBUG_INFO=ON >/dev/null
  fi
  cmake --build "$TIDVEX_SANITIZE_BUILD" --target tidvex_sanitized_tests --parallel "$(nproc)"
}
