#!/usr/bin/env bash
# Installs the build into a fresh prefix (a blank in its name), checks the tree a desktop
# reads, and converts a file with the installed command line, also after the whole prefix
# has moved. Usage: install-tree.sh BUILD-DIR VERSION APP-ID
. "$(dirname "$0")/common.sh"
build=$1 version=$2 id=$3

prefix="$Work/my prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/marrowfin bin/marrowfin-cli lib/marrowfin/libmyutil.so share/marrowfin/help.html \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/256x256/apps/$id.png" \
    share/man/man1/marrowfin.1 share/man/man1/marrowfin-cli.1 \
    share/bash-completion/completions/marrowfin-cli share/marrowfin/translations/marrowfin_de.qm \
    share/marrowfin/translations/marrowfin_fr.qm share/marrowfin/translations/marrowfin_es.qm; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing of the build tree's own layout or of the tests comes along.
extra=$(cd "$prefix" && find . -path './bin/*' ! -name marrowfin ! -name marrowfin-cli)
[ -z "$extra" ] || fail "installed beside the programs: $extra"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >"$Work/appstream.log" 2>&1 ||
  fail "AppStream data does not validate: $(cat "$Work/appstream.log")"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -qx 'Exec=marrowfin %F' "$prefix/share/applications/$id.desktop" || fail "the desktop entry starts something else"
size=$(ffprobe -v error -show_entries stream=width,height -of csv=p=0 "$prefix/share/icons/hicolor/256x256/apps/$id.png")
[ "$size" = "256,256" ] || fail "PNG icon is $size"

for page in marrowfin marrowfin-cli; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

# One version everywhere.
[ "$("$prefix/bin/marrowfin" --version)" = "marrowfin $version" ] || fail "marrowfin --version: $("$prefix/bin/marrowfin" --version)"
case $("$prefix/bin/marrowfin-cli" --version) in
  "marrowfin-cli $version "*) ;;
  *) fail "marrowfin-cli --version: $("$prefix/bin/marrowfin-cli" --version)" ;;
esac
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo names another release"

# Completion as bash runs it on Tab, given the words bash splits the line into (a quoted
# word keeps its quotes); the last word is the one being completed.
complete_words() {
  PATH="$prefix/bin:$PATH" bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1/share/bash-completion/completions/marrowfin-cli"
    shift
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" COMP_POINT=${#COMP_LINE}
    _marrowfin_cli marrowfin-cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix" "$@"
}
# Each answer is read whole before it is searched: grep -q leaving early would fail the pipe.
options=$(complete_words marrowfin-cli --list-pro)
grep -qx -- --list-profiles <<<"$options" || fail "no option completion: $options"
profiles=$(complete_words marrowfin-cli --profile iPh)
grep -qxF 'iPhone\ \(\*.mp4\)' <<<"$profiles" || fail "no profile completion: $profiles"
[ "$(complete_words marrowfin-cli -p hev)" = hevc ] || fail "no short name completion: $(complete_words marrowfin-cli -p hev)"
sizes=$(complete_words marrowfin-cli --profile '"iPhone (*.mp4)"' --size '')
offered=$("$prefix/bin/marrowfin-cli" --profile "iPhone (*.mp4)" --list-values --size | while IFS= read -r line; do printf '%q\n' "$line"; done)
[ "$sizes" = "$offered" ] || fail "size completion: $sizes"
grep -qxF '480\ x\ 320' <<<"$sizes" || fail "size completion lacks 480 x 320: $sizes"
[ "$(complete_words marrowfin-cli --profile 'iPhone\ (*.mp4)' --size 480)" = '480\ x\ 320' ] ||
  fail "size completion of a started caption: $(complete_words marrowfin-cli --profile 'iPhone\ (*.mp4)' --size 480)"

MakeClip "$Work/clip one.mp4" 2
ConvertWith "$prefix/bin/marrowfin-cli" "$Work/clip one.mp4"
# The support library is found from wherever the tree is.
mv "$prefix" "$Work/moved"
ConvertWith "$Work/moved/bin/marrowfin-cli" "$Work/clip one.mp4"

# Without its support library the program says what is missing and where it looked.
rm "$Work/moved/lib/marrowfin/libmyutil.so"
if "$Work/moved/bin/marrowfin-cli" --profile "iPhone (*.mp4)" -o "$Work" "$Work/clip one.mp4" >/dev/null 2>"$Work/missing.log"; then
  fail "converted without its support library"
fi
grep -q "libmyutil" "$Work/missing.log" || fail "no reason given for the missing library: $(cat "$Work/missing.log")"
echo "installed tree works"
