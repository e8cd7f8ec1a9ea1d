#!/bin/sh
# Speed of whole conversions through the command-line front end: five profile jobs against
# the ffmpeg tool doing the same job with the same encoder settings, both sides with their
# default threading (the engine's automatic count per codec, the tool's own), batches of four
# videos and six WAV files with --jobs auto against one at a time, 6 and 60 songs against one at a
# time and against GNU parallel (interleaved pairs), and the peak memory of
# each side. Prints a table, then what the check of each result (read back before it takes
# its name) costs of the same jobs run by the engine alone.
# Then, the engine against itself: a remux and a cut part, and the share of a conversion that
# measuring its loudness first costs.
#   bench/cli.sh [build folder, default build] [runs, default 3]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
cli="$build/bin/marrowfin-cli"
if [ ! -x "$cli" ]; then
  echo "build it first: cmake --build $build --target marrowfin-cli" >&2
  exit 1
fi
work="$build/bench-data/cli"
mkdir -p "$work"
clip="$work/clip-640x360-25fps-20s.mp4"
hd="$work/clip-1280x720-25fps-20s.mp4"
wav="$work/tone-44k-stereo-60s.wav"
[ -f "$clip" ] || ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=20 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=20 -ac 2 \
  -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -c:a aac -b:a 128k "$clip"
[ -f "$hd" ] || ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1280x720:rate=25:duration=20 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=20 -ac 2 \
  -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -c:a aac -b:a 128k "$hd"
[ -f "$wav" ] || ffmpeg -nostdin -v error -y -f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(660*2*PI*t):s=44100:d=60' \
  -c:a pcm_s16le "$wav"
hdmkv="$work/clip-1280x720-25fps-20s.mkv"
[ -f "$hdmkv" ] || ffmpeg -nostdin -v error -y -i "$hd" -c copy "$hdmkv"
long="$work/clip-640x360-25fps-60s.mp4"
[ -f "$long" ] || ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=60 \
  -f lavfi -i sine=frequency=440:sample_rate=44100:duration=60 -ac 2 \
  -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p -c:a aac -b:a 128k "$long"
for i in 1 2 3 4; do [ -f "$work/batch-$i.mp4" ] || cp "$clip" "$work/batch-$i.mp4"; done
tone20="$work/tone-44k-stereo-20s.wav"
[ -f "$tone20" ] || ffmpeg -nostdin -v error -y -f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(660*2*PI*t):s=44100:d=20' \
  -c:a pcm_s16le "$tone20"
for i in 1 2 3 4 5 6; do [ -f "$work/tone-$i.wav" ] || cp "$tone20" "$work/tone-$i.wav"; done
# A song as a library holds one: 20 s of FLAC, tones over pink noise.
[ -f "$work/song-44k-20s.flac" ] || ffmpeg -nostdin -v error -y -f lavfi \
  -i 'aevalsrc=0.3*sin(440*2*PI*t)*abs(sin(3*t))|0.3*sin(554*2*PI*t)*abs(cos(2*t)):s=44100:d=20' \
  -f lavfi -i anoisesrc=color=pink:amplitude=0.1:r=44100:d=20 -filter_complex amix=inputs=2 -ac 2 \
  "$work/song-44k-20s.flac"

python3 - "$cli" "$work" "$clip" "$hd" "$wav" "$runs" "$hdmkv" "$long" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time

cli, work, clip, hd, wav, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[6])
hdmkv, long = sys.argv[7], sys.argv[8]
everywhere = "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)"

def measure(command):
    """Wall seconds (median of runs) and peak resident memory in MiB of one command."""
    times, peak = [], 0
    for _ in range(runs + 1):  # the first run warms the caches and is not counted
        out = os.path.join(work, "out")
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        start = time.perf_counter()
        child = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit(f"failed: {' '.join(command)}")
        times.append(time.perf_counter() - start)
        peak = max(peak, usage.ru_maxrss / 1024)
    return statistics.median(times[1:]), peak

def tool(source, output, args):
    return ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source] + args + [os.path.join("out", output)]

