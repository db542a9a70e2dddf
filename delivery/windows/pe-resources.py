#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints what Windows shows of an executable's resources, read from the file itself.

  pe-resources.py version PROGRAM.EXE    the version information, one "Key=value" a line:
                                         FixedFileVersion and FixedProductVersion as a.b.c.d,
                                         then every string of StringFileInfo
  pe-resources.py manifest PROGRAM.EXE   the manifest's text
"""

import struct
import sys

RT_VERSION = 16
RT_MANIFEST = 24


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            sys.exit("not a Windows executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            sys.exit("not a PE image")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))
        if not self.resource_rva:
            sys.exit("the executable has no resources")

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"address {rva:#x} lies in no section")

    def first_resource(self, kind):
        """The data of the first resource of a type, whatever its name and language."""
        base = self.offset(self.resource_rva)
        entry = self.find(base, base, kind)
        if entry is None:
            return None
        while entry & 0x80000000:
            directory = base + (entry & 0x7FFFFFFF)
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            if named + numbered == 0:
                return None
            entry = struct.unpack_from("<I", self.data, directory + 16 + 4)[0]
        rva, size = struct.unpack_from("<II", self.data, base + entry)
        start = self.offset(rva)
        return self.data[start:start + size]

    def find(self, base, directory, ident):
        named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
        for i in range(named + numbered):
            name, entry = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            if name == ident:
                return entry
        return None


def blocks(data, start, end):
    """The child blocks (key, value bytes, children start, block end) of a version block."""
    while start < end:
        length, value_length, kind = struct.unpack_from("<HHH", data, start)
        if length == 0:
            break
        key_end = start + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[start + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if kind == 1 else value_length
        children = (value + value_bytes + 3) & ~3
        yield key, data[value:value + value_bytes], kind, children, start + length
        start = (start + length + 3) & ~3


def version(data):
    lines = []
    for key, value, _, children, end in blocks(data, 0, len(data)):
        if key != "VS_VERSION_INFO":
            continue
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", value)
        if signature != 0xFEEF04BD:
            sys.exit("the version information has no fixed part")
        for name, ms, ls in (("FixedFileVersion", file_ms, file_ls),
                             ("FixedProductVersion", product_ms, product_ls)):
            lines.append(f"{name}={ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
        for child, _, _, table_start, table_end in blocks(data, children, end):
            if child != "StringFileInfo":
                continue
            for _, _, _, strings_start, strings_end in blocks(data, table_start, table_end):
                for name, text, _, _, _ in blocks(data, strings_start, strings_end):
                    lines.append(f"{name}={text.decode('utf-16-le').rstrip(chr(0))}")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("version", "manifest"):
        sys.exit(__doc__)
    with open(sys.argv[2], "rb") as f:
        image = Image(f.read())
    if sys.argv[1] == "version":
        data = image.first_resource(RT_VERSION)
        if data is None:
            sys.exit("the executable has no version information")
        print(version(data))
    else:
        data = image.first_resource(RT_MANIFEST)
        if data is None:
            sys.exit("the executable has no manifest")
        print(data.decode("utf-8").strip())


if __name__ == "__main__":
    main()
