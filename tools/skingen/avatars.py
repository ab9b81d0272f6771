#!/usr/bin/python3
"""Draws the avatar show of the lobby's install folder into tools/lobby/files/: the avatar settings
config/avatarconfig.ini, the advertisement list config/advrss.xml with its pictures in ZuqADV/, and
the avatars in ZuqShow/, then checks what it wrote.

Usage: tools/skingen/avatars.py

Needs Debian's python3-pil; the output is committed. An avatar is a full figure of 150 x 260 pixels
(AvactOrigionSize). A small board shows the part of it between the top and bottom of AvactCoreRect
(head to knees), centred across; a big one the whole figure. The defaults are for people whose
record names no avatar (female: sex 0); the others are the avatars the table server's rosters name.
Animated avatars are GIFs, still ones PNGs with a transparent ground.
"""

import sys
from pathlib import Path

from PIL import Image

import art

ROOT = Path(__file__).resolve().parents[2]
LOBBY = ROOT / "tools" / "lobby" / "files"
CONFIG = LOBBY / "config"
SHOW = LOBBY / "ZuqShow"
ADV = LOBBY / "ZuqADV"

SIZE = (150, 260)
CORE = (0, 40, 150, 220)
SETTINGS = {
    "defaultavatarfemale": "default_female.png",
    "defaultavatarmale": "default_male.gif",
    "AvactOrigionSize": SIZE,
    "AvactCoreRect": CORE,
}
INK = (52, 36, 30)
SKIN = (246, 208, 172)

# name: hair, clothes, trousers or skirt, backdrop (None: transparent), waving frames.
AVATARS = {
    "default_male.gif": ((60, 44, 34), (70, 110, 190), (52, 60, 86), ((204, 224, 246), (150, 186, 230)), True),
    "default_female.png": ((112, 70, 40), (226, 120, 160), None, None, False),
    "scholar.gif": ((36, 32, 30), (70, 150, 96), (66, 54, 44), ((238, 226, 196), (206, 182, 140)), True),
    "dancer.png": ((184, 82, 40), (150, 90, 190), None, None, False),
}
# The advertisement list: picture, url, show length, interval, type.
ADVERTS = [
    ("adv_gobang.png", "https://example.com/zuqcom/adv/gobang", 5, 20, 1, "五子棋大赛"),
    ("adv_show.png", "https://example.com/zuqcom/show", 8, 30, 2, "形象秀上新"),
]


def figure(hair, clothes, legs, raised):
    """The figure on a transparent ground, one arm raised when asked."""
    w, h = SIZE

    def draw(d, s):
        def box(x0, y0, x1, y1):
            return (x0 * s, y0 * s, x1 * s, y1 * s)

        # Legs, or a skirt down to the shins.
        if legs is not None:
            d.rounded_rectangle(box(52, 150, 72, 236), 6 * s, fill=legs + (255,))
            d.rounded_rectangle(box(78, 150, 98, 236), 6 * s, fill=legs + (255,))
        else:
            d.polygon([(75 * s, 120 * s), (38 * s, 214 * s), (112 * s, 214 * s)], fill=clothes + (255,))
            d.rounded_rectangle(box(58, 210, 68, 238), 4 * s, fill=SKIN + (255,))
            d.rounded_rectangle(box(82, 210, 92, 238), 4 * s, fill=SKIN + (255,))
        d.rounded_rectangle(box(46, 234, 74, 246), 5 * s, fill=INK + (255,))
        d.rounded_rectangle(box(76, 234, 104, 246), 5 * s, fill=INK + (255,))
        # Body and arms.
        d.rounded_rectangle(box(48, 96, 102, 160), 14 * s, fill=clothes + (255,))
        d.line([(52 * s, 104 * s), (30 * s, 150 * s)], fill=clothes + (255,), width=12 * s)
        if raised:
            d.line([(98 * s, 104 * s), (126 * s, 62 * s)], fill=clothes + (255,), width=12 * s)
            d.ellipse(box(118, 48, 134, 64), fill=SKIN + (255,))
        else:
            d.line([(98 * s, 104 * s), (120 * s, 150 * s)], fill=clothes + (255,), width=12 * s)
            d.ellipse(box(112, 144, 128, 160), fill=SKIN + (255,))
        d.ellipse(box(22, 144, 38, 160), fill=SKIN + (255,))
        # Head with hair, eyes and a smile.
        d.rounded_rectangle(box(67, 84, 83, 100), 4 * s, fill=SKIN + (255,))
        d.ellipse(box(47, 34, 103, 92), fill=hair + (255,))
        d.ellipse(box(51, 44, 99, 94), fill=SKIN + (255,))
        d.pieslice(box(47, 32, 103, 80), 180, 360, fill=hair + (255,))
        d.ellipse(box(62, 62, 68, 68), fill=INK + (255,))
        d.ellipse(box(82, 62, 88, 68), fill=INK + (255,))
        d.arc(box(64, 68, 86, 84), 20, 160, fill=INK + (255,), width=2 * s)

    return art.smooth_shape((w, h), draw)


