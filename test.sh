#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" clang-format desktop-file-utils appstream dpkg-dev
ensure_locale ru_RU.UTF-8

tools/check-format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci
