"""Full-screen pictures (backgrounds, the logo film, the comic), the ground
tiles of the four block styles, the scene animals, the board's effects and
the weather particles."""
import math

from . import paint, units, widgets
from .paint import Canvas, INK, WHITE, shade

WIDTH, HEIGHT = 800, 480

# Board rectangle in picture coordinates (the design origin is bottom left).
BOARD = (80, HEIGHT - 435, 500, HEIGHT - 15)


def ripple(seed):
    """A small fixed sequence of pseudo-random fractions, so decorations never
    depend on a random generator's state."""
    value = seed * 2654435761 % 4294967296
    while True:
        value = (value * 1103515245 + 12345) % 2147483648
        yield value / 2147483648


THEMES = {
    "title": dict(sky=((40, 30, 90), (250, 150, 90)), far=(110, 70, 120), hills=(60, 90, 70), ground=(50, 70, 50),
                  lanterns=True, moon=True),
    "menu": dict(sky=((120, 190, 250), (220, 240, 255)), far=(140, 170, 200), hills=(100, 170, 90),
                 ground=(90, 150, 70), lanterns=True),
    "loading": dict(sky=((15, 20, 60), (70, 50, 110)), far=(50, 45, 90), hills=(30, 40, 60), ground=(25, 35, 45),
                    lanterns=True, stars=True, moon=True),
    1: dict(sky=((130, 200, 250), (220, 240, 255)), far=(150, 180, 200), hills=(110, 180, 90), ground=(95, 160, 75)),
    2: dict(sky=((180, 200, 225), (235, 240, 250)), far=(200, 210, 225), hills=(235, 240, 248),
            ground=(245, 248, 252), snow=True),
    3: dict(sky=((110, 130, 150), (170, 185, 195)), far=(110, 130, 140), hills=(70, 130, 110), ground=(60, 120, 115),
            pond=True),
    4: dict(sky=((250, 200, 220), (255, 235, 240)), far=(220, 170, 200), hills=(150, 200, 110),
            ground=(140, 190, 100), blossoms=True),
    5: dict(sky=((20, 25, 60), (60, 70, 110)), far=(40, 50, 80), hills=(30, 70, 50), ground=(25, 60, 45),
            stars=True, moon=True, trees=True),
    6: dict(sky=((120, 190, 240), (210, 235, 250)), far=(150, 190, 215), hills=(70, 150, 200),
            ground=(235, 215, 160), sea=True),
}


