#!/usr/bin/env bash
# Set-up, build, and make the Debian package build/marrowfin_<version>_<arch>.deb.
# Usage: scripts/package.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

"$root/scripts/setup.sh" "$build"
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
  printf '%s\n' "$log" >&2
  echo "package.sh: cpack failed (above)" >&2
  exit 1
fi
printf '%s\n' "$log" | grep -E 'package: .* generated' | sed 's/^CPack: - package: /made /; s/ generated\.$//'
