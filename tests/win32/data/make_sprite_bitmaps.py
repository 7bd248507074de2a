#!/usr/bin/env python3
"""Writes the test sprite as the two bitmap files the test driver carries as resources:
sprite24.bmp (24 bits per pixel) and sprite8.bmp (8 bits, with a palette). The rows are those of
kSpriteRows in ../test_picture.cpp."""
import os
import struct

ROWS = ["KKKKKKKKKKKK", "KRRRRRRRRRRK", "KRWWWWWWWWRK", "KRWBBWWGGWRK", "KRWBBWWGGWRK",
        "KRWWWYYWWWRK", "KRWWWYYWWWRK", "KRRRRRRRRRRK", "KKKKKKKKKKKK"]
COLOURS = {"K": (0, 0, 0), "R": (255, 0, 0), "W": (255, 255, 255), "B": (0, 0, 255),
           "G": (0, 255, 0), "Y": (255, 255, 0)}
ORDER = "KRWBGY"


def bmp(bits, palette, rows):
    width, height = len(ROWS[0]), len(ROWS)
    stride = (width * bits + 31) // 32 * 4
    pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780,
                         len(palette), 0)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + colours + pixels


here = os.path.dirname(os.path.abspath(__file__))
rows24 = [b"".join(struct.pack("<BBB", *reversed(COLOURS[c])) for c in row) for row in ROWS]
rows8 = [bytes(ORDER.index(c) for c in row) for row in ROWS]
with open(os.path.join(here, "sprite24.bmp"), "wb") as f:
    f.write(bmp(24, [], rows24))
with open(os.path.join(here, "sprite8.bmp"), "wb") as f:
    f.write(bmp(8, [COLOURS[c] for c in ORDER], rows8))
