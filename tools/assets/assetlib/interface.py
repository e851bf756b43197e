"""The interface frames the screens name directly (buttons, markers, panels,
icons, the title screen's walkers, head pictures), the store's item icons,
the help pages and the text pictures of the two language sheets."""
import math

from . import captions, paint, units, widgets
from .paint import Canvas, INK, WHITE, shade


def pointing_hand(size=64):
    """The tutorial's hand, finger down: it bobs above the cell to tap."""
    c = Canvas(size, size)
    s = size / 64
    skin = (255, 220, 185, 255)
    c.rect((22 * s, 34 * s, 30 * s, 62 * s), fill=skin, outline=INK, width=1.5, radius=4 * s)
    c.rect((18 * s, 6 * s, 46 * s, 38 * s), fill=skin, outline=INK, width=1.5, radius=9 * s)
    for k in range(3):
        c.line([((28 + k * 6) * s, 10 * s), ((28 + k * 6) * s, 22 * s)], (200, 150, 120, 255), 1.2)
    c.rect((16 * s, 2 * s, 48 * s, 9 * s), fill=(70, 120, 200, 255), outline=INK, width=1.2, radius=3 * s)
    return c.result()


def villager(colour, stride, lantern=True, wave=None, size=(64, 80)):
    """A walker of the title screen: `stride` -1..1 swings the legs."""
    w, h = size
    c = Canvas(w, h)
    cx = w / 2
    c.ellipse((cx - 14, h - 6, cx + 14, h - 1), fill=(0, 0, 0, 60))
    for side in (-1, 1):
        c.line([(cx + side * 4, h - 26), (cx + side * 4 + stride * side * 6, h - 5)], (60, 45, 35, 255), 5)
    c.polygon([(cx - 13, h - 24), (cx - 8, h - 52), (cx + 8, h - 52), (cx + 13, h - 24)], fill=colour, outline=INK,
              width=1.2)
    c.circle(cx, h - 60, 10, fill=(250, 215, 175, 255), outline=INK, width=1)
    c.pieslice((cx - 11, h - 74, cx + 11, h - 56), 180, 360, fill=(40, 30, 25, 255))
    c.circle(cx - 4, h - 60, 1.3, fill=INK)
    c.circle(cx + 4, h - 60, 1.3, fill=INK)
    if wave is not None:
        a = math.radians(-120 + wave)
        c.line([(cx + 9, h - 48), (cx + 9 + 16 * math.cos(a), h - 48 + 16 * math.sin(a))], colour, 5)
    if lantern:
        c.line([(cx - 10, h - 44), (cx - 20, h - 36)], (120, 80, 40, 255), 2)
        c.line([(cx - 20, h - 36), (cx - 20, h - 32)], INK, 1)
        c.ellipse((cx - 26, h - 32, cx - 14, h - 18), fill=(215, 45, 35, 255), outline=(110, 20, 10, 255), width=1)
        c.ellipse((cx - 23, h - 29, cx - 17, h - 21), fill=(255, 210, 90, 220))
    return c.result()


def cloud(width=180, height=80):
    c = Canvas(width, height)
    for x, y, r in ((0.25, 0.6, 0.22), (0.45, 0.42, 0.3), (0.68, 0.55, 0.26), (0.85, 0.68, 0.16)):
        c.circle(width * x, height * y, height * r * 1.3, fill=(255, 255, 255, 235))
    c.rect((width * 0.12, height * 0.6, width * 0.92, height * 0.88), fill=(255, 255, 255, 235), radius=height * 0.14)
    return c.result()


def task_button(letter, symbol):
    c = Canvas(110, 80)
    c.rect((0, 2, 110, 80), fill=(110, 60, 30, 255), radius=14)
    c.gradient((1, 0, 109, 76), (250, 220, 150, 255), (220, 170, 90, 255), radius=13)
    c.rect((1, 0, 109, 76), outline=(120, 70, 30, 255), width=2, radius=13)
    c.circle(26, 38, 18, fill=(200, 50, 40, 255), outline=(110, 20, 10, 255), width=2)
    c.text((26, 37), letter, 20, fill=WHITE)
    widgets.draw_icon(c, symbol, (54, 14, 102, 62))
    return c.result()


