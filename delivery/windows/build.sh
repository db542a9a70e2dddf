#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Mirtal2.exe for 64-bit Windows with MinGW-w64 against a small static Qt 6.8 built
# from Debian 13's qt6-base source, runs the tests under Wine, and makes the deliverables in
# build-windows/dist: the portable Mirtal2.exe, which needs no DLL but Windows' own, a zip of it
# and an installer, both with the licence texts, and the source archive of both with the Qt
# source they were built from; then tests them under Wine as a user gets them.
#   delivery/windows/build.sh            everything
#   delivery/windows/build.sh --qt-only  only the Qt for Windows in the cache
# The Qt is built once into ${XDG_CACHE_HOME:-~/.cache}/mirtal2 and reused.
#   MIRTAL2_JOBS=N          parallel jobs (default: all processors)
#   MIRTAL2_QT_SOURCE=DIR   an unpacked qt6-base 6.8.2 source to use instead of fetching one
#   MIRTAL2_QT_DEB_VERSION=V  the Debian version of that source, where Debian 13's lists are out of reach
#   MIRTAL2_HOME_PAGE_ADDRESS=URL  the program's home page (CMake's MIRTAL2_HOME_PAGE_ADDRESS)
set -euo pipefail
# Bash reads a script as it runs it; read as one block, this one can be edited while it runs.
{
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

ensure_packages cmake ninja-build g++ dpkg-dev xz-utils \
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-dejavu-core fonts-liberation nsis python3 \
    xvfb xdotool x11-apps imagemagick dbus-daemon

# The Qt for Windows is Qt 6.8, a long-term-support release, from Debian 13's qt6-base source
# whatever Debian this machine runs. A Qt built for another machine takes moc, rcc and uic from a
# Qt for the machine that builds, of the same version or newer (it asks CMake for
# Qt6CoreTools 6.8.2, and a Qt's packages answer to their version or an older one): those tools
# are built first from the same source.
qt_release=trixie
qt_upstream=6.8.2
gcc_version=$($triple-g++-posix -dumpfullversion)

# Only what the program and its tests use, small rather than fast. Debian's source lacks the
# bundled wintab, so no tablets. The offscreen platform of the tests draws text through
# FreeType. DirectWrite, the font engine Qt 6.8 gives Windows by default, compiles in this Qt only
# together with Direct2D. MinGW-w64's GCC 12 fails on -fstack-clash-protection ("internal
# compiler error: in i386_pe_seh_unwind_emit"), which Windows' own stack probes make needless;
# -fcf-protection's markers serve Intel's indirect-branch tracking, which Windows does not use.
# Windows 11 gets the windowsvista style, as Windows 10 does (qt-patches/).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
    -DFEATURE_optimize_size=ON -DFEATURE_stack_clash_protection=OFF -DFEATURE_intelcet=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_directwrite3=ON
    -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_ico=ON
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_style_windowsvista=ON -DFEATURE_style_windows11=OFF -DFEATURE_style_fusion=OFF
    -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_imageformat_bmp=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF -DFEATURE_filesystemwatcher=OFF -DFEATURE_mimetype=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF -DFEATURE_wizard=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_columnview=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_treewidget=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_textbrowser=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_completer=OFF -DFEATURE_fscompleter=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_style_stylesheet=OFF
    -DFEATURE_xmlstream=OFF
    -DFEATURE_itemmodel=OFF -DFEATURE_itemviews=OFF -DFEATURE_standarditemmodel=OFF
    -DFEATURE_spinbox=OFF -DFEATURE_tabbar=OFF -DFEATURE_toolbar=OFF -DFEATURE_gestures=OFF
    -DFEATURE_draganddrop=OFF -DFEATURE_whatsthis=OFF -DFEATURE_texthtmlparser=OFF
    -DFEATURE_cssparser=OFF -DFEATURE_timezone=OFF -DFEATURE_jalalicalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_hijricalendar=OFF
)
# The host's tools, which need no GUI.
host_options=(
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_zstd=OFF
)

# The program's own source archive carries the Qt source it was built with; elsewhere it comes
# from Debian.
bundled_dsc=$(find "$root/qt-source" -maxdepth 1 -name "qt6-base_*.dsc" 2>/dev/null | head -n 1 || true)

