#!/usr/bin/env bash
# Builds the Debian package from the build, checks its fields and contents, unpacks it into a
# folder of its own and converts a file with the unpacked command line.
# Usage: debian-package.sh BUILD-DIR VERSION APP-ID
. "$(dirname "$0")/common.sh"
build=$1 version=$2 id=$3

cpack --config "$build/CPackConfig.cmake" -B "$Work/package" >"$Work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$Work/cpack.log")"
deb="$Work/package/marrowfin_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || fail "no $deb: $(ls "$Work/package")"

[ "$(dpkg-deb -f "$deb" Package)" = marrowfin ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
# Loaded at run time, so only the hand-written list can name them; the rest comes from the
# binaries themselves.
for package in libavcodec59 libavformat59 libavutil57 libswscale6 libswresample4 libopencore-amrnb0 \
    libass9 fonts-dejavu-core qt6-qpa-plugins libqt6widgets6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done

[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/marrowfin ./usr/bin/marrowfin-cli ./usr/lib/marrowfin/libmyutil.so \
    ./usr/share/marrowfin/help.html "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/icons/hicolor/256x256/apps/$id.png" ./usr/share/man/man1/marrowfin.1 \
    ./usr/share/man/man1/marrowfin-cli.1 ./usr/share/bash-completion/completions/marrowfin-cli \
    ./usr/share/marrowfin/translations/marrowfin_de.qm ./usr/share/marrowfin/translations/marrowfin_fr.qm \
    ./usr/share/marrowfin/translations/marrowfin_es.qm; do
  grep -qxF "$file" <<<"$contents" || fail "package lacks $file"
done
if grep -E '_tests$|Common Files|\.a$' <<<"$contents"; then fail "package holds build-tree files"; fi

unpacked="$Work/unpacked here"
dpkg-deb -x "$deb" "$unpacked"
MakeClip "$Work/clip.mp4" 2
ConvertWith "$unpacked/usr/bin/marrowfin-cli" "$Work/clip.mp4"
[ "$("$unpacked/usr/bin/marrowfin" --version)" = "marrowfin $version" ] || fail "unpacked marrowfin --version"
echo "package $(basename "$deb") works unpacked"
