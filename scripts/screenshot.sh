#!/usr/bin/env bash
# Starts the window program on a virtual X display with a few generated files, starts their
# conversion with the window's Convert key and saves a PNG of the main window while the batch
# runs, to see how it looks at work. Runs with a fresh, temporary settings folder (only the
# output folder set), so the user's settings stay untouched.
# Usage: scripts/screenshot.sh [output.png] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshot.png}")
build=${2:-$root/build}

"$root/scripts/install-packages.sh" xvfb x11-apps imagemagick xdotool ffmpeg

cmake --build "$build" --target marrowfin >/dev/null

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

mkdir -p "$work/in" "$work/out" "$work/config/Kestrovo"
printf '[General]\nOutput%%20Folder=%s\n' "$work/out" >"$work/config/Kestrovo/Marrowfin.ini"
for name in "Holiday 2026" "Interview (raw)" "Concert"; do
  ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=150" -f lavfi -i "sine=duration=150" \
    -c:v libx264 -preset ultrafast -c:a aac "$work/in/$name.mp4"
done

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config"
"$build/bin/marrowfin" "$work/in" >"$work/app.log" 2>&1 &
pids+=($!)

# The window is there once xwd finds it by its title; give it a moment to finish painting.
for _ in $(seq 100); do
  if xwd -silent -name Marrowfin >/dev/null 2>&1; then break; fi
  sleep 0.1
done
sleep 2
# Ctrl+Return converts; a few seconds in, rows show their progress and time left.
window=$(xdotool search --name '^Marrowfin$' | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+Return
sleep 4
xwd -silent -name Marrowfin | convert xwd:- "png:$out"
echo "$out"
