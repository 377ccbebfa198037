#!/usr/bin/env bash
# The layer check itself: small source trees it must refuse, each a way past a check that
# ranks an include by its text, and one it must pass.
#
# Usage: tests/Tools/tst_check_layers.sh CHECK_SCRIPT FIXTURE_FOLDER
set -euo pipefail
check="$1"
mkdir -p "$2"
# A folder of its own, so two runs side by side do not build over each other's trees.
root="$(mktemp -d "$2/check-layers.XXXXXX")"
trap 'rm -rf -- "$root"' EXIT
failed=0

# tree NAME: a fresh tree with one header in each of a few layers.
tree() {
    local dir="$root/$1"
    rm -rf "$dir"
    mkdir -p "$dir"/{Paths,Removal,SpaceLens,Platform,Services/Gui,ViewModels}
    echo '#pragma once' >"$dir/Paths/Paths.h"
    echo '#pragma once' >"$dir/SpaceLens/SpaceLensNode.h"
    echo '#pragma once' >"$dir/Platform/ProcessRunner.h"
    echo '#pragma once' >"$dir/Services/ScanEngine.h"
    echo '#pragma once' >"$dir/Services/Gui/TrayStatusItem.h"
    echo "$dir"
}

# expect NAME passes|refuses WHERE: runs the check on the tree NAME; a refusal must name the
# file and line WHERE.
expect() {
    local name="$1" want="$2" where="$3" out rc=0
    out="$(bash "$check" "$root/$name" 2>&1)" || rc=$?
    if [[ "$want" == passes && $rc -ne 0 ]]; then
        echo "FAIL $name: refused a tree that keeps the layers:"$'\n'"$out"
        failed=1
    elif [[ "$want" == refuses && ($rc -eq 0 || "$out" != *"$where"*) ]]; then
        echo "FAIL $name: expected a refusal at $where, got (exit $rc):"$'\n'"$out"
        failed=1
    else
        echo "ok   $name"
    fi
}

# Each way up: an include the compiler resolves into a higher layer.
declare -A includes=(
    [parent_folder]='#include "../Services/ScanEngine.h"'
    [down_then_up]='#include "Platform/../Services/ScanEngine.h"'
    [dot_first]='#include "./Services/ScanEngine.h"'
    [plain]='#include "Services/ScanEngine.h"'
    [angle]='#include <Services/ScanEngine.h>'
    [subfolder]='#include "Services/Gui/TrayStatusItem.h"'
    [macro]=$'#define TIDVEX_HEADER "../Services/ScanEngine.h"\n#include TIDVEX_HEADER'
    [comment_inside]='#include /* kept */ "Services/ScanEngine.h"'
    [continued_line]=$'#include \\\n    "Services/ScanEngine.h"'
    [digraph]='%:include "Services/ScanEngine.h"'
)
for name in "${!includes[@]}"; do
    dir="$(tree "$name")"
    printf '#pragma once\n\n%s\n' "${includes[$name]}" >"$dir/Platform/Bridge.h"
    where="Platform/Bridge.h:3"
    [[ $name == continued_line ]] && where="Platform/Bridge.h:4"
    [[ $name == macro ]] && where="Platform/Bridge.h:4"
    expect "$name" refuses "$where"
done

dir="$(tree same_rank)"
printf '#include "SpaceLens/SpaceLensNode.h"\n' >"$dir/Removal/TreeRemover.cpp"
expect same_rank refuses "Removal/TreeRemover.cpp:1"

dir="$(tree other_extension)"
printf '#include "Services/ScanEngine.h"\n' >"$dir/Platform/Bridge.inc"
expect other_extension refuses "Platform/Bridge.inc:1"

dir="$(tree unranked_folder)"
mkdir "$dir/Shared"
printf '#include "Services/ScanEngine.h"\n' >"$dir/Shared/Bridge.h"
expect unranked_folder refuses "Shared/Bridge.h:1"

dir="$(tree linked_folder)"
ln -s ../Services "$dir/Platform/Linked"
printf '#include "Linked/ScanEngine.h"\n' >"$dir/Platform/Bridge.h"
expect linked_folder refuses "Platform/Linked"

# Down the layers, the own folder, its subfolders, system headers and conditions pass.
dir="$(tree downwards)"
cat >"$dir/Services/ScanEngine.cpp" <<'EOF'
#include "Services/ScanEngine.h"

#include <vector>
#include "./Gui/TrayStatusItem.h"
#include "Gui/TrayStatusItem.h"
#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"
#include "ScanEngine.h"
#if __has_include(<QtCore>)
#  include <QtCore>
#endif
EOF
expect downwards passes ""

exit "$failed"
