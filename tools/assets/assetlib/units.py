"""The board's pictures: the unit ladders, stones, tools, the storage cell and
the two enemies in both of their looks with every frame of their animations.
All of them share one texture (the board draws them through sprite batches),
and all are CELL x CELL, the board's cell size."""
import math

from . import paint
from .paint import Canvas, INK, WHITE, shade

CELL = 70

MAIN = (70, 165, 85, 255)        # main ladder: green, warming with the level
REMAINS = (125, 110, 150, 255)   # graves and their ladder: grey violet
STONE = (150, 115, 80, 255)      # stones: brown
TOOL = (235, 185, 60, 255)       # tools: gold

MAIN_NAMES = {1: "sprout", 2: "lantern tree", 3: "hut", 4: "tea house", 5: "pagoda", 6: "manor", 7: "cloud palace",
              8: "citadel", 9: "celestial court"}


def main_colour(level):
    """Token colour of main-ladder level 1..9: from leaf green through teal and
    blue to royal gold, so neighbouring levels never look alike."""
    hues = {1: 110, 2: 140, 3: 170, 4: 195, 5: 220, 6: 255, 7: 285, 8: 320, 9: 45}
    return paint.hsv(hues[level], 0.55, 0.85)


def token(c, fill):
    """The rounded backing every unit stands on, so a filled cell reads at a glance."""
    c.rect((3, 4, CELL - 3, CELL - 2), fill=shade(fill, 0.55), radius=13)
    c.gradient((3, 3, CELL - 3, CELL - 4), shade(fill, 1.45), shade(fill, 1.05), radius=12)
    c.rect((3, 3, CELL - 3, CELL - 4), outline=shade(fill, 0.6), width=1.5, radius=12)


def level_badge(c, text, fill=(255, 255, 255, 255), ink=INK):
    c.circle(CELL - 14, CELL - 14, 10, fill=fill, outline=ink, width=1.8)
    c.text((CELL - 14, CELL - 14.5), text, 13, fill=ink)


def eave_roof(c, cx, base, half, height, fill, edge=INK):
    """A roof with upturned eaves, `base` its lower edge."""
    pts = [(cx - half - 5, base - 4), (cx - half + 2, base), (cx + half - 2, base), (cx + half + 5, base - 4),
           (cx + half * 0.55, base - height), (cx - half * 0.55, base - height)]
    c.polygon(pts, fill=fill, outline=edge, width=1.2)


def walls(c, box, fill=(240, 225, 190, 255)):
    c.rect(box, fill=fill, outline=INK, width=1.2)


def hanging_lantern(c, x, y, glow=False):
    c.line([(x, y - 5), (x, y - 2)], INK, 1)
    if glow:
        c.circle(x, y + 3, 7, fill=(255, 220, 100, 110))
    c.ellipse((x - 3.5, y - 2, x + 3.5, y + 7), fill=(215, 45, 35, 255), outline=(110, 20, 10, 255), width=0.8)


