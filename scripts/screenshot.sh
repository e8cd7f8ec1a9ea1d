#!/usr/bin/env bash
# Shows the window program on a virtual X display with a few generated files (three videos and
# a sound file), in English and in German: a PNG of the main window once the rows and their
# pictures are in (idle), then one a few seconds after the window's Convert key (batch). Each
# language runs with a fresh, temporary settings folder (only the output folder set), so the
# user's settings stay untouched.
# Usage: scripts/screenshot.sh [output folder, default build/screenshots] [build-dir]
# Writes screenshot-en-idle.png, screenshot-en-batch.png, screenshot-de-idle.png and
# screenshot-de-batch.png into the output folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshots}")
build=${2:-$root/build}

"$root/scripts/install-packages.sh" xvfb x11-apps imagemagick xdotool ffmpeg

cmake --build "$build" --target marrowfin >/dev/null
mkdir -p "$out"

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

work=$(mktemp -d)
pids=()
app=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

mkdir -p "$work/in"
# Each video shows something else 10% in, where its row's picture is taken.
sources=("testsrc2=size=1280x720:rate=30:duration=150"
  "mandelbrot=size=1280x720:rate=30,trim=duration=150"
  "smptehdbars=size=1280x720:rate=30:duration=150")
names=("Holiday 2026" "Interview (raw)" "Concert")
for i in 0 1 2; do
  ffmpeg -nostdin -v error -f lavfi -i "${sources[$i]}" -f lavfi -i "sine=duration=150" \
    -c:v libx264 -preset ultrafast -c:a aac "$work/in/${names[$i]}.mp4"
done
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=330:duration=60" -c:a aac "$work/in/Podcast.m4a"

# Qt takes the language of its windows from LANGUAGE and the locale variables' names; it needs
# no generated locale for that. The C library's locale is set to one that exists, so the program
# runs with UTF-8 either way.
c_locale() {
  if locale -a 2>/dev/null | grep -qix "${1/UTF-8/utf8}"; then echo "$1"; else echo C.UTF-8; fi
}

# shoot LANGUAGE LOCALE: the idle and the batch picture of the window in that language.
shoot() {
  local language=$1 locale=$2
  local config="$work/config-$language" output="$work/out-$language"
  mkdir -p "$config/Kestrovo" "$output"
  printf '[General]\nOutput%%20Folder=%s\n' "$output" >"$config/Kestrovo/Marrowfin.ini"
  # Its own state folder: the list a killed run leaves is never offered at the next shot.
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$config/state" \
    LANGUAGE="$language" LANG="$locale" LC_ALL="$(c_locale "$locale")" \
    "$build/bin/marrowfin" "$work/in" >"$work/app-$language.log" 2>&1 &
  app=$!
  # The window is there once xwd finds it by its title; the rows and their pictures come in
  # a moment after.
  for _ in $(seq 100); do
    if DISPLAY=":$display" xwd -silent -name Marrowfin >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
  sleep 3
  DISPLAY=":$display" xwd -silent -name Marrowfin | convert xwd:- "png:$out/screenshot-$language-idle.png"
  # Ctrl+Return converts; a few seconds in, rows show their progress and time left.
  local window
  window=$(DISPLAY=":$display" xdotool search --name '^Marrowfin$' | head -n 1)
  DISPLAY=":$display" xdotool windowactivate --sync "$window" 2>/dev/null ||
    DISPLAY=":$display" xdotool windowfocus --sync "$window"
  DISPLAY=":$display" xdotool key --window "$window" ctrl+Return
  sleep 4
  DISPLAY=":$display" xwd -silent -name Marrowfin | convert xwd:- "png:$out/screenshot-$language-batch.png"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
  echo "$out/screenshot-$language-idle.png"
  echo "$out/screenshot-$language-batch.png"
}

shoot en en_US.UTF-8
shoot de de_DE.UTF-8
