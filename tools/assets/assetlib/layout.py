"""Pictures for the screens' layout entries (ui_02.ini, ui_wz.ini, map01.ini).

Each entry of every section the game reads gets its own frame, named
"ui02_<section>_<entry>.png", "uiwz_<section>_<entry>.png" and
"map01_<entry>.png"; a layout file names it without the ".png" the game
appends. What each picture shows follows the entry's use on its screen; an
entry no screen gives a role to gets a neutral labelled plate, so every entry
a file may name has a frame behind it."""
from PIL import Image

from . import captions, units, widgets

# Sections and entry counts, in the order the game reads them.
UI02_SECTIONS = [("21", 2), ("22", 3), ("23", 22), ("24", 5), ("25", 6), ("30", 5), ("40", 4), ("51", 20),
                 ("53", 21), ("54", 7), ("55", 16), ("56", 15), ("57", 11), ("58", 11), ("70", 24), ("81", 51),
                 ("90", 24), ("100", 68), ("120", 5), ("130", 3), ("150", 7), ("160", 20)]
UIWZ_SECTIONS = [("21", 2), ("22", 2), ("23", 10), ("24", 2), ("25", 2), ("30", 5), ("54", 7), ("55", 4),
                 ("56", 3), ("57", 2), ("58", 2), ("70", 5), ("81", 15), ("90", 1), ("100", 23), ("130", 1),
                 ("160", 10)]
MAP01_ENTRIES = 51

# Level buttons the level map draws flipped; their numbers are drawn mirrored so they read right.
MAP_FLIPPED = {5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 18, 19, 22, 23}

# Which sheet holds the interface entries of a ui_02.ini section.
UI02_SHEET = {"90": "chengjiu", "120": "bangzhu01", "150": "loading"}
for _name in ("21", "22", "23", "24", "25", "30", "40", "130", "160"):
    UI02_SHEET[_name] = "UI01"
for _name in ("51", "53", "54", "55", "56", "57", "58", "70", "81", "100"):
    UI02_SHEET[_name] = "UI02"

# The share screen reads entry 4's image as the file name of the screenshot it
# saved under the writable folder: that entry must be "share" and has no frame.
RUNTIME_ENTRIES = {("ui_02.ini", "160", 4): "share"}


def button(w, h, fill):
    return ("button", w, h, fill)


def position():
    return ("position",)


def cap():
    return ("fieldcap", 48)


def mid():
    return ("fieldmid", 48)


def cap40():
    return ("fieldcap", 40)


def mid40():
    return ("fieldmid", 40)


def medal(tier):
    return ("medal", 44, tier)


PLATFORM_KEYS = [p[0] for p in captions.PLATFORMS]

