#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from the build directory's CPack configuration and checks its control fields
# and contents, and that lintian finds no error and no warning in it.
# Usage: deb-check.sh BUILD_DIR APP_ID
# Exits with 77 (skipped) when the Debian tools it needs are missing.
set -euo pipefail
build=$1
id=$2
# CPack works the package's library dependencies out with dpkg-shlibdeps, finding the binaries
# with file.
for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file lintian:lintian; do
    command -v "${tool%%:*}" >/dev/null ||
        { echo "Skipped: ${tool%%:*} is missing (Debian package ${tool#*:})."; exit 77; }
done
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
# names FIELD_VALUE: the package names of a relationship field, one a line, alternatives included.
names() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d'; }
depends=$(field Depends)
recommends=$(field Recommends)
# The packages that hold the libraries the program links, by the names of the release it is built
# on (Debian 13 calls Qt's core library's package libqt6core6t64, Debian 12 libqt6core6).
arch=$(dpkg --print-architecture)
linked=()
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libc.so.6; do
    package=$(dpkg -S "*/$library" 2>/dev/null | awk -F: -v arch="$arch" '
        $2 == arch && !found { print $1; found = 1 }')
    [ -n "$package" ] || fail "no installed package holds $library"
    linked+=("$package")
done
for package in "${linked[@]}" qt6-qpa-plugins fonts-liberation; do
    names "$depends" | grep -qx "$package" || fail "Depends lacks $package: $depends"
done
# The window's layout needs Liberation Sans itself, not whichever font satisfies an alternative.
names "$depends" | grep -qx 'fonts-dejavu-core' && fail "Depends offers DejaVu as an alternative: $depends"
names "$depends"$'\n'"$recommends" | grep -qx qt6-wayland ||
    fail "neither Depends nor Recommends holds qt6-wayland: $depends / $recommends"
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/Mirtal2 "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
    ./usr/share/doc/mirtal2/copyright ./usr/share/doc/mirtal2/changelog.gz \
    ./usr/share/man/man1/Mirtal2.1.gz; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
# Every line of the description fits Debian's 80 columns.
long=$(field Description | awk 'length > 80')
[ -z "$long" ] || fail "description lines longer than 80 columns: $long"
# Lintian's errors and warnings fail; its informational notes are listed.
if ! report=$(lintian --fail-on error,warning --info "$deb" 2>&1); then
    fail "lintian: $report"
fi
grep -E '^[EW]: ' <<<"$report" && fail "lintian: $report"
# The packaged program names Debian's packages when a Qt plugin is missing.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/Mirtal2 >"$out/Mirtal2"
grep -aq 'the Debian package libqt6gui6' "$out/Mirtal2" ||
    fail "the packaged program does not name Debian's packages (MIRTAL2_DEBIAN_PACKAGE_HINTS is off)"
echo "$(basename "$deb"): Depends: $depends; Recommends: $recommends"
[ -z "$report" ] || grep -E '^[IPX]: ' <<<"$report" || true
