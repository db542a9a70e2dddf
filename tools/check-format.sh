#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when any C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format=${CLANG_FORMAT:-clang-format}
bad=()
while IFS= read -r -d '' file; do
    "$format" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
if [ "${#bad[@]}" -gt 0 ]; then
    echo "Not formatted with clang-format (run: $format -i FILE):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "Formatting: all C++ sources are clean."
