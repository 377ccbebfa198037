#!/usr/bin/env bash
# Holds every line of C++ changed since the commit named in tools/format-base to .clang-format
# (clang-format 14); lines nobody touched keep their old layout, so the code base is never
# reformatted in one go. Names each changed line that does not follow it and fails, also when
# clang-format cannot read a file; `git clang-format $(cat tools/format-base)` applies the changes.
# Files are checked side by side, one clang-format each, so the check stays quick as changes pile up.
# Exits 77 (skipped) outside a git checkout or without the history it needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "format: not a git checkout"; exit 77; }
base="$(tr -d '[:space:]' < tools/format-base)"
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    # A shallow clone: hold the newest commit's lines at least.
    base="HEAD~1"
    git rev-parse -q --verify "$base^{commit}" >/dev/null || { echo "format: no history to compare with"; exit 77; }
fi
clang_format="$(command -v clang-format-14 || command -v clang-format)"

# One line per changed file: "--lines=FIRST:LAST ... FILE", the ranges the working tree changed.
jobs="$(git diff -U0 --no-color --no-ext-diff --diff-filter=d "$base" -- \
            'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
            'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h' |
        awk '
            function flush() { if (file != "" && ranges != "") print ranges file; ranges = "" }
            /^\+\+\+ / { flush(); file = substr($0, 7); next }
            /^@@ / {
                split($3, plus, ","); first = substr(plus[1], 2); count = (2 in plus) ? plus[2] : 1
                if (count > 0) ranges = ranges "--lines=" first ":" (first + count - 1) " "
            }
            END { flush() }')"
status=0
out="$(printf '%s' "$jobs" | xargs -r -L 1 -P "${FORMAT_JOBS:-4}" "$clang_format" --style=file --dry-run -Werror 2>&1)" || status=$?
if ((status != 0)); then
    echo "These changed lines do not follow .clang-format (or could not be read):"
    echo "$out"
    exit 1
fi
echo "format: changed lines follow .clang-format ($(printf '%s\n' "$jobs" | grep -c . || true) files)"
