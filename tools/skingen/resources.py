#!/usr/bin/python3
"""Draws the program's own bitmap and icon resources into res/bitmap/ and res/icon/.

Usage: tools/skingen/resources.py

Needs Debian's python3-pil. The output is committed and listed in res/resources.list; run this again
after changing a drawing and commit what it writes.
- bitmap 212: the study board's tile, 44 x 42 wood whose 10-pixel rim is a darker frame (the board
  lays the tile's inside over the window and its rim along the edges);
- bitmap 149: the board's second bitmap, which nothing draws: a plain 44 x 42 wood tile;
- bitmaps 2222 and 2223: the large black and white stones, 32 x 32, and 2224 and 2225 the small
  ones, 26 x 26, on the key colour RGB(0, 255, 0), 24-bit BMP; the edge is hard, since the key colour
  is cut out pixel by pixel;
- icon 128: the program's icon, 32 x 32 and 16 x 16, an .ico file of 32-bit images with AND masks.
"""

import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import art
from icofile import ico_bytes

ROOT = Path(__file__).resolve().parents[2]
KEY = (0, 255, 0)
SMALL_STONE = 26
LARGE_STONE = 32
TILE = (44, 42)
TILE_RIM = 10


def keyed_stone(colour, size):
    """The stone on the key colour: pixels at least half covered keep the stone's own colour."""
    stone = art.stone(size, colour)
    out = Image.new("RGB", stone.size, KEY)
    for y in range(stone.height):
        for x in range(stone.width):
            r, g, b, a = stone.getpixel((x, y))
            if a >= 128:
                out.putpixel((x, y), (r, g, b))
    return out


def board_tile(seed, rim):
    """Wood; with a rim, its outer pixels darkened towards the edge into a frame."""
    w, h = TILE
    tile = art.lift_black(art.wood(w, h, random.Random(seed)))
    if rim:
        px = tile.load()
        for y in range(h):
            for x in range(w):
                edge = min(x, y, w - 1 - x, h - 1 - y)
                if edge < TILE_RIM:
                    k = 0.62 + 0.3 * edge / TILE_RIM
                    px[x, y] = tuple(max(1, round(c * k)) for c in px[x, y])
    return tile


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
    board_tile(212, True).save(bitmaps / "board_tile.bmp")
    board_tile(149, False).save(bitmaps / "board_second.bmp")
    keyed_stone("black", LARGE_STONE).save(bitmaps / "stone_black_large.bmp")
    keyed_stone("white", LARGE_STONE).save(bitmaps / "stone_white_large.bmp")
    keyed_stone("black", SMALL_STONE).save(bitmaps / "stone_black_small.bmp")
    keyed_stone("white", SMALL_STONE).save(bitmaps / "stone_white_small.bmp")
    (icons / "program.ico").write_bytes(ico_bytes([program_icon(32), program_icon(16)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
