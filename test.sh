#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with warnings as errors with GCC and with Clang and runs every
# test on both builds, then once more built with the address, leak and undefined-behaviour
# sanitizers. The tests include the label desktop, which runs the program on Xvfb with openbox
# and as a client of a headless weston.
#   MIRTAL2_SKIP_ASAN=1   leaves out the sanitizer build (the CI always runs it)
#   MIRTAL2_MEMCHECK=1    adds valgrind's memcheck of the window's tests
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

extra=()
[ "${MIRTAL2_MEMCHECK:-0}" = 1 ] && extra+=(valgrind)
ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" "${MIRTAL2_RUN_PACKAGES[@]}" clang clang-format \
    desktop-file-utils appstream dpkg-dev file lintian libbenchmark-dev "${extra[@]}" \
    xvfb openbox dbus-daemon xdotool x11-utils x11-apps wmctrl strace python3 weston sway mutter \
    kwin-x11 stress-ng
ensure_locale ru_RU.UTF-8

tools/check-format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# The second compiler must build it warning-free too.
cmake --preset clang
cmake --build --preset clang
ctest --preset clang

if [ "${MIRTAL2_SKIP_ASAN:-0}" != 1 ]; then
    cmake --preset asan
    cmake --build --preset asan
    ctest --preset asan
fi

if [ "${MIRTAL2_MEMCHECK:-0}" = 1 ]; then
    ctest --preset memcheck
fi

# The program for Windows: cross-built with MinGW-w64 against a Qt built once from Debian's
# source, and tested under Wine (MIRTAL2_SKIP_WINDOWS=1 leaves it out).
if [ "${MIRTAL2_SKIP_WINDOWS:-0}" != 1 ]; then
    delivery/windows/build.sh
fi
