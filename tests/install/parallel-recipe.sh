#!/usr/bin/env bash
# The README's recipe for spreading a folder of files over several machines with GNU
# parallel, run on this machine alone (two jobs at a time): every good file is converted, a
# broken one is reported by name and counted in parallel's exit status, the inputs stay.
# Usage: parallel-recipe.sh BIN-DIR
. "$(dirname "$0")/common.sh"
bin=$(cd "$1" && pwd)

mkdir -p "$Work/videos"
for name in one "two words" three four; do MakeClip "$Work/videos/$name.mp4" 2; done
head -c 20000 /dev/urandom >"$Work/videos/broken.mp4"

cd "$Work"
status=0
PATH="$bin:$PATH" parallel --will-cite --sshlogin 2/: --trc out/{/.}.mp4 \
  "mkdir -p out && marrowfin-cli --jobs 1 --profile 'iPhone (*.mp4)' --size '480 x 320' -o out {}" \
  ::: videos/* >summary.txt 2>parallel.log || status=$?

[ "$status" -eq 1 ] || fail "parallel exited $status, expected 1 (one failed file): $(cat parallel.log)"
[ "$(grep -c $'^Done\t' summary.txt)" -eq 4 ] || fail "not four files done: $(cat summary.txt)"
grep -q $'^Fail: .*\tvideos/broken.mp4$' summary.txt || fail "the broken file is not reported: $(cat summary.txt)"
for name in one "two words" three four; do
  ExpectIPhoneOutput "out/$name.mp4" 2
  [ -s "videos/$name.mp4" ] || fail "input $name.mp4 is gone"
done
[ ! -e out/broken.mp4 ] || fail "a broken input left an output"
echo "parallel recipe converted 4 files and reported 1 failure"