def landscape(theme, board=False, label=None):
    t = THEMES[theme]
    c = Canvas(WIDTH, HEIGHT, ss=2)
    c.gradient((0, 0, WIDTH, HEIGHT * 0.75), t["sky"][0], t["sky"][1])
    rnd = ripple(len(str(theme)) * 7 + (theme if isinstance(theme, int) else 3))
    if t.get("stars"):
        for _ in range(60):
            c.circle(next(rnd) * WIDTH, next(rnd) * HEIGHT * 0.5, 1 + next(rnd) * 1.2, fill=(255, 255, 220, 220))
    if t.get("moon"):
        c.circle(660, 80, 34, fill=(255, 245, 200, 255))
        c.circle(648, 72, 30, fill=(255, 250, 225, 255))
    peaks = [(0, 300)]
    for k in range(9):
        peaks += [(k * 100 + 50, 170 + next(rnd) * 70), (k * 100 + 100, 260 + next(rnd) * 40)]
    c.polygon(peaks + [(WIDTH, HEIGHT), (0, HEIGHT)], fill=paint.rgba(t["far"]))
    c.ellipse((-200, 250, 500, 560), fill=paint.rgba(t["hills"]))
    c.ellipse((300, 270, 1050, 580), fill=paint.rgba(shade(t["hills"], 0.9)))
    c.rect((0, 360, WIDTH, HEIGHT), fill=paint.rgba(t["ground"]))
    if t.get("sea"):
        c.rect((0, 330, WIDTH, 380), fill=(60, 140, 200, 255))
        for k in range(10):
            c.arc((k * 85, 335, k * 85 + 60, 355), 200, 340, (230, 245, 255, 255), 2)
    if t.get("pond"):
        c.ellipse((520, 300, 790, 380), fill=(80, 150, 170, 255), outline=(50, 100, 110, 255), width=3)
    if t.get("snow"):
        for _ in range(80):
            c.circle(next(rnd) * WIDTH, next(rnd) * HEIGHT, 1.5 + next(rnd) * 2, fill=(255, 255, 255, 220))
    if t.get("blossoms"):
        for _ in range(18):
            x, y = next(rnd) * WIDTH, 300 + next(rnd) * 80
            c.rect((x - 3, y, x + 3, y + 40), fill=(110, 70, 50, 255))
            c.circle(x, y, 22 + next(rnd) * 8, fill=(255, 180, 205, 235))
    if t.get("trees"):
        for k in range(12):
            x = k * 70 + next(rnd) * 30
            c.polygon([(x - 30, 380), (x, 250 + next(rnd) * 40), (x + 30, 380)], fill=(20, 50, 35, 255))
    if t.get("lanterns"):
        c.line([(0, 60), (200, 95), (400, 70), (600, 100), (800, 65)], (60, 40, 30, 255), 2)
        for k in range(1, 16):
            x = k * 50
            y = 75 + 15 * math.sin(k * 1.7) + 10
            c.line([(x, y - 12), (x, y - 2)], INK, 1)
            c.circle(x, y + 10, 16, fill=(255, 200, 90, 80))
            c.ellipse((x - 8, y - 2, x + 8, y + 20), fill=(215, 45, 35, 255), outline=(110, 20, 10, 255), width=1)
    if board:
        x0, y0, x1, y1 = BOARD
        c.rect((x0 - 8, y0 - 8, x1 + 8, y1 + 8), fill=(40, 30, 20, 110), radius=16)
        c.rect((x0 - 8, y0 - 8, x1 + 8, y1 + 8), outline=(255, 235, 190, 160), width=3, radius=16)
    if label:
        c.text((WIDTH - 12, HEIGHT - 10), label, 14, fill=(255, 255, 255, 200), stroke=1, anchor="rb")
    return c.result().convert("RGB")


def level_background(scene):
    names = {1: "Mole Meadow", 2: "Snowfield", 3: "Rainy Pond", 4: "Blossom Hill", 5: "Owl Woods", 6: "Crab Cove"}
    return landscape(scene, board=True, label=names[scene])


def map_background():
    c = Canvas(WIDTH, HEIGHT, ss=2)
    c.gradient((0, 0, WIDTH, HEIGHT), (150, 200, 120), (110, 170, 90))
    rnd = ripple(11)
    c.line([(0, 380), (150, 330), (260, 390), (420, 300), (560, 340), (700, 250), (800, 270)], (90, 160, 220, 255), 18)
    for _ in range(14):
        x, y = 40 + next(rnd) * 720, 40 + next(rnd) * 200
        c.polygon([(x - 40, y + 40), (x, y - 20), (x + 40, y + 40)], fill=(120, 130, 120, 255), outline=INK, width=1)
        c.polygon([(x - 12, y - 2), (x, y - 20), (x + 12, y - 2)], fill=(250, 250, 255, 255))
    for _ in range(30):
        x, y = next(rnd) * WIDTH, 260 + next(rnd) * 220
        c.circle(x, y, 10 + next(rnd) * 8, fill=(70, 140, 70, 255), outline=(40, 90, 40, 255), width=1)
    c.rect((6, 6, WIDTH - 6, HEIGHT - 6), outline=(150, 100, 50, 255), width=8, radius=10)
    return c.result().convert("RGB")


def side_pillar(left):
    c = Canvas(90, HEIGHT, ss=2)
    c.gradient((0, 0, 90, HEIGHT), (90, 50, 30), (60, 35, 20), horizontal=True)
    c.rect((20, 0, 70, HEIGHT), fill=(170, 40, 35, 255))
    c.rect((20, 0, 70, HEIGHT), outline=(250, 200, 80, 255), width=3)
    for y in (80, 240, 400):
        widgets.draw_icon(c, "lantern", (25, y - 30, 65, y + 30))
    picture = c.result()
    return (picture if left else paint.mirrored(picture)).convert("RGB")