UI02 = {
    "21": {0: button(170, 58, "blue"), 1: button(220, 70, "red")},
    "22": {1: button(150, 54, "green"), 2: button(150, 54, "red")},
    "23": {0: ("panel", 580, 400), 1: button(170, 44, "brown"), 2: button(170, 54, "green"),
           3: ("platform", "facebook"), 4: ("platform", "weibo"), 5: ("platform", "kaixin"),
           6: ("platform", "renren"), 7: ("platform", "mixi"), 8: ("platform", "me2day"), 9: ("close",),
           10: cap(), 11: cap(), 12: mid(), 13: cap(), 14: cap(), 15: mid(), 16: ("divider", 420),
           17: ("deco", "lantern", 40), 18: ("deco", "lantern", 40), 19: ("icon", "user", 36),
           20: ("icon", "lock", 36), 21: ("divider", 420)},
    "25": {0: ("panel", 480, 300), 1: button(150, 54, "green"), 2: ("close",), 3: cap(), 4: cap(), 5: mid()},
    "30": {0: button(240, 72, "red"), 1: button(200, 60, "gold"), 2: button(200, 60, "purple"),
           3: button(200, 60, "teal"), 4: button(200, 60, "brown")},
    "51": {0: ("hudpanel", 300, 480), 1: ("roundicon", 56, "brown", "pause"), 2: ("barframe", 208, 24),
           3: ("barframe", 188, 22), 4: ("plate", 90, 40), 5: ("icon", "star", 34), 6: ("plate", 150, 32),
           7: ("icon", "bolt", 34), 8: ("plate", 150, 32), 9: ("icon", "lantern", 36), 10: ("icon", "coin", 34),
           11: ("plate", 150, 32), 12: ("icon", "flag", 34), 13: ("iconbutton", 64, 56, "green", "map"),
           14: ("iconbutton", 64, 56, "gold", "bag"), 15: ("iconbutton", 64, 56, "blue", "tasks"),
           16: ("slot", 90), 17: ("blank", 70, 70), 18: ("blank", 70, 70),
           19: ("iconbutton", 64, 56, "purple", "share")},
    "53": {15: ("slot", 90)},
    "54": {0: ("panel", 440, 420), 1: button(220, 54, "green"), 2: button(220, 54, "teal"),
           3: button(220, 54, "gold"), 4: button(220, 54, "blue"), 5: button(220, 54, "brown"),
           6: button(220, 54, "purple")},
    "55": {0: ("panel", 540, 420), 1: button(150, 54, "blue"), 2: button(150, 54, "green"),
           3: ("icon", "footprint", 40), 4: ("enemy", "general", 44), 5: ("enemy", "taoist", 44),
           6: ("icon", "coin", 30), 7: ("icon", "coin", 30), 8: ("icon", "coin", 30), 9: position(), 10: position(),
           11: position(), 12: position(), 13: position(), 14: position(), 15: button(150, 54, "purple")},
    "56": {0: ("panel", 540, 420), 1: button(150, 54, "blue"), 2: button(150, 54, "green"),
           3: ("icon", "footprint", 40), 4: ("enemy", "general", 44), 5: ("enemy", "taoist", 44),
           6: ("icon", "coin", 30), 7: ("icon", "coin", 30), 8: ("icon", "coin", 30), 9: position(), 10: position(),
           11: position(), 12: position(), 13: position(), 14: position()},
    "70": {0: ("panel", 740, 450), 1: ("row", 600, 62), 2: ("frame", 64), 9: medal(3), 10: medal(2),
           11: medal(1), 13: ("close",), 16: ("tab", 130, 46, True), 17: ("tab", 130, 46, False),
           18: ("tab", 130, 46, False), 19: ("tab", 130, 46, False), 20: ("deco", "corner", 60),
           21: ("deco", "corner", 60), 22: ("deco", "corner", 60), 23: ("deco", "corner", 60)},
    "81": {0: ("screen", "store"), 1: ("close",), 2: position(), 3: ("arrow", True), 4: ("tab", 130, 46, True),
           5: ("tab", 130, 46, False), 7: ("row", 292, 104), 8: ("frame", 76), 9: ("plate", 120, 32),
           10: position(), 11: button(200, 60, "gold"), 12: button(200, 60, "teal"), 43: cap40(), 44: cap40(),
           45: mid40(), 46: ("pack", 1), 47: ("pack", 2), 48: ("pack", 3), 49: ("pack", 4), 50: ("pack", 5)},
    "90": {0: ("panel", 740, 450), 1: ("row", 620, 84), 2: ("frame", 76), 21: ("close",), 22: ("arrow", False),
           23: ("arrow", True)},
    "100": {0: ("screen", "account"), 2: ("close",), 4: ("frame", 84), 5: button(150, 50, "green"),
            6: button(150, 50, "red"), 7: button(170, 50, "blue"), 20: ("divider", 700), 24: ("divider", 700),
            25: button(110, 46, "gold")},
    "120": {0: ("panel", 740, 450), 1: ("close",), 2: ("arrow", False), 3: ("arrow", True), 4: position()},
    "130": {0: ("panel", 420, 320), 1: button(150, 54, "green"), 2: ("icon", "lantern", 36)},
    "150": {0: position(), 1: ("barframe", 520, 40), 2: ("barfill", 500, 26, "gold"), 3: ("deco", "lantern", 60),
            4: ("deco", "wheel", 90), 5: position(), 6: position()},
    "160": {0: ("panel", 620, 420), 1: button(160, 54, "green"), 2: button(160, 54, "red"), 3: ("close",),
            17: ("photoframe", 440, 270)},
}
# achievements: line i uses entries 1+5i (background), 2+5i (icon frame), 3+5i, 4+5i, 5+5i (medals 3, 2, 1)
for _line in range(4):
    if _line:
        UI02["90"][1 + 5 * _line] = position()
        UI02["90"][2 + 5 * _line] = position()
    UI02["90"][3 + 5 * _line] = medal(3)
    UI02["90"][4 + 5 * _line] = medal(2)
    UI02["90"][5 + 5 * _line] = medal(1)
