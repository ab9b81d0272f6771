#!/usr/bin/python3
"""Draws the action skin into res/actionskin/ and the avatar skin into res/avactskin/, then checks them.

Usage: tools/skingen/actionskins.py [--mockup FOLDER]

The action skin dresses the action board (a popup of 400 x 300 pixels: a band of tabs on top, the grid of
actions, a band for the page fields at the bottom) and the word dialog (its template, 242 x 181 dialog
units in "宋体" 10, comes to 424 x 294 pixels). The avatar skin is the band of five buttons along the
bottom of an avatar board, which is as wide as a player's panel (96 pixels on the small table). Needs
Debian's python3-pil and the fonts of fonts-wqy-zenhei; the output is committed. With --mockup it also
writes pictures of the action board, the word dialog and a button band as the client draws them.
"""

import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import art

ROOT = Path(__file__).resolve().parents[2]
ACTION = ROOT / "res" / "actionskin"
AVACT = ROOT / "res" / "avactskin"

BOARD = (400, 300)
WORD_DIALOG = (424, 294)
# The words box copies the dialog's picture from this point over its client area, so it lies there.
WORDS_ORIGIN = (197, 130)
NARROWEST_PANEL = 96

ACTION_VALUES = {
    "topbtnsize": (64, 27),
    "topbtninterval": 66,
    "topbtnoffset": (3, 3),
    "btmbtnheigh": 25,
    "previewrect": (20, 44, 180, 204),
    "pricetiprect": (16, 214, 184, 232),
    "actionnamerect": (180, 44, 194, 204),
    "recvrect": (259, 44, 378, 60),
    "recvlistrect": (382, 43, 400, 61),
    "wordrect": (197, 130, 410, 240),
    "wordlenrect": (277, 76, 340, 92),
    "previewbtnrect": (236, 254, 300, 278),
    "sendbtnrect": (318, 254, 382, 278),
    "closebtnrect": (398, 8, 416, 26),
}
AVACT_VALUES = {"avactbtnsize": (18, 18)}
KEY_ORDER = list(ACTION_VALUES)

PLUM, PLUM_DARK = (126, 58, 120), (92, 36, 88)
PAPER, PAPER_EDGE = (253, 250, 253), (214, 190, 214)
INK = (60, 36, 60)


def ini_text(section, values):
    lines = [f"[{section}]"]
    for key, value in values.items():
        text = ",".join(str(v) for v in value) if isinstance(value, tuple) else str(value)
        lines.append(f"{key}={text}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def size_of(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


def tab_strip():
    """Normal, pointed at and selected, each one tab wide; the client writes the type's name on it."""
    w, h = ACTION_VALUES["topbtnsize"]
    looks = (((236, 222, 236), (214, 194, 214), PAPER_EDGE),
             ((248, 232, 246), (230, 206, 228), (196, 150, 192)),
             ((255, 255, 255), (253, 250, 253), PLUM))
    strip = Image.new("RGB", (3 * w, h), PAPER)
    for i, (top, bottom, edge) in enumerate(looks):
        cell = Image.new("RGBA", (w, h), PAPER + (255,))
        body = art.smooth_shape((w, h + 6), lambda d, s, top=top, bottom=bottom, edge=edge: (
            [d.line([(0, y), (w * s, y)], fill=art.lerp(top, bottom, y / (h * s)) + (255,)) for y in range(h * s)],
            d.rounded_rectangle((0, 0, w * s - 1, (h + 6) * s - 1), 6 * s, outline=edge + (255,), width=s)))
        mask = art.smooth_shape((w, h + 6), lambda d, s: d.rounded_rectangle(
            (0, 0, w * s - 1, (h + 6) * s - 1), 6 * s, fill=(255, 255, 255, 255)))
        body.putalpha(mask.getchannel("A"))
        cell.alpha_composite(body.crop((0, 0, w, h)))
        strip.paste(cell.convert("RGB"), (i * w, 0))
    return art.lift_black(strip)


def word_dialog():
    """The background: a title band, the preview well on the left, the receiver, the length and the words
    on the right; the words box's own part is a plain well, as it is copied behind the text."""
    w, h = WORD_DIALOG
    v = ACTION_VALUES
    image = art.vertical_gradient(w, h, (250, 244, 250), (238, 226, 238)).convert("RGBA")
    band = art.vertical_gradient(w, 34, PLUM, PLUM_DARK).convert("RGBA")
    image.alpha_composite(band)
    art.draw_text(image, (16, 17), "魔法动作", 14, (255, 244, 252), anchor="lm")
    well = (v["previewrect"][0] - 6, v["previewrect"][1] - 6, v["actionnamerect"][2] + 6, v["previewrect"][3] + 6)
    art.rounded_panel(image, well, 6, (255, 255, 255, 255), PAPER_EDGE + (255,), shadow=False)
    words = v["wordrect"]
    frame = (words[0] - 3, words[1] - 3, words[2] + 3, words[3] + 3)
    art.rounded_panel(image, frame, 4, (255, 255, 255, 255), PAPER_EDGE + (255,), shadow=False)
    ImageDraw.Draw(image).rectangle((words[0], words[1], words[2] - 1, words[3] - 1), fill=(255, 255, 255, 255))
    for field in ("recvrect", "wordlenrect"):
        r = v[field]
        art.rounded_panel(image, (r[0] - 3, r[1] - 2, r[2] + 3, r[3] + 2), 3, (255, 255, 255, 255),
                          PAPER_EDGE + (255,), shadow=False)
    art.draw_text(image, (WORDS_ORIGIN[0], v["recvrect"][1] + 8), "接收者：", 12, INK, anchor="lm")
    art.draw_text(image, (WORDS_ORIGIN[0], v["wordlenrect"][1] + 8), "最多字数：", 12, INK, anchor="lm")
    art.draw_text(image, (WORDS_ORIGIN[0], words[1] - 14), "在动画中要显示的留言：", 12, INK, anchor="lm")
    ImageDraw.Draw(image).rectangle((0, 0, w - 1, h - 1), outline=PLUM_DARK + (255,))
    return art.lift_black(image.convert("RGB"))


def word_dialog_mask():
    """White where the dialog is, black (the key) at its rounded corners."""
    w, h = WORD_DIALOG
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), 10, fill=255)
    return mask.convert("RGB")


def two_cells(background, paint):
    """Normal and pointed at, each over the part of the dialog it covers."""
    return art.button_strip(background, [lambda f: paint(f, False), lambda f: paint(f, True)])


def text_button(background, text):
    def paint(frame, hot):
        fill, edge = ((168, 86, 160), PLUM_DARK) if hot else (PLUM, PLUM_DARK)
        art.pill(frame, fill + (255,), edge + (255,), radius=6)
        w, h = frame.size
        art.draw_text(frame, (w / 2, h / 2), text, 13, (255, 246, 252), anchor="mm")
    return two_cells(background, paint)


def close_button(background):
    def paint(frame, hot):
        w, h = frame.size
        if hot:
            art.pill(frame, (196, 70, 90, 255), (150, 40, 60, 255), radius=4)
        art.glyph(frame, lambda d, s: [d.line(line, fill=(255, 244, 252, 255), width=round(1.8 * s)) for line in (
            [(w * s * 0.3, h * s * 0.3), (w * s * 0.7, h * s * 0.7)], [(w * s * 0.3, h * s * 0.7), (w * s * 0.7, h * s * 0.3)])])
    return two_cells(background, paint)


def list_button(background):
    def paint(frame, hot):
        w, h = frame.size
        art.pill(frame, ((236, 210, 234) if hot else (246, 236, 246)) + (255,), PAPER_EDGE + (255,), radius=3)
        art.glyph(frame, lambda d, s: d.polygon(
            [(w * s * 0.28, h * s * 0.38), (w * s * 0.72, h * s * 0.38), (w * s * 0.5, h * s * 0.66)], fill=INK + (255,)))
    return two_cells(background, paint)