def draw_main(c, level, alternative):
    """Pictogram of main-ladder level `level`; the alternative look lights lanterns."""
    cx = CELL / 2
    roof = shade(main_colour(level), 0.6)
    if level == 1:
        c.line([(cx, 54), (cx, 34)], (60, 120, 40, 255), 3)
        c.polygon([(cx, 38), (cx - 16, 28), (cx - 18, 36), (cx - 6, 42)], fill=(90, 190, 70, 255), outline=INK, width=1)
        c.polygon([(cx, 34), (cx + 14, 22), (cx + 18, 30), (cx + 5, 38)], fill=(110, 210, 80, 255), outline=INK,
                  width=1)
        c.ellipse((cx - 14, 51, cx + 14, 58), fill=(120, 80, 40, 255))
    elif level == 2:
        c.rect((cx - 3, 38, cx + 3, 56), fill=(120, 75, 40, 255), outline=INK, width=1)
        for dx, dy, r in ((-9, 30, 11), (9, 30, 11), (0, 22, 12)):
            c.circle(cx + dx, dy, r, fill=(70, 160, 70, 255), outline=INK, width=1)
        hanging_lantern(c, cx - 10, 39, alternative)
        hanging_lantern(c, cx + 11, 37, alternative)
    elif level == 3:
        walls(c, (cx - 14, 36, cx + 14, 56))
        c.rect((cx - 4, 44, cx + 4, 56), fill=(120, 75, 40, 255))
        c.polygon([(cx - 20, 38), (cx, 16), (cx + 20, 38)], fill=(220, 180, 90, 255), outline=INK, width=1.2)
        for k in range(4):
            c.line([(cx - 12 + k * 8, 36), (cx - 6 + k * 4, 24)], (170, 130, 60, 255), 1)
        if alternative:
            hanging_lantern(c, cx + 12, 40, True)
    elif level == 4:
        walls(c, (cx - 16, 36, cx + 16, 56))
        c.rect((cx - 10, 42, cx - 3, 50), fill=(255, 230, 150, 255), outline=INK, width=0.8)
        c.rect((cx + 3, 42, cx + 10, 50), fill=(255, 230, 150, 255), outline=INK, width=0.8)
        eave_roof(c, cx, 37, 17, 10, (190, 50, 40, 255))
        eave_roof(c, cx, 26, 10, 8, (190, 50, 40, 255))
        hanging_lantern(c, cx - 18, 40, alternative)
        hanging_lantern(c, cx + 18, 40, alternative)
    elif level == 5:
        for k, (half, base) in enumerate(((16, 54), (13, 42), (10, 31))):
            walls(c, (cx - half + 5, base - 9, cx + half - 5, base), (235, 220, 185, 255))
            eave_roof(c, cx, base - 8, half, 6, roof)
        c.line([(cx, 18), (cx, 10)], INK, 1.5)
        c.circle(cx, 10, 2.5, fill=(250, 200, 40, 255))
        if alternative:
            hanging_lantern(c, cx - 17, 48, True)
            hanging_lantern(c, cx + 17, 48, True)
    elif level == 6:
        walls(c, (cx - 24, 38, cx + 24, 56))
        for x in (cx - 16, cx - 6, cx + 6, cx + 16):
            c.rect((x - 3, 43, x + 3, 51), fill=(255, 230, 150, 255), outline=INK, width=0.6)
        eave_roof(c, cx - 11, 39, 13, 10, roof)
        eave_roof(c, cx + 11, 39, 13, 10, roof)
        eave_roof(c, cx, 30, 9, 8, shade(roof, 1.2))
        if alternative:
            hanging_lantern(c, cx, 42, True)
    elif level == 7:
        for dx, r in ((-15, 8), (-5, 10), (7, 10), (17, 8)):
            c.circle(cx + dx, 54, r, fill=(250, 250, 255, 255), outline=(150, 160, 200, 255), width=1)
        walls(c, (cx - 13, 30, cx + 13, 47), (245, 235, 210, 255))
        eave_roof(c, cx, 31, 15, 9, roof)
        eave_roof(c, cx, 22, 9, 7, roof)
        c.rect((cx - 3, 38, cx + 3, 47), fill=(150, 90, 40, 255))
        if alternative:
            hanging_lantern(c, cx - 16, 34, True)
            hanging_lantern(c, cx + 16, 34, True)
    elif level == 8:
        c.rect((cx - 22, 34, cx + 22, 56), fill=(200, 195, 185, 255), outline=INK, width=1.2)
        for k in range(6):
            x = cx - 22 + k * 8
            c.rect((x, 30, x + 5, 35), fill=(200, 195, 185, 255), outline=INK, width=0.8)
        for x in (cx - 22, cx + 14):
            c.rect((x, 20, x + 8, 56), fill=(215, 210, 200, 255), outline=INK, width=1)
            c.polygon([(x - 2, 21), (x + 4, 12), (x + 10, 21)], fill=roof, outline=INK, width=1)
        c.rect((cx - 5, 44, cx + 5, 56), fill=(110, 70, 40, 255), radius=4)
        c.line([(cx, 30), (cx, 14)], INK, 1.2)
        flag = (250, 200, 40, 255) if alternative else (210, 40, 40, 255)
        c.polygon([(cx, 14), (cx + 10, 17), (cx, 20)], fill=flag)
    elif level == 9:
        for k in range(12):
            a = math.radians(k * 30)
            c.line([(cx + 14 * math.cos(a), 30 + 14 * math.sin(a)), (cx + 27 * math.cos(a), 30 + 27 * math.sin(a))],
                   (255, 230, 120, 200), 2)
        walls(c, (cx - 18, 36, cx + 18, 56), (255, 235, 170, 255))
        for x in (cx - 12, cx, cx + 12):
            c.rect((x - 2, 38, x + 2, 56), fill=(200, 40, 40, 255))
        eave_roof(c, cx, 37, 20, 9, (240, 180, 30, 255))
        eave_roof(c, cx, 27, 13, 8, (240, 180, 30, 255))
        c.star(cx, 14, 6, 2.5, fill=(255, 250, 200, 255), outline=INK, width=0.8)
        if alternative:
            hanging_lantern(c, cx - 21, 41, True)
            hanging_lantern(c, cx + 21, 41, True)


