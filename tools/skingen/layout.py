"""The two table layouts, computed from a few measures so that both sizes are the same table.

Left column: the opponent's panel on top, the table's settings, the local player's panel at the bottom.
Middle: the board, under it the button bar and the advertisement strip. Right column: the person
list and the chat panel, whose bottom band holds the magic-action button. The caption carries the
title on the left and the four link buttons and the two system buttons on the right.
"""

from dataclasses import dataclass

from check_skin import BAR_BUTTON

TITLE = "五子棋"
FONT_FACE = "宋体"


@dataclass(frozen=True)
class Metrics:
    width: int
    height: int
    margin: int  # around the table
    gap: int  # between panels
    caption: int  # height of the caption band
    step: int  # grid spacing of the board
    offset: int  # board edge to the first line
    stone: int  # odd, so that a stone centres on a one-pixel line
    bar_step: tuple  # button pitch of the bar
    pad: int  # inside a panel
    show: tuple  # the animated picture (and avatar) of a panel
    colour_box: int  # square holding the turn marker
    marker: int  # turn-marker image size
    value_height: int  # clock and count rectangles
    nick_height: int
    user_height: int
    label_px: int  # static labels drawn into the background
    board_label_px: int
    person_pt: int
    nick_pt: int
    link_button: tuple
    sys_button: tuple
    action_button: tuple
    digit: tuple


LARGE = Metrics(width=1024, height=738, margin=8, gap=8, caption=32, step=34, offset=34, stone=31,
                bar_step=(64, 31), pad=8, show=(130, 206), colour_box=34, marker=24, value_height=18,
                nick_height=22, user_height=18, label_px=12, board_label_px=11, person_pt=9, nick_pt=10,
                link_button=(54, 22), sys_button=(26, 20), action_button=(96, 24), digit=(12, 18))

SMALL = Metrics(width=800, height=570, margin=6, gap=6, caption=28, step=26, offset=26, stone=23,
                bar_step=(60, 28), pad=6, show=(96, 150), colour_box=30, marker=20, value_height=17,
                nick_height=20, user_height=17, label_px=12, board_label_px=10, person_pt=9, nick_pt=10,
                link_button=(50, 20), sys_button=(22, 18), action_button=(88, 22), digit=(10, 15))

COLOURS = {
    "titlecolor": (250, 238, 214),
    "timeinfocolor": (84, 58, 34),
    "personinfocolor": (78, 60, 42),
    "hotinfocolor": (196, 48, 32),
    "nicknamecolor": (62, 40, 22),
    "listbackcolor": (252, 248, 238),
    "listtextcolor": (66, 48, 32),
    "listselfbackcolor": (240, 222, 186),
    "listvipcolor": (186, 70, 30),
    "listselectcolor": (255, 250, 240),
    "listselectbkcolor": (166, 112, 62),
}

FILES = {
    "actionbuttonback": "actionbtn.png",
    "blackpiecefile": "black.png",
    "whitepiecefile": "white.png",
    "chesspieceborderfile": "frame.png",
    "color0file": "color0.png",
    "color1file": "color1.png",
}

BAR_COLUMNS, BAR_ROWS = 5, 2


def rect(x, y, w, h):
    return (x, y, x + w, y + h)