jobs = [
    ("iPhone, MPEG-4", ["--profile", "iPhone (*.mp4)"], clip,
     ["-c:v", "mpeg4", "-b:v", "1200k", "-s", "480x320", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
      "-c:a", "aac", "-b:a", "80k", "-ar", "44100", "-ac", "2"], "a.mp4"),
    # What the profile asks of the encoder besides the boxes: Main profile, 29.97 pictures a
    # second, the rate limits of level 3.0, 4:2:0 and the index first (the x264 settings
    # written into both files are identical).
    ("Apple TV H264, 720p", ["--profile", "Apple TV H264 (640 x 480) (*.mp4)"], hd,
     ["-c:v", "libx264", "-b:v", "2000k", "-s", "640x480", "-profile:v", "main", "-r", "30000/1001",
      "-maxrate", "10000k", "-bufsize", "10000k", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
      "-c:a", "aac", "-b:a", "64k", "-ar", "48000"], "b.mp4"),
    # The modern profiles with their defaults on 720p (under their 1080p limit, so kept):
    # constant quality "Good", High profile for H.264, the "hvc1" tag for HEVC, 48 kHz AAC.
    # The source already is what the profile makes: --no-copy has it encoded like the tool's.
    ("H.264 Everywhere, 720p", ["--profile", "MP4 - H.264 + AAC, Plays Everywhere (*.mp4)", "--no-copy"], hd,
     ["-c:v", "libx264", "-profile:v", "high", "-crf", "23", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
      "-c:a", "aac", "-b:a", "160k", "-ar", "48000", "-ac", "2"], "d.mp4"),
    ("HEVC Half Size, 720p", ["--profile", "MP4 - H.265/HEVC + AAC, Half the Size (*.mp4)"], hd,
     ["-c:v", "libx265", "-crf", "28", "-tag:v", "hvc1", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
      "-c:a", "aac", "-b:a", "160k", "-ar", "48000", "-ac", "2"], "e.mp4"),
    ("MP3 from WAV", ["--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)"], wav,
     ["-c:a", "libmp3lame", "-b:a", "192k", "-ar", "48000", "-ac", "2"], "c.mp3"),
    # H.264 High 8-bit 4:2:0 and AAC-LC already are what the profile makes: both are copied.
    ("Remux H.264 MKV, 720p", ["--profile", everywhere], hdmkv, ["-c", "copy", "-movflags", "+faststart"], "f.mp4"),
    # 10 s from 0:25 of a 60 s file, encoded, cut exactly on both sides.
    ("10 s of 60 s, encoded", ["--profile", everywhere, "--no-copy", "--start", "25", "--duration", "10"], long,
     ["-ss", "25", "-t", "10", "-c:v", "libx264", "-profile:v", "high", "-crf", "23", "-pix_fmt", "yuv420p",
      "-movflags", "+faststart", "-c:a", "aac", "-b:a", "160k", "-ar", "48000", "-ac", "2"], "g.mp4"),
]
# MF_BENCH_JOBS="H.264,HEVC": only the jobs whose names start so (the batches are skipped).
only = [name for name in os.environ.get("MF_BENCH_JOBS", "").split(",") if name]
if only:
    jobs = [job for job in jobs if any(job[0].startswith(name) for name in only)]
print(f"{'job':<22}{'engine s':>10}{'tool s':>10}{'ratio':>8}{'engine MiB':>12}{'tool MiB':>10}")
for name, profile, source, args, output in jobs:
    engine, engine_mem = measure([cli] + profile + ["-o", "out", source])
    other, other_mem = measure(tool(source, output, args))
    print(f"{name:<22}{engine:>10.2f}{other:>10.2f}{engine / other:>8.3f}{engine_mem:>12.1f}{other_mem:>10.1f}")

# Copying and cutting, the engine against itself: the remux against encoding the same file,
# and the 10 s part against the whole 60 s.
pairs = [
    ("remux against encoding", [cli, "--profile", everywhere, "-o", "out", hdmkv],
     [cli, "--profile", everywhere, "--no-copy", "-o", "out", hdmkv]),
    ("10 s part against 60 s", [cli, "--profile", everywhere, "--no-copy", "--start", "25", "--duration", "10",
                                "-o", "out", long],
     [cli, "--profile", everywhere, "--no-copy", "-o", "out", long]),
]
for name, first, second in ([] if only else pairs):
    a, _ = measure(first)
    b, _ = measure(second)
    print(f"  {name}: {a:.2f} s against {b:.2f} s, {b / a:.1f} times as fast")

