#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and builds it.
# Quiet when everything is already there. Usage: scripts/setup.sh [build-dir] [extra cmake args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

packages=(g++ cmake ninja-build pkg-config
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev libopencore-amrnb-dev
  libass-dev fonts-dejavu-core
  qt6-base-dev dbus-daemon libgtest-dev libgmock-dev ffmpeg hyperfine tzdata strace
  clang-format librsvg2-bin xvfb openbox libxcb1-dev dpkg-dev file desktop-file-utils appstream bash-completion groff-base parallel
  ccache qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libebur128-dev)

"$root/scripts/install-packages.sh" "${packages[@]}"

# ccache shares compiled objects between this tree's build folders and other checkouts of it
# (paths taken relative to the tree, the working folder left out of the hash).
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=true;ccache")
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
fi
# MF_BUILD_TARGETS: build only these targets (space-separated) instead of everything.
# Progress lines are dropped; warnings, errors and failures are shown.
quiet() { grep -vE '^\[[0-9]+/[0-9]+\] |^ninja: no work to do|^-- ' || true; }
# shellcheck disable=SC2086
if ! log=$(cmake --build "$build" ${MF_BUILD_TARGETS:+--target $MF_BUILD_TARGETS} 2>&1); then
  printf '%s\n' "$log" | quiet
  exit 1
fi
printf '%s\n' "$log" | quiet | sed '/^$/d'
