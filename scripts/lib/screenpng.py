#!/usr/bin/env python3
"""Draws a text screen as a PNG picture with a PC console font.

    screenpng.py [--font FILE] [--cursor] [--scale N] SCREEN OUT.png

SCREEN is what tests/tools/vt_render prints: the text rows, a line "--",
the reverse-video map ('R' per reverse cell) and "cursor COLUMN ROW". Each
cell is drawn with the glyph of its byte in code page 437, light grey on
black, reverse cells black on light grey; with --cursor the cursor is an
underline in its cell, as a DOS console shows it. The font is a PSF console
font (version 1 or 2, gzipped or not), 8 dots wide; Debian's
console-setup-linux has the VGA one this uses by default.
"""
import argparse
import gzip
import struct
import sys
import zlib

DEFAULT_FONT = "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
FOREGROUND, BACKGROUND = 0xAA, 0x00  # DOS light grey on black


class Font:
    def __init__(self, path):
        with open(path, "rb") as handle:
            data = handle.read()
        if data[:2] == b"\x1f\x8b":
            data = gzip.decompress(data)
        self.unicode = {}
        if data[:2] == b"\x36\x04":
            mode, self.height = data[2], data[3]
            self.width, count, offset = 8, 512 if mode & 1 else 256, 4
            self.bytes_per_row = 1
            self.glyphs = [data[offset + i * self.height: offset + (i + 1) * self.height]
                           for i in range(count)]
            if mode & 6:
                self._psf1_table(data[offset + count * self.height:], count)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            (_, header, flags, count, size, self.height,
             self.width) = struct.unpack("<7I", data[4:32])
            self.bytes_per_row = (self.width + 7) // 8
            self.glyphs = [data[header + i * size: header + (i + 1) * size] for i in range(count)]
            if flags & 1:
                self._psf2_table(data[header + count * size:], count)
        else:
            raise SystemExit("%s: not a PSF font" % path)

    def _psf1_table(self, table, count):
        at = 0
        for glyph in range(count):
            single = True
            while at + 1 < len(table):
                value = table[at] | table[at + 1] << 8
                at += 2
                if value == 0xFFFF:
                    break
                if value == 0xFFFE:
                    single = False  # sequences follow: not single code points
                elif single:
                    self.unicode.setdefault(value, glyph)

    def _psf2_table(self, table, count):
        at = 0
        for glyph in range(count):
            end = table.find(b"\xff", at)
            if end < 0:
                break
            entry = table[at:end].split(b"\xfe")[0]
            for ch in entry.decode("utf-8", errors="ignore"):
                self.unicode.setdefault(ord(ch), glyph)
            at = end + 1

    def glyph(self, byte):
        """The glyph of BYTE as code page 437 shows it."""
        char = bytes([byte]).decode("cp437")
        index = self.unicode.get(ord(char))
        if index is None:
            index = self.unicode.get(ord("?"), byte if byte < len(self.glyphs) else 0)
        return self.glyphs[index]

    def dot(self, glyph, x, y):
        row = glyph[y * self.bytes_per_row: (y + 1) * self.bytes_per_row]
        return (row[x // 8] >> (7 - x % 8)) & 1


def read_screen(path):
    with open(path, "rb") as handle:
        lines = handle.read().split(b"\n")
    split = lines.index(b"--")
    text = lines[:split]
    reverse = lines[split + 1: split + 1 + len(text)]
    cursor = None
    for line in lines[split + 1 + len(text):]:
        if line.startswith(b"cursor "):
            column, row = line.split()[1:3]
            cursor = (int(column), int(row))
    return text, reverse, cursor


def png(width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--cursor", action="store_true")
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("screen")
    parser.add_argument("out")
    args = parser.parse_args()
    font = Font(args.font)
    text, reverse, cursor = read_screen(args.screen)
    columns = max(len(row) for row in text)
    cw, ch, scale = font.width, font.height, max(1, args.scale)
    image = [[BACKGROUND] * (columns * cw) for _ in range(len(text) * ch)]
    for r, row in enumerate(text):
        for c in range(columns):
            byte = row[c] if c < len(row) else 0x20
            inverted = r < len(reverse) and c < len(reverse[r]) and reverse[r][c:c + 1] == b"R"
            fg, bg = (BACKGROUND, FOREGROUND) if inverted else (FOREGROUND, BACKGROUND)
            glyph = font.glyph(byte)
            underline = args.cursor and cursor == (c, r)
            for y in range(ch):
                line = image[r * ch + y]
                for x in range(cw):
                    on = font.dot(glyph, x, y) or (underline and y >= ch - 3 and y < ch - 1)
                    line[c * cw + x] = fg if on else bg
    if scale > 1:
        image = [[v for v in row for _ in range(scale)] for row in image for _ in range(scale)]
    with open(args.out, "wb") as handle:
        handle.write(png(len(image[0]), len(image), image))
    return 0


if __name__ == "__main__":
    sys.exit(main())
