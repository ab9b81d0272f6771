#!/usr/bin/python3
"""Checks a skin folder the way the table client will read it.

Usage: check_skin.py FOLDER...   (exit status 1 and one line per fault when a folder is wrong)

The client's INI reader is line based and loose: the section is the first line that contains its name,
an int key is taken from the first later line whose text left of "=" contains the key, every other kind
from the first such line that begins with it, and lines holding "[" are passed over. So a key can land
on another key's line; this checker reads the file with those rules and insists that every key lands
on its own line, then checks the layout and the image files against each other.
"""

import math
import re
import sys
from pathlib import Path

from PIL import Image, ImageFont

SECTION = b"chess"

# The keys in the order the client reads them, with their kinds.
KEYS = [
    ("size", "pair"), ("rectangle", "pair"), ("title", "string"), ("titlexoffset", "int"),
    ("titleyoffset", "int"), ("titlecolor", "colour"),
    ("topshowrect", "rect"), ("topheadpicrect", "rect"), ("topcolorrect", "rect"),
    ("topnicknamerect", "rect"), ("topusernamerect", "rect"), ("toptotaltimerect", "rect"),
    ("toppacetimerect", "rect"), ("toppacenumrect", "rect"),
    ("totaltimerect", "rect"), ("pacetimerect", "rect"), ("rulerect", "rect"),
    ("bottomshowrect", "rect"), ("bottomheadpicrect", "rect"), ("bottomcolorrect", "rect"),
    ("bottomnicknamerect", "rect"), ("bottomusernamerect", "rect"), ("bottomtotaltimerect", "rect"),
    ("bottompacetimerect", "rect"), ("bottompacenumrect", "rect"),
    ("timeinfocolor", "colour"), ("personinfocolor", "colour"), ("hotinfocolor", "colour"),
    ("personinfofontname", "string"), ("personinfofontsize", "int"),
    ("nicknamefontname", "string"), ("nicknamefontsize", "int"), ("nicknamecolor", "colour"),
    ("nicknamealignment", "int"), ("usernamealignment", "int"),
    ("chessboardrect", "rect"), ("chessoffset", "pair"), ("piecesize", "pair"),
    ("pieceintervalsize", "pair"),
    ("buttonboardrect", "rect"), ("buttonsize", "pair"), ("buttonintervalsize", "pair"),
    ("buttoncol", "int"), ("buttonrow", "int"),
    ("sysbtnexit", "rect"), ("sysbtnmin", "rect"),
    ("advpoint", "pair"), ("advsize", "pair"), ("advangle", "pair"),
    ("userlistrect", "rect"), ("chatrect", "rect"),
    ("hallbuttonpoint", "pair"), ("setbuttonpoint", "pair"), ("exitbuttonpoint", "pair"),
    ("helpbuttonpoint", "pair"), ("hallbuttonsize", "pair"), ("setbuttonsize", "pair"),
    ("helpbuttonsize", "pair"), ("exitbuttonsize", "pair"),
    ("actionbuttonrect", "rect"), ("actionbuttonback", "string"),
    ("blackpiecefile", "string"), ("whitepiecefile", "string"), ("chesspieceborderfile", "string"),
    ("numwidth", "int"), ("numheigh", "int"),
    ("listbackcolor", "colour"), ("listtextcolor", "colour"), ("listselfbackcolor", "colour"),
    ("listvipcolor", "colour"), ("listselectcolor", "colour"), ("listselectbkcolor", "colour"),
    ("color0file", "string"), ("color1file", "string"),
]

FIELDS = {"pair": 2, "rect": 4, "colour": 3}

# Bitmaps the client loads by fixed name; black in them is the transparent key, so none may hold it.
KEYED_BITMAPS = ["frmback.bmp", "min.bmp", "close.bmp", "hallbtn.bmp", "setbtn.bmp", "helpbtn.bmp",
                 "exitbtn.bmp"]

# The button bar's buttons are program bitmaps of this size, drawn at their natural size.
BAR_BUTTON = (55, 25)
BAR_BUTTONS = 10

# The table's title is drawn into a rectangle of this size at the title offset.
TITLE_BOX = (400, 14)

PANEL_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"  # what the client draws "宋体" with