# A private apt configuration for Debian 13's sources: the system's sources, lists and cache
# stay as they are.
apt_dir=$cache/apt-$qt_release
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=-
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Acquire::Languages=none
    -o Debug::NoLocking=true)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# read_lists: reads Debian 13's package and source lists into the private configuration.
read_lists() {
    [ -n "${lists_read:-}" ] && return 0
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    {
        echo "deb [signed-by=$keyring] http://deb.debian.org/debian $qt_release main"
        echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $qt_release main"
        echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $qt_release-updates main"
        echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $qt_release-security main"
    } >"$apt_dir/sources.list"
    if ! apt-get -qq "${apt_opts[@]}" update; then
        echo "Could not read Debian's $qt_release lists; set MIRTAL2_QT_SOURCE to an unpacked" \
            "qt6-base $qt_upstream and MIRTAL2_QT_DEB_VERSION to its Debian version." >&2
        exit 1
    fi
    lists_read=1
}

# Which qt6-base: the bundled one, the one named, or Debian 13's newest.
if [ -n "$bundled_dsc" ]; then
    qt_deb_version=$(sed -n 's/^Version: //p' "$bundled_dsc")
elif [ -n "${MIRTAL2_QT_DEB_VERSION:-}" ]; then
    qt_deb_version=$MIRTAL2_QT_DEB_VERSION
else
    read_lists
    qt_deb_version=$(apt-cache "${apt_opts[@]}" showsrc qt6-base | sed -n 's/^Version: //p' |
        sort -V | tail -n 1)
fi
qt_version=${qt_deb_version%%+*}
qt_version=${qt_version%%-*}
if [ "$qt_version" != "$qt_upstream" ]; then
    echo "Debian's $qt_release has qt6-base $qt_deb_version, not Qt $qt_upstream." >&2
    exit 1
fi
# Qt 6.8's UI Automation, through which Windows' screen readers read the window, needs the
# declarations of MinGW-w64 11 or newer (IGridItemProvider, TextUnit and more); Debian 12 has
# MinGW-w64 10. There Qt is compiled with the four UI Automation headers of Debian 13's
# mingw-w64-common in front of the system's; no library of it is needed, as Qt loads UI
# Automation's functions at run time. The source archive carries them too.
uia_headers=
if ! grep -q IGridItemProvider /usr/share/mingw-w64/include/uiautomationcore.h 2>/dev/null; then
    uia_headers=$cache/uiautomation-mingw-w64-$qt_release
    [ -f "$root/qt-source/uiautomation/uiautomation.h" ] && uia_headers=$root/qt-source/uiautomation
fi
host_gcc=$(g++ -dumpfullversion)
# A Qt source of the caller's is built anew whenever a file of it is newer than the last build.
given_source=${MIRTAL2_QT_SOURCE:+$(realpath "$MIRTAL2_QT_SOURCE")}
host_key=$(printf '%s\n' "$qt_deb_version" ${given_source:+"$given_source"} "$host_gcc" "${host_options[@]}" |
    sha256sum | cut -c1-12)
