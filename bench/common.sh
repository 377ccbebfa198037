# Sourced by the benchmark scripts: installs missing tools and builds what they run.

# bench_install <command>=<package>... : installs the packages whose command is missing.
bench_install() {
  local missing=() pair command package
  for pair in "$@"; do
    command="${pair%%=*}"
    package="${pair#*=}"
    if [[ "$command" == /* ]]; then
      [[ -x "$command" ]] || missing+=("$package")
    else
      command -v "$command" >/dev/null || missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# bench_with_window_manager <command> [args...] : runs the command on a virtual X display of
# its own with the openbox window manager (tools/with-window-manager.sh, as the window tests
# do), installing what that needs first.
bench_with_window_manager() {
  bench_install Xvfb=xvfb openbox=openbox xprop=x11-utils
  bash "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools/with-window-manager.sh" "$@"
}

# bench_build <build folder> <source root> <target>... : configures once, builds the targets.
bench_build() {
  local build="$1" root="$2"
  shift 2
  if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target "$@" >/dev/null
}

# bench_fresh_folder <folder> : starts a fixture folder afresh. A folder is emptied only when
# it is empty already or carries the mark this function leaves, so a mistyped or reused
# path never loses what was in it.
bench_fresh_folder() {
  local folder="$1"
  if [[ -L "$folder" || ( -e "$folder" && ! -d "$folder" ) ]]; then
    echo "error: $folder is not a folder; choose another place for the fixture" >&2
    exit 1
  fi
  if [[ -d "$folder" ]]; then
    if [[ ! -f "$folder/.bench-fixture" && -n "$(ls -A "$folder")" ]]; then
      echo "error: $folder holds files this benchmark did not make; choose another place for the fixture" >&2
      exit 1
    fi
    rm -rf "$folder"
  fi
  mkdir -p "$folder"
  touch "$folder/.bench-fixture"
}
