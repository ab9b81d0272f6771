#!/usr/bin/python3
"""Draws the users' head pictures into the lobby's head-picture library,
tools/lobby/files/room/headpica.dll.

Usage: tools/skingen/headpictures.py

Needs Debian's python3-pil. The output is committed; run this again after changing a drawing and
commit what it writes. The library is a resource library as the client reads it (see
platform/res/ResourceLibrary.h): string 1 holds the number of pictures, icon "IDI_<k>" picture k,
each 32 x 32 and 16 x 16. The pictures are friendly faces on coloured discs: people with various
hair, eyes and mouths, and a few animals.
"""

import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw

from icofile import ico_bytes

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "tools" / "lobby" / "files" / "room" / "headpica.dll"
B = 128  # drawn at 128 x 128, scaled down to 32 and 16

RT_ICON, RT_STRING = 3, 6

SKINS = [(250, 214, 180), (236, 188, 150), (200, 146, 104), (140, 96, 66)]
HAIR = {"black": (44, 36, 32), "brown": (112, 70, 40), "blond": (226, 184, 92), "red": (184, 82, 40),
        "grey": (170, 170, 176), "blue": (70, 104, 196), "pink": (226, 120, 170)}
BACKS = [(126, 186, 232), (248, 196, 110), (160, 214, 140), (236, 150, 150), (186, 160, 226),
         (120, 210, 200), (250, 226, 120), (232, 176, 210)]
SHIRTS = [(60, 110, 190), (210, 80, 70), (70, 150, 90), (240, 170, 40), (140, 90, 170), (60, 60, 70)]
INK = (52, 36, 30)
CHEEK = (240, 120, 120, 110)

# People: skin, hair colour, hair style, eyes, mouth, shirt, extras.
PEOPLE = [
    (0, "black", "short", "dots", "smile", 0, ()),
    (1, "brown", "long", "happy", "open", 1, ("cheeks",)),
    (2, "black", "spiky", "dots", "grin", 2, ()),
    (0, "blond", "bun", "dots", "smile", 3, ("cheeks",)),
    (3, "black", "short", "wink", "smile", 4, ()),
    (1, "red", "long", "dots", "open", 5, ("glasses",)),
    (0, "grey", "bald", "happy", "smile", 0, ("glasses",)),
    (2, "brown", "cap", "dots", "grin", 1, ()),
    (0, "black", "pigtails", "happy", "open", 2, ("cheeks",)),
    (1, "blond", "spiky", "wink", "grin", 3, ()),
    (3, "black", "bun", "dots", "smile", 4, ("cheeks",)),
    (0, "blue", "short", "happy", "open", 5, ()),
    (2, "black", "long", "dots", "smile", 0, ("glasses",)),
    (1, "brown", "bald", "wink", "open", 1, ()),
    (0, "pink", "pigtails", "dots", "grin", 2, ()),
    (3, "grey", "cap", "happy", "smile", 3, ()),
    (1, "black", "spiky", "dots", "open", 4, ("glasses",)),
    (0, "red", "bun", "wink", "smile", 5, ("cheeks",)),
    (2, "blond", "short", "happy", "grin", 0, ()),
]
ANIMALS = ["cat", "bear", "panda", "rabbit", "frog"]


def disc_mask():
    mask = Image.new("L", (B, B), 0)
    ImageDraw.Draw(mask).ellipse((2, 2, B - 3, B - 3), fill=255)
    return mask


def eyes(d, kind, y=66, gap=15, cx=64):
    for i, x in enumerate((cx - gap, cx + gap)):
        if kind == "happy" or (kind == "wink" and i == 1):
            d.arc((x - 7, y - 6, x + 7, y + 6), 200, 340, fill=INK, width=4)
        else:
            d.ellipse((x - 5, y - 6, x + 5, y + 6), fill=INK)
            d.ellipse((x - 2, y - 4, x + 1, y - 1), fill=(255, 255, 255))