def decoration_icon(kind, size=64):
    c = Canvas(size, size)
    if kind == "lantern":
        widgets.draw_icon(c, "lantern", (8, 2, size - 8, size - 2))
    elif kind == "coins":
        for x, y in ((20, 44), (40, 44), (30, 30), (30, 46)):
            widgets.draw_icon(c, "coin", (x - 14, y - 14, x + 14, y + 14))
    elif kind == "gems":
        for x, y in ((22, 40), (42, 40), (32, 26)):
            widgets.draw_icon(c, "gem", (x - 14, y - 14, x + 14, y + 14))
    elif kind == "plant":
        c.rect((20, 40, 44, 62), fill=(170, 90, 50, 255), outline=INK, width=1.5, radius=4)
        for dx in (-12, 0, 12):
            c.ellipse((28 + dx, 10, 36 + dx, 44), fill=(70, 160, 70, 255), outline=INK, width=1)
    return c.result()


def currency(symbol, size=36):
    c = Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 1, fill=(80, 180, 90, 255), outline=(30, 90, 40, 255), width=2)
    c.text((size / 2, size / 2), symbol, size * 0.6, fill=WHITE, stroke=1, stroke_fill=(30, 90, 40, 255))
    return c.result()


def head_picture(index, size=80):
    """Head image number `index` (1-based): a villager's face on its own colour."""
    hue = [0, 25, 200, 130, 280, 45, 330, 170, 95, 240, 15, 300][(index - 1) % 12]
    back = paint.hsv(hue, 0.45, 0.9)
    c = Canvas(size, size)
    c.rect((0, 0, size, size), fill=back, radius=12)
    s = size / 80
    c.pieslice((12 * s, 56 * s, 68 * s, 110 * s), 180, 360, fill=shade(back, 0.55))
    c.circle(40 * s, 38 * s, 20 * s, fill=(250, 215, 175, 255), outline=INK, width=1.5)
    hair = [(40, 30, 25, 255), (120, 70, 30, 255), (30, 30, 30, 255)][index % 3]
    c.pieslice((19 * s, 14 * s, 61 * s, 50 * s), 180, 360, fill=hair)
    c.circle(33 * s, 40 * s, 2.2 * s, fill=INK)
    c.circle(47 * s, 40 * s, 2.2 * s, fill=INK)
    c.arc((32 * s, 42 * s, 48 * s, 52 * s), 20, 160, INK, 1.5)
    c.text((size - 11 * s, size - 11 * s), str(index), 12 * s, fill=WHITE, stroke=1)
    return c.result()


def honour_picture(level, size=64):
    c = Canvas(size, size)
    base = paint.hsv(30 + level * 22, 0.6, 0.9)
    c.polygon([(size / 2, 2), (size - 4, size * 0.3), (size - 10, size - 4), (10, size - 4), (4, size * 0.3)],
              fill=base, outline=shade(base, 0.5), width=2)
    c.text((size / 2, size * 0.55), str(level), size * 0.38, fill=WHITE, stroke=1.5, stroke_fill=shade(base, 0.4))
    return c.result()


def scene_swatch(scene, size=64):
    """The store's icon of a scene: a little window onto its valley."""
    skies = {1: ((150, 210, 255), (110, 190, 90)), 2: ((200, 220, 240), (245, 250, 255)),
             3: ((130, 160, 180), (70, 150, 140)), 4: ((255, 210, 230), (150, 200, 110)),
             5: ((40, 50, 90), (40, 90, 60)), 6: ((140, 200, 240), (240, 220, 160))}
    sky, land = skies[scene]
    c = Canvas(size, size)
    c.gradient((2, 2, size - 2, size - 2), sky, shade(sky, 1.2), radius=10)
    c.pieslice((-10, size * 0.5, size + 10, size * 1.4), 180, 360, fill=land)
    c.rect((2, 2, size - 2, size - 2), outline=(120, 70, 30, 255), width=2.5, radius=10)
    c.text((size - 12, 12), str(scene), 13, fill=WHITE, stroke=1.5)
    return c.result()


