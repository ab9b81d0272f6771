#!/usr/bin/python3
"""Draws the table's two skins into res/skin/image/1024/ and res/skin/image/800/, then checks them.

Usage: tools/skingen/skingen.py [--mockup FOLDER]

Needs Debian's python3-pil and the fonts of fonts-wqy-zenhei and fonts-dejavu-core. The output is
committed; run this again after changing a layout or a drawing and commit what it writes. With
--mockup it also writes, for each size, a picture of the whole table as the client would show it
during a game (the bar's buttons, the chat, the list and the advertisement only stood in for).
"""

import argparse
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import art
import check_skin
from check_skin import from_point
from layout import LARGE, SMALL, Layout, ini_text

ROOT = Path(__file__).resolve().parents[2]
SKINS = {"1024": LARGE, "800": SMALL}
LINKS = {"hall": "大厅", "set": "设置", "help": "帮助", "exit": "离开"}

# Black opens a line of five on the diagonal; in the other picture White closes a row.
SHOW1 = ([(3, 3), (4, 3), (2, 2), (2, 4), (4, 4), (5, 2), (1, 1), (1, 3), (5, 5)], [6, 2, 0, 4, 8])
SHOW2 = ([(3, 2), (3, 3), (2, 2), (2, 3), (4, 4), (4, 3), (1, 1), (1, 3), (5, 4), (5, 3)], [7, 3, 1, 5, 9])


def draw_skin(layout):
    """Every picture of one skin, by file name."""
    v = layout.values
    seed = layout.m.width
    back = art.table_background(layout, seed)
    art.draw_panels(back, layout)
    board = v["chessboardrect"]
    art.soft_shadow(back, board, 3, spread=3, strength=110)
    back.paste(art.board_picture(layout, seed + 1), board[:2])
    back = art.lift_black(back)

    files = {"frmback.bmp": back}
    files["close.bmp"] = art.caption_button(back.crop(v["sysbtnexit"]), "close")
    files["min.bmp"] = art.caption_button(back.crop(v["sysbtnmin"]), "min")
    for name, text in LINKS.items():
        box = from_point(v[f"{name}buttonpoint"], v[f"{name}buttonsize"])
        files[f"{name}btn.bmp"] = art.link_button(back.crop(box), name, text)
    files["num.bmp"] = art.digit_strip(layout.m.digit)
    stone = v["piecesize"][0]
    files[v["blackpiecefile"]] = art.stone(stone, "black")
    files[v["whitepiecefile"]] = art.stone(stone, "white")
    files[v["chesspieceborderfile"]] = art.mark_frame(stone)
    files[v["color0file"]] = art.stone(layout.m.marker, "black")
    files[v["color1file"]] = art.stone(layout.m.marker, "white")
    action = v["actionbuttonrect"]
    files[v["actionbuttonback"]] = art.action_button((action[2] - action[0], action[3] - action[1]))
    for name, key, game in (("show1.gif", "bottomshowrect", SHOW1), ("show2.gif", "topshowrect", SHOW2)):
        r = v[key]
        files[name] = art.show_frames((r[2] - r[0], r[3] - r[1]), *game, seed + len(name))
    return files


def write_skin(folder, layout, files):
    folder.mkdir(parents=True, exist_ok=True)
    for name, picture in files.items():
        path = folder / name
        if name.endswith(".gif"):
            art.save_gif(path, *picture)
        else:
            picture.save(path)
    (folder / "config.ini").write_bytes(ini_text(layout.values, check_skin.KEYS))


