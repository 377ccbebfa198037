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
# Usage: tools/check-layers.sh [source folder]   (default: src/ beside this script)
set -euo pipefail

src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}"
cd "$src"

find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 awk '
function unit(path,    parts) {
    sub(/^\.\//, "", path)
    split(path, parts, "/")
    return parts[1]
}
BEGIN {
    rank["Paths"] = 0; rank["Removal"] = 1; rank["SpaceLens"] = 1; rank["Platform"] = 2
    rank["Models"] = 3; rank["Logic"] = 4; rank["Services"] = 5; rank["ViewModels"] = 6
    rank["Views"] = 7; rank["TidvexApp"] = 8; rank["AdminHelper"] = 8
    bad = 0
}
FNR == 1 { from = unit(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", line)
    sub(/[">].*$/, "", line)
    to = unit(line)
    # Bare names ("Foo.h") are the including folder'"'"'s own; Qt and system headers have no layer.
    if (!(to in rank) || !(from in rank) || to == from) next
    if (rank[to] >= rank[from]) {
        sub(/^\.\//, "", FILENAME)
        printf "%s:%d: includes %s: %s may not include %s\n", FILENAME, FNR, line, from, to
        bad = 1
    }
}
END { exit bad }
' && echo "Layers: no include runs back up."
