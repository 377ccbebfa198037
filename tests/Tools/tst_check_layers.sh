#!/usr/bin/env bash
# The layer check itself: small trees it must refuse, each a way for a unit to open a higher
# layer's header, and one it must pass. Each tree has a src/ folder and a build folder with
# the compilation database the check reads.
#
# Usage: tests/Tools/tst_check_layers.sh CHECK_SCRIPT FIXTURE_FOLDER
set -euo pipefail
check="$1"
mkdir -p "$2"
# A folder of its own, so two runs side by side do not build over each other's trees.
root="$(cd "$(mktemp -d "$2/check-layers.XXXXXX")" && pwd)"
trap 'rm -rf -- "$root"' EXIT
failed=0

# tree NAME: a fresh tree with one header in each of a few layers.
tree() {
    local dir="$root/$1"
    rm -rf "$dir"
    mkdir -p "$dir"/src/{Paths,Removal,SpaceLens,Platform,Services/Gui,ViewModels,Views} \
        "$dir"/build/{src/Platform,include}
    echo '#pragma once' >"$dir/src/Paths/Paths.h"
    echo '#pragma once' >"$dir/src/SpaceLens/SpaceLensNode.h"
    echo '#pragma once' >"$dir/src/Platform/ProcessRunner.h"
    echo '#pragma once' >"$dir/src/Services/ScanEngine.h"
    echo '#pragma once' >"$dir/src/Services/Gui/TrayStatusItem.h"
    echo "$dir"
}

# database DIR: lists every .cpp under src/ and build/src as a unit, as CMake would, with
# the generated headers' folders on the include path.
database() {
    local dir="$1" file sep=""
    {
        echo '['
        while IFS= read -r -d '' file; do
            printf '%s{"directory": "%s", "file": "%s", "output": "%s",\n "command": "c++ -std=c++20 -I%s -I%s -I%s -o %s -c %s"}\n' \
                "$sep" "$dir/build" "$file" "$(object "$dir" "$file")" "$dir/src" "$dir/build/src/Platform" \
                "$dir/build/include" "$(object "$dir" "$file")" "$file"
            sep=","
        done < <(find "$dir/src" "$dir/build/src" -name '*.cpp' -print0 | sort -z)
        echo ']'
    } >"$dir/build/compile_commands.json"
}
object() { echo "$1/build/CMakeFiles/layers.dir/${2#"$1"/}.o"; }

# expect NAME passes|refuses WHAT: runs the check on the tree NAME; its output must say WHAT.
expect() {
    local name="$1" want="$2" what="$3" out rc=0
    [[ -f "$root/$name/build/compile_commands.json" ]] || database "$root/$name"
    out="$(bash "$check" "$root/$name/src" "$root/$name/build" 2>&1)" || rc=$?
    if [[ "$want" == passes && ($rc -ne 0 || "$out" != *"$what"*) ]]; then
        echo "FAIL $name: expected a pass saying \"$what\", got (exit $rc):"$'\n'"$out"
        failed=1
    elif [[ "$want" == refuses && ($rc -eq 0 || "$out" != *"$what"*) ]]; then
        echo "FAIL $name: expected a refusal saying \"$what\", got (exit $rc):"$'\n'"$out"
        failed=1
    else
        echo "ok   $name"
    fi
}

# Each way up: a unit whose compiler opens a higher layer's header.
declare -A includes=(
    [parent_folder]='#include "../Services/ScanEngine.h"'
    [down_then_up]='#include "Platform/../Services/ScanEngine.h"'
    [dot_first]='#include "./Services/ScanEngine.h"'
    [plain]='#include "Services/ScanEngine.h"'
    [angle]='#include <Services/ScanEngine.h>'
    [macro]=$'#define TIDVEX_HEADER "../Services/ScanEngine.h"\n#include TIDVEX_HEADER'
    [comment_inside]='#include /* kept */ "Services/ScanEngine.h"'
    [continued_line]=$'#include \\\n    "Services/ScanEngine.h"'
    [digraph]='%:include "Services/ScanEngine.h"'
    [comment_before]='/* kept */ #include "Services/ScanEngine.h"'
    [byte_order_mark]=$'\xef\xbb\xbf#include "Services/ScanEngine.h"'
    [form_feed]=$'\f#include "Services/ScanEngine.h"'
    [lone_carriage_return]=$'// kept\r#include "Services/ScanEngine.h"'
)
for name in "${!includes[@]}"; do
    dir="$(tree "$name")"
    printf '%s\n' "${includes[$name]}" >"$dir/src/Platform/Bridge.cpp"
    expect "$name" refuses "Platform/Bridge.cpp: opens Services/ScanEngine.h: Platform may not include Services"
done

dir="$(tree subfolder)"
printf '#include "Services/Gui/TrayStatusItem.h"\n' >"$dir/src/Platform/Bridge.cpp"
expect subfolder refuses "Platform/Bridge.cpp: opens Services/Gui/TrayStatusItem.h"