def draw_remains(c, level):
    cx = CELL / 2
    if level == 1:
        c.pieslice((cx - 22, 38, cx + 22, 74), 180, 360, fill=(130, 90, 55, 255), outline=INK)
        c.rect((cx - 3, 22, cx + 3, 52), fill=(175, 130, 80, 255), outline=INK, width=1)
        c.rect((cx - 9, 28, cx + 9, 33), fill=(175, 130, 80, 255), outline=INK, width=1)
    elif level == 2:
        c.rect((cx - 13, 18, cx + 13, 56), fill=(175, 175, 185, 255), outline=INK, width=1.2, radius=10)
        c.rect((cx - 17, 52, cx + 17, 58), fill=(130, 130, 140, 255), outline=INK, width=1)
        c.line([(cx, 26), (cx, 46)], (90, 90, 100, 255), 2)
        c.line([(cx - 7, 32), (cx + 7, 32)], (90, 90, 100, 255), 2)
    elif level == 3:
        c.rect((cx - 16, 32, cx + 16, 56), fill=(185, 180, 175, 255), outline=INK, width=1.2)
        c.rect((cx - 7, 40, cx + 7, 56), fill=(70, 60, 60, 255))
        eave_roof(c, cx, 33, 18, 12, (95, 85, 120, 255))
        c.circle(cx, 47, 3, fill=(255, 200, 80, 255))
    elif level == 4:
        c.rect((cx - 20, 32, cx + 20, 56), fill=(150, 85, 45, 255), outline=INK, width=1.3, radius=3)
        c.pieslice((cx - 20, 18, cx + 20, 46), 180, 360, fill=(170, 100, 55, 255), outline=INK)
        for x in (cx - 12, cx + 10):
            c.rect((x, 24, x + 3, 56), fill=(240, 190, 50, 255))
        c.rect((cx - 4, 34, cx + 4, 42), fill=(240, 190, 50, 255), outline=INK, width=1)
    elif level == 5:
        c.pieslice((cx - 24, 14, cx + 24, 58), 0, 180, fill=(240, 185, 40, 255), outline=INK)
        c.rect((cx - 10, 54, cx + 10, 58), fill=(200, 140, 30, 255), outline=INK, width=1)
        for dx, dy, col in ((-10, 34, (250, 210, 60, 255)), (0, 30, (255, 225, 80, 255)), (10, 34, (250, 210, 60, 255)),
                            (-5, 27, (60, 200, 230, 255)), (6, 26, (220, 50, 60, 255))):
            c.circle(cx + dx, dy, 6, fill=col, outline=INK, width=0.8)


def draw_stone(c, level):
    cx = CELL / 2
    c.polygon([(cx - 18, 54), (cx - 20, 40), (cx - 10, 28), (cx + 6, 26), (cx + 18, 36), (cx + 20, 54)],
              fill=(155, 145, 135, 255), outline=INK, width=1.2)
    c.line([(cx - 8, 34), (cx - 2, 44), (cx + 8, 40)], (100, 95, 90, 255), 1.5)
    if level == 2:
        c.polygon([(cx - 8, 30), (cx - 6, 18), (cx + 4, 13), (cx + 12, 20), (cx + 10, 30)],
                  fill=(175, 165, 150, 255), outline=INK, width=1.2)


