# SPDX-License-Identifier: MIT
"""Pictures grabbed from a display (xwd) or drawn off-screen (PPM), compared by their text and
saved as PNG."""

import re
import struct
import zlib

from harness.core import Failure


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise Failure(f"{width}x{height}+{x}+{y} lies outside a {self.width}x{self.height} picture")
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + width)]
                for r in range(height)]
        return Picture(width, height, b"".join(rows))

    def ink(self):
        """How much each pixel is covered by red text over the background in the top-left
        corner, from 0 to 1: red text lowers green and blue, whatever the theme's background."""
        bg = self.pixel(0, 0)
        return [max(0.0, 1 - self.rgb[i + 1] / max(bg[1], 1)) for i in range(0, len(self.rgb), 3)]

    def same_text(self, other):
        """Whether both show the same red text, pixel by pixel, over any background."""
        if (self.width, self.height) != (other.width, other.height):
            return False
        mine, theirs = self.ink(), other.ink()
        if any(abs(a - b) > 0.05 for a, b in zip(mine, theirs)):
            return False
        solid = [i for i, a in enumerate(mine) if a > 0.9]
        return bool(solid) and all(self.rgb[3 * i] > 200 for i in solid)

    def save_png(self, path):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        raw = b"".join(b"\0" + self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
                       for y in range(self.height))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw)))
            out.write(chunk(b"IEND", b""))

    @staticmethod
    def read_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not fields or fields.group(3) != b"255":
            raise Failure(f"{path} is not an 8-bit binary PPM")
        width, height = int(fields.group(1)), int(fields.group(2))
        return Picture(width, height, data[fields.end():fields.end() + 3 * width * height])

    @staticmethod
    def from_xwd(data):
        header = struct.unpack(">25I", data[:100])
        (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
         _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
         blue_mask, _bits_per_rgb, _entries, ncolours) = header[:20]
        masks = (red_mask, green_mask, blue_mask)
        if pixmap_format != 2 or bits_per_pixel not in (24, 32) or \
                any(mask not in (0xFF, 0xFF00, 0xFF0000) for mask in masks):
            raise Failure(f"unexpected xwd format {pixmap_format} at {bits_per_pixel} bits")
        start = header_size + 12 * ncolours
        size = bits_per_pixel // 8
        # Each channel is one byte of the pixel: which one, by its mask and the byte order.
        offsets = [(mask.bit_length() - 1) // 8 for mask in masks]
        if byte_order != 0:
            offsets = [size - 1 - offset for offset in offsets]
        pixels = b"".join(data[start + y * bytes_per_line:start + y * bytes_per_line + size * width]
                          for y in range(height))
        rgb = bytearray(3 * width * height)
        for channel, offset in enumerate(offsets):
            rgb[channel::3] = pixels[offset::size]
        return Picture(width, height, bytes(rgb))