def comic_page(page):
    texts = {1: [("Long ago, lanterns lit the valley.", "很久以前，灯笼照亮了山谷。"),
                 ("Then the Generals came marching in...", "后来，将军们闯进了山谷……")],
             2: [("Build the valley anew, house by house!", "一间一间地重建山谷吧！"),
                 ("Box the Generals in, and they are gone.", "把将军围住，他们就会消失。")]}
    c = Canvas(WIDTH, HEIGHT, ss=2, background=(245, 235, 210))
    for k, (en, zh) in enumerate(texts[page]):
        x0 = 30 + k * 385
        c.rect((x0, 30, x0 + 355, 400), fill=(255, 252, 240, 255), outline=INK, width=4, radius=6)
        c.gradient((x0 + 10, 40, x0 + 345, 290), (150, 200, 250), (230, 240, 255))
        c.rect((x0 + 10, 240, x0 + 345, 290), fill=(110, 170, 90, 255))
        if page == 1 and k == 0:
            for j in range(3):
                c.paste(units.unit_picture("main", 3 + j).resize((90, 90), paint.Image.Resampling.LANCZOS),
                        (x0 + 20 + j * 110, 160))
        elif page == 1:
            for j in range(3):
                c.paste(units.figure("general", stride=(-1) ** j).resize((100, 100), paint.Image.Resampling.LANCZOS),
                        (x0 + 15 + j * 110, 160))
        elif k == 0:
            c.paste(units.unit_picture("main", 9).resize((140, 140), paint.Image.Resampling.LANCZOS), (x0 + 108, 120))
        else:
            c.paste(units.unit_picture("remains", 1).resize((110, 110), paint.Image.Resampling.LANCZOS),
                    (x0 + 122, 150))
        c.fit_text((x0 + 10, 300, x0 + 345, 345), en, 22, fill=INK)
        c.fit_text((x0 + 10, 345, x0 + 345, 390), zh, 22, fill=INK)
    c.text((WIDTH / 2, 440), "%d / 2" % page, 22, fill=INK)
    return c.result().convert("RGB")


def logo_frames():
    """The 28 pictures of the 4 s logo film: a lantern lights up, the maker's
    name appears, and the picture fades to black."""
    dark = paint.Image.new("RGB", (WIDTH, HEIGHT), (10, 8, 20))
    c = Canvas(WIDTH, HEIGHT, ss=2, background=(10, 8, 20))
    c.circle(400, 200, 120, fill=(255, 190, 80, 60))
    c.circle(400, 200, 80, fill=(255, 200, 90, 90))
    widgets.draw_icon(c, "lantern", (340, 120, 460, 290))
    lit = c.result().convert("RGB")
    c.text((400, 360), "BRIGHTQUILL", 54, fill=(255, 230, 160, 255), stroke=2, stroke_fill=(120, 60, 20, 255))
    c.text((400, 410), "games", 26, fill=(230, 200, 150, 255))
    named = c.result().convert("RGB")
    frames = []
    for k in range(28):
        if k < 8:
            frames.append(paint.Image.blend(dark, lit, k / 7))
        elif k < 14:
            frames.append(paint.Image.blend(lit, named, (k - 7) / 6))
        elif k < 23:
            frames.append(named)
        else:
            frames.append(paint.Image.blend(named, dark, (k - 22) / 5))
    return frames


# -- ground tiles ----------------------------------------------------------------

