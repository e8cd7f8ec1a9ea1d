#!/bin/sh
# What adding many files at once costs the window's thread: the main window (offscreen) adds a
# folder of 200 short videos as "Add Folder" does, reads every row's picture in the background,
# and prints the longest time its thread spent in one event (a stall a user would feel above
# 16 ms), the events over 16 ms and the ten longest with their receivers.
#   bench/list.sh [build folder, default build] [files, default 200]
set -eu
build=$(cd "${1:-build}" && pwd)
count=${2:-200}
bench="$build/bin/list_event_bench"
if [ ! -x "$bench" ]; then
  echo "build it first: cmake --build $build --target list_event_bench" >&2
  exit 1
fi
work="$build/bench-data/list"
mkdir -p "$work"
# Four different videos, each linked under many names: every row is a file of its own to the
# list, and reads its own picture.
for i in 1 2 3 4; do
  clip="$work/clip-$i.mp4"
  [ -f "$clip" ] || ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$((i * 5))" \
    -f lavfi -i "sine=duration=$((i * 5))" -c:v libx264 -preset veryfast -c:a aac "$clip"
done
folder="$work/in-$count"
if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  n=0
  while [ "$n" -lt "$count" ]; do
    ln "$work/clip-$((n % 4 + 1)).mp4" "$folder/$(printf 'video-%04d.mp4' "$n")"
    n=$((n + 1))
  done
fi
"$bench" "$folder"
