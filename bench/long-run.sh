#!/bin/sh
# Long runs: the same short file converted 1,000 times in one process, then 10,000 small
# files in one command-line run. Both print memory and open file handles at the start and at
# the end; both must stay flat (a leak per conversion shows as a rising last row or column).
#   bench/long-run.sh [build folder, default build] [conversions, default 1000] [files, default 10000]
set -eu
build=$(cd "${1:-build}" && pwd)
conversions=${2:-1000}
files=${3:-10000}
for program in repeat_convert_bench marrowfin-cli; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "build it first: cmake --build $build --target repeat_convert_bench marrowfin-cli" >&2
    exit 1
  fi
done
work="$build/bench-data/long-run"
mkdir -p "$work/out"
clip="$work/clip-320x240-1s.mp4"
[ -f "$clip" ] || ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=1 \
  -f lavfi -i sine=duration=1 -shortest -c:v mpeg4 -c:a aac "$clip"

echo "One process, $conversions conversions of $(basename "$clip") to the iPhone profile:"
"$build/bin/repeat_convert_bench" "$clip" "$work/out" "$conversions"
rm -rf "$work/out"
echo
echo "One command-line run of $files files:"
"$(dirname "$0")/files.sh" "$build" "$files"