def _block_patterns():
    """Ground tile id -> (open sides, closed corners), from the board's rule of
    which neighbours are open. Sides are in board order U R D L (the board's U
    is the cell to the left on screen, R the cell above, D right, L below)."""
    simple = {"0000": 30105, "0001": 30103, "0010": 30106, "0100": 30104, "0101": 30102, "1000": 30108,
              "1010": 30101}
    one = {"0011": ("DL", 30113, 30125), "0110": ("DR", 30115, 30127), "1001": ("UL", 30114, 30126),
           "1100": ("UR", 30116, 30128)}
    two = {"0111": (("DR", "DL"), (30130, 30118, 30117, 30110)), "1011": (("DL", "UL"), (30131, 30121, 30122, 30111)),
           "1101": (("UR", "UL"), (30129, 30119, 30120, 30109)), "1110": (("UR", "DR"), (30132, 30123, 30124, 30112))}
    four = [30147, 30141, 30144, 30137, 30143, 30146, 30140, 30133, 30142, 30138, 30145, 30134, 30139, 30136, 30135,
            30107]
    patterns = {}
    for sides, tile in simple.items():
        patterns[tile] = (sides, set())
    for sides, (diagonal, when_open, when_closed) in one.items():
        patterns[when_open] = (sides, set())
        patterns[when_closed] = (sides, {diagonal})
    for sides, (diagonals, tiles) in two.items():
        for bits, tile in enumerate(tiles):
            first, second = bits >> 1 & 1, bits & 1
            patterns[tile] = (sides, {d for d, b in zip(diagonals, (first, second)) if not b})
    for bits, tile in enumerate(four):
        flags = [(bits >> 3) & 1, (bits >> 2) & 1, (bits >> 1) & 1, bits & 1]
        patterns[tile] = ("1111", {d for d, b in zip(("UR", "DR", "DL", "UL"), flags) if not b})
    return patterns


BLOCK_PATTERNS = _block_patterns()

BLOCK_STYLES = {
    1: dict(fill=(120, 185, 80), rim=(70, 120, 45), fleck=(90, 150, 60)),    # grass
    2: dict(fill=(235, 210, 150), rim=(170, 140, 90), fleck=(210, 185, 125)),  # sand
    3: dict(fill=(70, 110, 80), rim=(35, 60, 45), fleck=(100, 135, 100)),    # moss
    4: dict(fill=(235, 242, 250), rim=(150, 170, 200), fleck=(205, 220, 240)),  # snow
}


def ground_tile(style, tile):
    sides, closed_corners = BLOCK_PATTERNS[tile]
    u, r, d, l = (ch == "1" for ch in sides)
    # on screen: board U is left, R is top, D is right, L is bottom
    left, top, right, bottom = u, r, d, l
    s = BLOCK_STYLES[style]
    size = units.CELL
    c = Canvas(size, size)
    inset = 3
    box = (-20 if left else inset, -20 if top else inset, size + 20 if right else size - inset,
           size + 20 if bottom else size - inset)
    c.rect(box, fill=paint.rgba(s["fill"]), radius=14)
    rnd = ripple(tile + style * 100)
    for _ in range(9):
        x, y = 8 + next(rnd) * (size - 16), 8 + next(rnd) * (size - 16)
        c.ellipse((x - 3, y - 1.5, x + 3, y + 1.5), fill=paint.rgba(s["fleck"]))
    c.rect(box, outline=paint.rgba(s["rim"]), width=3, radius=14)
    # a diagonal cell that is not open leaves a small rim in that corner
    corner_xy = {"UR": (0, 0), "DR": (size, 0), "DL": (size, size), "UL": (0, size)}  # left-top, right-top, ...
    for corner in closed_corners:
        x, y = corner_xy[corner]
        c.circle(x, y, 6, fill=paint.rgba(s["rim"]))
    return c.result()


def block_frames(style):
    return {"block_%02d%02d.png" % (style, tile - 30100): ground_tile(style, tile) for tile in sorted(BLOCK_PATTERNS)}


# -- scene animals ---------------------------------------------------------------

def mole(k):
    c = Canvas(64, 64)
    c.ellipse((6, 46, 58, 62), fill=(70, 45, 25, 255))
    rise = (k - 1) / 5
    top = 50 - 34 * rise
    if k > 1:
        c.ellipse((18, top, 46, top + 40), fill=(120, 85, 60, 255), outline=INK, width=1.2)
        c.circle(26, top + 12, 2, fill=INK)
        c.circle(38, top + 12, 2, fill=INK)
        c.ellipse((28, top + 16, 36, top + 22), fill=(240, 150, 150, 255))
    c.ellipse((4, 50, 60, 62), outline=(50, 30, 15, 255), width=2)
    c.rect((0, 55, 64, 64), fill=(95, 160, 75, 255))
    return c.result()