class Layout:
    """Every key of the layout file plus what the artwork draws around them."""

    def __init__(self, m):
        self.m = m
        self.values = {}
        self.cards = []  # panels drawn as cards: (rect, header text or None)
        self.labels = []  # static texts: (x, y, text)
        self.wells = []  # sunken fields under value texts
        self.frames = []  # thin frames around pictures and hosted windows
        self.dimples = []  # round seats of the turn markers
        visible = m.width - 1  # the main window is one pixel narrower than the skin
        self.board_size = 2 * (7 * m.step + m.offset)
        sides = visible - 2 * m.margin - 2 * m.gap - self.board_size
        self.left_w, self.right_w = sides // 2, sides - sides // 2
        self.left_x = m.margin
        self.board_x = self.left_x + self.left_w + m.gap
        self.right_x = self.board_x + self.board_size + m.gap
        self.top = m.caption + m.gap
        self.bottom = m.height - m.margin
        self.visible = visible
        self._caption()
        self._middle()
        self._players()
        self._right()
        self._rest()

    def _caption(self):
        m, v = self.m, self.values
        v["size"] = (m.width, m.height)
        v["rectangle"] = (8, 8)
        v["title"] = TITLE
        self.emblem = rect(m.margin + 2, (m.caption - 20) // 2, 20, 20)
        v["titlexoffset"] = self.emblem[2] + 8
        v["titleyoffset"] = (m.caption - 14) // 2
        sw, sh = m.sys_button
        y = (m.caption - sh) // 2
        v["sysbtnexit"] = rect(self.visible - m.margin - sw, y, sw, sh)
        v["sysbtnmin"] = rect(v["sysbtnexit"][0] - 2 - sw, y, sw, sh)
        lw, lh = m.link_button
        x = v["sysbtnmin"][0] - 10
        for name in ("exit", "help", "set", "hall"):
            x -= lw
            v[f"{name}buttonpoint"] = (x, (m.caption - lh) // 2)
            v[f"{name}buttonsize"] = (lw, lh)
            x -= 2

    def _middle(self):
        m, v = self.m, self.values
        board = rect(self.board_x, self.top, self.board_size, self.board_size)
        v["chessboardrect"] = board
        v["chessoffset"] = (m.offset, m.offset)
        v["piecesize"] = (m.stone, m.stone)
        v["pieceintervalsize"] = (m.step, m.step)
        bw = (BAR_COLUMNS - 1) * m.bar_step[0] + BAR_BUTTON[0]
        bh = (BAR_ROWS - 1) * m.bar_step[1] + BAR_BUTTON[1]
        bar = rect(self.board_x + (self.board_size - bw) // 2, board[3] + m.gap + 4, bw, bh)
        v["buttonboardrect"] = bar
        v["buttonsize"] = BAR_BUTTON
        v["buttonintervalsize"] = m.bar_step
        v["buttoncol"], v["buttonrow"] = BAR_COLUMNS, BAR_ROWS
        self.tray = (bar[0] - 6, bar[1] - 4, bar[2] + 6, bar[3] + 4)
        ad_y = bar[3] + m.gap + 4
        v["advpoint"] = (self.board_x, ad_y)
        v["advsize"] = (self.board_size, self.bottom - ad_y)
        v["advangle"] = (6, 6)
        self.frames.append(rect(*v["advpoint"], *v["advsize"]))

    def _panel(self, side, y0):
        """One player's card: picture on the left, head, marker and clocks beside it, names below."""
        m, v = self.m, self.values
        x0, w = self.left_x, self.left_w
        show = rect(x0 + m.pad, y0 + m.pad, *m.show)
        v[f"{side}showrect"] = show
        self.frames.append(show)
        rx, rr = show[2] + m.pad, x0 + w - m.pad
        head = rect(rx, show[1] + 2, 32, 32)
        v[f"{side}headpicrect"] = head
        self.frames.append(head)
        box = rect(rr - m.colour_box, show[1] + 1, m.colour_box, m.colour_box)
        v[f"{side}colorrect"] = box
        self.dimples.append(box)
        fields = [("用时", "totaltimerect"), ("步时", "pacetimerect"), ("步数", "pacenumrect")]
        first = max(head[3], box[3]) + 4
        pair = m.label_px + 3 + m.value_height
        space = (show[3] - first - 3 * pair) // 3
        y = first + space
        for text, key in fields:
            self.labels.append((rx, y, text))
            value = (rx + 3, y + m.label_px + 3, rr - 2, y + pair)
            v[f"{side}{key}"] = value
            self.wells.append(value)
            y += pair + space
        nick = rect(x0 + m.pad, show[3] + 8, w - 2 * m.pad, m.nick_height)
        v[f"{side}nicknamerect"] = nick
        v[f"{side}usernamerect"] = rect(x0 + m.pad, nick[3] + 1, w - 2 * m.pad, m.user_height)

    def _players(self):
        m, v = self.m, self.values
        card_h = m.pad + m.show[1] + 8 + m.nick_height + 1 + m.user_height + m.pad
        top_card = rect(self.left_x, self.top, self.left_w, card_h)
        bottom_card = rect(self.left_x, self.bottom - card_h, self.left_w, card_h)
        self._panel("top", top_card[1])
        self._panel("bottom", bottom_card[1])
        self.cards += [(top_card, None), (bottom_card, None)]
        info = (self.left_x, top_card[3] + m.gap, self.left_x + self.left_w, bottom_card[1] - m.gap)
        self.cards.append((info, "对局设置"))
        rows = [("规则", "rulerect"), ("局时", "totaltimerect"), ("步时", "pacetimerect")]
        header = m.label_px + 2 * m.pad
        space = (info[3] - info[1] - header - 3 * m.value_height) // 4
        y = info[1] + header + space
        x = info[0] + 2 * m.pad
        for text, key in rows:
            self.labels.append((x, y + (m.value_height - m.label_px) // 2, text))
            value = (x + 2 * m.label_px + 10, y, info[2] - 2 * m.pad, y + m.value_height)
            v[key] = value
            self.wells.append(value)
            y += m.value_height + space

    def _right(self):
        m, v = self.m, self.values
        x, w = self.right_x, self.right_w
        header = m.label_px + 2 * m.pad
        list_h = (self.bottom - self.top) * 36 // 100
        people = rect(x, self.top, w, list_h)
        v["userlistrect"] = (x + 4, people[1] + header, x + w - 4, people[3] - 4)
        chat = (x, people[3] + m.gap, x + w, self.bottom)
        aw, ah = m.action_button
        v["actionbuttonrect"] = rect(x + w - 4 - aw, chat[3] - 4 - ah, aw, ah)
        v["chatrect"] = (x + 4, chat[1] + header, x + w - 4, v["actionbuttonrect"][1] - 4)
        self.cards += [(people, "用户列表"), (chat, "聊天")]
        self.frames += [v["userlistrect"], v["chatrect"]]

    def _rest(self):
        m, v = self.m, self.values
        v.update(COLOURS)
        v["personinfofontname"] = FONT_FACE
        v["personinfofontsize"] = m.person_pt
        v["nicknamefontname"] = FONT_FACE
        v["nicknamefontsize"] = m.nick_pt
        v["nicknamealignment"] = 1
        v["usernamealignment"] = 1
        v["numwidth"], v["numheigh"] = m.digit
        v.update(FILES)


def ini_text(values, keys):
    """The layout file in the client's byte form: GBK, CR LF lines, the keys in reading order."""
    lines = ["[chess]"]
    for key, kind in keys:
        value = values[key]
        text = value if kind in ("string", "int") else ",".join(str(n) for n in value)
        lines.append(f"{key}={text}")
    return ("\r\n".join(lines) + "\r\n").encode("gbk")
