#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program alone (no tests, benchmarks or tools; warnings do
# not stop it) and starts it. Without a usable display the program itself says what is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh

ensure_packages "${MIRTAL2_BUILD_PACKAGES[@]}" "${MIRTAL2_RUN_PACKAGES[@]}"

cmake --preset run
cmake --build --preset run
exec build-run/Mirtal2
