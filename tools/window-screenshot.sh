#!/usr/bin/env bash
# Starts the window application under a virtual X display with a settings folder of its
# own, waits, and saves a picture of the screen: window-screenshot.sh OUT.png [SECONDS]
# [defaults.json to start from]. Installs xvfb and the picture converter when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
out="${1:?usage: window-screenshot.sh OUT.png [SECONDS] [DEFAULTS.json]}"
wait_s="${2:-4}"
TIDVEX_PACKAGES+=(xvfb imagemagick)
tidvex_install_missing
tidvex_build >&2
work="$(mktemp -d "$TIDVEX_BUILD/screenshot.XXXXXX")"
mkdir -p "$work/config/tidvex"
[[ -n "${3:-}" ]] && cp "$3" "$work/config/tidvex/defaults.json"
# A session bus of its own, so a copy already running on the desktop is not the one pictured.
# The picture is the virtual display's own frame buffer (kept in a file by -fbdir): reading
# the root window back through the X server (xwd -root) shows a window of the program that
# lies over another of its windows as black, though the screen shows it.
QT_QUICK_BACKEND=software XDG_CONFIG_HOME="$work/config" xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $work" dbus-run-session -- bash -c '
  "$1" & pid=$!
  sleep "$2"
  cp "$3/Xvfb_screen0" "$3/screen.xwd"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$TIDVEX_BUILD/bin/tidvex" "$wait_s" "$work"
convert "xwd:$work/screen.xwd" "$out"
rm -rf "$work"
echo "$out"
