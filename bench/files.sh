#!/bin/sh
# What a long list costs the command line: runs of many small files (copies of one short WAV
# file; hard links would be one file named many times, converted once) converted to MP3,
# printing for each run the resident memory and the file handles in its first and its last
# tenth, their peaks, and the time per file. A run holds only the files being converted, so
# memory and handles stay flat along a run and as the count grows.
# Then a folder of rerun-count small, short files (two seconds of AAC sound in M4A) converted to
# MP3 with --skip-existing, and the same command run again: the rerun converts nothing, it
# probes each source and reads each output back, and should cost under 5% of the conversion.
# (WAV sources cost the rerun more: the library's WAV reader probes the samples themselves.)
#   bench/files.sh [build folder, default build] [counts, default "100 1000"] [rerun count, default 2000]
set -eu
build=$(cd "${1:-build}" && pwd)
counts=${2:-100 1000}
rerun=${3:-2000}
cli="$build/bin/marrowfin-cli"
if [ ! -x "$cli" ]; then
  echo "build it first: cmake --build $build --target marrowfin-cli" >&2
  exit 1
fi
work="$build/bench-data/files"
mkdir -p "$work"
tone="$work/tone-0.1s.wav"
[ -f "$tone" ] || ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=0.1 -ac 2 "$tone"
clip="$work/tone-2s.m4a"
[ -f "$clip" ] || ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=2 -ac 2 -c:a aac "$clip"

python3 - "$cli" "$work" "$tone" $counts <<'PY'
import os, shutil, subprocess, sys, time

cli, work, tone, counts = sys.argv[1], sys.argv[2], sys.argv[3], [int(n) for n in sys.argv[4:]]
print(f"{'files':>7}{'MiB first':>10}{'MiB last':>10}{'peak MiB':>10}{'handles first':>14}{'handles last':>13}"
      f"{'peak handles':>13}{'ms per file':>12}")
for count in counts:
    inputs, out = os.path.join(work, f"copies-{count}"), os.path.join(work, "out")
    if not os.path.isdir(inputs):
        os.makedirs(inputs)
        for i in range(count):
            shutil.copyfile(tone, os.path.join(inputs, f"tone-{i:05d}.wav"))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    names = sorted(os.path.join(inputs, n) for n in os.listdir(inputs))
    start = time.perf_counter()
    child = subprocess.Popen([cli, "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", out, "--"] + names,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples, status, usage = [], None, None  # (seconds, resident KiB, handles)
    while status is None:
        try:
            with open(f"/proc/{child.pid}/status") as status_file:
                rss = next(int(line.split()[1]) for line in status_file if line.startswith("VmRSS:"))
            samples.append((time.perf_counter() - start, rss, len(os.listdir(f"/proc/{child.pid}/fd"))))
        except (OSError, StopIteration):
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
    # The first and the last tenth of the run: flat when nothing piles up from file to file.
    first = [s for s in samples if s[0] <= seconds / 10] or samples[:1]
    last = [s for s in samples if s[0] >= seconds * 9 / 10] or samples[-1:]
    handles = max(s[2] for s in samples)
    print(f"{count:>7}{max(s[1] for s in first) / 1024:>10.1f}{max(s[1] for s in last) / 1024:>10.1f}{peak:>10.1f}"
          f"{max(s[2] for s in first):>14}{max(s[2] for s in last):>13}{handles:>13}{seconds * 1000 / count:>12.1f}")
PY

python3 - "$cli" "$work" "$clip" "$rerun" <<'PY'
import os, shutil, subprocess, sys, time

cli, work, clip, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
inputs, out = os.path.join(work, f"clips-{count}"), os.path.join(work, "rerun-out")
if not os.path.isdir(inputs):
    os.makedirs(inputs)
    for i in range(count):
        shutil.copyfile(clip, os.path.join(inputs, f"clip-{i:05d}.m4a"))
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
command = [cli, "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "--skip-existing", "-o", out, inputs]
seconds, cpu = [], []
for run in ("convert", "rerun"):
    start, used = time.perf_counter(), os.times()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    seconds.append(time.perf_counter() - start)
    now = os.times()
    cpu.append(now.children_user - used.children_user + now.children_system - used.children_system)
    if result.returncode != 0:
        sys.exit(f"the {run} of {count} files failed ({result.returncode})")
    lines = result.stdout.splitlines()
    wanted = "Done" if run == "convert" else "Skipped: the output exists"
    if len(lines) != count or not all(line.startswith(wanted + "\t") for line in lines):
        sys.exit(f"the {run} of {count} files did not say {wanted} of each")
# Wall time is what a user waits; processor time shows the same on a machine busy with others.
print(f"\n{'files':>7}{'convert s':>11}{'rerun s':>10}{'share':>8}{'convert cpu s':>15}{'rerun cpu s':>13}{'share':>8}")
print(f"{count:>7}{seconds[0]:>11.2f}{seconds[1]:>10.2f}{seconds[1] / seconds[0] * 100:>7.1f}%"
      f"{cpu[0]:>15.2f}{cpu[1]:>13.2f}{cpu[1] / cpu[0] * 100:>7.1f}%")
PY
