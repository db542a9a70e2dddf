#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming them, when the repository tracks a package, an object file, a program or library,
# or bytecode: what a build or an install leaves behind, never a source.
# Usage: tracked-files-check.sh SOURCE_DIR
# Exits with 77 (skipped) where the sources are not a git checkout.
set -euo pipefail
src=$1
command -v git >/dev/null || { echo "Skipped: git is missing."; exit 77; }
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "Skipped: $src is not a git checkout."; exit 77; }

bad=()
while IFS= read -r -d '' file; do
    case "$file" in
    *.deb | *.rpm | *.apk | *.whl | *.jar | *.nupkg | *.msi | *.o | *.obj | *.a | *.lib | \
        *.so | *.so.* | *.dll | *.exe | *.dylib | *.pyc | *.pyo | *.class | *__pycache__/*)
        bad+=("$file (by its name)")
        continue
        ;;
    esac
    [ -f "$src/$file" ] || continue
    # The first bytes of ELF and PE files (objects, libraries, programs), ar archives (.deb, .a),
    # RPM packages and Java classes.
    case "$(head -c 8 "$src/$file" | od -An -tx1 | tr -d ' \n')" in
    7f454c46*) bad+=("$file (an ELF file)") ;;
    4d5a*) bad+=("$file (a Windows program or library)") ;;
    213c617263683e0a*) bad+=("$file (an ar archive: a Debian package or a static library)") ;;
    edabeedb*) bad+=("$file (an RPM package)") ;;
    cafebabe*) bad+=("$file (Java bytecode)") ;;
    esac
done < <(git -C "$src" ls-files -z)

if [ "${#bad[@]}" -gt 0 ]; then
    echo "Tracked files that are built, not written:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "Tracked files: $(git -C "$src" ls-files | wc -l), none a package, object or bytecode."
