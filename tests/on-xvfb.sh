#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X display of its own (Xvfb, no window manager) and a session bus of its
# own, with Qt's X11 platform, so that the desktop's theme chosen by the environment takes effect
# as it would for a user.
# Exits 77, which CTest reports as skipped, where Xvfb or dbus-run-session is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (Debian package xvfb)"
    exit 77
fi
if ! command -v dbus-run-session >/dev/null; then
    echo "dbus-run-session is not installed (Debian package dbus-daemon)"
    exit 77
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
# The display's own session bus, as a desktop session has; without one libdbus would try to
# start a bus through the display. A runtime directory of its own, as a session has. With
# MIRTAL2_SCREEN_READER=1, assistive technology is turned on on that bus first, as a screen
# reader turns it on (Debian package at-spi2-core).
status=0
DISPLAY=":$display" XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=xcb dbus-run-session -- sh -c '
    if [ "${MIRTAL2_SCREEN_READER:-0}" = 1 ]; then
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
            string:ScreenReaderEnabled variant:boolean:true >/dev/null || exit 77
    fi
    exec "$@"' sh "$@" || status=$?
exit "$status"
