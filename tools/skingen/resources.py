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
  boxes and buttons stand on black, the key colour their button cuts out.
- bitmaps 207, 209 and 208: the button bar's button when disabled, normal and under the mouse,
  55 x 25, 24-bit BMP on the black key colour; the time-limit and result dialogs use them too;
- bitmaps 2040, 2041 and 2042: the result dialog's title band, 38 high: the left end (a tab with a
  star and the title) and the right end on the black key colour, and between them a ribbon 8 high
  that is stretched across the band's bottom line;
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


BAR_BUTTON = (55, 25)


def bar_buttons():
    """Disabled, normal and hover faces of the button bar's buttons, by resource file name."""
    return {
        "bar_button_disabled.bmp": text_button(BAR_BUTTON, (236, 236, 236), (196, 196, 196), (150, 150, 150)),
        "bar_button.bmp": text_button(BAR_BUTTON, (250, 252, 255), (188, 218, 244), (70, 136, 202)),
        "bar_button_hot.bmp": text_button(BAR_BUTTON, (255, 236, 170), (244, 186, 70), (176, 112, 20)),
    }


RESULT_BAND = 38
BAND_COLOUR = (6, 121, 212)
RIBBON = 8


def ribbon(w):
    """The band's bottom line: a light stripe fading into the band."""
    return art.vertical_gradient(w, RIBBON, (40, 150, 228), (150, 214, 252))


def keyed(rgba):
    """Over the band's colour, with pixels less than half covered set to the black key."""
    ground = Image.new("RGBA", rgba.size, BAND_COLOUR + (255,))
    ground.alpha_composite(rgba)
    out = art.lift_black(ground.convert("RGB"))
    alpha = rgba.getchannel("A").load()
    px = out.load()
    for y in range(rgba.height):
        for x in range(rgba.width):
            if alpha[x, y] < 128:
                px[x, y] = (0, 0, 0)
    return out


def band_left():
    """A rounded tab with a gold star and the title "对局结果", over the start of the ribbon."""
    w, h, s = 120, RESULT_BAND, art.SS
    big = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle((2 * s, 3 * s, (w - 4) * s, (h - RIBBON + 4) * s), radius=9 * s,
                        fill=(28, 144, 230, 255), outline=(120, 196, 248, 255), width=s)
    d.polygon(art.star_points(18 * s, 17 * s, 10 * s, 4 * s), fill=(255, 214, 64, 255),
              outline=(196, 132, 20, 255))
    tab = big.resize((w, h), Image.LANCZOS)
    art.draw_text(tab, (34, 17), "对局结果", 15, (255, 255, 255, 255), anchor="lm")
    tab.paste(ribbon(w).convert("RGBA"), (0, h - RIBBON))
    return keyed(tab)


def band_right():
    """The ribbon's rounded end and three dots above it."""
    w, h, s = 40, RESULT_BAND, art.SS
    big = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for i, r in enumerate((2, 3, 4)):
        cx = (8 + 10 * i) * s
        d.ellipse((cx - r * s, 18 * s - r * s, cx + r * s, 18 * s + r * s), fill=(150, 214, 252, 255))
    end = big.resize((w, h), Image.LANCZOS)
    mask = Image.new("L", (w * s, RIBBON * s), 0)
    ImageDraw.Draw(mask).rounded_rectangle((-8 * s, 0, (w - 2) * s, RIBBON * s - 1), radius=4 * s, fill=255)
    mask = mask.resize((w, RIBBON), Image.LANCZOS)
    strip = ribbon(w).convert("RGBA")
    strip.putalpha(mask)
    end.alpha_composite(strip, (0, h - RIBBON))
    return keyed(end)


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
    for name, image in bar_buttons().items():
        image.save(bitmaps / name)
    band_left().save(bitmaps / "result_band_left.bmp")
    art.lift_black(ribbon(4)).save(bitmaps / "result_band_middle.bmp")
    band_right().save(bitmaps / "result_band_right.bmp")
    manual_tile().save(bitmaps / "manual_tile.bmp")
    (icons / "program.ico").write_bytes(ico_bytes([program_icon(32), program_icon(16)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
