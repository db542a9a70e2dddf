#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when any C++ source differs from what clang-format makes of it.
# clang-format 14 (Debian 12's) is the reference: other versions break some lines differently,
# so with another one the check says so in one line and passes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format=${CLANG_FORMAT:-clang-format}
reference=14
version=$("$format" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$version" != "$reference" ]; then
    echo "Formatting: skipped, $format is version ${version:-unknown}, not the reference $reference."
    exit 0
fi
bad=()
while IFS= read -r -d '' file; do
    "$format" --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
if [ "${#bad[@]}" -gt 0 ]; then
    echo "Not formatted with clang-format $reference (run: $format -i FILE):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "Formatting: all C++ sources are clean."
