#!/usr/bin/env bash
# The translation check run by CTest:
#  1. the committed tables are what tools/update-translations.sh makes of today's sources
#     (no text of the code missing from them, none left over);
#  2. the tables of the languages given have no unfinished, vanished or obsolete entry, and
#     no finished translation of any table loses or adds a placeholder;
#  3. no screen (QML of src/Views, C++ of the views, view models and GUI services) shows a
#     text written as a plain literal instead of through the translation functions; texts
#     shown as they are, are listed in src/Resources/i18n/verbatim-texts.txt.
#
# Usage: tools/translation-check.sh SCRATCH_DIR LANGUAGE...
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scratch="${1:?usage: translation-check.sh SCRATCH_DIR LANGUAGE...}"
shift
tables="$root/src/Resources/i18n"
failed=0

rm -rf "$scratch"
mkdir -p "$scratch"
cp "$tables"/tidvex_*.ts "$scratch/"
bash "$root/tools/update-translations.sh" "$scratch"
for table in "$tables"/tidvex_*.ts; do
  if ! cmp -s "$table" "$scratch/$(basename "$table")"; then
    echo "translation-check: $(basename "$table") is out of date with the sources; run" \
         "'cmake --build build --target update_translations' and translate what it adds:" >&2
    diff -u "$table" "$scratch/$(basename "$table")" | grep '^[-+] *<source>' | head -20 >&2 || true
    failed=1
  fi
done

for language in "$@"; do
  table="$scratch/tidvex_$language.ts"
  if [[ ! -f "$table" ]]; then
    echo "translation-check: no table for $language" >&2
    failed=1
    continue
  fi
  # Each message's source, then its translation's state, one message a line.
  bad="$(awk '
    /<source>/ { source = $0; sub(/^[ \t]*<source>/, "", source); sub(/<\/source>.*/, "", source) }
    /<translation/ && /type="(unfinished|vanished|obsolete)"/ {
        match($0, /type="[a-z]+"/); print substr($0, RSTART + 6, RLENGTH - 7) ": " source }
  ' "$table")"
  if [[ -n "$bad" ]]; then
    echo "translation-check: tidvex_$language.ts has $(wc -l <<<"$bad") entries to finish:" >&2
    head -20 <<<"$bad" >&2
    failed=1
  fi
done

if ! perl "$root/tools/translation-placeholders.pl" "$tables"/tidvex_*.ts >&2; then
  echo "translation-check: the translations above do not keep their source's placeholders" \
       "(%@, %lld, %d, %%; see docs/translations.md)" >&2
  failed=1
fi

cd "$root"
mapfile -t screens < <(find src/Views -name '*.qml'
                       find src/Views src/ViewModels src/Services/Gui -name '*.cpp')
if ! perl "$root/tools/untranslated-literals.pl" "$tables/verbatim-texts.txt" "${screens[@]}" >&2; then
  echo "translation-check: the texts above are shown without translation: wrap them in" \
       "qsTranslate(\"Tidvex\", ...) / QT_TRANSLATE_NOOP(\"Tidvex\", ...) or Tidvex::tr(...)," \
       "or list a verbatim text in src/Resources/i18n/verbatim-texts.txt" >&2
  failed=1
fi

((failed == 0)) && echo "translation-check: tables current, ${*:-no languages} complete, no untranslated texts."
exit "$failed"
