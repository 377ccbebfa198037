#!/usr/bin/env bash
# Starts the window application under a virtual X display with a settings folder of its
# own, waits, and saves a picture of the screen: window-screenshot.sh OUT.png [SECONDS]
# [defaults.json to start from]. Installs xvfb and the X dump tool when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
out="${1:?usage: window-screenshot.sh OUT.png [SECONDS] [DEFAULTS.json]}"
wait_s="${2:-4}"
TIDVEX_PACKAGES+=(xvfb x11-apps imagemagick)
tidvex_install_missing
tidvex_build >&2
work="$(mktemp -d "$TIDVEX_BUILD/screenshot.XXXXXX")"
mkdir -p "$work/config/tidvex"
[[ -n "${3:-}" ]] && cp "$3" "$work/config/tidvex/defaults.json"
# A session bus of its own, so a copy already running on the desktop is not the one pictured.
QT_QUICK_BACKEND=software XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
  "$1" & pid=$!
  sleep "$2"
  xwd -root -silent > "$3/screen.xwd"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$TIDVEX_BUILD/bin/tidvex" "$wait_s" "$work"
convert "$work/screen.xwd" "$out"
rm -rf "$work"
echo "$out"
