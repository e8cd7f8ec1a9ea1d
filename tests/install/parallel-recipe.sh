#!/usr/bin/env bash
# The README's recipe for spreading a library over several machines with GNU parallel, run on
# this machine alone (two jobs at a time) on a tree of two levels: every good file is
# converted into the same sub-folder of the output folder, a broken one is reported by name
# and counted in parallel's exit status, the inputs stay. Run again after a lost output, the
# same command converts only that one and keeps the others as they are.
# Usage: parallel-recipe.sh BIN-DIR
. "$(dirname "$0")/common.sh"
bin=$(cd "$1" && pwd)

mkdir -p "$Work/library/shows/season 1" "$Work/phone"
MakeClip "$Work/library/one.mp4" 2
MakeClip "$Work/library/shows/two words.mp4" 2
MakeClip "$Work/library/shows/season 1/three.mp4" 2
head -c 20000 /dev/urandom >"$Work/library/shows/broken.mp4"
echo "not a film" >"$Work/library/shows/notes.txt"
outputs=("one.mp4" "shows/two words.mp4" "shows/season 1/three.mp4")

# The recipe as the README gives it, with the local machine for the hosts.
recipe() {
  cd "$Work/library"
  find . -type f \( -iname '*.mp4' -o -iname '*.mkv' -o -iname '*.mov' \) |
    PATH="$bin:$PATH" parallel --will-cite --sshlogin 2/: --workdir "$PWD" \
      "marrowfin-cli --jobs 1 --keep-structure --skip-existing --profile 'iPhone (*.mp4)' --size '480 x 320' -o $Work/phone {}"
}

status=0
recipe >"$Work/summary.txt" 2>"$Work/parallel.log" || status=$?
summary=$(cat "$Work/summary.txt")
[ "$status" -eq 1 ] || fail "parallel exited $status, expected 1 (one failed file): $(cat "$Work/parallel.log")"
[ "$(grep -c $'^Done\t' <<<"$summary")" -eq 3 ] || fail "not three files done: $summary"
grep -q $'^Fail: .*\t./shows/broken.mp4$' <<<"$summary" || fail "the broken file is not reported: $summary"
for name in "${outputs[@]}"; do
  ExpectIPhoneOutput "$Work/phone/$name" 2
  [ -s "$Work/library/$name" ] || fail "input $name is gone"
done
[ ! -e "$Work/phone/shows/broken.mp4" ] || fail "a broken input left an output"

# The rerun: the lost output is converted again, the others are kept untouched.
rm "$Work/phone/shows/two words.mp4"
touch -d '2001-01-01' "$Work/phone/one.mp4"
status=0
recipe >"$Work/summary.txt" 2>"$Work/parallel.log" || status=$?
summary=$(cat "$Work/summary.txt")
[ "$status" -eq 1 ] || fail "the rerun exited $status, expected 1: $(cat "$Work/parallel.log")"
[ "$(grep -c $'^Skipped: the output exists\t' <<<"$summary")" -eq 2 ] || fail "the rerun did not skip two: $summary"
grep -q $'^Done\t./shows/two words.mp4\t' <<<"$summary" || fail "the lost output was not made again: $summary"
ExpectIPhoneOutput "$Work/phone/shows/two words.mp4" 2
[ "$(stat -c %Y "$Work/phone/one.mp4")" = "$(date -d 2001-01-01 +%s)" ] || fail "the rerun rewrote a kept output"
echo "parallel recipe converted 3 files, reported 1 failure, and its rerun converted only the lost one"