def reader_line(lines, key, kind):
    """Index of the line the client's reader takes for key, or None."""
    start = next((i for i, line in enumerate(lines) if SECTION in line), None)
    if start is None:
        return None
    for i in range(start + 1, len(lines)):
        line = lines[i]
        key_part = line.split(b"=", 1)[0] if b"=" in line else b""
        if b"[" in line or not key_part:
            continue
        if kind == "int":
            if key in key_part:
                return i
        elif key_part.startswith(key):
            return i
    return None


def parse_value(text, kind):
    """The value as the layout means it, or None when it is not written as that kind."""
    if kind == "string":
        return text.decode("gbk")
    number = r"-?\d+"
    if kind == "int":
        return int(text) if re.fullmatch(number, text.decode("ascii", "replace")) else None
    parts = text.decode("ascii", "replace").split(",")
    if len(parts) != FIELDS[kind] or not all(re.fullmatch(number, p) for p in parts):
        return None
    values = tuple(int(p) for p in parts)
    if kind == "colour" and not all(0 <= v <= 255 for v in values):
        return None
    return values


def read_config(path, faults):
    data = path.read_bytes()
    lines = [line[:-1] if line.endswith(b"\r") else line for line in data.split(b"\n")]
    section = next((i for i, line in enumerate(lines) if SECTION in line), None)
    if section is None or lines[section] != b"[" + SECTION + b"]":
        faults.append('the first line that names "chess" is not the section line')
    values = {}
    for key, kind in KEYS:
        name = key.encode("ascii")
        own = [i for i, line in enumerate(lines) if line.split(b"=", 1)[0] == name]
        if len(own) != 1:
            faults.append(f"{key}: {len(own)} lines of its own")
            continue
        taken = reader_line(lines, name, kind)
        if taken != own[0]:
            got = "no line" if taken is None else f"line {taken + 1} ({lines[taken].decode('gbk')})"
            faults.append(f"{key}: the reader takes {got} instead of line {own[0] + 1}")
            continue
        text = lines[own[0]].split(b"=", 1)[1].strip(b" ")
        value = parse_value(text, kind)
        if value is None:
            faults.append(f"{key}: {text!r} is not a {kind}")
            continue
        # The client cannot tell an empty or zero value from a missing key.
        if not any(value if kind != "int" else [value]):
            faults.append(f"{key}: {text!r} is empty or zero")
            continue
        values[key] = value
    return values


def from_point(point, size):
    return (point[0], point[1], point[0] + size[0], point[1] + size[1])


def width(r):
    return r[2] - r[0]


def height(r):
    return r[3] - r[1]


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def board_size(v):
    """The board window's size, which follows from the margin and the grid spacing alone."""
    return tuple(2 * (7 * v["pieceintervalsize"][i] + v["chessoffset"][i]) for i in range(2))


def bar_size(v):
    cols, rows = v["buttoncol"], v["buttonrow"]
    return ((cols - 1) * v["buttonintervalsize"][0] + v["buttonsize"][0],
            (rows - 1) * v["buttonintervalsize"][1] + v["buttonsize"][1])


