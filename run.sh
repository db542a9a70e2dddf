#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}"

cmake --preset ci
cmake --build --preset ci

if [ ! -x build/Mirtal2 ]; then
    echo "Built everything; there is no window to start yet."
    exit 0
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set): cannot open the window." >&2
    exit 1
fi
exec build/Mirtal2