def draw_tool(c, kind):
    cx = CELL / 2
    if kind == 1:  # ruby
        pts = [(cx - 17, 28), (cx - 9, 17), (cx + 9, 17), (cx + 17, 28), (cx, 54)]
        c.polygon(pts, fill=(220, 40, 60, 255), outline=(90, 10, 20, 255), width=1.5)
        c.polygon([(cx - 17, 28), (cx + 17, 28), (cx, 54)], fill=(190, 20, 45, 255))
        c.polygon([(cx - 9, 17), (cx - 4, 28), (cx + 4, 28), (cx + 9, 17)], fill=(245, 100, 120, 255))
        c.line([(cx - 6, 21), (cx - 2, 21)], WHITE, 1.5)
    elif kind == 2:  # hammer
        c.line([(cx - 14, 54), (cx + 8, 26)], (150, 95, 45, 255), 6)
        c.polygon([(cx - 2, 14), (cx + 22, 30), (cx + 16, 39), (cx - 8, 23)], fill=(160, 165, 175, 255), outline=INK,
                  width=1.5)
    elif kind == 3:  # staff
        c.line([(cx - 12, 58), (cx + 8, 18)], (130, 80, 40, 255), 4)
        c.circle(cx + 10, 15, 7, fill=(80, 200, 140, 255), outline=INK, width=1.2)
        c.arc((cx + 1, 5, cx + 21, 25), 200, 340, (240, 200, 60, 255), 2)


def unit_picture(kind, level, alternative=False):
    """One unit: kind "main", "remains", "stone" or "tool", with its level (1-based)."""
    c = Canvas(CELL, CELL)
    if kind == "main":
        token(c, main_colour(level))
        draw_main(c, level, alternative)
        level_badge(c, str(level), (255, 245, 200, 255) if alternative else WHITE)
    elif kind == "remains":
        token(c, REMAINS)
        draw_remains(c, level)
        level_badge(c, str(level), (230, 220, 245, 255))
    elif kind == "stone":
        token(c, STONE)
        draw_stone(c, level)
        level_badge(c, str(level), (240, 225, 205, 255))
    elif kind == "tool":
        token(c, TOOL)
        draw_tool(c, level)
        level_badge(c, "RHS"[level - 1], (255, 250, 220, 255))
    return c.result()


def storage_picture(label):
    """The storage cell: an open crate whose middle stays clear for the stored unit."""
    c = Canvas(CELL, CELL)
    wood = (170, 110, 55, 255)
    c.rect((2, 2, CELL - 2, CELL - 2), fill=(90, 60, 35, 200), radius=10)
    c.rect((2, 2, CELL - 2, CELL - 2), outline=shade(wood, 1.2), width=5, radius=10)
    c.rect((7, 19, CELL - 7, CELL - 7), fill=(60, 40, 25, 150), outline=shade(wood, 0.7), width=1, radius=6)
    c.rect((4, 3, CELL - 4, 18), fill=wood, radius=6)
    c.fit_text((7, 3, CELL - 7, 18), label, 12, fill=WHITE, stroke=1, stroke_fill=(70, 40, 20, 255))
    return c.result()


# -- enemies ----------------------------------------------------------------

LOOKS = {
    "general": {"body": (200, 45, 40, 255), "trim": (245, 195, 60, 255), "letter": "G"},
    "lady": {"body": (215, 70, 160, 255), "trim": (250, 210, 230, 255), "letter": "G"},
    "taoist": {"body": (55, 95, 200, 255), "trim": (235, 235, 245, 255), "letter": "T"},
    "man": {"body": (30, 150, 150, 255), "trim": (240, 220, 120, 255), "letter": "T"},
}
SKIN = (250, 215, 175, 255)