def default_preview():
    """A wrapped gift with a question mark: an action whose own preview is missing."""
    d = 80
    frames = []
    for lid in (0, -3, 0):
        picture = Image.new("RGB", (d, d), (255, 255, 255))
        box = art.smooth_shape((d, d), lambda g, s, lid=lid: (
            g.rounded_rectangle((14 * s, 34 * s, 66 * s, 70 * s), 4 * s, fill=(214, 90, 120, 255)),
            g.rounded_rectangle((10 * s, (24 + lid) * s, 70 * s, (36 + lid) * s), 3 * s, fill=(232, 112, 142, 255)),
            g.rectangle((36 * s, (24 + lid) * s, 44 * s, 70 * s), fill=(255, 214, 110, 255)),
            g.ellipse((26 * s, (12 + lid) * s, 40 * s, (26 + lid) * s), outline=(255, 214, 110, 255), width=3 * s),
            g.ellipse((40 * s, (12 + lid) * s, 54 * s, (26 + lid) * s), outline=(255, 214, 110, 255), width=3 * s)))
        picture.paste(box, (0, 0), box)
        art.draw_text(picture, (d / 2, 54), "?", 22, (255, 255, 255), path=art.LATIN_BOLD, anchor="mm")
        frames.append(picture)
    return frames, [900, 250, 900]


def avatar_buttons(hot):
    """The five cells: bigger or smaller, buy a show, refresh, magic action, recharge."""
    w, h = AVACT_VALUES["avactbtnsize"]
    strip = Image.new("RGBA", (5 * w, h), (0, 0, 0, 0))
    face = (252, 240, 250, 255) if hot else (232, 216, 232, 255)
    body = (150, 72, 142, 255) if hot else (110, 52, 104, 235)

    def cell(draw_glyph):
        picture = art.smooth_shape((w, h), lambda d, s: d.rounded_rectangle(
            (0, 0, w * s - 1, h * s - 1), 4 * s, fill=body))
        picture.alpha_composite(art.smooth_shape((w, h), lambda d, s: draw_glyph(d, s, w * s, h * s)))
        return picture

    def size_glyph(d, s, W, H):
        d.rectangle((W * 0.22, H * 0.22, W * 0.78, H * 0.78), outline=face, width=round(1.4 * s))
        d.polygon([(W * 0.5, H * 0.34), (W * 0.66, H * 0.5), (W * 0.5, H * 0.66), (W * 0.34, H * 0.5)], fill=face)

    def buy_glyph(d, s, W, H):
        d.polygon([(W * 0.2, H * 0.36), (W * 0.8, H * 0.36), (W * 0.72, H * 0.8), (W * 0.28, H * 0.8)], fill=face)
        d.arc((W * 0.34, H * 0.16, W * 0.66, H * 0.5), 180, 360, fill=face, width=round(1.4 * s))

    def refresh_glyph(d, s, W, H):
        d.arc((W * 0.22, H * 0.22, W * 0.78, H * 0.78), 40, 330, fill=face, width=round(1.8 * s))
        d.polygon([(W * 0.62, H * 0.14), (W * 0.84, H * 0.3), (W * 0.6, H * 0.4)], fill=face)

    def action_glyph(d, s, W, H):
        d.polygon(art.star_points(W / 2, H / 2, W * 0.36, W * 0.15), fill=(255, 226, 140, 255) if hot else face)

    def recharge_glyph(d, s, W, H):
        d.ellipse((W * 0.18, H * 0.18, W * 0.82, H * 0.82), outline=face, width=round(1.4 * s))
        d.line([(W * 0.36, H * 0.3), (W * 0.5, H * 0.5), (W * 0.64, H * 0.3)], fill=face, width=round(1.4 * s))
        d.line([(W * 0.5, H * 0.5), (W * 0.5, H * 0.72)], fill=face, width=round(1.4 * s))
        d.line([(W * 0.38, H * 0.54), (W * 0.62, H * 0.54)], fill=face, width=round(1.2 * s))

    for i, g in enumerate((size_glyph, buy_glyph, refresh_glyph, action_glyph, recharge_glyph)):
        strip.alpha_composite(cell(g), (i * w, 0))
    return strip


