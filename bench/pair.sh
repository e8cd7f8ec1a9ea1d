# Sourced by the benchmark scripts once $build and $runs are set: finds the engine's
# conversion program and the data folder, and defines pair, which times one job of that
# program against the ffmpeg tool on the same input ($source) twice: with one decoder and one
# encoder thread on both sides (the engine given "threads 1"), which measures the engine's own
# overhead, and with each side's default threading (the engine's and the tool's automatic
# count), which is what a user waits for. Prints the mean wall time, the processor time and
# their ratios of both.
bench="$build/bin/video_convert_bench"
if [ ! -x "$bench" ]; then
  echo "build it first: cmake --build $build --target video_convert_bench" >&2
  exit 1
fi
work="$build/bench-data"
mkdir -p "$work"

# pair <name> <extension> <engine options> <tool output options>
pair() {
  json="$work/$1.json"
  hyperfine --style none --runs "$runs" --warmup 1 --export-json "$json" \
    -n engine-1 "'$bench' '$source' '$work/$1-engine.$2' threads 1 $3" \
    -n tool-1 "ffmpeg -nostdin -v error -y -threads 1 -i '$source' $4 -threads 1 '$work/$1-tool.$2'" \
    -n engine "'$bench' '$source' '$work/$1-engine.$2' $3" \
    -n tool "ffmpeg -nostdin -v error -y -i '$source' $4 '$work/$1-tool.$2'" >/dev/null
  python3 - "$json" "$1" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
cpu = lambda r: r["user"] + r["system"]
print(sys.argv[2])
for label, suffix in (("one thread", "-1"), ("default   ", "")):
    engine, tool = results["engine" + suffix], results["tool" + suffix]
    print(f'  {label}  wall: engine {engine["mean"]:6.3f} s (±{engine["stddev"] or 0:.3f})  tool {tool["mean"]:6.3f} s '
          f'(±{tool["stddev"] or 0:.3f})  engine/tool {engine["mean"] / tool["mean"]:.3f}\n'
          f'              cpu:  engine {cpu(engine):6.3f} s          tool {cpu(tool):6.3f} s          '
          f'engine/tool {cpu(engine) / cpu(tool):.3f}')
PY
  # The result check's share of one more engine run with default threads (hyperfine keeps
  # no output).
  eval "set -- '$bench' '$source' '$work/$1-engine.$2' $3"
  printf '  %s\n' "$("$@")"
}