def figure(look, bob=0.0, stride=0.0, arm=0.0, breathe=0.0, lift=0.0, sparkle=None, shout=False, alpha=1.0):
    """An enemy in one pose. `bob` and `lift` move it up (pixels), `stride`
    swings the legs (-1..1), `arm` turns the weapon (degrees), `breathe`
    widens the body (0..1), `sparkle` is the angle of a circling spark."""
    colours = LOOKS[look]
    body, trim = colours["body"], colours["trim"]
    c = Canvas(CELL, CELL)
    cx = CELL / 2
    ground = 62
    shadow = max(0.35, 1 - lift / 25)
    c.ellipse((cx - 17 * shadow, ground - 3, cx + 17 * shadow, ground + 4), fill=(0, 0, 0, int(70 * shadow)))
    y = -bob - lift  # vertical offset of the whole figure
    robe = look in ("taoist", "man")
    width = 13 + 2 * breathe
    if robe:
        hem = ground - 2 + y
        c.polygon([(cx - width - 3, hem), (cx - 8, 34 + y), (cx + 8, 34 + y), (cx + width + 3, hem)],
                  fill=body, outline=INK, width=1.2)
        c.rect((cx - width - 3, ground - 6 + y, cx + width + 3, ground - 2 + y), fill=trim)
    else:
        for side in (-1, 1):
            swing = stride * side * 5
            c.line([(cx + side * 5, 50 + y), (cx + side * 6 + swing, ground - 1 + y)], (70, 50, 40, 255), 5)
        c.polygon([(cx - width, 52 + y), (cx - 10, 34 + y), (cx + 10, 34 + y), (cx + width, 52 + y)], fill=body,
                  outline=INK, width=1.2)
        c.rect((cx - width + 1, 45 + y, cx + width - 1, 48 + y), fill=trim)
    head_y = 26 + y
    if look == "lady":
        c.ellipse((cx - 11, head_y - 10, cx + 11, head_y + 16), fill=(40, 30, 30, 255))
    c.circle(cx, head_y, 9, fill=SKIN, outline=INK, width=1)
    brow = 2 if look in ("general", "lady") else 0
    for side in (-1, 1):
        c.circle(cx + side * 3.5, head_y, 1.4, fill=INK)
        if brow:
            c.line([(cx + side * 6, head_y - 4), (cx + side * 1.5, head_y - 2.5)], INK, 1.2)
    if shout:
        c.ellipse((cx - 2.5, head_y + 3, cx + 2.5, head_y + 7), fill=(120, 20, 20, 255))
    else:
        c.line([(cx - 2.5, head_y + 4.5), (cx + 2.5, head_y + 4.5)], INK, 1)
    if look == "general":
        c.pieslice((cx - 11, head_y - 13, cx + 11, head_y + 5), 180, 360, fill=shade(body, 0.7), outline=INK)
        c.line([(cx, head_y - 13), (cx + 4, head_y - 20)], trim, 3)
    elif look == "lady":
        c.pieslice((cx - 10, head_y - 12, cx + 10, head_y + 4), 180, 360, fill=shade(body, 0.75), outline=INK)
        c.circle(cx, head_y - 13, 3, fill=trim, outline=INK, width=0.8)
    elif look == "taoist":
        c.rect((cx - 6, head_y - 22, cx + 6, head_y - 7), fill=(30, 30, 40, 255), outline=INK, width=1)
        c.rect((cx - 10, head_y - 9, cx + 10, head_y - 6), fill=(30, 30, 40, 255))
        c.polygon([(cx - 5, head_y + 6), (cx + 5, head_y + 6), (cx, head_y + 15)], fill=trim, outline=INK, width=0.8)
    elif look == "man":
        c.polygon([(cx - 12, head_y - 7), (cx, head_y - 19), (cx + 12, head_y - 7)], fill=(200, 170, 90, 255),
                  outline=INK, width=1)
    # the weapon or tool in the right hand, turned by `arm`
    hand = (cx + 12, 42 + y)
    a = math.radians(-70 + arm)
    tip = (hand[0] + 24 * math.cos(a), hand[1] + 24 * math.sin(a))
    tail = (hand[0] - 10 * math.cos(a), hand[1] - 10 * math.sin(a))
    if look == "general":
        c.line([tail, tip], (120, 80, 40, 255), 2.5)
        c.polygon([(tip[0] + 5 * math.cos(a), tip[1] + 5 * math.sin(a)),
                   (tip[0] + 3 * math.cos(a + 1.6), tip[1] + 3 * math.sin(a + 1.6)),
                   (tip[0] + 3 * math.cos(a - 1.6), tip[1] + 3 * math.sin(a - 1.6))], fill=(210, 215, 225, 255),
                  outline=INK, width=0.8)
    elif look == "lady":
        c.line([hand, tip], (215, 220, 235, 255), 3)
        c.line([(hand[0] - 3, hand[1] + 2), (hand[0] + 3, hand[1] - 2)], trim, 2)
    elif look == "taoist":
        c.line([hand, tip], (130, 80, 40, 255), 2)
        c.circle(tip[0], tip[1], 4, fill=WHITE, outline=(160, 160, 170, 255), width=0.8)
    elif look == "man":
        c.pieslice((hand[0] - 10, hand[1] - 14, hand[0] + 10, hand[1] + 6), -90 + arm - 60, -90 + arm + 60,
                   fill=trim, outline=INK)
    c.circle(hand[0], hand[1], 3, fill=SKIN, outline=INK, width=0.8)
    if sparkle is not None:
        for k in range(3):
            s = math.radians(sparkle + k * 120)
            c.star(cx + 22 * math.cos(s), 34 + y + 14 * math.sin(s), 4, 1.6, 4, fill=(255, 245, 150, 255))
    c.circle(CELL - 11, CELL - 11, 8, fill=WHITE, outline=shade(body, 0.6), width=1.5)
    c.text((CELL - 11, CELL - 11.5), colours["letter"], 10, fill=shade(body, 0.6))
    picture = c.result()
    return paint.faded(picture, alpha) if alpha < 1 else picture


