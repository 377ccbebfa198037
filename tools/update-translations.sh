#!/usr/bin/env bash
# Regenerates the interface's translation tables (src/Resources/i18n/tidvex_<language>.ts)
# from the sources: every text of the screens, their models and the GUI services that goes
# through qsTr/qsTranslate/QT_TRANSLATE_NOOP or tr/QCoreApplication::translate. Tables are
# written without source locations, so moving code does not churn them. English needs no
# translations, only the plural forms of the counted texts ("1 item", "2 items").
#
# Usage: tools/update-translations.sh [OUTPUT_DIR]
#   OUTPUT_DIR (default src/Resources/i18n) receives the updated tables; the translation
#   check passes a scratch copy to see whether the committed tables are current.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/src/Resources/i18n}"
lupdate="${TIDVEX_LUPDATE:-}"
if [[ -z "$lupdate" ]]; then
  lupdate="$(command -v lupdate || true)"
  [[ -x /usr/lib/qt6/bin/lupdate ]] && lupdate=/usr/lib/qt6/bin/lupdate
fi
[[ -x "$lupdate" ]] || { echo "update-translations: lupdate not found (install qt6-l10n-tools)" >&2; exit 1; }

# The languages offered in Settings besides English, by table name.
languages=(ja zh_Hans zh_Hant vi)

list="$(mktemp)"
trap 'rm -f "$list"' EXIT
# The command line's output stays English (scripts parse it), so CLI.cpp is not scanned;
# the gallery (tools/) is a developer tool; the administrator helper prints nothing to users.
(cd "$root" && find src -type f \( -name '*.qml' -o -name '*.cpp' -o -name '*.h' \) \
    -not -path 'src/AdminHelper/*' -not -name 'CLI.cpp' | LC_ALL=C sort) \
  | sed "s|^|$root/|" >"$list"

options=(-locations none -no-ui-lines -silent -source-language en)
# lupdate's C++ reader warns about every out-of-class definition (it only looks for tr());
# those lines are noise here, anything else it says is shown.
quiet() { "$@" 2> >(grep -v -e 'Ignoring definition of undeclared qualified class' \
                           -e 'Qualifying with unknown namespace/class' >&2); }
mkdir -p "$out"
for lang in "${languages[@]}"; do
  quiet "$lupdate" "${options[@]}" -target-language "$lang" "@$list" -ts "$out/tidvex_$lang.ts"
done
quiet "$lupdate" "${options[@]}" -pluralonly -target-language en "@$list" -ts "$out/tidvex_en.ts"
