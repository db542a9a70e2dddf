#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with warnings as errors with GCC and with Clang and runs every
# test on both builds, then once more built with the address, leak and undefined-behaviour
# sanitizers, then the program cross-built for Windows and tested under Wine. The tests include
# the label desktop, which runs the program on real X servers and Wayland compositors.
#   ./test.sh             everything, on this machine's Debian release
#   ./test.sh --quick     the GCC build and the tests that need no display of their own
#   MIRTAL2_JOBS=N        build jobs (default: all processors)
#   MIRTAL2_SKIP_ASAN=1   leaves out the sanitizer build (the CI always runs it)
#   MIRTAL2_SKIP_WINDOWS=1 leaves out the Windows build
#   MIRTAL2_MEMCHECK=1    adds valgrind's memcheck of the window's tests
# It goes on after a failing step and ends with what passed, failed and was skipped; the last
# line adds up the tests of every step that ran.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

quick=0
case "${1:-}" in
--quick) quick=1 ;;
"") ;;
*)
    echo "usage: ./test.sh [--quick]" >&2
    exit 2
    ;;
esac
jobs=${MIRTAL2_JOBS:-$(nproc)}
export MIRTAL2_JOBS=$jobs

extra=()
[ "${MIRTAL2_MEMCHECK:-0}" = 1 ] && extra+=(valgrind)
ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" "${MIRTAL2_RUN_PACKAGES[@]}" clang clang-format \
    desktop-file-utils appstream dpkg-dev file lintian libbenchmark-dev python3 "${extra[@]}"
[ "$quick" = 1 ] || ensure_packages xvfb openbox dbus-daemon xdotool x11-utils x11-apps wmctrl \
    strace weston sway mutter xwayland kwin-x11 kwin-wayland kwin-style-breeze stress-ng \
    at-spi2-core python3-pyatspi xfwm4 fluxbox icewm
ensure_locale ru_RU.UTF-8

passed=() failed=() skipped=()
tests_passed=0 tests_failed=0 tests_skipped=0
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# step NAME COMMAND...: runs one step and records how it ended.
step() {
    local name=$1
    shift
    local began=$SECONDS
    echo "=== $name"
    if "$@"; then
        passed+=("$name ($((SECONDS - began)) s)")
    else
        failed+=("$name ($((SECONDS - began)) s)")
    fi
}

# suite PRESET [CTEST_ARGS...]: configures, builds and tests one preset, counting its tests.
suite() {
    local preset=$1
    shift
    cmake --preset "$preset" || return 1
    cmake --build --preset "$preset" --parallel "$jobs" || return 1
    local status=0
    ctest --preset "$preset" --output-junit "$results/$preset.xml" "$@" || status=$?
    count_tests "$results/$preset.xml"
    return "$status"
}

# count_tests JUNIT_FILE: adds a CTest run's passed, failed and skipped tests to the totals.
count_tests() {
    [ -f "$1" ] || return 0
    local counts
    counts=$(python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
status = [c.get("status", "") for c in cases]
skipped = sum(s in ("notrun", "disabled") for s in status)
failed = sum(s == "fail" for s in status)
print(len(status) - skipped - failed, failed, skipped)
EOF
    ) || return 0
    read -r p f s <<<"$counts"
    tests_passed=$((tests_passed + p)) tests_failed=$((tests_failed + f))
    tests_skipped=$((tests_skipped + s))
}

step format tools/check-format.sh
if [ "$quick" = 1 ]; then
    step gcc suite quick
    skipped+=("clang, asan, the desktop cases and windows (--quick)")
else
    step gcc suite ci
    # The second compiler must build it warning-free too.
    step clang suite clang
    if [ "${MIRTAL2_SKIP_ASAN:-0}" != 1 ]; then
        step asan suite asan
    else
        skipped+=("asan (MIRTAL2_SKIP_ASAN=1)")
    fi
    if [ "${MIRTAL2_MEMCHECK:-0}" = 1 ]; then
        step memcheck ctest --preset memcheck
    fi
    # The program for Windows: cross-built with MinGW-w64 against a Qt built once from Debian's
    # source, and tested under Wine.
    if [ "${MIRTAL2_SKIP_WINDOWS:-0}" != 1 ]; then
        rm -f build-windows/windows-tests.xml
        step windows delivery/windows/build.sh
        count_tests build-windows/windows-tests.xml
    else
        skipped+=("windows (MIRTAL2_SKIP_WINDOWS=1)")
    fi
fi

release=$(. /etc/os-release && echo "${PRETTY_NAME:-$ID}")
join() {
    [ "$#" -gt 0 ] || { echo none; return; }
    local out=$1
    shift
    for item in "$@"; do out+="; $item"; done
    echo "$out"
}
echo "=== $release, Qt $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/[+-].*//')"
echo "steps passed: $(join "${passed[@]}")"
echo "steps failed: $(join "${failed[@]}")"
echo "steps skipped: $(join "${skipped[@]}")"
echo "test.sh: $tests_passed passed, $tests_failed failed, $tests_skipped skipped"
[ "${#failed[@]}" -eq 0 ]