def mockup(layout, files):
    """The table in the middle of a game, as the client paints it."""
    v, m = layout.values, layout.m
    table = files["frmback.bmp"].convert("RGBA")

    def paste(picture, xy):
        picture = picture.convert("RGBA")
        table.alpha_composite(picture, tuple(int(c) for c in xy))

    for name, key in (("show1.gif", "bottomshowrect"), ("show2.gif", "topshowrect")):
        paste(files[name][0][-1], v[key][:2])
    black, white, frame = files[v["blackpiecefile"]], files[v["whitepiecefile"]], files["frame.png"]
    left, top = v["chessboardrect"][:2]
    moves = [(7, 7), (8, 8), (8, 6), (6, 8), (9, 5), (10, 4), (6, 7), (7, 6), (5, 7), (4, 7), (9, 7)]
    half = v["piecesize"][0] // 2
    for n, (col, row) in enumerate(moves):
        x = left + v["chessoffset"][0] + col * v["pieceintervalsize"][0] - half
        y = top + v["chessoffset"][1] + row * v["pieceintervalsize"][1] - half
        paste(black if n % 2 == 0 else white, (x, y))
    paste(frame, (x, y))
    for side, marker, scale in (("top", files["color1.png"], 1.0), ("bottom", files["color0.png"], 1.25)):
        box = v[f"{side}colorrect"]
        d = int(marker.width * scale) // 2
        cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
        paste(marker.resize((2 * d, 2 * d), Image.BILINEAR), (cx - d, cy - d))
    draw = ImageDraw.Draw(table)
    for side, head in (("top", (92, 130, 170)), ("bottom", (170, 120, 96))):
        draw.rectangle(v[f"{side}headpicrect"][:2] + tuple(c - 1 for c in v[f"{side}headpicrect"][2:]),
                       fill=head)
    px = {"person": round(m.person_pt * 96 / 72), "nick": round(m.nick_pt * 96 / 72)}

    def text(key, words, colour, size="person", centre=False):
        r = v[key]
        x = (r[0] + r[2]) / 2 if centre else r[0] + 2
        art.draw_text(table, (x, r[1] + 1), words, px[size], colour, anchor="ma" if centre else "la")

    hot, info = v["hotinfocolor"], v["personinfocolor"]
    text("topnicknamerect", "落子无悔", v["nicknamecolor"], "nick", True)
    text("topusernamerect", "stone_walker", info, centre=True)
    text("bottomnicknamerect", "五子棋爱好者", v["nicknamecolor"], "nick", True)
    text("bottomusernamerect", "gobang_player", info, centre=True)
    for side, total, pace, count, colour in (("top", "03分12秒", "30秒", "5", info),
                                             ("bottom", "02分47秒", "18秒", "6", hot)):
        text(f"{side}totaltimerect", total, colour)
        text(f"{side}pacetimerect", pace, colour)
        text(f"{side}pacenumrect", count, info)
    text("rulerect", "有禁手", v["timeinfocolor"])
    text("totaltimerect", "10分00秒", v["timeinfocolor"])
    text("pacetimerect", "30秒", v["timeinfocolor"])
    title = (v["titlexoffset"], v["titleyoffset"] + 7)
    art.draw_text(table, title, v["title"], 12, v["titlecolor"], anchor="lm")
    for name in ("close", "min"):
        strip = files[f"{name}.bmp"]
        box = v["sysbtnexit" if name == "close" else "sysbtnmin"]
        paste(strip.crop((0, 0, box[2] - box[0], box[3] - box[1])), box[:2])
    for name in LINKS:
        w, h = v[f"{name}buttonsize"]
        paste(files[f"{name}btn.bmp"].crop((0, 0, w, h)), v[f"{name}buttonpoint"])
    action = v["actionbuttonrect"]
    paste(files[v["actionbuttonback"]].crop((0, 0, action[2] - action[0], action[3] - action[1])), action[:2])
    # Stand-ins for what other parts of the program draw.
    bar = v["buttonboardrect"]
    captions = ["时间", "交换", "开始", "PASS", "悔棋", "认输", "和棋", "棋谱", "保存", "禁手"]
    for pos, caption in enumerate(captions):
        x = bar[0] + pos % 5 * v["buttonintervalsize"][0]
        y = bar[1] + pos // 5 * v["buttonintervalsize"][1]
        draw.rounded_rectangle((x, y, x + 54, y + 24), 4, fill=(236, 228, 210), outline=(150, 120, 86))
        enabled = pos in (3, 7, 8)
        art.draw_text(table, (x + 27, y + 12), caption, 12, (100, 0, 0) if enabled else (150, 150, 150),
                      anchor="mm")
    people = v["userlistrect"]
    draw.rectangle(people[:2] + (people[2] - 1, people[3] - 1), fill=v["listbackcolor"])
    for n, (name, back) in enumerate((("落子无悔", None), ("五子棋爱好者", v["listselfbackcolor"]),
                                      ("旁观者甲", v["listselectbkcolor"]), ("旁观者乙", None))):
        y = people[1] + 2 + n * 18
        colour = v["listselectcolor"] if back == v["listselectbkcolor"] else v["listtextcolor"]
        if back:
            draw.rectangle((people[0], y, people[2] - 1, y + 17), fill=back)
        art.draw_text(table, (people[0] + 6, y + 9), name, 12, colour, anchor="lm")
    chat = v["chatrect"]
    draw.rectangle(chat[:2] + (chat[2] - 1, chat[3] - 1), fill=(255, 255, 255))
    for n, line in enumerate(("五子棋爱好者进入了游戏", "落子无悔：请多指教", "五子棋爱好者：你好")):
        art.draw_text(table, (chat[0] + 6, chat[1] + 6 + n * 18), line, 12, (0, 0, 0) if n else (255, 0, 0))
    ad = from_point(v["advpoint"], v["advsize"])
    draw.rectangle(ad[:2] + (ad[2] - 1, ad[3] - 1), fill=(255, 255, 255))
    art.draw_text(table, ((ad[0] + ad[2]) / 2, (ad[1] + ad[3]) / 2), "advertisement", 12, (150, 150, 150),
                  anchor="mm")
    return table.crop((0, 0, v["size"][0] - 1, v["size"][1])).convert("RGB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mockup", type=Path, help="folder for a picture of each table")
    args = parser.parse_args()
    folders = []
    for name, metrics in SKINS.items():
        layout = Layout(metrics)
        files = draw_skin(layout)
        folder = ROOT / "res" / "skin" / "image" / name
        write_skin(folder, layout, files)
        folders.append(folder)
        if args.mockup:
            args.mockup.mkdir(parents=True, exist_ok=True)
            mockup(layout, files).save(args.mockup / f"table-{name}.png")
    return check_skin.main(folders)


if __name__ == "__main__":
    sys.exit(main())
