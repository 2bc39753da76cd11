#!/usr/bin/env python3
"""Draws the interface's small pictures (assets/UI/*.png) with no library beyond Python's own."""
import math
import struct
import zlib
from pathlib import Path


def write_png(path, size, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(size)) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def compass(x, y, size=64):
    # A compass rose: a pale disc, a red north point and a white south point.
    c = (size - 1) / 2
    dx, dy = x - c, c - y
    r = math.hypot(dx, dy)
    if r > c:
        return (0, 0, 0, 0)
    edge = max(0.0, min(1.0, c - r))
    base = (236, 228, 205, int(255 * edge))
    if r > c - 3:
        return (40, 50, 70, int(255 * edge))
    width = 0.28 * (c - 4 - abs(dy))
    if abs(dx) <= max(width, 0) and abs(dy) < c - 4:
        return (200, 40, 40, 255) if dy > 0 else (70, 80, 100, 255)
    return base


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "assets" / "UI"
    out.mkdir(parents=True, exist_ok=True)
    write_png(out / "Compass.png", 64, compass)