host_prefix=$cache/qt-$qt_version-host-$host_key
qt_key=$(printf '%s\n' "$qt_deb_version" "$gcc_version" "$host_key" ${uia_headers:+"$uia_headers"} \
    "${qt_options[@]}" |
    cat - "$toolchain" delivery/windows/qt-patches/*.patch | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-$triple-$qt_key
source_dir=$cache/source-$qt_deb_version
qt_dsc=$source_dir/qt6-base_${qt_deb_version#*:}.dsc

# Fetches Debian's qt6-base source package, once.
fetch_qt_source() {
    [ -f "$source_dir/.mirtal2-fetched" ] && return 0
    if [ -n "$bundled_dsc" ]; then
        rm -rf "$source_dir"
        mkdir -p "$source_dir"
        cp "$(dirname "$bundled_dsc")"/qt6-base_* "$source_dir/"
    else
        read_lists
        echo "Fetching the qt6-base $qt_deb_version source"
        rm -rf "$source_dir"
        mkdir -p "$source_dir"
        (cd "$source_dir" && apt-get -q "${apt_opts[@]}" --download-only source "qt6-base=$qt_deb_version")
    fi
    touch "$source_dir/.mirtal2-fetched"
}

# Unpacks the source with Debian's patches applied into $qt_source.
unpack_qt_source() {
    if [ -n "${MIRTAL2_QT_SOURCE:-}" ]; then
        qt_source=$MIRTAL2_QT_SOURCE
        return 0
    fi
    fetch_qt_source
    # dpkg-source leaves a copy of the upstream tarball beside the folder it unpacks into.
    qt_source=$cache/unpacked-$qt_deb_version/qt6-base
    rm -rf "$(dirname "$qt_source")"
    mkdir -p "$(dirname "$qt_source")"
    dpkg-source --no-check -x "$qt_dsc" "$qt_source" >/dev/null 2>&1
    local patch
    for patch in "$root"/delivery/windows/qt-patches/*.patch; do
        patch -s -p1 -d "$qt_source" <"$patch"
    done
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

# built PREFIX: whether the Qt in PREFIX is complete and no newer than a source of the caller's.
built() {
    [ -f "$1/.mirtal2-complete" ] || return 1
    [ -z "$given_source" ] || [ -z "$(find "$given_source" -newer "$1/.mirtal2-complete" -print -quit)" ]
}

# Unpacks the UI Automation headers of Debian 13's MinGW-w64, once.
fetch_uia_headers() {
    [ -z "$uia_headers" ] || [ -f "$uia_headers/uiautomation.h" ] && return 0
    local scratch
    read_lists
    scratch=$(mktemp -d)
    (cd "$scratch" && apt-get -q "${apt_opts[@]}" download mingw-w64-common)
    dpkg-deb -x "$scratch"/mingw-w64-common_*.deb "$scratch/unpacked"
    mkdir -p "$uia_headers"
    cp "$scratch"/unpacked/usr/share/mingw-w64/include/uiautomation*.h "$uia_headers/"
    cp "$scratch"/unpacked/usr/share/doc/mingw-w64-common/copyright "$uia_headers/"
    basename "$scratch"/mingw-w64-common_*.deb >"$uia_headers/FROM"
    rm -rf "$scratch"
}

build_host_tools() {
    built "$host_prefix" && return 0
    local work=$cache/qt-build-host-$host_key
    rm -rf "$work" "$host_prefix"
    echo "Building Qt $qt_version's tools for this machine into $host_prefix"
    cmake -S "$qt_source" -B "$work" -G Ninja -Wno-dev -DCMAKE_INSTALL_PREFIX="$host_prefix" \
        "${host_options[@]}"
    cmake --build "$work" --parallel "$jobs"
    cmake --install "$work" >/dev/null
    touch "$host_prefix/.mirtal2-complete"
    rm -rf "$work"
}

build_qt() {
    if built "$qt_prefix"; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    local start work=$cache/qt-build-$qt_key
    start=$(date +%s)
    unpack_qt_source
    build_host_tools
    fetch_uia_headers
    rm -rf "$work" "$qt_prefix"
    echo "Building Qt $qt_version for Windows into $qt_prefix"
    cmake -S "$qt_source" -B "$work" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH="$host_prefix" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" \
        ${uia_headers:+-DCMAKE_CXX_FLAGS="-isystem $uia_headers"}
    cmake --build "$work" --parallel "$jobs"
    cmake --install "$work" >/dev/null
    save_qt_notices "$work"
    touch "$qt_prefix/.mirtal2-complete"
    rm -rf "$work"
    [ -z "${MIRTAL2_QT_SOURCE:-}" ] && rm -rf "$(dirname "$qt_source")"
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
# but Windows' own. Qt's code is compiled a function to a section, and the linker keeps only the
# sections that are used.
# CMake keeps the toolchain of a build folder's first configuration: a folder configured against
# another Qt starts afresh.
qt_toolchain=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qsF "$qt_toolchain" "$build"/CMakeFiles/*/CMakeSystem.cmake; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# Debian 13's Qt leaves its plugins out of a program unless asked (its enable_skip_plugins.patch,
# for its shared Qt); a static Qt has to link them in.
# Qt 6.8 is compiled with stack protection, whose checks MinGW-w64 from version 11 keeps in its C
# run-time and older ones in GCC's libssp, linked in statically.
ssp=
grep -q IGridItemProvider /usr/share/mingw-w64/include/uiautomationcore.h 2>/dev/null ||
    ssp=-fstack-protector-strong
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    ${MIRTAL2_HOME_PAGE_ADDRESS:+-DMIRTAL2_HOME_PAGE_ADDRESS="$MIRTAL2_HOME_PAGE_ADDRESS"} \
    -DCMAKE_EXE_LINKER_FLAGS="-static -static-libgcc -static-libstdc++ -Wl,--gc-sections $ssp" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(IFS=';' && echo "${emulator[*]}")"
cmake --build "$build" --parallel "$jobs"
echo "Built the program for Windows in $(($(date +%s) - start)) s"

start=$(date +%s)
# The tests use the offscreen platform and need no display.
(
    unset DISPLAY WAYLAND_DISPLAY
    "${emulator[@]}" cmd /c exit 0
    rm -f "$build/windows-tests.xml"
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --label-exclude memcheck \
        --output-junit "$build/windows-tests.xml"
)
echo "Tested under Wine in $(($(date +%s) - start)) s"
stop_wineserver

# The deliverables: the portable program in a zip with its licences, an installer, and the
# source of both with the Qt source they were built from.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=Mirtal2-$version-windows-x86_64
source_name=Mirtal2-$version-source
setup_name=Mirtal2-$version-setup.exe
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
    -e "s|@SOURCE_ARCHIVE@|$source_name.zip|g" -e "s|@VERSION@|$version|g" \
    -e "s|@UIA_NOTE@|${uia_headers:+ Its folder\\
qt-source/uiautomation holds the MinGW-w64 headers of UI Automation that Qt was compiled with.}|" \
    delivery/windows/QT-NOTICE.txt.in | crlf >"$licences/QT-NOTICE.txt"
