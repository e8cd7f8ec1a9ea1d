#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. Headers are named
# with their layer's folder, so the include line itself says where the dependency points.
set -u
src=${1:?source folder}
# Each folder and the header folders it may name: its own and those below it.
declare -A allowed=(
  [ffmpeg/myutil]="myutil"
  [ffmpeg/binding]="binding myutil marrowfin"
  [ffmpeg/engine]="engine binding myutil marrowfin"
  [ffmpeg/component]="component engine binding myutil marrowfin"
  [profiles]="profiles component engine binding myutil marrowfin"
  [shell]="shell profiles component engine binding myutil marrowfin"
  [cli]="profiles component engine binding myutil marrowfin"
  [app]="shell profiles component engine binding myutil marrowfin"
)
bad=0
for folder in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    header=${text#*\"}; header=${header%%\"*}
    case $header in */*) ;; *) continue ;; esac   # generated or same-folder private headers
    layer=${header%%/*}
    if [[ " ${allowed[$folder]} " != *" $layer "* ]]; then
      echo "$file:$line: $folder may not include $header"
      bad=1
    fi
  done < <(grep -rn '^#include "' "$src/$folder")
done
exit $bad