def marker_side(w):
    """The largest square the pulsing turn marker grows to for an image w pixels wide."""
    return max(2 * ((math.trunc(math.sin(k * 0.314159265) * (w // 3)) + w) // 2) for k in range(10))


def areas(v):
    """Every area of the table that must keep to itself, as the client places it."""
    bx, by = v["chessboardrect"][:2]
    bw, bh = board_size(v)
    cx, cy = v["buttonboardrect"][:2]
    tw, th = bar_size(v)
    found = {key: v[key] for key, kind in KEYS if kind == "rect" and key in v}
    found["board window"] = (bx, by, bx + bw, by + bh)
    found["button bar window"] = (cx, cy, cx + tw, cy + th)
    found["advertisement"] = from_point(v["advpoint"], v["advsize"])
    for name in ("hall", "set", "help", "exit"):
        found[f"{name} button"] = from_point(v[f"{name}buttonpoint"], v[f"{name}buttonsize"])
    found["title"] = from_point((v["titlexoffset"], v["titleyoffset"]), TITLE_BOX)
    return found


def check_layout(v, faults):
    # The main window is one pixel narrower than the skin's size.
    visible = (0, 0, v["size"][0] - 1, v["size"][1])
    found = areas(v)
    for name, r in found.items():
        if width(r) <= 0 or height(r) <= 0:
            faults.append(f"{name}: {r} is empty")
        elif not (r[0] >= 0 and r[1] >= 0 and r[2] <= visible[2] and r[3] <= visible[3]):
            faults.append(f"{name}: {r} leaves the table {visible}")
    # The two skin rectangles are covered by the windows computed from them.
    del found["chessboardrect"], found["buttonboardrect"]
    names = sorted(found)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if overlaps(found[a], found[b]):
                faults.append(f"{a} {found[a]} overlaps {b} {found[b]}")

    board = v["chessboardrect"]
    if board_size(v) != (width(board), height(board)):
        faults.append(f"the board window {board_size(v)} does not fill chessboardrect {board}")
    piece, step, offset = v["piecesize"], v["pieceintervalsize"], v["chessoffset"]
    for i in range(2):
        if piece[i] > step[i]:
            faults.append(f"stones {piece} are wider than the grid spacing {step}")
        if piece[i] // 2 >= offset[i]:
            faults.append(f"stones on the edge lines stick out of the board (margin {offset})")

    # The bar paints the background under buttonboardrect into a bitmap of its own size: any
    # difference would stretch it.
    bar = v["buttonboardrect"]
    if bar_size(v) != (width(bar), height(bar)):
        faults.append(f"the button bar {bar_size(v)} does not fill buttonboardrect {bar}")
    if v["buttonsize"] != BAR_BUTTON:
        faults.append(f"buttonsize {v['buttonsize']} is not the bar buttons' {BAR_BUTTON}")
    if v["buttoncol"] * v["buttonrow"] < BAR_BUTTONS:
        faults.append(f"a {v['buttoncol']} x {v['buttonrow']} grid has no room for {BAR_BUTTONS} buttons")
    if v["buttoncol"] > 1 and v["buttonintervalsize"][0] < v["buttonsize"][0] or \
            v["buttonrow"] > 1 and v["buttonintervalsize"][1] < v["buttonsize"][1]:
        faults.append("the bar's buttons overlap")

    if len(v["title"].encode("gbk")) < 2:
        faults.append("a title shorter than two bytes is not drawn")
    for key in ("nicknamealignment", "usernamealignment"):
        if v[key] not in (0, 1, 2):
            faults.append(f"{key} {v[key]} is none of 0 near, 1 centre, 2 far")
    check_texts(v, faults)


def text_font(points):
    # Points at 96 dpi.
    return ImageFont.truetype(PANEL_FONT, round(points * 96 / 72))


def check_texts(v, faults):
    """The longest texts the panels draw fit their rectangles (GDI+ pads a line by a sixth em each side)."""
    person = text_font(v["personinfofontsize"])
    nick = text_font(v["nicknamefontsize"])
    longest = {"totaltimerect": "99分59秒", "pacetimerect": "99秒", "rulerect": "有禁手"}
    for side in ("top", "bottom"):
        longest[f"{side}totaltimerect"] = "99分59秒"
        longest[f"{side}pacetimerect"] = "99秒"
        longest[f"{side}pacenumrect"] = "225"
        longest[f"{side}usernamerect"] = "gobang_player"
        longest[f"{side}nicknamerect"] = "五子棋爱好者"
    for key, text in longest.items():
        font = nick if "nickname" in key else person
        ascent, descent = font.getmetrics()
        need_w = font.getlength(text) + font.size / 3
        if width(v[key]) < need_w or height(v[key]) < ascent + descent:
            faults.append(f"{key} {v[key]} is too small for {text!r} ({need_w:.0f} x {ascent + descent})")


def image_size(path, faults):
    try:
        with Image.open(path) as image:
            return image.size
    except (OSError, ValueError) as error:
        faults.append(f"{path.name}: {error}")
        return None


def expect_size(folder, name, size, faults):
    path = folder / name
    if not path.is_file():
        faults.append(f"{name} is missing")
        return False
    got = image_size(path, faults)
    if got is not None and got != tuple(size):
        faults.append(f"{name} is {got[0]} x {got[1]}, the layout needs {size[0]} x {size[1]}")
    return got is not None


def check_bitmap(path, faults):
    with open(path, "rb") as f:
        header = f.read(30)
    if header[:2] != b"BM" or int.from_bytes(header[28:30], "little") != 24:
        faults.append(f"{path.name} is not a 24-bit bitmap file")
        return
    if path.name in KEYED_BITMAPS:
        with Image.open(path) as image:
            if (0, 0, 0) in {c for _, c in image.convert("RGB").getcolors(1 << 24)}:
                faults.append(f"{path.name} holds pure black, which would show through")


def check_gif(path, faults):
    with Image.open(path) as image:
        with open(path, "rb") as f:
            if f.read(6) != b"GIF89a":
                faults.append(f"{path.name} is not a GIF89a file")
        if getattr(image, "n_frames", 1) < 2:
            faults.append(f"{path.name} is not animated")
        for n in range(getattr(image, "n_frames", 1)):
            image.seek(n)
            # Below 5 hundredths one of the client's two players waits 100 ms, the other less.
            if image.info.get("duration", 0) < 50:
                faults.append(f"{path.name}: frame {n} has a delay under 50 ms")
            # Disposal 2 would clear to the system's button face, not to the table beneath.
            if getattr(image, "disposal_method", 0) not in (0, 1):
                faults.append(f"{path.name}: frame {n} is disposed by {image.disposal_method}")
            if "transparency" in image.info:
                faults.append(f"{path.name}: frame {n} is transparent and would keep the last frame")


def check_grid(folder, v, faults):
    """The board's lines are part of the background: each intersection must lie on them."""
    with Image.open(folder / "frmback.bmp") as image:
        back = image.convert("L")
    left, top = v["chessboardrect"][:2]
    ox, oy = v["chessoffset"]
    sx, sy = v["pieceintervalsize"]
    for row in range(15):
        for col in range(15):
            x, y = left + ox + col * sx, top + oy + row * sy
            # A quarter step along each line from the intersection, towards the board's inside.
            along_x = sx // 4 if col < 14 else -(sx // 4)
            along_y = sy // 4 if row < 14 else -(sy // 4)
            between = back.getpixel((x + along_x * 2, y + along_y * 2))
            for px in ((x, y + along_y), (x + along_x, y)):
                if not back.getpixel(px) + 40 < between:
                    faults.append(f"no grid line through intersection ({col}, {row}) at pixel {px}")
                    return


def check_files(folder, v, faults):
    r = {key: v[key] for key, kind in KEYS if kind == "rect"}
    cells = {
        "frmback.bmp": v["size"],
        "min.bmp": (3 * width(r["sysbtnmin"]), height(r["sysbtnmin"])),
        "close.bmp": (3 * width(r["sysbtnexit"]), height(r["sysbtnexit"])),
        "num.bmp": (10 * v["numwidth"], v["numheigh"]),
        "frame.png": v["piecesize"],
    }
    for name in ("hall", "set", "help", "exit"):
        w, h = v[f"{name}buttonsize"]
        cells[f"{name}btn.bmp"] = (3 * w, h)
    for key in ("blackpiecefile", "whitepiecefile", "chesspieceborderfile"):
        cells[v[key]] = v["piecesize"]
    action = v["actionbuttonrect"]
    cells[v["actionbuttonback"]] = (2 * width(action), height(action))
    for name, size in cells.items():
        if expect_size(folder, name, size, faults) and name.endswith(".bmp"):
            check_bitmap(folder / name, faults)

    sizes = []
    for key in ("color0file", "color1file"):
        path = folder / v[key]
        if not path.is_file():
            faults.append(f"{path.name} is missing")
        sizes.append(image_size(path, faults) if path.is_file() else None)
    if None not in sizes:
        if sizes[0] != sizes[1]:
            faults.append(f"the turn markers differ in size: {sizes}")
        for side in ("top", "bottom"):
            box = r[f"{side}colorrect"]
            if marker_side(sizes[1][0]) > min(width(box), height(box)):
                faults.append(f"the pulsing marker outgrows {side}colorrect {box}")

    for name, key in (("show1.gif", "bottomshowrect"), ("show2.gif", "topshowrect")):
        if expect_size(folder, name, (width(r[key]), height(r[key])), faults):
            check_gif(folder / name, faults)
    if (folder / "frmback.bmp").is_file():
        check_grid(folder, v, faults)


def check_folder(folder):
    folder = Path(folder)
    faults = []
    config = folder / "config.ini"
    if not config.is_file():
        return ["config.ini is missing"]
    values = read_config(config, faults)
    if len(values) == len(KEYS):
        check_layout(values, faults)
        check_files(folder, values, faults)
    return faults


def main(folders):
    bad = False
    for folder in folders:
        for fault in check_folder(folder):
            print(f"{folder}: {fault}")
            bad = True
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