def store_icon(index):
    """Icon of store item `index` (0..17), in the order of the store's items."""
    size = 64
    if index in (0, 1):
        c = Canvas(size, size)
        widgets.draw_icon(c, "bolt", (8, 4, 56, 52))
        c.text((32, 54), "+100" if index == 0 else "+200", 15, fill=WHITE, stroke=2)
        return c.result()
    if index in (2, 3, 4):
        return units.unit_picture("tool", index - 1).resize((size, size), paint.Image.Resampling.LANCZOS)
    if 5 <= index <= 8:
        return units.unit_picture("main", index - 4).resize((size, size), paint.Image.Resampling.LANCZOS)
    if index == 9:
        return widgets.round_button(size, "blue", "refresh")
    if 10 <= index <= 15:
        return scene_swatch(index - 9, size)
    look = "lady" if index == 16 else "man"
    return units.figure(look).resize((size, size), paint.Image.Resampling.LANCZOS)


def help_page(page):
    """The help pages' pictures: a small worked example of each page's text."""
    w, h = 420, 200
    c = Canvas(w, h, ss=2)
    c.rect((0, 0, w, h), fill=(255, 250, 230, 255), outline=(150, 95, 50, 255), width=3, radius=14)
    sprite = lambda kind, level: units.unit_picture(kind, level).resize((56, 56), paint.Image.Resampling.LANCZOS)
    arrow = lambda x: c.polygon([(x, 88), (x + 22, 100), (x, 112)], fill=(200, 50, 40, 255))
    if page == 1:
        for k in range(3):
            c.paste(sprite("main", 1), (20 + k * 60, 72))
        arrow(206)
        c.paste(sprite("main", 2), (240, 72))
        arrow(306)
        c.paste(sprite("main", 3), (340, 72))
        c.text((w / 2, 30), "3 x  =  next level", 20, fill=INK)
    elif page == 2:
        gen = units.figure("general").resize((56, 56), paint.Image.Resampling.LANCZOS)
        c.paste(gen, (90, 72))
        for x, y in ((30, 72), (150, 72), (90, 16), (90, 128)):
            c.paste(sprite("main", 1), (x, y))
        arrow(236)
        c.paste(sprite("remains", 1), (290, 72))
    else:
        for k in range(3):
            c.paste(sprite("tool", k + 1), (30 + k * 75, 72))
        c.paste(units.storage_picture(captions.STORAGE[0]).resize((56, 56), paint.Image.Resampling.LANCZOS), (300, 72))
    return c.result()


