#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README's screenshots into docs/ under Qt's offscreen platform, with the fonts the
# build installs (Liberation Sans and DejaVu Sans stand in for the Windows faces).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup.sh
ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}"
cmake --preset ci >/dev/null
cmake --build --preset ci --target screenshot
QT_QPA_PLATFORM=offscreen build/tools/screenshot docs
echo "Wrote docs/mirtal2-rus.png and docs/mirtal2-eng.png"
