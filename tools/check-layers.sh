#!/usr/bin/env bash
# Checks that no include under src/ runs back up a layer. From the bottom:
#
#   Paths          (tidvex_paths)     path text rules and the system-root seam
#   Removal        (tidvex_removal)   every rule on what may be removed, and the removal itself
#   SpaceLens      (tidvex_spacelens) the Space Lens tree and its parallel walk
#   Platform       the platform layer, the journal and the logger
#   Models         plain records
#   Logic          rules on records: scanning conditions, locations, sizes
#   Services       engines and services (Services/Gui included)
#   ViewModels     the store and the screens' C++ models
#   Views          QML and painted items
#   TidvexApp, AdminHelper   the entries: the application and command line, the helper
#
# Removal and SpaceLens share a rank: both stand on Paths alone and neither includes the
# other. A file may include its own folder's headers and those of any layer below, never
# one of its own rank or above. Prints each include that breaks the rule; fails if there is one.
#
# An include is ranked by the file the compiler opens: a quoted name is looked up beside the
# including file first, then from src/. What the check could not rank that way is refused
# rather than passed: a ".." in the name, an include it cannot read (a macro, a comment or a
# line break inside the directive), a source file outside the ranked folders and a symbolic
# link under src/.
#
# Usage: tools/check-layers.sh [source folder]   (default: src/ beside this script)
set -euo pipefail

src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}"
cd "$src"

bad=0
while IFS= read -r -d '' link; do
    echo "${link#./}: a symbolic link: the layer of what it points to is not checked"
    bad=1
done < <(find . -type l -print0 | sort -z)

find . -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.c' \
    -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.inc' -o -name '*.inl' \
    -o -name '*.ipp' -o -name '*.tpp' \) -print0 | sort -z |
    xargs -0 -r awk -v files="$(find . -type f | sed 's|^\./||')" '
function unit(path,    parts) {
    split(path, parts, "/")
    return parts[1]
}
# The path without "." and empty components; ".." when it has a ".." component.
function normal(path,    parts, n, i, out) {
    n = split(path, parts, "/")
    out = ""
    for (i = 1; i <= n; i++) {
        if (parts[i] == "..") return ".."
        if (parts[i] == "" || parts[i] == ".") continue
        out = out == "" ? parts[i] : out "/" parts[i]
    }
    return out
}
function refuse(why) {
    printf "%s:%d: %s\n", file, FNR, why
    bad = 1
}
BEGIN {
    rank["Paths"] = 0; rank["Removal"] = 1; rank["SpaceLens"] = 1; rank["Platform"] = 2
    rank["Models"] = 3; rank["Logic"] = 4; rank["Services"] = 5; rank["ViewModels"] = 6
    rank["Views"] = 7; rank["TidvexApp"] = 8; rank["AdminHelper"] = 8
    bad = 0
    n = split(files, list, "\n")
    for (i = 1; i <= n; i++) exists[list[i]] = 1
}
FNR == 1 {
    file = FILENAME
    sub(/^\.\//, "", file)
    from = unit(file)
    dir = file
    sub(/\/[^\/]*$/, "", dir)
    pending = ""
    if (!(from in rank)) refuse("a source file outside the ranked folders: " from " has no layer")
}
# A directive continued over lines is read as one line.
{
    if (pending != "") { $0 = pending $0; pending = "" }
    if ($0 ~ /^[ \t]*(#|%:)/ && $0 ~ /\\$/) { pending = substr($0, 1, length($0) - 1); next }
}
/^[ \t]*(#|%:)/ && /include/ {
    if (!match($0, /^[ \t]*(#|%:)[ \t]*include(_next)?[ \t]*("[^"]*"|<[^>]*>)/)) {
        if ($0 ~ /^[ \t]*(#|%:)[ \t]*(if|ifdef|ifndef|elif|else|endif|define|undef|pragma|error|warning)/) next
        refuse("an include the layer check cannot read: " $0)
        next
    }
    line = substr($0, RSTART, RLENGTH)
    quoted = line ~ /"$/
    sub(/^[^"<]*["<]/, "", line)
    sub(/[">]$/, "", line)
    path = normal(line)
    if (path == "..") {
        refuse("includes " line ": a \"..\" in an include is not allowed")
        next
    }
    # Bare names in the including folder are its own; Qt and system headers have no layer.
    if (quoted && ((dir "/" path) in exists)) path = normal(dir "/" path)
    to = unit(path)
    if (!(to in rank) || !(from in rank) || to == from) next
    if (rank[to] >= rank[from]) refuse("includes " line ": " from " may not include " to)
}
END { exit bad }
' || bad=1

((bad == 0)) && echo "Layers: no include runs back up."
exit "$bad"
