#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X display of its own (Xvfb, no window manager) with Qt's X11 platform and
# a D-Bus session bus of its own, so that the desktop's theme chosen by the environment takes
# effect as it would for a user, and nothing asks the system to start a bus.
# Exits 77, which CTest reports as skipped, where Xvfb or dbus-run-session is not installed.
set -euo pipefail
for tool in Xvfb:xvfb dbus-run-session:dbus-daemon; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "${tool%%:*} is not installed (Debian package ${tool#*:})"
        exit 77
    fi
done
if [ -z "${MIRTAL2_ON_XVFB_BUS:-}" ]; then
    MIRTAL2_ON_XVFB_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
dir=$(mktemp -d)
mkdir -m 700 "$dir/runtime"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
display=
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