# account panel: four fields, then one row per platform
for _field in range(4):
    UI02["100"][8 + 3 * _field] = cap()
    UI02["100"][9 + 3 * _field] = cap()
    UI02["100"][10 + 3 * _field] = mid()
UI02["100"].update({21: cap(), 22: cap(), 23: mid()})
for _row, _key in enumerate(PLATFORM_KEYS):
    UI02["100"].update({26 + 7 * _row: ("row", 700, 84), 27 + 7 * _row: ("platformicon", _key, 56),
                        28 + 7 * _row: cap40(), 29 + 7 * _row: cap40(), 30 + 7 * _row: mid40(),
                        31 + 7 * _row: ("iconbutton", 110, 46, "teal", "chain"), 32 + 7 * _row: ("frame", 72)})
# The panel draws entry 62 beneath everything, as the backdrop of the part it scrolls to; the
# last row's picture carries that row's icon in its place (30 units from the row's left edge).
UI02["100"][62] = ("panel", 780, 940)
UI02["100"][26 + 7 * 5] = ("iconrow", 700, 84, PLATFORM_KEYS[5], 30)
for _k, _key in enumerate(PLATFORM_KEYS):
    UI02["160"][5 + _k] = ("platform", _key)
    UI02["160"][11 + _k] = ("frame", 84)


def caption(w, h, en, zh):
    return ("caption", w, h, en, zh)


def platform_caption(key, w=100, h=26):
    for name, en, zh, _colour, _letter in captions.PLATFORMS:
        if name == key:
            return caption(w, h, en, zh)
    raise KeyError(key)


UIWZ = {
    "21": {0: caption(130, 40, "Sign in", "登录"), 1: caption(180, 48, "Start", "开始游戏")},
    "22": {0: caption(110, 40, "OK", "确定"), 1: caption(110, 40, "Cancel", "取消")},
    "23": {0: caption(200, 44, "Sign in", "账号登录"), 1: caption(150, 32, "Forgot password?", "忘记密码"),
           2: caption(130, 40, "Sign in", "登录"), 9: ("fieldlabels", 120, 110)},
    "25": {0: caption(220, 40, "Recover password", "找回密码"), 1: caption(110, 40, "OK", "确定")},
    "30": {0: caption(190, 52, "Start", "开始游戏"), 1: caption(160, 44, "Rank list", "排行榜"),
           2: caption(160, 44, "Achievements", "成就"), 3: caption(160, 44, "Help", "帮助"),
           4: caption(160, 44, "Settings", "设置")},
    "54": {0: caption(180, 40, "Main menu", "主菜单"), 1: caption(180, 40, "Music: on", "音乐：开"),
           2: caption(180, 40, "Rank list", "排行榜"), 3: caption(180, 40, "Help", "帮助"),
           4: caption(180, 40, "Settings", "设置"), 5: caption(180, 40, "Achievements", "成就"),
           6: caption(180, 40, "Music: off", "音乐：关")},
    "55": {0: caption(120, 40, "Map", "地图"), 1: caption(120, 40, "Next level", "下一关"),
           2: caption(120, 40, "Share", "分享"), 3: caption(300, 56, "Level cleared!", "过关了！")},
    "56": {0: caption(120, 40, "Map", "地图"), 1: caption(130, 40, "Play again", "再玩一次"),
           2: caption(300, 56, "Level failed", "闯关失败")},
    "70": {0: caption(220, 50, "Rank list", "排行榜"), 1: caption(110, 34, "Today", "今日"),
           2: caption(110, 34, "This week", "本周"), 3: caption(110, 34, "This month", "本月"),
           4: caption(110, 34, "All time", "总榜")},
    "81": {0: caption(110, 34, "Bag", "背包"), 1: caption(110, 34, "Bank", "银行"),
           2: caption(200, 48, "Store", "商店"),
           3: caption(70, 28, "Buy", "购买"), 4: caption(70, 28, "Buy", "购买")},
    "90": {0: caption(240, 50, "Achievements", "成就")},
    "100": {0: caption(240, 48, "Account", "账号设置"), 2: caption(120, 34, "Nickname:", "昵称："),
            3: caption(120, 34, "Account:", "账号："), 4: caption(120, 34, "Password:", "密码："),
            5: caption(120, 34, "Confirm:", "确认密码："), 6: caption(110, 36, "Save", "保存"),
            7: caption(110, 36, "Quit", "退出"), 8: caption(140, 36, "Sign in again", "重新登录"),
            9: caption(160, 40, "Invite code", "邀请码"), 10: caption(80, 32, "OK", "确定")},
    "130": {0: caption(110, 40, "OK", "确定")},
    "160": {0: caption(120, 40, "Cancel", "取消"), 1: caption(120, 40, "Share", "分享"),
            8: caption(120, 40, "Cancel", "取消")},
}
for _k, _key in enumerate(PLATFORM_KEYS):
    # The sign-in screen sets its names 90 apart: narrower, or "Facebook" runs
    # into the name beside it.
    UIWZ["23"][3 + _k] = platform_caption(_key, 84)
    UIWZ["100"][11 + 2 * _k] = platform_caption(_key, 120, 30)
    UIWZ["100"][12 + 2 * _k] = caption(110, 30, "Not linked", "未绑定")
    UIWZ["160"][2 + _k] = platform_caption(_key)


