#!/usr/bin/env python3
"""Packs the raw RGBA icons of tapparty-web-icons (DIR/NAME-SIZE.rgba, square) into PNG files in OUT,
with nothing but the standard library: an 8-bit RGBA image, every row Paeth-filtered.

    to-png.py DIR OUT
"""
import struct
import sys
import zlib
from pathlib import Path


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def paeth_row(row, prev):
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        out[i] = (x - pred) & 0xFF
    return bytes(out)


def png(rgba, size):
    stride = size * 4
    raw = bytearray()
    prev = bytes(stride)
    for y in range(size):
        row = rgba[y * stride:(y + 1) * stride]
        raw += b"\x04" + paeth_row(row, prev)
        prev = row
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for f in sorted(src.glob("*.rgba")):
        data = f.read_bytes()
        size = int(round((len(data) // 4) ** 0.5))
        if size * size * 4 != len(data):
            sys.exit(f"{f}: not a square RGBA picture")
        (out / (f.stem + ".png")).write_bytes(png(data, size))


if __name__ == "__main__":
    main()
