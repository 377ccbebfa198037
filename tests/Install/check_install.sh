#!/usr/bin/env bash
# check_install.sh <cmake> <build dir> <scratch dir> <configured prefix> <application id>
# Installs the build twice (into <scratch>/prefix with --prefix, and into <scratch>/stage
# through DESTDIR with the configured prefix) and checks the installed tree and its files.
set -uo pipefail
cmake_bin=$1 build=$2 scratch=$3 prefix=$4 id=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf -- "$scratch"
mkdir -p -- "$scratch"
"$cmake_bin" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install --prefix"; exit 1; }
DESTDIR="$scratch/stage" "$cmake_bin" --install "$build" >>"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install with DESTDIR"; exit 1; }

for root in "$scratch/prefix" "$scratch/stage$prefix"; do
  for program in bin/tidvex libexec/tidvex/tidvex-window libexec/tidvex/tidvex-admin-helper; do
    [[ -f "$root/$program" && -x "$root/$program" ]] || fail "$root/$program: missing or not executable"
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

root="$scratch/stage$prefix"
desktop="$root/share/applications/$id.desktop"
policy="$root/share/polkit-1/actions/$id.policy"
metainfo="$root/share/metainfo/$id.metainfo.xml"

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx "Exec=$prefix/bin/tidvex %f" "$desktop" || fail "$desktop: Exec is not the installed program taking a file"
grep -qx "Icon=$id" "$desktop" || fail "$desktop: Icon is not $id"

appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate $metainfo"

dtd=/usr/share/polkit-1/policyconfig-1.dtd
if [[ -f "$dtd" ]]; then
  xmllint --noout --nonet --dtdvalid "$dtd" "$policy" || fail "xmllint (DTD) $policy"
else
  xmllint --noout --nonet "$policy" || fail "xmllint $policy"
fi
helper="$prefix/libexec/tidvex/tidvex-admin-helper"
[[ "$(xmllint --xpath "string(//action/annotate[@key='org.freedesktop.policykit.exec.path'])" "$policy")" == "$helper" ]] ||
  fail "$policy: exec.path is not the installed helper $helper"
for key in allow_any allow_inactive allow_active; do
  [[ "$(xmllint --xpath "string(//action/defaults/$key)" "$policy")" == auth_admin ]] ||
    fail "$policy: $key is not auth_admin"
done
[[ -n "$(xmllint --xpath "string(//action/message)" "$policy")" ]] || fail "$policy: no message"

for size in 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # The PNG header's width and height: two big-endian 32-bit numbers at byte 16.
  read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
  height=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
  [[ "$width" == "$size" && "$height" == "$size" ]] || fail "$png: $width x $height, not $size x $size"
done

if ((failures)); then
  echo "$failures install check(s) failed"
  exit 1
fi
echo "install check passed"
