#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program takes no command line: with Qt's own options among its arguments it still starts
# on the platform it was given and keeps running until it is stopped.
set -u
program=$1

QT_QPA_PLATFORM=offscreen timeout 3 "$program" -platform nonexistent -style nonexistent \
    -stylesheet /nonexistent/style.qss -reverse >/dev/null 2>&1
status=$?
if [ "$status" -ne 124 ]; then
    echo "The program ended with status $status: one of its arguments took effect." >&2
    exit 1
fi

# The same platform named through the environment does take effect, so the check above could
# have seen the difference.
QT_QPA_PLATFORM=nonexistent timeout 10 "$program" >/dev/null 2>&1
status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 0 ]; then
    echo "The program ignored QT_QPA_PLATFORM too (status $status); the check proves nothing." >&2
    exit 1
fi
echo "Qt's options on the command line were ignored."
