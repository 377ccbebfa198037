#!/usr/bin/env bash
# with-window-manager.sh COMMAND [ARGS...]: runs COMMAND on a virtual X display of its own
# (Xvfb, 1280 x 800) with openbox managing its windows, so size hints, focus and stacking act
# as on a desktop. Exits 77 (a skip for CTest) when Xvfb or openbox is not installed.
# TIDVEX_WM_SCREEN=WIDTHxHEIGHT gives the screen another size; TIDVEX_WM_CONFIG=FILE starts
# openbox with that configuration (its margins stand for a desktop panel).
set -euo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/setup.sh installs it); window-manager tests need it" >&2
    exit 77
  fi
done

xvfb_pid=""
wm_pid=""
finish() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  return 0
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number to the descriptor given. Several
# started at once can race for one number (one then reports a display it lost), so a start
# that does not end with openbox on the display is tried again.
start_display() {
  local display_fd display_number
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${TIDVEX_WM_SCREEN:-1280x800}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 -u "$display_fd" display_number || return 1
  exec {display_fd}<&-
  export DISPLAY=":$display_number"
  local openbox_options=(--sm-disable)
  [[ -n "${TIDVEX_WM_CONFIG:-}" ]] && openbox_options+=(--config-file "$TIDVEX_WM_CONFIG")
  openbox "${openbox_options[@]}" >/dev/null 2>&1 &
  wm_pid=$!
  # The window manager is ready once it has named itself on the root window.
  for ((i = 0; i < 300; ++i)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null && kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

started=false
for attempt in 1 2 3; do
  if start_display; then
    started=true
    break
  fi
  finish
  xvfb_pid="" wm_pid=""
done
$started || {
  echo "Error: Xvfb with openbox did not start (3 tries)" >&2
  exit 1
}

"$@"
