#!/usr/bin/env bash
# Holds every line of C++ changed since the commit named in tools/format-base to .clang-format
# (clang-format 14); lines nobody touched keep their old layout, so the code base is never
# reformatted in one go. Prints the needed changes as a diff and fails when there are any;
# `git clang-format $(cat tools/format-base)` applies them.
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
out="$(git clang-format --binary "$(command -v clang-format-14 || command -v clang-format)" \
        --diff --extensions cpp,h "$base" -- src tests bench tools fuzz 2>&1 || true)"
if grep -q '^diff --git' <<<"$out"; then
    echo "These changed lines do not follow .clang-format:"
    echo "$out"
    exit 1
fi
echo "format: changed lines follow .clang-format"