def avatar(name):
    hair, clothes, legs, backdrop, waving = AVATARS[name]
    poses = (False, True, False) if waving else (False,)
    frames = []
    for raised in poses:
        shape = figure(hair, clothes, legs, raised)
        if backdrop is None:
            frames.append(shape)
            continue
        picture = art.vertical_gradient(*SIZE, *backdrop)
        picture.paste(shape, (0, 0), shape)
        frames.append(art.lift_black(picture))
    return frames


def advert(text):
    picture = art.vertical_gradient(150, 40, (250, 226, 160), (236, 182, 96))
    art.draw_text(picture, (75, 20), text, 16, (120, 60, 20), anchor="mm")
    return picture


def ini_text():
    lines = ["[PUBLIC]"]
    for key, value in SETTINGS.items():
        lines.append(f"{key}={','.join(map(str, value)) if isinstance(value, tuple) else value}")
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def advert_list():
    """GBK, with a comment before the first advertisement: it counts among the children."""
    items = "".join(
        f'    <ITEMINFO type="{kind}" showlen="{length}" intervel="{interval}" url="{url}">{picture}</ITEMINFO>\r\n'
        for picture, url, length, interval, kind, _ in ADVERTS)
    text = ('<?xml version="1.0" encoding="GBK"?>\r\n<ADVRSS>\r\n  <AVATARADV>\r\n'
            "    <!-- 形象秀的广告 -->\r\n" + items + "  </AVATARADV>\r\n</ADVRSS>\r\n")
    return text.encode("gbk")


def write():
    for folder in (CONFIG, SHOW, ADV):
        folder.mkdir(parents=True, exist_ok=True)
    for name in AVATARS:
        frames = avatar(name)
        if name.endswith(".gif"):
            art.save_gif(SHOW / name, frames, [600, 400, 600])
        else:
            frames[0].save(SHOW / name)
    for picture, _, _, _, _, text in ADVERTS:
        advert(text).save(ADV / picture)
    (CONFIG / "avatarconfig.ini").write_bytes(ini_text())
    (CONFIG / "advrss.xml").write_bytes(advert_list())


def check():
    """A list of faults in what was written."""
    faults = []
    for name, (_, _, _, _, waving) in AVATARS.items():
        with Image.open(SHOW / name) as picture:
            if picture.size != SIZE:
                faults.append(f"{name}: {picture.size}, not {SIZE}")
            frames = getattr(picture, "n_frames", 1)
            if frames != (3 if waving else 1):
                faults.append(f"{name}: {frames} frames")
    for key in ("defaultavatarfemale", "defaultavatarmale"):
        if not (SHOW / SETTINGS[key]).is_file():
            faults.append(f"{key} names no avatar")
    core = SETTINGS["AvactCoreRect"]
    if not 0 <= core[1] < core[3] <= SIZE[1]:
        faults.append("the core rectangle leaves the avatar")
    for picture, *_ in ADVERTS:
        if not (ADV / picture).is_file():
            faults.append(f"{picture} missing")
    if any(len(name.encode("gbk")) > 39 for name in AVATARS):
        faults.append("an avatar name does not fit a record")
    return faults


def main():
    write()
    faults = check()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
