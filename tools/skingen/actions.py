#!/usr/bin/python3
"""Draws the magic actions of the lobby's install folder into tools/lobby/files/: the catalogue
config/actionconfig.ini and, in ZuqMagicAction/, each action's preview (40 x 40 PNG) and show file,
then checks what it wrote.

Usage: tools/skingen/actions.py

Needs Debian's python3-pil; the output is committed. A show file is an animated GIF played once by
the show tool: a transparent ground for the actions shown without a window of their own
(windowless 1), an opaque one for the others. The catalogue has two types, the second one empty,
and its actions cover what the keys allow: shown at the receiver's avatar board or in the middle of
the table, given to another person or not, with words or without, one without a show file.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import art

ROOT = Path(__file__).resolve().parents[2]
LOBBY = ROOT / "tools" / "lobby" / "files"
CONFIG = LOBBY / "config"
MEDIA = LOBBY / "ZuqMagicAction"

PREVIEW = (40, 40)
PUBLIC = {"previewpicsize": "40,40", "boardsize": "400,300", "showsize": "250,250"}
FRAMES = 12
DELAY = 100
TYPES = [
    ("送礼", [
        # name, id, show file, show type, show position, show size, windowless, words, price tip
        dict(name="玫瑰", id=101, swf="rose.gif", showtype=1, showpos=0, showsize="120,120", windowless=1,
             pricetip="送一朵玫瑰，1个泡点"),
        dict(name="烟花", id=102, swf="fireworks.gif", showtype=0, showpos=1, showsize="", windowless=0,
             tipmaxlen=60, defaulttip="%s祝大家新年快乐！", pricetip="全桌烟花，5个泡点"),
        dict(name="鼓掌", id=103, swf="applause.gif", showtype=0, showpos=0, showsize="100,100", windowless=1,
             pricetip="为自己鼓掌，免费"),
        dict(name="飞吻", id=104, swf=None, showtype=1, showpos=0, showsize="", windowless=1,
             pricetip="暂不可用"),
        dict(name="鸡蛋", id=105, swf="egg.gif", showtype=1, showpos=0, showsize="140,140", windowless=0,
             tipmaxlen=40, defaulttip="接招吧！——%s", pricetip="扔个鸡蛋，2个泡点"),
    ]),
    ("表情", []),
]


def key(item, field):
    return f"item{item}{field}"


def ini_text():
    lines = ["[PUBLIC]"] + [f"{k}={v}" for k, v in PUBLIC.items()] + [f"typecount={len(TYPES)}"]
    for t, (name, items) in enumerate(TYPES):
        lines += ["", f"[TYPE{t}]", f"name={name}", f"itemcount={len(items)}"]
        for i, item in enumerate(items):
            if item["swf"]:
                lines.append(f"{key(i, 'swf')}={item['swf']}")
            lines.append(f"{key(i, 'pricetip')}={item['pricetip']}")
            if item.get("tipmaxlen"):
                lines.append(f"{key(i, 'tipmaxlen')}={item['tipmaxlen']}")
                lines.append(f"{key(i, 'defaulttip')}={item['defaulttip']}")
            lines.append(f"{key(i, 'windowless')}={item['windowless']}")
            lines.append(f"{key(i, 'preview')}={preview_name(item)}")
            lines.append(f"{key(i, 'showtype')}={item['showtype']}")
            if item["showsize"]:
                lines.append(f"{key(i, 'showsize')}={item['showsize']}")
            lines.append(f"{key(i, 'showpos')}={item['showpos']}")
            lines.append(f"{key(i, 'ID')}={item['id']}")
            lines.append(f"{key(i, 'name')}={item['name']}")
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def preview_name(item):
    return f"preview_{item['id']}.png"


def rose(d, s, t):
    """A rose that opens."""
    cx, cy = 60 * s, 50 * s
    d.line([(cx, cy), (cx, 115 * s)], fill=(40, 130, 50), width=5 * s)
    d.ellipse((cx - 22 * s, 80 * s, cx, 92 * s), fill=(60, 160, 70))
    r = (10 + 22 * t) * s
    for k in range(5):
        a = k * 2 * math.pi / 5 + t
        px, py = cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45
        d.ellipse((px - r * 0.6, py - r * 0.6, px + r * 0.6, py + r * 0.6), fill=(200, 30, 60))
    d.ellipse((cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4), fill=(150, 10, 40))


def fireworks(d, s, t):
    """Rockets bursting over a night sky."""
    d.rectangle((0, 0, 250 * s, 250 * s), fill=(16, 20, 60))
    for (cx, cy, colour, late) in ((80, 90, (255, 200, 60), 0.0), (170, 70, (255, 90, 140), 0.25),
                                   (130, 150, (120, 220, 255), 0.45)):
        u = max(0.0, min(1.0, (t - late) / 0.55))
        if u <= 0:
            continue
        r = 10 + 60 * u
        for k in range(16):
            a = k * math.pi / 8
            x0, y0 = cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5
            x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
            d.line([(x0 * s, y0 * s), (x1 * s, y1 * s)], fill=colour, width=3 * s)


def applause(d, s, t):
    """Two hands meeting."""
    gap = abs(math.sin(t * math.pi * 3)) * 18
    for side in (-1, 1):
        x = 50 + side * (6 + gap)
        d.rounded_rectangle(((x - 12) * s, 30 * s, (x + 12) * s, 75 * s), radius=10 * s, fill=(246, 208, 172),
                            outline=(150, 100, 70), width=2 * s)
    if gap < 6:
        for k in range(6):
            a = k * math.pi / 3
            d.line([((50 + math.cos(a) * 30) * s, (50 + math.sin(a) * 30) * s),
                    ((50 + math.cos(a) * 40) * s, (50 + math.sin(a) * 40) * s)], fill=(250, 200, 40),
                   width=3 * s)


def egg(d, s, t):
    """An egg that flies in and breaks."""
    d.rectangle((0, 0, 140 * s, 140 * s), fill=(236, 240, 250))
    if t < 0.6:
        u = t / 0.6
        x, y = 10 + 110 * u, 30 + 60 * u - 50 * math.sin(u * math.pi) * 0.5
        d.ellipse(((x - 10) * s, (y - 14) * s, (x + 10) * s, (y + 14) * s), fill=(250, 244, 226),
                  outline=(170, 150, 120), width=2 * s)
    else:
        u = (t - 0.6) / 0.4
        r = 14 + 26 * u
        d.ellipse(((70 - r) * s, (80 - r * 0.6) * s, (70 + r) * s, (80 + r * 0.6) * s), fill=(252, 252, 246))
        d.ellipse(((70 - 10) * s, (80 - 8) * s, (70 + 10) * s, (80 + 8) * s), fill=(250, 190, 30))


DRAWINGS = {"rose.gif": (rose, (120, 120)), "fireworks.gif": (fireworks, (250, 250)),
            "applause.gif": (applause, (100, 100)), "egg.gif": (egg, (140, 140))}


def frame(draw, size, t):
    big = Image.new("RGBA", (size[0] * art.SS, size[1] * art.SS), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), art.SS, t)
    return big.resize(size, Image.LANCZOS)


def save_show(path, frames, transparent):
    """One palette; a transparent ground is palette index 255, each frame cleared before the next."""
    if not transparent:
        art.save_gif(path, [art.lift_black(f.convert("RGB")) for f in frames], [DELAY] * len(frames))
        return
    coded = []
    for f in frames:
        rgb = Image.new("RGB", f.size, (255, 0, 255))
        rgb.paste(f, (0, 0), f)
        p = rgb.convert("RGB").quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        alpha = f.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
        p.paste(255, (0, 0), Image.eval(alpha, lambda a: 255 - a))
        coded.append(p)
    coded[0].save(path, save_all=True, append_images=coded[1:], duration=DELAY, loop=0, disposal=2,
                  transparency=255, optimize=False)


def preview(item):
    picture = art.vertical_gradient(*PREVIEW, (250, 240, 210), (230, 200, 150))
    if item["swf"]:
        draw, size = DRAWINGS[item["swf"]]
        shown = frame(draw, size, 0.8).resize((36, 36), Image.LANCZOS)
        picture.paste(shown, (2, 2), shown)
    else:
        art.draw_text(picture, (20, 20), item["name"][0], 22, (150, 40, 80), anchor="mm")
    return art.lift_black(picture)


def write():
    for folder in (CONFIG, MEDIA):
        folder.mkdir(parents=True, exist_ok=True)
    for _, items in TYPES:
        for item in items:
            preview(item).save(MEDIA / preview_name(item))
            if item["swf"]:
                draw, size = DRAWINGS[item["swf"]]
                frames = [frame(draw, size, k / (FRAMES - 1)) for k in range(FRAMES)]
                save_show(MEDIA / item["swf"], frames, item["windowless"] == 1)
    (CONFIG / "actionconfig.ini").write_bytes(ini_text())


def check():
    """A list of faults in what was written."""
    faults = []
    for _, items in TYPES:
        for item in items:
            with Image.open(MEDIA / preview_name(item)) as picture:
                if picture.size != PREVIEW:
                    faults.append(f"{preview_name(item)}: {picture.size}")
            if item["swf"]:
                with Image.open(MEDIA / item["swf"]) as show:
                    # Frames alike in a row are stored as one.
                    if getattr(show, "n_frames", 1) < 2:
                        faults.append(f"{item['swf']}: not animated")
            if len(item.get("defaulttip", "").encode("gbk")) >= item.get("tipmaxlen", 1):
                faults.append(f"{item['name']}: the default words do not fit")
            if item["showsize"] and len(item["showsize"]) < 5:
                faults.append(f"{item['name']}: a show size under five characters is not read")
    return faults


def main():
    write()
    faults = check()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
