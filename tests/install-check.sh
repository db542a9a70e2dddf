#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary root and checks what lands there: the file list, the
# desktop entry and the AppStream metainfo. The package's test runs lintian over the rest.
# Usage: install-check.sh BUILD_DIR APP_ID
# Exits with 77 (skipped) after the file list when a validator is missing.
set -euo pipefail
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

expected=$(sort <<LIST
usr/bin/Mirtal2
usr/share/applications/$id.desktop
usr/share/doc/mirtal2/changelog.gz
usr/share/doc/mirtal2/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/Mirtal2.1.gz
usr/share/metainfo/$id.metainfo.xml
LIST
)
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
    echo "The installed files differ from the expected list:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi

grep -qx "Exec=Mirtal2" "$root/usr/share/applications/$id.desktop"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop"
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
    command -v "${tool%%:*}" >/dev/null || {
        echo "Skipped the validators: ${tool%%:*} is missing (Debian package ${tool#*:})."
        echo "The file list and the desktop entry's Exec and Icon are right."
        exit 77
    }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
echo "Installed files, desktop entry and metainfo are valid."
