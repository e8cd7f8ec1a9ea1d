#!/usr/bin/env bash
# The translation files hold every text of the window's code and no text it lost: lupdate, run
# on copies of them as the target update_translations runs it, changes nothing.
# Usage: translations-current.sh LUPDATE SOURCE-DIR QT-INCLUDE-DIR...
set -euo pipefail
lupdate=$1 source=$2
shift 2
includes=(-I "$source/src" -I "$source/include")
for folder in "$@"; do includes+=(-I "$folder"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source"/data/translations/marrowfin_*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" "${includes[@]}" "$source"/src/shell/*.cpp "$source"/src/shell/*.h -ts "$copy" \
    -no-obsolete -locations none >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
  if ! cmp -s "$ts" "$copy"; then
    echo "$(basename "$ts") is not current with the code (build the target update_translations, then translate):"
    diff "$ts" "$copy" | head -20
    status=1
  fi
done
[ $status -eq 0 ] && echo "the translations hold every text of the code"
exit $status
