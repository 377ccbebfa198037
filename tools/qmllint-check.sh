#!/usr/bin/env bash
# Lints the views module's QML with its own lint target (qmllint, with the categories set in
# src/Views/.qmllint.ini) and fails on any warning that src/Views/qmllint-known.txt does not
# list: an unknown property, a binding to something that does not exist, a misspelt id.
# The known warnings are those Qt 6.4's tools report on today's code (types they cannot
# resolve, context properties); each is kept as file, message and source line, without
# line numbers, so edits elsewhere in a file do not disturb it. A known warning that has
# gone is only reported.
#
# Usage: tools/qmllint-check.sh BUILD_DIR [--update]   (--update rewrites the known list)
set -euo pipefail

build="${1:?usage: qmllint-check.sh BUILD_DIR [--update]}"
views="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src/Views" && pwd)"
known="$views/qmllint-known.txt"

out="$(mktemp)"
current="$(mktemp)"
trap 'rm -f "$out" "$current"' EXIT

# The target fails when qmllint warns; the warnings are read from its output below.
cmake --build "$build" --target tidvex_views_qmllint >"$out" 2>&1 || true
if grep '^FAILED:' "$out" | grep -v 'tidvex_views_qmllint' >/dev/null; then
  cat "$out" >&2
  echo "qmllint-check: the lint target could not run" >&2
  exit 1
fi

# "Warning: <file>:<line>:<column>: <message>", then the source line and a ^^^ marker.
awk -v prefix="$views/" '
{ lines[NR] = $0 }
END {
    for (i = 1; i <= NR; i++) {
        if (lines[i] !~ /^Warning: /) continue
        entry = substr(lines[i], 10)
        if (index(entry, prefix) == 1) entry = substr(entry, length(prefix) + 1)
        sub(/:[0-9]+:[0-9]+:/, ":", entry)
        if (i + 2 <= NR && lines[i + 2] ~ /^[ \t]*\^+[ \t]*$/) {
            source = lines[i + 1]
            gsub(/^[ \t]+|[ \t]+$/, "", source)
            entry = entry " | " source
        }
        print entry
    }
}' "$out" | LC_ALL=C sort >"$current"

if [[ "${2:-}" == "--update" ]]; then
  cp "$current" "$known"
  echo "qmllint-check: $(wc -l <"$known") known warnings written to $known"
  exit 0
fi

[[ -f "$known" ]] || : >"$known"
new="$(LC_ALL=C comm -23 "$current" <(LC_ALL=C sort "$known"))"
gone="$(LC_ALL=C comm -13 "$current" <(LC_ALL=C sort "$known"))"
if [[ -n "$gone" ]]; then
  echo "qmllint-check: known warnings no longer reported (drop them with --update):"
  echo "$gone"
fi
if [[ -n "$new" ]]; then
  echo "qmllint-check: new qmllint warnings in src/Views:" >&2
  echo "$new" >&2
  exit 1
fi
echo "qmllint-check: no new warnings ($(wc -l <"$current") known)."
