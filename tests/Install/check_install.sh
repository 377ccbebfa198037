#!/usr/bin/env bash
# check_install.sh <cmake> <build dir> <configured prefix> <application id> <version>
# Installs the build twice, into a prefix chosen only now (with --prefix; the folder name has
# a space, which the desktop entry must quote) and through DESTDIR with the configured
# prefix, checks the installed trees and their files, and starts what was installed: the
# command's `version` and the window (offscreen, on a session bus of its own).
set -uo pipefail
cmake_bin=$1 build=$2 prefix=$3 id=$4 version=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d "$build/install check.XXXXXX") || exit 1
trap 'rm -rf -- "$scratch"' EXIT
"$cmake_bin" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install --prefix"; exit 1; }
DESTDIR="$scratch/stage" "$cmake_bin" --install "$build" >>"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install with DESTDIR"; exit 1; }

for root in "$scratch/prefix" "$scratch/stage$prefix"; do
  for program in bin/tidvex libexec/tidvex/tidvex-window libexec/tidvex/tidvex-admin-helper; do
    [[ -f "$root/$program" && -x "$root/$program" ]] || fail "$root/$program: missing or not executable"
    # Installed stripped by default, whatever the build type: debug information is most of
    # an unstripped program.
    sections=$(readelf --section-headers --wide "$root/$program" 2>&1) || fail "readelf $root/$program: $sections"
    ! grep -qE '\.(debug_[a-z_]+|symtab)\b' <<<"$sections" ||
      fail "$root/$program: not stripped: $(grep -oE '\.(debug_[a-z_]+|symtab)\b' <<<"$sections" | tr '\n' ' ')"
  done
  for file in "share/applications/$id.desktop" "share/polkit-1/actions/$id.policy" \
              "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg" \
              "share/icons/hicolor/128x128/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png"; do
    [[ -s "$root/$file" ]] || fail "$root/$file: missing or empty"
  done
  # Nothing else: no test programs, no build helpers, no libraries.
  unexpected=$(cd "$root" && find . -type f | sed 's#^\./##' | grep -v -E \
    "^(bin/tidvex|libexec/tidvex/tidvex-(window|admin-helper)|share/(applications|polkit-1/actions|metainfo|icons/hicolor/[^/]+/apps)/$id\.[a-z.]+)$")
  [[ -z "$unexpected" ]] || fail "unexpected files in $root: $unexpected"
done

# The desktop entry and the polkit action of each install name that install's own files:
# the prefix given at install time, or the configured one (not the DESTDIR staging folder).
check_entries() {
  local root=$1 installed=$2
  local desktop="$root/share/applications/$id.desktop" policy="$root/share/polkit-1/actions/$id.policy"
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
  local exec="$installed/bin/tidvex"
  [[ "$exec" =~ ^[A-Za-z0-9/._+-]+$ ]] || exec="\"$exec\""
  grep -qxF "Exec=$exec %f" "$desktop" || fail "$desktop: Exec is not the installed program taking a file: $(grep ^Exec= "$desktop")"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop: Icon is not $id"

  local dtd=/usr/share/polkit-1/policyconfig-1.dtd
  if [[ -f "$dtd" ]]; then
    xmllint --noout --nonet --dtdvalid "$dtd" "$policy" || fail "xmllint (DTD) $policy"
  else
    xmllint --noout --nonet "$policy" || fail "xmllint $policy"
  fi
  local helper="$installed/libexec/tidvex/tidvex-admin-helper"
  [[ "$(xmllint --xpath "string(//action/annotate[@key='org.freedesktop.policykit.exec.path'])" "$policy")" == "$helper" ]] ||
    fail "$policy: exec.path is not the installed helper $helper"
  for key in allow_any allow_inactive allow_active; do
    [[ "$(xmllint --xpath "string(//action/defaults/$key)" "$policy")" == auth_admin ]] ||
      fail "$policy: $key is not auth_admin"
  done
  [[ -n "$(xmllint --xpath "string(//action/message)" "$policy")" ]] || fail "$policy: no message"
}
check_entries "$scratch/prefix" "$scratch/prefix"
check_entries "$scratch/stage$prefix" "$prefix"

root="$scratch/stage$prefix"
metainfo="$root/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate $metainfo"

for size in 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # The PNG header's width and height: two big-endian 32-bit numbers at byte 16.
  read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
  height=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
  [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$png: $width x $height, not $size x $size"
done

# What was installed starts from where it is: the command answers `version`, and the window
# program it hands over to comes up. The window is up once it answers a second launch over
# the session bus (that happens only from its event loop, after the window was loaded); the
# second launch then ends with status 0.
start_window() {
  local program=$1 home=$2
  mkdir -p "$home"
  local out
  out=$("$program" version 2>&1) || fail "$program version: $out"
  [[ "$out" == "Tidvex $version" ]] || fail "$program version: '$out', not 'Tidvex $version'"
  dbus-run-session -- bash -c '
    program=$1 home=$2 id=$3
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share
    export TIDVEX_SYSTEM_ROOT=$home/system QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software TIDVEX_REDUCE_MOTION=1
    mkdir -p "$TIDVEX_SYSTEM_ROOT"
    "$program" >"$home/window.log" 2>&1 &
    window=$!
    # Until the window owns its name on the bus, or ends; bounded at 60 s.
    for ((i = 0; i < 600; i++)); do
      kill -0 "$window" 2>/dev/null || { echo "the window ended: $(cat "$home/window.log")"; exit 1; }
      dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:"$id" 2>/dev/null | grep -q "boolean true" && break
      sleep 0.1
    done
    "$program" >"$home/second.log" 2>&1
    status=$?
    kill -0 "$window" 2>/dev/null || { echo "the window ended: $(cat "$home/window.log")"; exit 1; }
    kill "$window"
    wait "$window" 2>/dev/null
    ((status == 0)) || { echo "second launch: status $status: $(cat "$home/second.log")"; exit 1; }
  ' _ "$program" "$home" "$id" || fail "$program: the installed window did not come up"
}
start_window "$scratch/prefix/bin/tidvex" "$scratch/home-prefix"
start_window "$scratch/stage$prefix/bin/tidvex" "$scratch/home-stage"

if ((failures)); then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "install check passed"
