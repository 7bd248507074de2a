#!/usr/bin/env python3
"""Reads the BMP samples with Pillow and compares every pixel with the writer's listing.

Exits 77 (skipped) when Pillow is not installed."""
import sys

try:
    from PIL import Image
except ImportError:
    print("Pillow is not installed (Debian: python3-pil)")
    sys.exit(77)

folder = sys.argv[1]
failures = 0
for depth in (1, 4, 8, 24):
    picture = Image.open(f"{folder}/depth{depth}.bmp").convert("RGB")
    with open(f"{folder}/depth{depth}.txt") as listing:
        for line in listing:
            x, y, r, g, b = map(int, line.split())
            if picture.getpixel((x, y)) != (r, g, b):
                failures += 1
                if failures <= 10:
                    print(f"{depth}-bit pixel ({x}, {y}): Pillow reads "
                          f"{picture.getpixel((x, y))}, we wrote {(r, g, b)}")
print(f"{failures} pixels differ")
sys.exit(1 if failures else 0)