delivery/windows/notices.py write "$qt_prefix/mirtal2-notices" "$build/Mirtal2.exe.map" \
    "$licences/THIRD-PARTY-NOTICES.txt"

# The installer's licence page wraps the text itself: each paragraph of LICENSE on one line.
{
    awk 'BEGIN { RS = ""; ORS = "\n\n" } { gsub(/\n/, " "); print }' LICENSE
    echo "Mirtal2 contains Qt $qt_version, used under the GNU LGPL version 3, and code of other" \
        "projects under their own licences: see the folder licenses where Mirtal2 is installed."
} | crlf >"$stage/license-page.txt"
# The Welcome and Finish pages' picture, at twice the pages' 164 × 314 for a screen of 192 DPI.
convert -size 328x628 xc:white \( resources/Mirtal2@2x.jpg -resize 296x \) -gravity center \
    -composite -type TrueColor BMP3:"$stage/picture.bmp"

(cd "$dist" && cmake -E tar cf "$name.zip" --format=zip "$name/Mirtal2.exe" "$name/licenses")
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$dist/$setup_name" "$build/Mirtal2.nsi"
rm "$stage/license-page.txt" "$stage/picture.bmp"

# What the LGPL asks for a program linked with Qt statically: the program's own source and
# build scripts, which build the program again against a changed Qt, with the Qt source and
# Debian's patches it was built from, as Debian's source package, which this script then builds
# from (qt-source/).
source_stage=$dist/$source_name
mkdir -p "$source_stage/qt-source"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z
else
    find . -path ./qt-source -prune -o -path './build*' -prune -o -path ./.cache -prune -o \
        -type f -printf '%P\0'
fi | tar -C "$root" --null -T - -cf - | tar -C "$source_stage" -xf -
fetch_qt_source
cp "$source_dir"/qt6-base_* "$source_stage/qt-source/"
if [ -n "$uia_headers" ]; then
    mkdir -p "$source_stage/qt-source/uiautomation"
    cp "$uia_headers"/* "$source_stage/qt-source/uiautomation/"
fi
(cd "$dist" && cmake -E tar cf "$source_name.zip" --format=zip "$source_name")
rm -rf "$source_stage"

start=$(date +%s)
delivery/windows/test-deliverables.sh "$dist/$name.zip" "$dist/$setup_name" \
    "$version" "$build/desktop_expected.exe" "$build/tst_letters.exe" "$dist/$source_name.zip"
echo "Tested the deliverables under Wine in $(($(date +%s) - start)) s"
for file in "$stage/Mirtal2.exe" "$dist/$name.zip" "$dist/$setup_name" "$dist/$source_name.zip"; do
    echo "Windows deliverable: $file ($(du -k "$file" | cut -f1) KB)"
done
exit 0
}