def frame_name(file, section, entry):
    if file == "ui_02.ini":
        return "ui02_%s_%d.png" % (section, entry)
    if file == "ui_wz.ini":
        return "uiwz_%s_%d.png" % (section, entry)
    return "map01_%d.png" % entry


def ui02_entries():
    """(section, entry, recipe) of every ui_02.ini entry the game reads."""
    for section, count in UI02_SECTIONS:
        for entry in range(count):
            if ("ui_02.ini", section, entry) in RUNTIME_ENTRIES:
                continue
            yield section, entry, UI02.get(section, {}).get(entry, ("generic",))


def uiwz_entries():
    for section, count in UIWZ_SECTIONS:
        for entry in range(count):
            yield section, entry, UIWZ.get(section, {}).get(entry, ("generic",))


# -- drawing -----------------------------------------------------------------

def platform_logo(key, size):
    for name, _en, _zh, colour, letter in captions.PLATFORMS:
        if name == key:
            c = widgets.Canvas(size, size)
            c.rect((2, 2, size - 2, size - 2), fill=widgets.shade(colour, 0.6), radius=size * 0.22)
            c.gradient((2, 1, size - 2, size - 4), widgets.shade(colour, 1.25), colour, radius=size * 0.2)
            c.fit_text((6, 4, size - 6, size - 6), letter, size * 0.62, fill=widgets.WHITE, stroke=1,
                       stroke_fill=widgets.shade(colour, 0.5))
            return c.result()
    raise KeyError(key)


def decoration(style, size):
    c = widgets.Canvas(size, size if style != "lantern" else int(size * 1.4))
    if style == "lantern":
        widgets.draw_icon(c, "lantern", (0, 0, size, size * 1.4))
    elif style == "corner":
        c.polygon([(0, 0), (size, 0), (0, size)], fill=(200, 50, 40, 230))
        c.line([(size * 0.15, size * 0.6), (size * 0.6, size * 0.15)], (245, 200, 80, 255), 3)
        c.circle(size * 0.22, size * 0.22, size * 0.1, fill=(245, 200, 80, 255))
    elif style == "wheel":
        for k in range(8):
            a = k * 45
            petal = widgets.Canvas(size, size)
            petal.ellipse((size * 0.42, size * 0.05, size * 0.58, size * 0.5),
                          fill=widgets.paint.hsv(20 + k * 40, 0.6, 0.95))
            c.paste(petal.result().rotate(a, resample=Image.Resampling.BICUBIC), (0, 0))
        c.circle(size / 2, size / 2, size * 0.14, fill=(250, 210, 60, 255), outline=widgets.INK, width=1.5)
    return c.result()


