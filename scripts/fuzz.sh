#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and the address and undefined-
# behaviour sanitizers (leak check on), makes their starting corpora, and runs each target for
# SECONDS (default 30). A crash, leak, hang or runaway allocation keeps its input under
# fuzz/crashes/TARGET/ and fails the script. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# (targets: task_options engine_options media profile_jobs; default all). The corpus each
# run grows is kept in the build folder (MF_FUZZ_BUILD, default build-fuzz) for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(task_options engine_options media profile_jobs)
build=${MF_FUZZ_BUILD:-$root/build-fuzz}

"$root/scripts/install-packages.sh" clang-14 libclang-rt-14-dev
# Only what the targets need: the layers below the window and the five programs.
CC=clang-14 CXX=clang++-14 \
  MF_BUILD_TARGETS="fuzz_starters $(printf 'fuzz_%s ' "${targets[@]}")" \
  "$root/scripts/setup.sh" "$build" -DMF_SANITIZE=address,undefined -DMF_BUILD_GUI=OFF -DMF_BUILD_FUZZERS=ON

starters=$build/fuzz-starters
rm -rf "$starters"
"$build/bin/fuzz_starters" "$starters" >/dev/null

# Media starting files: a half second in every container the add-files dialog names, made by the
# ffmpeg tool. Names with no muxer of their own (playlists, CD tracks, Monkey's Audio) have
# none; the others' headers, demuxers and decoders are what the media target starts from.
media_starters() {
  local picture="-f lavfi -i testsrc=size=64x48:rate=25:duration=0.5"
  local sound="-f lavfi -i sine=frequency=440:sample_rate=22050:duration=0.5"
  local extensions
  extensions=$(grep -o '\*\.[a-z0-9]*' "$root/src/profiles/Catalogue.cpp" | sort -u | sed 's/^\*\.//')
  mkdir -p "$starters/media"
  for ext in $extensions; do
    local args="$picture $sound -shortest" format=""
    case $ext in
      mpa|mp2|mp3|wma|ogg|aac|m4a|ra|wav|au|aiff|ac3) args="$sound" ;;
      gif|m1v|mjpg|mjpeg) args="$picture" ;;
      dv|dif) args="-f lavfi -i testsrc=size=720x576:rate=25:duration=0.04 $sound -shortest -ar 48000 -ac 2"; format=dv ;;
      3gp|3g2) args="$args -c:v mpeg4 -c:a aac" ;;
      qt) format=mov ;;
      dat|mv2|mpeg) format=mpeg ;;
      vob) format=vob ;;
      rmvb) format=rm ;;
      asx|ram|cda|ape|cue) continue ;;
    esac
    case $ext in mjpg|mjpeg) format=mjpeg ;; m1v) format=mpeg1video ;; esac
    # shellcheck disable=SC2086
    ffmpeg -v error -nostdin -y $args ${format:+-f $format} "$starters/media/start.$ext" ||
      echo "fuzz: no starting file for .$ext" >&2
  done
}
[[ " ${targets[*]} " == *" media "* ]] && media_starters

# The option table's names, so the option targets spell them without guessing.
dict=$build/fuzz-options.dict
grep -o '^    {"[A-Za-z_0-9]*",' "$root/src/ffmpeg/engine/OptionTable.cpp" | sed 's/^ *{\("[^"]*"\),/\1/' >"$dict"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
# use_tls=0 and the suppressions: as in the test command (scripts/test.sh).
export LSAN_OPTIONS="use_tls=0:suppressions=$root/tests/lsan.supp"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  crashes=$root/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" -rss_limit_mb=2560)
  # Generous limits: a hang never ends, while a machine busy with other work can hold a
  # sound input for seconds.
  case $target in
    media) options+=(-timeout=120 -max_len=65536) ;;
    task_options|engine_options) options+=(-timeout=30 -dict="$dict") ;;
    *) options+=(-timeout=30) ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  log=$build/fuzz-$target.log
  # New inputs go to the first folder; the kept regressions are replayed first of all.
  if ! nice -n 19 "$build/bin/fuzz_$target" "${options[@]}" "$corpus" "$starters/$target" "$root/fuzz/regressions/$target" \
    >"$log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$log" >&2
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ *DONE)' "$log" | tr '\n' ' ' || true
  echo
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; inputs under fuzz/crashes/" >&2
  exit 1
fi
