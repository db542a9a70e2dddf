#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Mirtal2.exe for 64-bit Windows with MinGW-w64 against a small static Qt built
# from Debian's own qt6-base source, runs the tests under Wine, and makes the deliverables in
# build-windows/dist: a zip of the portable Mirtal2.exe, which needs no DLL but Windows' own, and
# an installer, both with the licence texts; then tests them under Wine as a user gets them.
#   delivery/windows/build.sh            everything
#   delivery/windows/build.sh --qt-only  only the Qt for Windows in the cache
# The Qt is built once into ${XDG_CACHE_HOME:-~/.cache}/mirtal2 and reused.
#   MIRTAL2_JOBS=N          parallel jobs (default: all processors)
#   MIRTAL2_QT_SOURCE=DIR   an unpacked qt6-base source to use instead of fetching one
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
source tools/setup.sh

qt_only=0
[ "${1:-}" = --qt-only ] && qt_only=1

triple=x86_64-w64-mingw32
jobs=${MIRTAL2_JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirtal2
build=$root/build-windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake

ensure_packages cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-dejavu-core fonts-liberation nsis python3 \
    xvfb xdotool x11-apps imagemagick dbus-daemon

# The host's Qt provides moc, rcc and uic, so the Qt for Windows is the same version.
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb_version%%+*}
qt_version=${qt_version%%-*}
gcc_version=$($triple-g++-posix -dumpfullversion)

# Only what the program and its tests use. Debian's source lacks the bundled wintab, so no
# tablets; DirectWrite 3 is compiled only together with Direct2D in this Qt; the offscreen
# platform draws text through FreeType.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_ico=ON
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_style_windowsvista=ON
)
qt_key=$(printf '%s\n' "$qt_deb_version" "$gcc_version" "${qt_options[@]}" |
    cat - "$toolchain" | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-$triple-$qt_key

# Writes deb-src lines for the Debian release this machine runs (and its updates), from its own
# apt sources.
source_lines() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local file lists=() deb822=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && lists+=("$file")
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && deb822+=("$file")
    done
    if [ "${#lists[@]}" -gt 0 ]; then
        awk -v suite="$codename" '
            $1 == "deb" {
                i = 2; opts = ""
                if ($i ~ /^\[/) {
                    while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) break; i++ }
                    i++
                }
                if ($(i + 1) != suite && index($(i + 1), suite "-") != 1) next
                line = "deb-src" opts " " $i " " $(i + 1)
                for (j = i + 2; j <= NF && $j !~ /^#/; j++) line = line " " $j
                print line
            }' "${lists[@]}"
    fi
    if [ "${#deb822[@]}" -gt 0 ]; then
        awk -v suite="$codename" '
            function flush(   n, m, u, k, l, s) {
                if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                    n = split(suites, s, " ")
                    for (k = 1; k <= n; k++) {
                        if (s[k] != suite && index(s[k], suite "-") != 1) continue
                        m = split(uris, u, " ")
                        for (l = 1; l <= m; l++)
                            print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") \
                                " " u[l] " " s[k] " " components
                    }
                }
                types = uris = suites = components = signed = enabled = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key)
                value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "suites") suites = value
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = tolower(value)
            }
            END { flush() }' "${deb822[@]}"
    fi
}

# Unpacks Debian's qt6-base source of the host's Qt version through a private apt configuration:
# the system's sources, lists and cache stay as they are.
fetch_qt_source() {
    local dir=$cache/source-$qt_deb_version apt=$cache/apt
    local dsc=$dir/qt6-base_${qt_deb_version#*:}.dsc
    qt_source=$dir/qt6-base-${qt_deb_version%-*}
    if [ -f "$dir/.mirtal2-fetched" ]; then
        rm -rf "$qt_source"
        dpkg-source --no-check -x "$dsc" "$qt_source" >/dev/null 2>&1
        return 0
    fi
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    source_lines >"$apt/sources.list"
    if [ ! -s "$apt/sources.list" ]; then
        echo "No apt source for this Debian release found to fetch qt6-base from;" \
            "set MIRTAL2_QT_SOURCE to an unpacked qt6-base $qt_deb_version." >&2
        exit 1
    fi
    local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=-
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Acquire::Languages=none
        -o Debug::NoLocking=true)
    [ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
    echo "Fetching the qt6-base $qt_deb_version source"
    apt-get -q "${opts[@]}" update
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get -q "${opts[@]}" source "qt6-base=$qt_deb_version")
    touch "$dir/.mirtal2-fetched"
    rm -rf "$apt"
}

# Keeps with the Qt what its licence notices need once source and build are gone: Qt's own
# licences, Debian's copyright file of the source, and the code from elsewhere that each object
# was compiled from, for a program's link map to tell which of it the program carries.
save_qt_notices() {
    local notices=$qt_prefix/mirtal2-notices
    mkdir -p "$notices"
    cp "$qt_source"/LICENSES/{LGPL-3.0-only,GPL-3.0-only,Qt-GPL-exception-1.0}.txt "$notices/"
    cp "$qt_source/debian/copyright" "$notices/debian-copyright"
    ninja -C "$1" -t deps | "$root/delivery/windows/notices.py" collect "$qt_source" "$notices"
}