def divider(width):
    c = widgets.Canvas(width, 10)
    c.line([(8, 5), (width - 8, 5)], (150, 95, 50, 255), 3)
    for x in (6, width - 6):
        c.circle(x, 5, 4, fill=(200, 50, 40, 255))
    return c.result()


def row(width, height):
    c = widgets.Canvas(width, height)
    c.rect((0, 0, width, height), fill=(255, 248, 225, 235), outline=(170, 120, 60, 255), width=2, radius=12)
    c.rect((5, 5, width - 5, height - 5), outline=(230, 200, 150, 255), width=1, radius=9)
    return c.result()


def square_frame(size):
    c = widgets.Canvas(size, size)
    c.rect((1, 1, size - 1, size - 1), fill=(255, 255, 255, 60), outline=(170, 110, 50, 255), width=4, radius=10)
    c.rect((5, 5, size - 5, size - 5), outline=(245, 200, 90, 255), width=1.5, radius=7)
    return c.result()


def photo_frame(width, height):
    c = widgets.Canvas(width, height)
    c.rect((0, 0, width, height), outline=(120, 75, 35, 255), width=10, radius=6)
    c.rect((6, 6, width - 6, height - 6), outline=(240, 200, 110, 255), width=2, radius=4)
    return c.result()


def hand_slot(size):
    c = widgets.Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 2, fill=(255, 245, 210, 200), outline=(170, 110, 50, 255), width=4)
    c.circle(size / 2, size / 2, size / 2 - 8, outline=(240, 190, 80, 255), width=1.5)
    return c.result()


def hud_panel(width, height):
    c = widgets.Canvas(width, height, ss=2)
    c.gradient((0, 0, width, height), (120, 75, 40, 200), (70, 45, 25, 200), radius=18)
    c.rect((0, 0, width, height), outline=(230, 180, 100, 255), width=3, radius=18)
    return c.result()


