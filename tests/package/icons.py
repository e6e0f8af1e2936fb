#!/usr/bin/env python3
"""The installed PNG icons are the program's own picture.

  icons.py FRAME.dump HICOLOR_DIR

FRAME.dump is the frame data/icon.txt ends on (480 lines of 640 hex palette
indices); the icon is its 128 x 128 square at (256, 120). The 128 icon must be
that square pixel for pixel, the 256 icon each of its pixels as a 2 x 2 block,
and the 48 icon the mean of the square: worked out here by enlarging the
square three times and averaging 8 x 8 blocks, which covers exactly the area
each icon pixel stands for (128 * 3 = 48 * 8), halves rounded up. The white
of the drawing area is the background, transparent: an icon pixel's colour is
the mean of the opaque pixels under it, its opacity their share. Prints the
first difference of each icon and exits 1 when any icon differs.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from x11_helper import PALETTE, read_dump  # noqa: E402

LEFT, TOP, SIDE = 256, 120, 128
ICON = "apps/org.example.Coloreador.png"


def read_png(path):
    """Width, height and rows of 0xAARRGGBB of an 8-bit RGBA non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, chunks, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}; "
                 "expected 8-bit RGBA, not interlaced")
    raw = zlib.decompress(chunks)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([line[x + 3] << 24 | line[x] << 16 | line[x + 1] << 8 | line[x + 2]
                     for x in range(0, stride, 4)])
        previous = line
    return width, height, rows


BACKGROUND = PALETTE[15]


def mean(pixels):
    """Of 0xRRGGBB pixels, the background's among them transparent."""
    n = len(pixels)
    solid = [p for p in pixels if p != BACKGROUND]
    alpha = (len(solid) * 255 * 2 + n) // (2 * n)
    if not solid:
        return alpha << 24
    channels = [[p >> shift & 255 for p in solid] for shift in (16, 8, 0)]
    o = len(solid)
    return alpha << 24 | sum(((sum(c) * 2 + o) // (2 * o)) << shift
                             for c, shift in zip(channels, (16, 8, 0)))


def main():
    frame = read_dump(sys.argv[1])
    square = [[PALETTE[frame[TOP + y][LEFT + x]] for x in range(SIDE)] for y in range(SIDE)]
    thrice = [[square[y // 3][x // 3] for x in range(3 * SIDE)] for y in range(3 * SIDE)]
    expected = {
        128: [[mean([p]) for p in row] for row in square],
        256: [[mean([square[y // 2][x // 2]]) for x in range(256)] for y in range(256)],
        48: [[mean([thrice[8 * y + j][8 * x + i] for j in range(8) for i in range(8)])
              for x in range(48)] for y in range(48)],
    }
    failed = False
    for size, want in expected.items():
        path = os.path.join(sys.argv[2], f"{size}x{size}", ICON)
        width, height, rows = read_png(path)
        if (width, height) != (size, size):
            print(f"{path}: {width} x {height}, not {size} x {size}")
            failed = True
            continue
        for y in range(size):
            x = next((x for x in range(size) if rows[y][x] != want[y][x]), None)
            if x is not None:
                print(f"{path}: pixel ({x}, {y}) is {rows[y][x]:08x}, expected {want[y][x]:08x}")
                failed = True
                break
    sys.exit(1 if failed else 0)


main()