build_qt() {
    if [ -f "$qt_prefix/.mirtal2-complete" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    if [ -n "${MIRTAL2_QT_SOURCE:-}" ]; then
        qt_source=$MIRTAL2_QT_SOURCE
    else
        fetch_qt_source
    fi
    local work=$cache/qt-build-$qt_key start
    rm -rf "$work" "$qt_prefix"
    start=$(date +%s)
    echo "Building Qt $qt_version for Windows into $qt_prefix"
    cmake -S "$qt_source" -B "$work" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}"
    cmake --build "$work" --parallel "$jobs"
    cmake --install "$work" >/dev/null
    save_qt_notices "$work"
    touch "$qt_prefix/.mirtal2-complete"
    # The fetched source stays packed for the next build.
    rm -rf "$work"
    [ -z "${MIRTAL2_QT_SOURCE:-}" ] && rm -rf "$qt_source"
    echo "Built Qt $qt_version for Windows in $(($(date +%s) - start)) s"
}

build_qt
[ "$qt_only" = 1 ] && exit 0

# The offscreen platform reads the fonts of one folder.
fonts=$build/fonts
mkdir -p "$fonts"
find /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation \
    -name '*.ttf' -exec ln -sf {} "$fonts/" \;

wineprefix=$build/wine
emulator=("$root/delivery/windows/wine-run.sh" "--prefix=$wineprefix" "--fonts=$fonts")
stop_wineserver() { WINEPREFIX=$wineprefix wineserver --kill >/dev/null 2>&1 || true; }
trap stop_wineserver EXIT

# Qt is static, and so is the compiler's run-time: every program is one .exe that needs no DLL
# but Windows' own.
# CMake keeps the toolchain of a build folder's first configuration: a folder configured against
# another Qt starts afresh.
qt_toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qsF "$qt_toolchain" "$build"/CMakeFiles/*/CMakeSystem.cmake; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_EXE_LINKER_FLAGS="-static -static-libgcc -static-libstdc++" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(IFS=';' && echo "${emulator[*]}")"
cmake --build "$build" --parallel "$jobs"
echo "Built the program for Windows in $(($(date +%s) - start)) s"

start=$(date +%s)
# The tests use the offscreen platform and need no display.
(
    unset DISPLAY WAYLAND_DISPLAY
    "${emulator[@]}" cmd /c exit 0
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --label-exclude memcheck
)
echo "Tested under Wine in $(($(date +%s) - start)) s"
stop_wineserver

# The deliverables: the portable program in a zip with its licences, and an installer.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
home_page=$(sed -n 's/^MIRTAL2_HOME_PAGE_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
name=Mirtal2-$version-windows-x86_64
dist=$build/dist
stage=$dist/$name
rm -rf "$dist"
mkdir -p "$stage/licenses"
$triple-strip --strip-unneeded -o "$stage/Mirtal2.exe" "$build/Mirtal2.exe"

# Windows' editors want CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$@"; }
licences=$stage/licenses
crlf LICENSE >"$licences/LICENSE.txt"
crlf "$qt_prefix/mirtal2-notices/LGPL-3.0-only.txt" >"$licences/LGPL-3.0.txt"
crlf "$qt_prefix/mirtal2-notices/GPL-3.0-only.txt" >"$licences/GPL-3.0.txt"
crlf "$qt_prefix/mirtal2-notices/debian-copyright" >"$licences/debian-copyright.txt"
sed -e "s|@QT_VERSION@|$qt_version|g" -e "s|@QT_DEB_VERSION@|$qt_deb_version|g" \
    -e "s|@HOME_PAGE@|$home_page|g" delivery/windows/QT-NOTICE.txt.in | crlf >"$licences/QT-NOTICE.txt"
delivery/windows/notices.py write "$qt_prefix/mirtal2-notices" "$build/Mirtal2.exe.map" \
    "$licences/THIRD-PARTY-NOTICES.txt"

# The installer's licence page wraps the text itself: each paragraph of LICENSE on one line.
{
    awk 'BEGIN { RS = ""; ORS = "\n\n" } { gsub(/\n/, " "); print }' LICENSE
    echo "Mirtal2 contains Qt $qt_version, used under the GNU LGPL version 3, and code of other" \
        "projects under their own licences: see the folder licenses where Mirtal2 is installed."
} | crlf >"$stage/license-page.txt"

(cd "$dist" && cmake -E tar cf "$name.zip" --format=zip "$name/Mirtal2.exe" "$name/licenses")
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$dist/Mirtal2-$version-setup.exe" "$build/Mirtal2.nsi"
rm "$stage/license-page.txt"

start=$(date +%s)
delivery/windows/test-deliverables.sh "$dist/$name.zip" "$dist/Mirtal2-$version-setup.exe" \
    "$version" "$build/desktop_expected.exe" "$build/tst_letters.exe"
echo "Tested the deliverables under Wine in $(($(date +%s) - start)) s"
for file in "$dist/$name.zip" "$dist/Mirtal2-$version-setup.exe"; do
    echo "Windows deliverable: $file ($(du -k "$file" | cut -f1) KB)"
done