def mouth(d, kind, y=84, cx=64):
    if kind == "smile":
        d.arc((cx - 13, y - 12, cx + 13, y + 6), 20, 160, fill=INK, width=4)
    elif kind == "open":
        d.chord((cx - 12, y - 10, cx + 12, y + 10), 0, 180, fill=(150, 44, 44))
        d.chord((cx - 7, y + 1, cx + 7, y + 10), 200, 340, fill=(236, 120, 120))
    else:  # grin: teeth in a wide smile
        d.chord((cx - 15, y - 8, cx + 15, y + 10), 0, 180, fill=(150, 44, 44))
        d.rectangle((cx - 11, y + 1, cx + 11, y + 4), fill=(255, 255, 255))


def cheeks(image):
    layer = Image.new("RGBA", (B, B), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for x in (40, 88):
        d.ellipse((x - 7, 76, x + 7, 86), fill=CHEEK)
    image.alpha_composite(layer)


def glasses(d):
    for x in (49, 79):
        d.ellipse((x - 11, 55, x + 11, 77), outline=INK, width=3)
    d.line((60, 64, 68, 64), fill=INK, width=3)


def person(look):
    skin_index, hair_name, style, eye_kind, mouth_kind, shirt_index, extras = look
    skin, hair = SKINS[skin_index], HAIR[hair_name]
    image = Image.new("RGBA", (B, B), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.ellipse((18, 98, 110, 170), fill=SHIRTS[shirt_index])  # shoulders
    d.rectangle((56, 92, 72, 108), fill=skin)  # neck
    if style == "long":
        d.rounded_rectangle((24, 34, 104, 116), radius=30, fill=hair)
    if style == "pigtails":
        for x in (22, 106):
            d.ellipse((x - 12, 56, x + 12, 84), fill=hair)
    if style == "bun":
        d.ellipse((50, 12, 78, 40), fill=hair)
    d.ellipse((30, 34, 98, 102), fill=skin)  # face
    for x in (30, 98):  # ears
        d.ellipse((x - 6, 60, x + 6, 76), fill=skin)
    if style in ("short", "long", "bun", "pigtails"):
        d.chord((28, 28, 100, 84), 180, 360, fill=hair)
        d.pieslice((28, 28, 64, 70), 180, 270, fill=hair)
    elif style == "spiky":
        d.chord((30, 32, 98, 80), 180, 360, fill=hair)
        for x in range(34, 96, 12):
            d.polygon(((x, 48), (x + 6, 24), (x + 12, 48)), fill=hair)
    elif style == "cap":
        d.chord((28, 26, 100, 88), 180, 360, fill=SHIRTS[(shirt_index + 2) % len(SHIRTS)])
        d.rounded_rectangle((56, 50, 108, 60), radius=5, fill=SHIRTS[(shirt_index + 2) % len(SHIRTS)])
    elif style == "bald":
        for x in (30, 98):
            d.ellipse((x - 8, 50, x + 8, 66), fill=hair)
    eyes(d, eye_kind)
    mouth(d, mouth_kind)
    if "cheeks" in extras:
        cheeks(image)
    if "glasses" in extras:
        glasses(ImageDraw.Draw(image))
    return image


def animal(kind):
    image = Image.new("RGBA", (B, B), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    if kind == "cat":
        fur = (240, 170, 90)
        d.polygon(((30, 54), (34, 18), (60, 40)), fill=fur)
        d.polygon(((98, 54), (94, 18), (68, 40)), fill=fur)
        d.polygon(((36, 44), (38, 28), (52, 40)), fill=(246, 196, 190))
        d.polygon(((92, 44), (90, 28), (76, 40)), fill=(246, 196, 190))
        d.ellipse((24, 30, 104, 108), fill=fur)
        eyes(d, "dots", y=64)
        d.polygon(((58, 76), (70, 76), (64, 83)), fill=(214, 100, 110))
        d.arc((52, 78, 64, 90), 0, 150, fill=INK, width=3)
        d.arc((64, 78, 76, 90), 30, 180, fill=INK, width=3)
        for y, dy in ((78, -4), (84, 2)):
            d.line((20, y + dy, 46, y), fill=INK, width=2)
            d.line((82, y, 108, y + dy), fill=INK, width=2)
    elif kind in ("bear", "panda"):
        fur, ears = ((170, 116, 72), (130, 84, 50)) if kind == "bear" else ((250, 250, 250), (40, 40, 44))
        for x in (34, 94):
            d.ellipse((x - 16, 18, x + 16, 50), fill=ears)
        d.ellipse((22, 28, 106, 110), fill=fur)
        if kind == "panda":
            for x in (46, 82):
                d.ellipse((x - 13, 52, x + 13, 78), fill=(40, 40, 44))
            for x in (48, 80):
                d.ellipse((x - 5, 58, x + 5, 70), fill=(255, 255, 255))
                d.ellipse((x - 3, 61, x + 2, 67), fill=INK)
        else:
            eyes(d, "dots", y=62, gap=18)
            d.ellipse((44, 72, 84, 102), fill=(222, 178, 132))
        d.ellipse((56, 76, 72, 88), fill=INK)
        d.arc((50, 80, 78, 100), 30, 150, fill=INK, width=3)
    elif kind == "rabbit":
        fur = (236, 232, 240)
        for x in (46, 82):
            d.ellipse((x - 11, 2, x + 11, 62), fill=fur)
            d.ellipse((x - 5, 10, x + 5, 54), fill=(246, 184, 200))
        d.ellipse((26, 38, 102, 112), fill=fur)
        eyes(d, "dots", y=70)
        d.ellipse((59, 80, 69, 88), fill=(230, 120, 150))
        d.arc((52, 82, 76, 100), 30, 150, fill=INK, width=3)
        cheeks(image)
    elif kind == "frog":
        green = (118, 190, 90)
        d.ellipse((20, 40, 108, 112), fill=green)
        for x in (42, 86):
            d.ellipse((x - 18, 22, x + 18, 58), fill=green)
            d.ellipse((x - 11, 29, x + 11, 51), fill=(255, 255, 255))
            d.ellipse((x - 6, 34, x + 6, 48), fill=INK)
        d.arc((36, 58, 92, 96), 20, 160, fill=(60, 110, 50), width=5)
        cheeks(image)
    return image


def head_picture(index, figure):
    back = BACKS[index % len(BACKS)]
    image = Image.new("RGBA", (B, B), back + (255,))
    d = ImageDraw.Draw(image)
    d.ellipse((B // 2 - 40, 4, B // 2 + 44, 60), fill=tuple(min(255, c + 24) for c in back))  # a soft light
    image.alpha_composite(figure)
    rim = Image.new("RGBA", (B, B), (0, 0, 0, 0))
    ImageDraw.Draw(rim).ellipse((2, 2, B - 3, B - 3), outline=tuple(c * 3 // 5 for c in back) + (255,), width=5)
    image.alpha_composite(rim)
    image.putalpha(disc_mask())
    return image


def sizes(picture):
    return [picture.resize((32, 32), Image.LANCZOS), picture.resize((16, 16), Image.LANCZOS)]


def library(entries):
    """A resource library file of (type, id or name, bytes) entries."""
    out = bytearray(b"TRESLIB1" + struct.pack("<I", len(entries)))
    for kind, key, data in entries:
        if isinstance(key, int):
            out += struct.pack("<HHH", kind, key, 0)
        else:
            name = key.encode("ascii")
            out += struct.pack("<HHH", kind, 0, len(name)) + name
        out += struct.pack("<I", len(data)) + data
    return bytes(out)


def main():
    figures = [person(look) for look in PEOPLE] + [animal(kind) for kind in ANIMALS]
    entries = [(RT_STRING, 1, str(len(figures)).encode("ascii"))]
    for k, figure in enumerate(figures):
        entries.append((RT_ICON, f"IDI_{k}", ico_bytes(sizes(head_picture(k, figure)))))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(library(entries))
    print(f"{OUT.relative_to(ROOT)}: {len(figures)} head pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