def draw_action_skin():
    v = ACTION_VALUES
    background = word_dialog()
    files = {
        "topbtn.bmp": tab_strip(),
        "worddlg.bmp": background,
        "worddlgmask.bmp": word_dialog_mask(),
        "btnPreview.bmp": text_button(background.crop(v["previewbtnrect"]), "预览"),
        "btnSend.bmp": text_button(background.crop(v["sendbtnrect"]), "发送"),
        "btnclose.bmp": close_button(art.vertical_gradient(*size_of(v["closebtnrect"]), PLUM, PLUM_DARK)),
        "list.bmp": list_button(background.crop(v["recvlistrect"])),
        "defaultPreview.gif": default_preview(),
    }
    return files


def write(folder, files, section, values):
    folder.mkdir(parents=True, exist_ok=True)
    for name, picture in files.items():
        if name.endswith(".gif"):
            art.save_gif(folder / name, *picture)
        else:
            picture.save(folder / name)
    (folder / "config.ini").write_bytes(ini_text(section, values))


def check():
    """What the client's arithmetic makes of the values; a list of faults."""
    faults = []
    v = ACTION_VALUES
    tab_w, tab_h = v["topbtnsize"]
    top_band = tab_h + v["topbtnoffset"][1]
    client_w, client_h = BOARD[0] - 2, BOARD[1] - 2  # a thin border around the board
    columns = (client_w - 2) // (15 + 40)
    rows = (client_h - v["topbtnoffset"][1] - v["btmbtnheigh"] - top_band) // (14 + 40)
    if columns * rows < 20:
        faults.append(f"the board holds only {columns} x {rows} actions")
    last_tab = v["topbtnoffset"][0] + 5 * v["topbtninterval"] + tab_w
    if last_tab > client_w:
        faults.append("five tabs do not fit the board")
    with Image.open(ACTION / "topbtn.bmp") as tabs:
        if tabs.size != (3 * tab_w, tab_h):
            faults.append(f"the tab strip is {tabs.size}")
    for name, key in (("btnPreview.bmp", "previewbtnrect"), ("btnSend.bmp", "sendbtnrect"),
                      ("btnclose.bmp", "closebtnrect"), ("list.bmp", "recvlistrect")):
        w, h = size_of(v[key])
        with Image.open(ACTION / name) as picture:
            if picture.size != (2 * w, h):
                faults.append(f"{name} is {picture.size}, not two cells of {key}")
    for name in ("worddlg.bmp", "worddlgmask.bmp"):
        with Image.open(ACTION / name) as picture:
            if picture.size != WORD_DIALOG:
                faults.append(f"{name} is {picture.size}")
    for key in KEY_ORDER:
        value = v[key]
        if key.endswith("rect") and not (0 <= value[0] < value[2] <= WORD_DIALOG[0] and
                                         0 <= value[1] < value[3] <= WORD_DIALOG[1]):
            faults.append(f"{key} leaves the word dialog")
    if v["wordrect"][:2] != WORDS_ORIGIN:
        faults.append("the words box does not start where its background is copied from")
    for key, value in list(v.items()) + list(AVACT_VALUES.items()):
        text = ",".join(str(n) for n in value) if isinstance(value, tuple) else str(value)
        room = {4: 24, 2: 11}.get(len(value), 9) if isinstance(value, tuple) else 9
        if len(text) > room:
            faults.append(f"{key} is longer than the client reads")
    w, h = AVACT_VALUES["avactbtnsize"]
    if (NARROWEST_PANEL - 5 * w) // 6 < 1:
        faults.append("five avatar buttons do not fit the narrowest panel")
    for name in ("avactbtn.png", "avactbtn_mousemove.png"):
        with Image.open(AVACT / name) as picture:
            if picture.size != (5 * w, h):
                faults.append(f"{name} is {picture.size}")
    return faults