def named_interface():
    """The sheet "UI01" frames that screens name directly."""
    frames = {
        "a01.png": widgets.button(200, 76, "green"),
        "a02.png": widgets.close_button(56),
        "a08.png": widgets.tab(120, 44, False),
        "a08_02.png": widgets.tab(120, 44, True),
        "a10.png": widgets.marker(units.CELL, (255, 220, 40, 255)),
        "a10_02.png": widgets.marker(units.CELL, (60, 220, 255, 255), dashed=True),
        "h02.png": pointing_hand(),
        "k03.png": widgets.panel(600, 420),
        "k05.png": widgets.plate(170, 34),
        "k05_2.png": widgets.bar_fill(180, 16, "green"),
        "k08_2.png": widgets.bar_fill(200, 18, "gold"),
        "k19.png": widgets.plate(260, 44, fill=(255, 250, 230, 230), border=(150, 95, 50, 255), radius=12),
        "k20.png": widgets.badge(28),
        "l01.png": widgets.spinner(128),
        "q05.png": widgets.icon("star", 32),
        "q08.png": widgets.icon("gem", 36),
        "q09.png": currency("¥"),
        "q10.png": currency("$"),
        "q28.png": widgets.medal(44, 0),
        "q39.png": task_button("!", "flag"),
        "q40.png": task_button("A", "star"),
        "q41.png": task_button("B", "tasks"),
        "q42.png": task_button("C", "chain"),
        "q43.png": task_button("D", "refresh"),
        "q44.png": decoration_icon("lantern"),
        "q45.png": decoration_icon("coins"),
        "q46.png": decoration_icon("gems"),
        "q47.png": decoration_icon("plant"),
        "login_07.png": cloud(),
    }
    for name, kind in (("h03", "tl"), ("h04", "t"), ("h05", "tr"), ("h06", "l"), ("h07", "c"), ("h08", "r"),
                       ("h09", "bl"), ("h10", "b"), ("h11", "br")):
        frames[name + ".png"] = widgets.frame_tile(kind)
    walkers = {1: (200, 60, 50, 255), 3: (60, 120, 200, 255), 4: (80, 160, 80, 255), 5: (200, 140, 40, 255),
               6: (150, 80, 170, 255)}
    strides = [0, 1, 0, -1]
    for n, colour in walkers.items():
        for k in range(4):
            frames["login_%02d_%d.png" % (n, k)] = villager(colour, strides[k], lantern=n % 2 == 1)
    for k in (1, 2):
        frames["login_02_%d.png" % k] = villager((230, 90, 140, 255), 0, lantern=False, wave=0 if k == 1 else 50,
                                                 size=(80, 96))
    return frames


def heads():
    frames = {"t%02d.png" % k: head_picture(k) for k in range(1, 7)}
    frames.update({"r%02d.png" % k: honour_picture(k) for k in range(1, 15)})
    return frames


def store_icons(item_frames):
    """`item_frames` lists each store item's picture name in item order."""
    return {name: store_icon(index) for index, name in enumerate(item_frames)}


def help_frames():
    return {"Assist%02d.png" % page: help_page(page) for page in (1, 2, 3)}


def loading_frames():
    frames = {}
    for k in range(1, 5):
        lantern = Canvas(64, 64)
        widgets.draw_icon(lantern, "lantern", (14, 4, 50, 60))
        frames["loading6_%d.png" % k] = paint.rotated(lantern.result(), [-15, 0, 15, 0][k - 1])
        sprout = units.unit_picture("main", 1).resize((64, 64), paint.Image.Resampling.LANCZOS)
        frames["loading7_%d.png" % k] = paint.scaled_inside(sprout, 1.0, [1.0, 0.9, 0.8, 0.9][k - 1])
    return frames


def text_frames(language):
    """The named text pictures of one language sheet."""
    en = language == "en"
    frames = {name: widgets.caption(size[0], size[1], text_en if en else text_zh)
              for name, (size, text_en, text_zh) in captions.NAMED.items()}
    name, (w, h), next_en, next_zh = captions.NEXT_BUTTON
    frames[name] = widgets.button(w, h, "red", next_en if en else next_zh)
    return frames


def title_picture(language):
    text = captions.TITLE[0] if language == "en" else captions.TITLE[1]
    c = Canvas(520, 130, ss=3)
    c.rect((10, 18, 510, 112), fill=(120, 30, 20, 200), radius=40)
    c.rect((10, 18, 510, 112), outline=(250, 200, 80, 255), width=4, radius=40)
    for x in (36, 484):
        widgets.draw_icon(c, "lantern", (x - 22, 30, x + 22, 100))
    c.fit_text((64, 22, 456, 108), text, 70, fill=(255, 235, 150, 255), stroke=4, stroke_fill=(90, 20, 10, 255))
    return c.result()