# A header of any extension, or none, is what the compiler opens.
for extension in .inc .def ""; do
    name="extension_${extension#.}"
    dir="$(tree "$name")"
    printf '#include "Services/ScanEngine.h"\n' >"$dir/src/Platform/Table$extension"
    printf '#include "Table%s"\n' "$extension" >"$dir/src/Platform/Bridge.cpp"
    expect "$name" refuses "Platform/Bridge.cpp: opens Services/ScanEngine.h"
done

# A lower header that reaches up, opened only from a higher layer, is read on its own.
dir="$(tree lower_header_in_higher_unit)"
printf '#pragma once\n#include "Services/ScanEngine.h"\n' >"$dir/src/Platform/Bridge.h"
printf '#include "Services/ScanEngine.h"\n#include "Platform/Bridge.h"\n' >"$dir/src/Views/Screen.cpp"
expect lower_header_in_higher_unit refuses \
    "Platform/Bridge.h (read on its own): opens Services/ScanEngine.h: Platform may not include Services"

# Generated files are ranked by the layer folder they were generated in, or refused.
dir="$(tree generated_header)"
printf '#pragma once\n#include "Services/ScanEngine.h"\n' >"$dir/build/src/Platform/BridgeTable.h"
printf '#include "BridgeTable.h"\n' >"$dir/src/Platform/Bridge.cpp"
expect generated_header refuses "Platform/Bridge.cpp: opens Services/ScanEngine.h"

dir="$(tree generated_unit)"
printf '#include "Services/ScanEngine.h"\n' >"$dir/build/src/Platform/moc_Bridge.cpp"
expect generated_unit refuses "BUILD/src/Platform/moc_Bridge.cpp: opens Services/ScanEngine.h"

dir="$(tree unranked_generated_header)"
printf '#pragma once\n' >"$dir/build/include/Table.h"
printf '#include "Table.h"\n' >"$dir/src/Platform/Bridge.cpp"
expect unranked_generated_header refuses \
    "Platform/Bridge.cpp: opens BUILD/include/Table.h: a generated file the layer check cannot rank"

dir="$(tree same_rank)"
printf '#include "SpaceLens/SpaceLensNode.h"\n' >"$dir/src/Removal/TreeRemover.cpp"
expect same_rank refuses "Removal/TreeRemover.cpp: opens SpaceLens/SpaceLensNode.h: Removal may not include SpaceLens"

dir="$(tree unranked_folder)"
mkdir "$dir/src/Shared"
printf '#include "Paths/Paths.h"\n' >"$dir/src/Shared/Bridge.cpp"
expect unranked_folder refuses "Shared/Bridge.cpp: a source file outside the ranked folders"

dir="$(tree linked_folder)"
ln -s ../Services "$dir/src/Platform/Linked"
printf '#include "Linked/ScanEngine.h"\n' >"$dir/src/Platform/Bridge.cpp"
expect linked_folder refuses "Platform/Linked: a symbolic link"

dir="$(tree unreadable_unit)"
printf '#include "Platform/Missing.h"\n' >"$dir/src/Platform/Bridge.cpp"
expect unreadable_unit refuses "Platform/Bridge.cpp: the compiler could not list what it opens"

# Ninja's log is read only while it is newer than what it lists: a header changed after the
# build is read again.
dir="$(tree changed_after_build)"
printf '#pragma once\n' >"$dir/src/Platform/Bridge.h"
printf '#include "Platform/Bridge.h"\n' >"$dir/src/Platform/Bridge.cpp"
database "$dir"
cat >"$dir/build/build.ninja" <<EOF
rule cxx
  command = c++ -std=c++20 -I$dir/src -MD -MF \$out.d -o \$out -c \$in
  depfile = \$out.d
  deps = gcc
build $(object "$dir" "$dir/src/Platform/Bridge.cpp"): cxx $dir/src/Platform/Bridge.cpp
EOF
ninja -C "$dir/build" >/dev/null
expect changed_after_build passes "0 of them read by the compiler now"
printf '#pragma once\n#include "Services/ScanEngine.h"\n' >"$dir/src/Platform/Bridge.h"
expect changed_after_build refuses "Platform/Bridge.cpp: opens Services/ScanEngine.h"

# Down the layers, the own folder, its subfolders, system headers, conditions, generated
# files of the unit's own folder and a lower header opened from above all pass.
dir="$(tree downwards)"
cat >"$dir/src/Services/ScanEngine.cpp" <<'EOF'
#include "Services/ScanEngine.h"

#include <vector>
#include "./Gui/TrayStatusItem.h"
#include "Services/Gui/TrayStatusItem.h"
#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"
#include "../Platform/ProcessRunner.h"
#if __has_include(<QtCore>)
#  include <QtCore>
#endif
EOF
printf '#pragma once\n#include "Paths/Paths.h"\n' >"$dir/build/src/Platform/BridgeTable.h"
printf '#include "BridgeTable.h"\n#include "Platform/ProcessRunner.h"\n' >"$dir/src/Platform/Bridge.cpp"
mkdir -p "$dir/build/src/Services"
printf '#include "Services/ScanEngine.h"\n' >"$dir/build/src/Services/moc_ScanEngine.cpp"
printf '#include "Services/ScanEngine.h"\n#include "Platform/ProcessRunner.h"\n' >"$dir/src/Views/Screen.cpp"
expect downwards passes ""

exit "$failed"
