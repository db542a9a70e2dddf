#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The licence notices of the code from elsewhere that a statically linked program carries.

  notices.py collect QT_SOURCE OUT_DIR < DEPS
      Keeps, beside a Qt build, what its notices need once the source is gone: DEPS is the
      output of `ninja -t deps` of the build. For every object it lists the code from elsewhere
      it was compiled from, as Qt's qt_attribution.json files name it, and it keeps the entries
      of those files with the licence and copyright texts they point to.
  notices.py write QT_NOTICES LINK_MAP OUT_FILE
      Writes the notices of what a program's link map shows was linked in: the Qt parts from
      elsewhere, then each other library archive with the Debian copyright file of its package.
"""

import json
import os
import re
import subprocess
import sys


def read_attributions(path):
    # Qt's attribution files keep line breaks inside strings, which strict JSON forbids.
    with open(path, encoding="utf-8") as f:
        data = json.load(f, strict=False)
    return data if isinstance(data, list) else [data]


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().rstrip() + "\n"


def words(value):
    """A field that Qt writes as one string of names or as a list of them."""
    return value.split() if isinstance(value, str) else list(value)


def lines(value):
    """A field that Qt writes as one text or as a list of its lines."""
    return value if isinstance(value, str) else "\n".join(value)


def entries_of(source):
    """Every attribution entry of the source with the paths it covers and its texts."""
    entries = []
    for folder, _, files in os.walk(os.path.join(source, "src")):
        if "qt_attribution.json" not in files:
            continue
        for entry in read_attributions(os.path.join(folder, "qt_attribution.json")):
            if "Path" in entry:
                covered = [os.path.join(folder, entry["Path"])]
            elif "Files" in entry:
                covered = [os.path.join(folder, name) for name in words(entry["Files"])]
            else:
                covered = [folder]
            licence_files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
            texts = [read_text(os.path.join(folder, name)) for name in licence_files if name]
            copyright_text = lines(entry.get("Copyright", ""))
            if "CopyrightFile" in entry:
                copyright_text = read_text(os.path.join(folder, entry["CopyrightFile"]))
            entries.append({
                "id": entry["Id"],
                "name": entry.get("Name", entry["Id"]),
                "version": entry.get("Version", ""),
                "homepage": entry.get("Homepage", ""),
                "licence": lines(entry.get("License", "")),
                "copyright": copyright_text.strip(),
                "licence_texts": texts,
                "covered": [os.path.realpath(path) for path in covered],
            })
    return entries


def covers(entry, path):
    return any(path == c or path.startswith(c + os.sep) for c in entry["covered"])


def collect(source, out):
    entries = entries_of(source)
    objects = {}
    current = None
    for line in sys.stdin:
        if line and not line[0].isspace():
            current = os.path.basename(line.split(":", 1)[0])
            continue
        path = line.strip()
        if not path or current is None:
            continue
        path = os.path.realpath(path)
        for entry in entries:
            if covers(entry, path):
                objects.setdefault(current, set()).add(entry["id"])
    used = set().union(*objects.values()) if objects else set()
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "attributions.json"), "w", encoding="utf-8") as f:
        json.dump({
            "objects": {name: sorted(ids) for name, ids in sorted(objects.items())},
            "entries": [{k: v for k, v in e.items() if k != "covered"}
                        for e in entries if e["id"] in used],
        }, f, indent=1, ensure_ascii=False)


def linked_members(link_map):
    """(archive, member) pairs the linker took from archives, from GNU ld's map."""
    pattern = re.compile(r"^(\S+\.a)\(([^)]+)\)")
    # Paths are relative to where the linker ran, the folder of the map.
    folder = os.path.dirname(os.path.abspath(link_map))
    members = set()
    with open(link_map, encoding="utf-8", errors="replace") as f:
        for line in f:
            match = pattern.match(line)
            if match:
                members.add((os.path.realpath(os.path.join(folder, match.group(1))),
                             match.group(2)))
    return members


def package_of(path):
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return result.stdout.split(":", 1)[0].strip()


def rule(title):
    return "=" * 78 + "\n" + title + "\n" + "=" * 78 + "\n\n"


def write(qt_notices, link_map, out):
    with open(os.path.join(qt_notices, "attributions.json"), encoding="utf-8") as f:
        qt = json.load(f)
    qt_root = os.path.realpath(os.path.join(qt_notices, ".."))
    # The program's own libraries, built beside it.
    own_root = os.path.dirname(os.path.realpath(link_map))
    members = linked_members(link_map)
    used = set()
    others = set()
    packages = {}
    for archive, member in members:
        if archive.startswith(qt_root + os.sep):
            used.update(qt["objects"].get(member, []))
        elif not archive.startswith(own_root + os.sep):
            others.add(archive)
    for archive in others:
        package = package_of(archive)
        if package is None:
            sys.exit(f"{archive}: no Debian package owns it, so its licence is unknown")
        packages.setdefault(package, set()).add(os.path.basename(archive))

    parts = ["The code from elsewhere inside Mirtal2.exe, with its licences.\n\n"
             "Part 1: code Qt carries from other projects, as Qt names it.\n"
             "Part 2: the run-time libraries of the MinGW-w64 GCC compiler, with the\n"
             "copyright files of the Debian packages they come from.\n\n"]
    for entry in sorted((e for e in qt["entries"] if e["id"] in used), key=lambda e: e["name"]):
        title = entry["name"] + (" " + entry["version"] if entry["version"] else "")
        head = f"Licence: {entry['licence']}\n"
        if entry["homepage"]:
            head += f"Home page: {entry['homepage']}\n"
        parts.append(rule(title) + head + "\n" + entry["copyright"] + "\n\n" +
                     "\n".join(entry["licence_texts"]) + "\n")
    for package, archives in sorted(packages.items()):
        copyright_file = f"/usr/share/doc/{package}/copyright"
        parts.append(rule(f"{package} (Debian package): {', '.join(sorted(archives))}") +
                     read_text(copyright_file) + "\n")
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("".join(parts))
    names = sorted({e["name"] for e in qt["entries"] if e["id"] in used})
    print("Notices for: " + "; ".join(names + sorted(packages)))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "collect":
        collect(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)