def mockup(folder):
    """The board with its grid, the word dialog shaped by its mask, and a band of buttons."""
    folder.mkdir(parents=True, exist_ok=True)
    v = ACTION_VALUES
    tabs = Image.open(ACTION / "topbtn.bmp").convert("RGB")
    tab_w, tab_h = v["topbtnsize"]
    board = Image.new("RGB", (BOARD[0] - 2, BOARD[1] - 2), PAPER)
    draw = ImageDraw.Draw(board)
    for i, name in enumerate(("礼物", "表情", "整蛊")):
        x = v["topbtnoffset"][0] + i * v["topbtninterval"]
        cell = 2 if i == 0 else 0
        board.paste(tabs.crop((cell * tab_w, 0, cell * tab_w + tab_w, tab_h)), (x, v["topbtnoffset"][1]))
        art.draw_text(board, (x + tab_w / 2, v["topbtnoffset"][1] + tab_h / 2), name, 12, (0, 0, 0), anchor="mm")
    top = tab_h + v["topbtnoffset"][1]
    preview = Image.open(ACTION / "defaultPreview.gif").convert("RGB").resize((40, 40))
    grid = Image.new("RGB", (7 * 55 + 3 + 2, 4 * 54 + 3 + 2), (200, 200, 100))
    for k in range(28):
        x, y = 3 + 7 + (k % 7) * 55, 3 + (k // 7) * 54
        grid.paste(preview, (x, y))
    board.paste(grid, (0, top))
    draw.text((board.width - 110, board.height - 20), "上一页   下一页", fill=(0, 0, 0), font=art.font(12))
    board.save(folder / "actionboard.png")

    dialog = Image.open(ACTION / "worddlg.bmp").convert("RGB")
    mask = Image.open(ACTION / "worddlgmask.bmp").convert("L").point(lambda c: 255 if c else 0)
    for name, key in (("btnPreview.bmp", "previewbtnrect"), ("btnSend.bmp", "sendbtnrect"),
                      ("btnclose.bmp", "closebtnrect"), ("list.bmp", "recvlistrect")):
        r = v[key]
        dialog.paste(Image.open(ACTION / name).convert("RGB").crop((0, 0) + size_of(r)), r[:2])
    dialog.paste(Image.open(ACTION / "defaultPreview.gif").convert("RGB"), v["previewrect"][:2])
    art.draw_text(dialog, v["recvrect"][:2], "大家", 12, (0, 0, 0))
    art.draw_text(dialog, v["wordlenrect"][:2], "20", 12, (0, 0, 0))
    art.draw_text(dialog, v["wordrect"][:2], "送你一朵花！", 12, (0, 0, 0))
    shaped = Image.new("RGB", dialog.size, (40, 40, 40))
    shaped.paste(dialog, (0, 0), mask)
    shaped.save(folder / "worddialog.png")

    strip = Image.open(AVACT / "avactbtn.png")
    hot = Image.open(AVACT / "avactbtn_mousemove.png")
    w, h = AVACT_VALUES["avactbtnsize"]
    band = Image.new("RGBA", (130, h + 8), (226, 213, 188, 255))
    gap = (band.width - 5 * w) // 6
    for i in range(5):
        source = hot if i == 3 else strip
        band.alpha_composite(source.crop((i * w, 0, i * w + w, h)), (i * w + (i + 1) * gap, 4))
    band.save(folder / "avactband.png")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mockup", type=Path)
    args = parser.parse_args()
    write(ACTION, draw_action_skin(), "actionboard", ACTION_VALUES)
    write(AVACT, {"avactbtn.png": avatar_buttons(False), "avactbtn_mousemove.png": avatar_buttons(True)},
          "avactboard", AVACT_VALUES)
    faults = check()
    for fault in faults:
        print(fault, file=sys.stderr)
    if args.mockup:
        mockup(args.mockup)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
