# Shared by the install, package and parallel tests: a work folder removed on exit, clips made
# with the ffmpeg tool, and conversions checked with ffprobe.
set -euo pipefail

Work=$(mktemp -d "${TMPDIR:-/tmp}/mf-install.XXXXXX")
trap 'rm -rf "$Work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# MakeClip FILE SECONDS: a small video with sound.
MakeClip() {
  ffmpeg -v error -nostdin -y -f lavfi -i "testsrc=size=320x240:rate=25:duration=$2" \
    -f lavfi -i "sine=frequency=440:duration=$2" -shortest -c:v mpeg4 -c:a aac "$1"
}

# ExpectIPhoneOutput FILE SECONDS: what the iPhone profile makes of a clip: 480x320 video and
# sound, as long as the clip.
ExpectIPhoneOutput() {
  local file=$1 seconds=$2 video audio duration
  [ -s "$file" ] || fail "no output $file"
  video=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$file")
  audio=$(ffprobe -v error -select_streams a -show_entries stream=codec_type -of csv=p=0 "$file")
  duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
  [ "$video" = "480,320" ] || fail "$file: video $video, expected 480,320"
  [ "$audio" = "audio" ] || fail "$file: no sound stream"
  awk -v d="$duration" -v s="$seconds" 'BEGIN { exit !(d > s - 0.3 && d < s + 0.3) }' ||
    fail "$file: lasts $duration s, expected $seconds"
}

# ConvertWith CLI CLIP: converts one clip with the given command line into a fresh folder and
# checks the result line and the file.
ConvertWith() {
  local cli=$1 clip=$2 out summary
  out=$(mktemp -d "$Work/out.XXXXXX")
  summary=$("$cli" --profile "iPhone (*.mp4)" --size "480 x 320" --jobs 1 -o "$out" "$clip" 2>"$out.log") ||
    fail "$cli exited $?: $(cat "$out.log")"
  case $summary in
    Done*) ;;
    *) fail "$cli reported: $summary" ;;
  esac
  ExpectIPhoneOutput "$out/$(basename "${clip%.*}").mp4" 2
}