def frog(k):
    c = Canvas(64, 56)
    c.ellipse((8, 18, 56, 52), fill=(90, 180, 70, 255), outline=INK, width=1.2)
    for x in (20, 44):
        c.circle(x, 18, 8, fill=(90, 180, 70, 255), outline=INK, width=1.2)
        c.circle(x, 17, 4, fill=WHITE)
        c.circle(x, 17, 2, fill=INK)
    if k == 2:
        c.ellipse((18, 32, 46, 50), fill=(250, 200, 190, 255), outline=INK, width=1)
    else:
        c.arc((20, 26, 44, 40), 20, 160, INK, 1.5)
    return c.result()


def rabbit(k):
    c = Canvas(60, 72)
    lift = 8 if k == 3 else 0
    ears = 0 if k == 1 else 6
    for x in (22, 34):
        c.ellipse((x - 5, 4 - ears + 6 - lift, x + 5, 34 - lift), fill=WHITE, outline=INK, width=1)
    c.ellipse((12, 36 - lift, 48, 70 - lift), fill=WHITE, outline=INK, width=1.2)
    c.circle(28, 34 - lift, 12, fill=WHITE, outline=INK, width=1.2)
    c.circle(24, 32 - lift, 1.8, fill=INK)
    c.circle(33, 32 - lift, 1.8, fill=INK)
    c.circle(28, 37 - lift, 2, fill=(240, 140, 160, 255))
    return c.result()


def owl(k):
    c = Canvas(64, 80)
    c.ellipse((10, 16, 54, 76), fill=(140, 100, 60, 255), outline=INK, width=1.5)
    c.polygon([(12, 20), (18, 6), (26, 18)], fill=(140, 100, 60, 255), outline=INK, width=1)
    c.polygon([(52, 20), (46, 6), (38, 18)], fill=(140, 100, 60, 255), outline=INK, width=1)
    for x in (24, 40):
        c.circle(x, 34, 9, fill=(250, 230, 150, 255), outline=INK, width=1)
        if k == 1:
            c.circle(x, 34, 4, fill=INK)
        else:
            c.line([(x - 6, 34), (x + 6, 34)], INK, 2)
    c.polygon([(29, 42), (35, 42), (32, 50)], fill=(240, 180, 40, 255))
    c.ellipse((20, 50, 44, 72), fill=(200, 170, 120, 255))
    return c.result()


def boat(k):
    c = Canvas(120, 100)
    sway = math.sin((k - 1) / 6 * 2 * math.pi) * 6
    c.polygon([(10, 70), (110, 70), (95, 92), (25, 92)], fill=(140, 85, 45, 255), outline=INK, width=1.5)
    c.line([(60, 70), (60 + sway * 0.3, 12)], (90, 60, 30, 255), 3)
    c.polygon([(62 + sway * 0.3, 14), (62 + sway * 0.3, 64), (100 + sway, 60)], fill=(245, 240, 225, 255),
              outline=INK, width=1.2)
    c.polygon([(58 + sway * 0.3, 20), (58 + sway * 0.3, 64), (28 + sway, 60)], fill=(220, 70, 60, 255),
              outline=INK, width=1.2)
    return c.result()


def crab(k):
    c = Canvas(64, 48)
    claw = [0, 5, 0, -5][k - 1]
    for side in (-1, 1):
        for j in range(3):
            c.line([(32 + side * 10, 30 + j * 4), (32 + side * 24, 38 + j * 4)], (190, 60, 40, 255), 2)
        c.circle(32 + side * 22, 12 - claw * side * 0.4, 7, fill=(220, 70, 50, 255), outline=INK, width=1)
    c.ellipse((14, 18, 50, 42), fill=(220, 70, 50, 255), outline=INK, width=1.5)
    c.circle(27, 22, 2, fill=INK)
    c.circle(37, 22, 2, fill=INK)
    return c.result()


def animal_sheets():
    """Sheet name -> frames of the scenes' animals."""
    return {
        "dishu": {"dishu%02d.png" % k: mole(k) for k in range(1, 7)},
        "qingwa": {"qingwa_%02d.png" % k: frog(k) for k in (1, 2)},
        "tuzi": {"tuzi_%02d.png" % k: rabbit(k) for k in (1, 2, 3)},
        "maotouying": {"maotouying_%02d.png" % k: owl(k) for k in (1, 2)},
        "chuan": {"chuan_%02d.png" % k: boat(k) for k in range(1, 7)},
        "pangxie": {"pangxie_%02d.png" % k: crab(k) for k in range(1, 5)},
    }


