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
- icon 128: the program's icon, 32 x 32 and 16 x 16, an .ico file of 32-bit images with AND masks;
- bitmaps 2023 to 2028: the skinned dialogs' background (107 x 112, cut into 45 x 45 cells: the
  pieces between the corners repeat, so they change only across the edge), close box (27 x 26, and
  28 x 27 under the mouse) and text button (56 x 30, and 56 x 29 under the mouse), 24-bit BMP; the
  boxes and buttons stand on black, the key colour their button cuts out;
- bitmap 2001: the record-study window's tile, 48 x 48 pale blue with a soft weave that repeats
  seamlessly, 24-bit BMP.
"""

import math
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


DIALOG_SKIN = (107, 112)
TITLE_BAND = 30
BORDER = (18, 78, 150)


def dialog_skin():
    """Title band on top, a pale body, a two-pixel frame. Rows 45 to 90 and columns 45 to 90 repeat,
    so they vary only down (rows) and across (columns) where the band and the frame lie."""
    w, h = DIALOG_SKIN
    image = Image.new("RGB", (w, h), (232, 244, 253))
    d = ImageDraw.Draw(image)
    for y in range(TITLE_BAND):
        d.line([(0, y), (w, y)], fill=art.lerp((52, 150, 235), (8, 104, 196), y / (TITLE_BAND - 1)))
    d.line([(0, TITLE_BAND), (w, TITLE_BAND)], fill=(150, 200, 240))
    d.line([(0, TITLE_BAND + 1), (w, TITLE_BAND + 1)], fill=(214, 234, 250))
    d.rectangle((0, 0, w - 1, h - 1), outline=BORDER)
    d.rectangle((1, 1, w - 2, h - 2), outline=(96, 160, 222))
    return image


def close_box(size, fill, edge):
    """A rounded square with a white cross, on the key colour."""
    w, h = size
    image = Image.new("RGB", size, (0, 0, 0))
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=5, fill=fill, outline=edge)
    m = 8
    for off in (0, 1):
        d.line([(m + off, m), (w - 1 - m + off, h - 1 - m)], fill=(255, 255, 255), width=2)
        d.line([(w - 1 - m + off, m), (m + off, h - 1 - m)], fill=(255, 255, 255), width=2)
    return image


def text_button(size, top, bottom, edge):
    """A rounded button face in a gradient, on the key colour; the caption is drawn by the button."""
    w, h = size
    face = art.vertical_gradient(w, h, top, bottom)
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=6, fill=255)
    image = Image.new("RGB", size, (0, 0, 0))
    image.paste(face, (0, 0), mask)
    ImageDraw.Draw(image).rounded_rectangle((0, 0, w - 1, h - 1), radius=6, outline=edge)
    return image


MANUAL_TILE = 48


def manual_tile():
    """Pale blue crossed by faint diagonal bands; every wave has a whole number of periods across
    the tile, so the tiles meet without a seam."""
    n = MANUAL_TILE
    image = Image.new("RGB", (n, n))
    px = image.load()
    for y in range(n):
        for x in range(n):
            t = 2 * math.pi / n
            k = 0.5 + 0.25 * math.sin(t * (x + y)) + 0.25 * math.sin(t * 2 * (x - y) + 1.3)
            px[x, y] = art.lerp((200, 222, 242), (226, 238, 250), k)
    return image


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
    art.lift_black(dialog_skin()).save(bitmaps / "dialog_skin.bmp")
    close_box((27, 26), (38, 128, 214), (170, 212, 246)).save(bitmaps / "dialog_close.bmp")
    close_box((28, 27), (222, 74, 60), (250, 196, 188)).save(bitmaps / "dialog_close_hot.bmp")
    text_button((56, 30), (252, 253, 255), (198, 224, 246), (84, 146, 208)).save(bitmaps / "dialog_button.bmp")
    text_button((56, 29), (76, 156, 232), (18, 92, 176), (12, 62, 130)).save(bitmaps / "dialog_button_hot.bmp")
    manual_tile().save(bitmaps / "manual_tile.bmp")
    (icons / "program.ico").write_bytes(ico_bytes([program_icon(32), program_icon(16)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