def pack_picture(n):
    c = widgets.Canvas(72, 72)
    gems = [(36, 40)] if n == 1 else [(26 + 20 * (k % 2), 48 - 12 * (k // 2)) for k in range(n + 1)]
    for x, y in gems:
        widgets.draw_icon(c, "gem", (x - 14, y - 14, x + 14, y + 14))
    c.text((58, 62), "x%d" % n, 13, fill=widgets.WHITE, stroke=1.5)
    return c.result()


def field_labels(width, height, first, second):
    c = widgets.Canvas(width, height)
    c.fit_text((2, 0, width - 2, 32), first, 24, stroke=1.6, stroke_fill=(90, 40, 10, 255))
    c.fit_text((2, height - 32, width - 2, height), second, 24, stroke=1.6, stroke_fill=(90, 40, 10, 255))
    return c.result()


def draw(recipe, label, language="en"):
    """The picture of one layout entry; `label` names it on neutral plates."""
    kind = recipe[0]
    if kind == "button":
        return widgets.button(recipe[1], recipe[2], recipe[3])
    if kind == "iconbutton":
        return widgets.button(recipe[1], recipe[2], recipe[3], icon_name=recipe[4])
    if kind == "roundicon":
        return widgets.round_button(recipe[1], recipe[2], recipe[3])
    if kind == "panel":
        return widgets.panel(recipe[1], recipe[2])
    if kind == "screen":
        return widgets.panel(800, 480)
    if kind == "hudpanel":
        return hud_panel(recipe[1], recipe[2])
    if kind == "close":
        return widgets.close_button()
    if kind == "arrow":
        return widgets.arrow_button(52, recipe[1])
    if kind == "tab":
        return widgets.tab(recipe[1], recipe[2], recipe[3])
    if kind == "plate":
        return widgets.plate(recipe[1], recipe[2])
    if kind == "barframe":
        return widgets.bar_frame(recipe[1], recipe[2])
    if kind == "barfill":
        return widgets.bar_fill(recipe[1], recipe[2], recipe[3])
    if kind == "fieldcap":
        return widgets.field_piece(16, recipe[1], "cap")
    if kind == "fieldmid":
        return widgets.field_piece(16, recipe[1], "middle")
    if kind == "icon":
        return widgets.icon(recipe[1], recipe[2])
    if kind == "medal":
        return widgets.medal(recipe[1], recipe[2])
    if kind == "enemy":
        return units.figure(recipe[1]).resize((recipe[2], recipe[2]), Image.Resampling.LANCZOS)
    if kind == "platform":
        return platform_logo(recipe[1], 72)
    if kind == "platformicon":
        return platform_logo(recipe[1], recipe[2])
    if kind == "frame":
        return square_frame(recipe[1])
    if kind == "photoframe":
        return photo_frame(recipe[1], recipe[2])
    if kind == "slot":
        return hand_slot(recipe[1])
    if kind == "row":
        return row(recipe[1], recipe[2])
    if kind == "iconrow":
        picture = row(recipe[1], recipe[2])
        logo = platform_logo(recipe[3], 56)
        picture.alpha_composite(logo, dest=(recipe[4] - logo.width // 2, (recipe[2] - logo.height) // 2))
        return picture
    if kind == "divider":
        return divider(recipe[1])
    if kind == "deco":
        return decoration(recipe[1], recipe[2])
    if kind == "pack":
        return pack_picture(recipe[1])
    if kind == "blank":
        return widgets.blank(recipe[1], recipe[2])
    if kind == "position":
        return widgets.blank(8, 8)
    if kind == "caption":
        return widgets.caption(recipe[1], recipe[2], recipe[3] if language == "en" else recipe[4])
    if kind == "fieldlabels":
        first, second = ("Account:", "Password:") if language == "en" else ("账号：", "密码：")
        return field_labels(recipe[1], recipe[2], first, second)
    if kind == "generic":
        return widgets.placeholder(64, 40, label)
    raise ValueError("unknown layout picture kind %r" % (kind,))


def map_button(number, mirrored):
    """A level button of the map; drawn mirrored when the map flips it."""
    c = widgets.Canvas(64, 64)
    c.circle(32, 34, 29, fill=(90, 50, 20, 255))
    c.circle(32, 32, 28, fill=(235, 175, 60, 255), outline=(120, 70, 20, 255), width=2.5)
    c.circle(32, 32, 21, fill=(255, 235, 170, 255), outline=(200, 130, 40, 255), width=1.5)
    c.text((32, 32), str(number), 22, fill=(150, 40, 30, 255))
    picture = c.result()
    return widgets.paint.mirrored(picture) if mirrored else picture


def map_special(kind):
    c = widgets.Canvas(76, 76)
    fill = (120, 120, 130, 255) if kind == "lock" else (200, 60, 160, 255)
    c.circle(38, 40, 34, fill=widgets.shade(fill, 0.5))
    c.circle(38, 38, 33, fill=fill, outline=(40, 30, 30, 255), width=2.5)
    widgets.draw_icon(c, "lock" if kind == "lock" else "infinity", (16, 16, 60, 60), tint=widgets.WHITE)
    return c.result()


def map_path(index):
    """A stretch of the trail that appears on the map as levels open."""
    c = widgets.Canvas(48, 30)
    for k in range(3):
        c.ellipse((2 + k * 15, 8 + (k % 2) * 6, 14 + k * 15, 18 + (k % 2) * 6), fill=(240, 225, 180, 255),
                  outline=(130, 90, 50, 255), width=1)
    if index % 4 == 3:
        widgets.draw_icon(c, "flag", (30, 0, 48, 20))
    return c.result()


def map01_frames():
    frames = {}
    for entry in range(25):
        frames[frame_name("map01.ini", "map01", entry)] = map_button(entry + 1, entry in MAP_FLIPPED)
    frames[frame_name("map01.ini", "map01", 25)] = map_special("lock")
    frames[frame_name("map01.ini", "map01", 26)] = map_special("endless")
    for entry in range(27, MAP01_ENTRIES):
        frames[frame_name("map01.ini", "map01", entry)] = map_path(entry)
    return frames


def ui02_frames(sheet):
    frames = {}
    for section, entry, recipe in ui02_entries():
        if UI02_SHEET[section] == sheet:
            frames[frame_name("ui_02.ini", section, entry)] = draw(recipe, "%s#%d" % (section, entry))
    return frames


def uiwz_frames(language):
    frames = {}
    for section, entry, recipe in uiwz_entries():
        frames[frame_name("ui_wz.ini", section, entry)] = draw(recipe, "wz %s#%d" % (section, entry), language)
    return frames