# -- effects and weather -----------------------------------------------------------

def smoke(k):
    c = Canvas(80, 80)
    t = k / 6
    alpha = int(230 * (1 - t * 0.85))
    for j in range(6):
        a = math.radians(j * 60 + k * 12)
        r = 8 + 24 * t
        c.circle(40 + r * math.cos(a), 40 + r * math.sin(a), 10 + 8 * t, fill=(220, 220, 230, alpha))
    c.circle(40, 40, 12 + 10 * t, fill=(240, 240, 245, alpha))
    return c.result()


def open_box(k):
    size = 100
    c = Canvas(size, size)
    t = k / 8
    if k >= 2:
        for j in range(10):
            a = math.radians(j * 36 + k * 5)
            c.line([(50, 55), (50 + (20 + 40 * t) * math.cos(a), 55 + (20 + 40 * t) * math.sin(a))],
                   (255, 230, 120, int(230 * (1 - t * 0.7))), 3)
    c.rect((28, 52, 72, 82), fill=(150, 85, 45, 255), outline=INK, width=1.5, radius=3)
    lid = min(1.0, k / 3) * 60
    lid_pts = [(28, 52), (72, 52), (72, 42), (28, 42)]
    pivot = (28, 52)
    a = math.radians(-lid)
    turned = [(pivot[0] + (x - pivot[0]) * math.cos(a) - (y - pivot[1]) * math.sin(a),
               pivot[1] + (x - pivot[0]) * math.sin(a) + (y - pivot[1]) * math.cos(a)) for x, y in lid_pts]
    c.polygon(turned, fill=(170, 100, 55, 255), outline=INK, width=1.5)
    if k >= 3:
        for j in range(3):
            widgets.draw_icon(c, "coin", (34 + j * 12, 44 - k * 3 - j * 4, 46 + j * 12, 56 - k * 3 - j * 4))
    picture = c.result()
    return paint.faded(picture, 1 - max(0, k - 6) * 0.3) if k > 6 else picture


def petal(k):
    c = Canvas(18, 18)
    c.ellipse((3, 6, 15, 12), fill=(255, 170, 200, 255), outline=(220, 110, 150, 255), width=1)
    return paint.rotated(c.result(), k * 60)


def raindrop():
    c = Canvas(6, 22)
    c.line([(3, 2), (3, 20)], (180, 210, 255, 220), 2.5)
    return c.result()


def snowflake():
    c = Canvas(28, 28)
    for j in range(3):
        a = math.radians(j * 60)
        c.line([(14 - 12 * math.cos(a), 14 - 12 * math.sin(a)), (14 + 12 * math.cos(a), 14 + 12 * math.sin(a))],
               (255, 255, 255, 240), 2.5)
    c.circle(14, 14, 3, fill=WHITE)
    return c.result()


def effect_frames():
    frames = {"action3_03_%02d.png" % k: smoke(k) for k in range(7)}
    frames.update({"action3_02_%02d.png" % k: open_box(k) for k in range(9)})
    frames.update({"petal_%02d.png" % k: petal(k) for k in range(1, 7)})
    frames["yudi.png"] = raindrop()
    return frames


# -- character atlases ---------------------------------------------------------------

# The glyphs after '9' are pictures: ':' reads "=", ';' the strength "/", '<' the recipe "x".
ATLAS_GLYPHS = "0123456789:;<"
ATLAS_DRAWN = "0123456789=/\u00d7"
ATLASES = {"n2.png": (16, 14), "n3.png": (20, 21)}


def atlas(cell_w, cell_h):
    """White glyphs with a dark edge in equal cells: labels tint them."""
    c = Canvas(cell_w * len(ATLAS_GLYPHS), cell_h)
    for k, ch in enumerate(ATLAS_DRAWN):
        c.text((k * cell_w + cell_w / 2, cell_h / 2), ch, cell_h * 0.95, fill=WHITE, stroke=cell_h * 0.09,
               stroke_fill=(40, 30, 30, 255))
    return c.result()