def enemy_frames():
    """Every enemy frame the board view and its animations name, by frame name."""
    frames = {}
    walk = [(0, 0), (2, 1), (0, 0), (2, -1)]
    for look, prefix in (("general", "action1_01"), ("lady", "action3_02")):
        for k, (bob, stride) in enumerate(walk, start=1):
            frames["%s_%d.png" % (prefix, k)] = figure(look, bob=bob, stride=stride, arm=stride * 10)
    for k in range(1, 9):
        frames["action1_02_%d.png" % k] = figure("general", arm=k * 45)
        hop = [0, 3, 6, 8, 6, 3, 0, 0][k - 1]
        frames["action1_03_%d.png" % k] = figure("general", bob=hop, shout=2 <= k <= 6, arm=-hop * 3)
        frames["action2_05_%d.png" % k] = figure("taoist", sparkle=k * 45, arm=math.sin(k) * 15)
        frames["action2_06_%d.png" % k] = figure("taoist", bob=[0, 1, 3, 4, 3, 1, 0, 0][k - 1], arm=k * 20 - 80)
        frames["action3_01_%d.png" % k] = figure("lady", arm=[0, -25, -50, -75, -50, -25, 0, 10][k - 1],
                                                 shout=k in (3, 4))
    for k in range(1, 7):
        phase = math.sin((k - 1) / 6 * 2 * math.pi)
        frames["action1_04_%d.png" % k] = figure("general", breathe=(phase + 1) / 2, bob=max(0, phase))
        frames["action2_08_%d.png" % k] = figure("taoist", bob=2 + 2 * phase, breathe=(phase + 1) / 4)
        frames["action4_01_%d.png" % k] = figure("man", arm=[0, 20, 40, 20, 0, -20][k - 1])
        frames["action4_03_%d.png" % k] = figure("man", bob=2 + 2 * phase)
    for k in range(1, 5):
        phase = math.sin((k - 1) / 4 * 2 * math.pi)
        frames["action3_03_%d.png" % k] = figure("lady", breathe=(phase + 1) / 2, bob=max(0, phase))
    # flights: the highest number is the figure on the ground, the lowest the top of the leap
    for k in range(2, 7):
        frames["action2_09_%d.png" % k] = figure("taoist", lift=(6 - k) * 5, alpha=0.55 + 0.09 * (k - 2))
    for k in range(1, 6):
        frames["action4_02_%d.png" % k] = figure("man", lift=(5 - k) * 5, alpha=0.55 + 0.09 * (k - 1))
    return frames


def board_frames(store_label_chinese, store_label_english, coin_picture):
    """The sheet "unit01": every picture a board cell can show."""
    frames = {}
    for level in range(1, 10):
        frames["unit1_%02d.png" % level] = unit_picture("main", level)
        frames["unit1_%02dg.png" % level] = unit_picture("main", level, alternative=True)
    for level in range(1, 6):
        frames["unit3_%02d.png" % level] = unit_picture("remains", level)
    for level in (1, 2):
        frames["unit4_%02d.png" % level] = unit_picture("stone", level)
    for kind in (1, 2, 3):
        frames["unit5_%02d.png" % kind] = unit_picture("tool", kind)
    enemies = enemy_frames()
    frames.update(enemies)
    frames["unit2_01.png"] = figure("general")
    frames["unit2_02.png"] = figure("taoist", bob=2)
    frames["unit6_01.png"] = storage_picture(store_label_chinese)
    frames["storage_en.png"] = storage_picture(store_label_english)
    frames["q01.png"] = coin_picture
    return frames
