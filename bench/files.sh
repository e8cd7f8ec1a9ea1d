#!/bin/sh
# What a long list costs the command line: runs of many small files (hard links of one short
# WAV file) converted to MP3, printing for each run the peak resident memory, the most file
# handles open at once and the time per file. A run holds only the files being converted,
# so the first two columns stay flat as the count grows.
#   bench/files.sh [build folder, default build] [counts, default "100 1000"]
set -eu
build=$(cd "${1:-build}" && pwd)
counts=${2:-100 1000}
cli="$build/bin/marrowfin-cli"
if [ ! -x "$cli" ]; then
  echo "build it first: cmake --build $build --target marrowfin-cli" >&2
  exit 1
fi
work="$build/bench-data/files"
mkdir -p "$work"
tone="$work/tone-0.1s.wav"
[ -f "$tone" ] || ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=0.1 -ac 2 "$tone"

python3 - "$cli" "$work" "$tone" $counts <<'PY'
import os, shutil, subprocess, sys, time

cli, work, tone, counts = sys.argv[1], sys.argv[2], sys.argv[3], [int(n) for n in sys.argv[4:]]
print(f"{'files':>7}{'peak MiB':>10}{'peak handles':>14}{'ms per file':>13}")
for count in counts:
    inputs, out = os.path.join(work, f"in-{count}"), os.path.join(work, "out")
    if not os.path.isdir(inputs):
        os.makedirs(inputs)
        for i in range(count):
            os.link(tone, os.path.join(inputs, f"tone-{i:05d}.wav"))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    names = sorted(os.path.join(inputs, n) for n in os.listdir(inputs))
    start = time.perf_counter()
    child = subprocess.Popen([cli, "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", out, "--"] + names,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    handles, status, usage = 0, None, None
    while status is None:
        try:
            handles = max(handles, len(os.listdir(f"/proc/{child.pid}/fd")))
        except OSError:
            pass
        pid, code, rusage = os.wait4(child.pid, os.WNOHANG)
        if pid == child.pid:
            status, usage = code, rusage
        else:
            time.sleep(0.02)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"the run of {count} files failed ({status})")
    peak = usage.ru_maxrss / 1024
    print(f"{count:>7}{peak:>10.1f}{handles:>14}{seconds * 1000 / count:>13.1f}")
PY
