#!/usr/bin/python3
"""Draws the program's own bitmap and icon resources into res/bitmap/ and res/icon/.

Usage: tools/skingen/resources.py

Needs Debian's python3-pil. The output is committed and listed in res/resources.list; run this again
after changing a drawing and commit what it writes.
- bitmaps 2224 and 2225: the small black and white stones, 26 x 26 on the key colour RGB(0, 255, 0),
  24-bit BMP; the edge is hard, since the key colour is cut out pixel by pixel;
- icon 128: the program's icon, 32 x 32 and 16 x 16, an .ico file of 32-bit images with AND masks.
"""

import sys
from pathlib import Path

from PIL import Image, ImageDraw

import art
from icofile import ico_bytes

ROOT = Path(__file__).resolve().parents[2]
KEY = (0, 255, 0)
SMALL_STONE = 26


def keyed_stone(colour):
    """The stone on the key colour: pixels at least half covered keep the stone's own colour."""
    stone = art.stone(SMALL_STONE, colour)
    out = Image.new("RGB", stone.size, KEY)
    for y in range(stone.height):
        for x in range(stone.width):
            r, g, b, a = stone.getpixel((x, y))
            if a >= 128:
                out.putpixel((x, y), (r, g, b))
    return out


def program_icon(size):
    """A corner of a board with a black and a white stone, on a transparent ground."""
    s = art.SS
    big = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle((0, 0, size * s - 1, size * s - 1), radius=size * s // 6, fill=art.WOOD + (255,))
    step = size * s // 4
    for i in range(1, 4):
        d.line((i * step, step // 2, i * step, size * s - step // 2), fill=art.GRID + (255,), width=s)
        d.line((step // 2, i * step, size * s - step // 2, i * step), fill=art.GRID + (255,), width=s)
    icon = big.resize((size, size), Image.LANCZOS)
    stone = max(6, size * 9 // 16)
    icon.alpha_composite(art.stone(stone, "black"), (size // 16, size // 16))
    icon.alpha_composite(art.stone(stone, "white"), (size - stone - size // 16, size - stone - size // 16))
    return icon


def main():
    bitmaps = ROOT / "res" / "bitmap"
    icons = ROOT / "res" / "icon"
    bitmaps.mkdir(parents=True, exist_ok=True)
    icons.mkdir(parents=True, exist_ok=True)
    keyed_stone("black").save(bitmaps / "stone_black_small.bmp")
    keyed_stone("white").save(bitmaps / "stone_white_small.bmp")
    (icons / "program.ico").write_bytes(ico_bytes([program_icon(32), program_icon(16)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
