#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from the build directory's CPack configuration and checks its control fields
# and contents.
# Usage: deb-check.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(find "$out" -maxdepth 1 -name 'mirtal2_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "cpack made no package" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
fail() { echo "$*" >&2; exit 1; }
[ "$(field Package)" = mirtal2 ] || fail "Package: $(field Package)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/Mirtal2 "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/48x48/apps/$id.png"; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "$(basename "$deb"): Depends: $depends"