# Evening out loudness: a FLAC song of 20 s into MP3 with a target (the measuring read, then the
# conversion) against the same conversion without one; the read's share of the whole.
if not only:
    song = [cli, "--profile", "MP3 - Mpeg Layer3 Audio (*.mp3)", "-o", "out", os.path.join(work, "song-44k-20s.flac")]
    evened, _ = measure(song[:3] + ["--loudness", "-16"] + song[3:])
    plain, _ = measure(song)
    print(f"  loudness read of a 20 s song: {evened:.2f} s against {plain:.2f} s, "
          f"{100 * (evened - plain) / plain:.0f}% of the conversion")

# Batches: "auto" (the default) against one file at a time.
batches = [
    ("4 videos, iPhone", "iPhone (*.mp4)", [os.path.join(work, f"batch-{i}.mp4") for i in range(1, 5)]),
    ("6 WAV 20 s, MP3", "MP3 - Mpeg Layer3 Audio (*.mp3)", [os.path.join(work, f"tone-{i}.wav") for i in range(1, 7)]),
]
for name, profile, files in ([] if only else batches):
    one, one_mem = measure([cli, "--profile", profile, "-o", "out", "--jobs", "1"] + files)
    auto, auto_mem = measure([cli, "--profile", profile, "-o", "out"] + files)
    print(f"{name + ', one':<22}{one:>10.2f}{'':>10}{'':>8}{one_mem:>12.1f}")
    print(f"{name + ', auto':<22}{auto:>10.2f}{'':>10}{'':>8}{auto_mem:>12.1f}")
    print(f"  auto is {one / auto:.2f} times as fast as one at a time on {os.cpu_count()} cores")

# Many short songs: the default against one at a time and against GNU parallel running one
# program per file two at a time, as interleaved pairs (so that a busy moment of the machine
# falls on both sides) with the median of the ratios. What each file costs besides its
# encoding shows here, not in the long jobs above.
def paired(first, second):
    ratios = []
    for run in range(runs + 1):
        times = []
        for command in (first, second) if run % 2 == 0 else (second, first):
            out = os.path.join(work, "out")
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            start = time.perf_counter()
            if subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
                sys.exit(f"failed: {' '.join(command)}")
            times.append(time.perf_counter() - start)
        if run > 0:  # the first pair warms the caches
            ratios.append(times[0] / times[1] if run % 2 == 0 else times[1] / times[0])
    return statistics.median(ratios)

song = os.path.join(work, "song-44k-20s.flac")
songs = os.path.join(work, "songs")
os.makedirs(songs, exist_ok=True)
for i in range(60):
    copy = os.path.join(songs, f"song-{i:02}.flac")
    if not os.path.exists(copy):
        shutil.copyfile(song, copy)
for count in ([] if only else [6, 60]):
    files = [os.path.join(songs, f"song-{i:02}.flac") for i in range(count)]
    auto = [cli, "-p", "mp3", "--no-copy", "-o", "out"] + files
    one = paired(auto, auto[:6] + ["--jobs", "1"] + files)
    gnu = paired(auto, ["parallel", "-j2", cli, "-p", "mp3", "--no-copy", "-o", "out", "{}", ":::"] + files)
    print(f"  {count} songs of 20 s to MP3: auto takes {one:.2f} of one at a time ({1 / one:.2f} times as fast), "
          f"{gnu:.2f} of GNU parallel -j2 over one program per file")
PY

bench="$build/bin/video_convert_bench"
if [ -x "$bench" ]; then
  echo "result check, of the whole conversion:"
  out="$work/out"
  mkdir -p "$out"
  printf '  %-20s' "iPhone, MPEG-4"
  "$bench" "$clip" "$out/a.mp4" vcodec mpeg4 vb 1200000 s 480x320 acodec libfaac ab 80000 ar 44100 ac 2 2>/dev/null
  printf '  %-20s' "Apple TV H264, 720p"
  "$bench" "$hd" "$out/b.mp4" vcodec libx264 vb 2000000 s 640x480 acodec libfaac ab 64000 ar 48000 2>/dev/null
  printf '  %-20s' "MP3 from WAV"
  "$bench" "$wav" "$out/c.mp3" acodec libmp3lame ab 192000 ar 48000 ac 2 2>/dev/null
  printf '  %-20s' "WAV copied"
  "$bench" "$wav" "$out/d.wav" 2>/dev/null
fi
