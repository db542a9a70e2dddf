#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with warnings as errors with GCC and with Clang and runs every
# test on both builds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" clang clang-format desktop-file-utils \
    appstream dpkg-dev file
ensure_locale ru_RU.UTF-8

tools/check-format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# The second compiler must build it warning-free too.
cmake --preset clang
cmake --build --preset clang
ctest --preset clang
