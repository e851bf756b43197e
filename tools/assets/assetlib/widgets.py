"""Interface pieces: buttons, panels, captions, plates, bars, frame tiles and
the small icons they carry. Every function returns a finished RGBA picture."""
import math

from . import paint
from .paint import Canvas, INK, WHITE, shade, with_alpha

WOOD = (150, 95, 50, 255)
PARCHMENT = (246, 232, 196, 255)
LANTERN_RED = (200, 48, 40, 255)
GOLD = (240, 190, 50, 255)
JADE = (60, 160, 110, 255)
SKY = (70, 140, 210, 255)
PLUM = (140, 70, 160, 255)
GREY = (130, 130, 130, 255)

BUTTON_COLOURS = {
    "green": (70, 170, 80, 255),
    "red": LANTERN_RED,
    "blue": SKY,
    "gold": (225, 160, 40, 255),
    "purple": PLUM,
    "brown": WOOD,
    "grey": GREY,
    "teal": (40, 150, 160, 255),
}


def colour(name_or_rgba):
    if isinstance(name_or_rgba, str):
        return BUTTON_COLOURS[name_or_rgba]
    return paint.rgba(name_or_rgba)


# -- icons ----------------------------------------------------------------

def draw_icon(c, name, box, tint=None):
    """Draws a small pictogram filling `box` on canvas `c`."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(w, h) / 2
    line = max(1.5, r / 6)
    ink = tint or INK
    if name == "coin":
        c.circle(cx, cy, r, fill=(250, 200, 40, 255), outline=(150, 100, 10, 255), width=line * 0.8)
        c.circle(cx, cy, r * 0.68, outline=(200, 140, 20, 255), width=line * 0.6)
        c.rect((cx - r * 0.18, cy - r * 0.18, cx + r * 0.18, cy + r * 0.18), fill=(150, 100, 10, 255))
    elif name == "gem":
        pts = [(cx - r * 0.9, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8),
               (cx + r * 0.9, cy - r * 0.3), (cx, cy + r * 0.9)]
        c.polygon(pts, fill=(60, 200, 230, 255), outline=(20, 90, 140, 255), width=line * 0.7)
        c.polygon([(cx - r * 0.9, cy - r * 0.3), (cx + r * 0.9, cy - r * 0.3), (cx, cy + r * 0.9)],
                  fill=(40, 160, 210, 255))
        c.line([(cx - r * 0.4, cy - r * 0.6), (cx - r * 0.1, cy - r * 0.6)], (230, 255, 255, 255), line * 0.7)
    elif name == "star":
        c.star(cx, cy, r, r * 0.45, fill=(255, 210, 40, 255), outline=(170, 110, 0, 255), width=line * 0.7)
    elif name == "bolt":
        pts = [(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.1), (cx - r * 0.05, cy + r * 0.1),
               (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.15), (cx + r * 0.05, cy - r * 0.15)]
        c.polygon(pts, fill=(255, 230, 60, 255), outline=(170, 120, 0, 255), width=line * 0.6)
    elif name == "pause":
        c.rect((cx - r * 0.55, cy - r * 0.65, cx - r * 0.15, cy + r * 0.65), fill=ink, radius=r * 0.1)
        c.rect((cx + r * 0.15, cy - r * 0.65, cx + r * 0.55, cy + r * 0.65), fill=ink, radius=r * 0.1)
    elif name == "play":
        c.polygon([(cx - r * 0.45, cy - r * 0.65), (cx + r * 0.65, cy), (cx - r * 0.45, cy + r * 0.65)], fill=ink)
    elif name == "cross":
        c.line([(cx - r * 0.55, cy - r * 0.55), (cx + r * 0.55, cy + r * 0.55)], ink, line * 1.6)
        c.line([(cx + r * 0.55, cy - r * 0.55), (cx - r * 0.55, cy + r * 0.55)], ink, line * 1.6)
    elif name == "check":
        c.line([(cx - r * 0.6, cy), (cx - r * 0.15, cy + r * 0.5), (cx + r * 0.65, cy - r * 0.55)], ink, line * 1.5)
    elif name == "arrow":  # points left; the game flips it for the other direction
        c.polygon([(cx - r * 0.8, cy), (cx + r * 0.1, cy - r * 0.75), (cx + r * 0.1, cy - r * 0.3),
                   (cx + r * 0.75, cy - r * 0.3), (cx + r * 0.75, cy + r * 0.3), (cx + r * 0.1, cy + r * 0.3),
                   (cx + r * 0.1, cy + r * 0.75)], fill=ink)
    elif name == "map":
        pts = [(cx - r * 0.85, cy - r * 0.6), (cx - r * 0.3, cy - r * 0.8), (cx + r * 0.3, cy - r * 0.6),
               (cx + r * 0.85, cy - r * 0.8), (cx + r * 0.85, cy + r * 0.6), (cx + r * 0.3, cy + r * 0.8),
               (cx - r * 0.3, cy + r * 0.6), (cx - r * 0.85, cy + r * 0.8)]
        c.polygon(pts, fill=(240, 225, 170, 255), outline=ink, width=line * 0.6)
        c.line([(cx - r * 0.3, cy - r * 0.8), (cx - r * 0.3, cy + r * 0.6)], ink, line * 0.5)
        c.line([(cx + r * 0.3, cy - r * 0.6), (cx + r * 0.3, cy + r * 0.8)], ink, line * 0.5)
        c.circle(cx + r * 0.55, cy - r * 0.1, r * 0.15, fill=paint.rgba(LANTERN_RED))
    elif name == "bag":
        c.rect((cx - r * 0.7, cy - r * 0.35, cx + r * 0.7, cy + r * 0.8), fill=(200, 140, 70, 255), outline=ink,
               width=line * 0.6, radius=r * 0.2)
        c.arc((cx - r * 0.4, cy - r * 0.85, cx + r * 0.4, cy + r * 0.05), 180, 360, ink, line * 0.7)
        draw_icon(c, "coin", (cx - r * 0.3, cy - r * 0.05, cx + r * 0.3, cy + r * 0.55))
    elif name == "tasks":
        c.rect((cx - r * 0.65, cy - r * 0.85, cx + r * 0.65, cy + r * 0.85), fill=paint.rgba(PARCHMENT),
               outline=ink, width=line * 0.6, radius=r * 0.12)
        for k in range(3):
            yy = cy - r * 0.45 + k * r * 0.45
            c.line([(cx - r * 0.45, yy), (cx - r * 0.3, yy + r * 0.12), (cx - r * 0.1, yy - r * 0.15)],
                   (40, 140, 60, 255), line * 0.6)
            c.line([(cx + r * 0.0, yy), (cx + r * 0.45, yy)], ink, line * 0.5)
    elif name == "share":
        pts = [(cx - r * 0.5, cy), (cx + r * 0.5, cy - r * 0.55), (cx + r * 0.5, cy + r * 0.55)]
        c.line([pts[1], pts[0], pts[2]], ink, line * 0.8)
        for x, y in pts:
            c.circle(x, y, r * 0.27, fill=paint.rgba(SKY), outline=ink, width=line * 0.5)
    elif name == "flag":
        c.line([(cx - r * 0.55, cy - r * 0.85), (cx - r * 0.55, cy + r * 0.85)], ink, line)
        c.polygon([(cx - r * 0.5, cy - r * 0.85), (cx + r * 0.75, cy - r * 0.5), (cx - r * 0.5, cy - r * 0.1)],
                  fill=paint.rgba(LANTERN_RED), outline=ink, width=line * 0.4)
    elif name == "lock":
        c.arc((cx - r * 0.45, cy - r * 0.9, cx + r * 0.45, cy + r * 0.1), 180, 360, ink, line * 1.1)
        c.rect((cx - r * 0.65, cy - r * 0.35, cx + r * 0.65, cy + r * 0.8), fill=(210, 170, 60, 255), outline=ink,
               width=line * 0.6, radius=r * 0.12)
        c.circle(cx, cy + r * 0.15, r * 0.14, fill=ink)
    elif name == "infinity":
        c.ellipse((cx - r * 0.9, cy - r * 0.4, cx, cy + r * 0.4), outline=ink, width=line * 1.1)
        c.ellipse((cx, cy - r * 0.4, cx + r * 0.9, cy + r * 0.4), outline=ink, width=line * 1.1)
    elif name == "music":
        c.line([(cx - r * 0.2, cy + r * 0.5), (cx - r * 0.2, cy - r * 0.7), (cx + r * 0.55, cy - r * 0.85),
                (cx + r * 0.55, cy + r * 0.35)], ink, line * 0.8)
        c.ellipse((cx - r * 0.65, cy + r * 0.3, cx - r * 0.15, cy + r * 0.75), fill=ink)
        c.ellipse((cx + r * 0.1, cy + r * 0.15, cx + r * 0.6, cy + r * 0.6), fill=ink)
    elif name == "trophy":
        c.rect((cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy + r * 0.05), fill=paint.rgba(GOLD), outline=ink,
               width=line * 0.5, radius=r * 0.35)
        c.rect((cx - r * 0.12, cy, cx + r * 0.12, cy + r * 0.5), fill=paint.rgba(GOLD))
        c.rect((cx - r * 0.45, cy + r * 0.5, cx + r * 0.45, cy + r * 0.8), fill=paint.rgba(GOLD), outline=ink,
               width=line * 0.5)
    elif name == "gear":
        for k in range(8):
            a = math.radians(k * 45)
            c.line([(cx, cy), (cx + r * 0.85 * math.cos(a), cy + r * 0.85 * math.sin(a))], ink, line * 1.3,
                   rounded=False)
        c.circle(cx, cy, r * 0.62, fill=ink)
        c.circle(cx, cy, r * 0.25, fill=(230, 230, 230, 255))
    elif name == "home":
        c.polygon([(cx - r * 0.85, cy - r * 0.05), (cx, cy - r * 0.85), (cx + r * 0.85, cy - r * 0.05)],
                  fill=paint.rgba(LANTERN_RED), outline=ink, width=line * 0.5)
        c.rect((cx - r * 0.6, cy - r * 0.05, cx + r * 0.6, cy + r * 0.8), fill=paint.rgba(PARCHMENT),
               outline=ink, width=line * 0.5)
        c.rect((cx - r * 0.15, cy + r * 0.3, cx + r * 0.15, cy + r * 0.8), fill=ink)
    elif name == "book":
        c.rect((cx - r * 0.85, cy - r * 0.65, cx - r * 0.02, cy + r * 0.7), fill=paint.rgba(PARCHMENT),
               outline=ink, width=line * 0.5)
        c.rect((cx + r * 0.02, cy - r * 0.65, cx + r * 0.85, cy + r * 0.7), fill=paint.rgba(PARCHMENT),
               outline=ink, width=line * 0.5)
        c.text((cx + r * 0.43, cy + r * 0.02), "?", r * 1.0, fill=ink)
    elif name == "question":
        c.text((cx, cy), "?", r * 1.7, fill=ink)
    elif name == "footprint":
        for dx, dy in ((-0.35, 0.25), (0.3, -0.35)):
            c.ellipse((cx + r * (dx - 0.22), cy + r * (dy - 0.4), cx + r * (dx + 0.22), cy + r * (dy + 0.4)),
                      fill=ink)
    elif name == "chain":
        c.ellipse((cx - r * 0.9, cy - r * 0.35, cx + r * 0.1, cy + r * 0.35), outline=ink, width=line)
        c.ellipse((cx - r * 0.1, cy - r * 0.35, cx + r * 0.9, cy + r * 0.35), outline=ink, width=line)
    elif name == "user":
        c.circle(cx, cy - r * 0.35, r * 0.4, fill=ink)
        c.pieslice((cx - r * 0.8, cy + r * 0.05, cx + r * 0.8, cy + r * 1.6), 180, 360, fill=ink)
    elif name == "door":
        c.rect((cx - r * 0.55, cy - r * 0.85, cx + r * 0.45, cy + r * 0.85), fill=(160, 100, 50, 255),
               outline=ink, width=line * 0.6)
        c.circle(cx + r * 0.25, cy, r * 0.1, fill=paint.rgba(GOLD))
        c.polygon([(cx + r * 0.5, cy - r * 0.25), (cx + r * 0.95, cy), (cx + r * 0.5, cy + r * 0.25)], fill=ink)
    elif name == "refresh":
        c.arc((cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7), 30, 320, ink, line * 1.1)
        c.polygon([(cx + r * 0.8, cy - r * 0.65), (cx + r * 0.8, cy + r * 0.05), (cx + r * 0.15, cy - r * 0.3)],
                  fill=ink)
    elif name == "lantern":
        c.line([(cx, cy - r), (cx, cy - r * 0.7)], ink, line * 0.6)
        c.ellipse((cx - r * 0.65, cy - r * 0.75, cx + r * 0.65, cy + r * 0.7), fill=paint.rgba(LANTERN_RED),
                  outline=(120, 20, 10, 255), width=line * 0.5)
        c.rect((cx - r * 0.35, cy - r * 0.85, cx + r * 0.35, cy - r * 0.65), fill=paint.rgba(GOLD))
        c.rect((cx - r * 0.35, cy + r * 0.62, cx + r * 0.35, cy + r * 0.82), fill=paint.rgba(GOLD))
        c.ellipse((cx - r * 0.25, cy - r * 0.4, cx + r * 0.25, cy + r * 0.3), fill=(255, 200, 80, 200))
    else:
        raise ValueError("unknown icon " + name)


def icon(name, size, tint=None):
    c = Canvas(size, size)
    draw_icon(c, name, (1, 1, size - 1, size - 1), tint)
    return c.result()


# -- buttons and panels ----------------------------------------------------

def button(width, height, fill="green", caption=None, icon_name=None, radius=None, caption_colour=WHITE):
    """A raised rounded button; with no caption and no icon it is a plain plate
    meant to carry a caption picture laid over it."""
    base = colour(fill)
    c = Canvas(width, height)
    r = radius if radius is not None else min(height * 0.3, 16)
    c.rect((0, 1, width, height), fill=shade(base, 0.45), radius=r)
    c.gradient((1, 0, width - 1, height - 3), shade(base, 1.35), shade(base, 0.85), radius=r)
    c.rect((1, 0, width - 1, height - 3), outline=shade(base, 0.5), width=1.5, radius=r)
    c.gradient((r * 0.6, 2, width - r * 0.6, height * 0.42), with_alpha(WHITE, 110), with_alpha(WHITE, 10),
               radius=r * 0.6)
    text_box = [6, 3, width - 6, height - 6]
    if icon_name:
        s = min(height - 12, width * 0.45 if caption else width - 12)
        if caption:
            draw_icon(c, icon_name, (8, (height - 3 - s) / 2, 8 + s, (height - 3 + s) / 2))
            text_box[0] = 12 + s
        else:
            draw_icon(c, icon_name, ((width - s) / 2, (height - 3 - s) / 2, (width + s) / 2, (height - 3 + s) / 2))
    if caption:
        c.fit_text(tuple(text_box), caption, height * 0.5, fill=caption_colour, stroke=1.6,
                   stroke_fill=shade(base, 0.35))
    return c.result()


def round_button(size, fill, icon_name, ring=None):
    base = colour(fill)
    c = Canvas(size, size)
    c.circle(size / 2, size / 2 + 1, size / 2 - 1, fill=shade(base, 0.45))
    c.circle(size / 2, size / 2, size / 2 - 2, fill=base, outline=ring or shade(base, 0.5), width=2)
    c.ellipse((size * 0.22, size * 0.1, size * 0.78, size * 0.45), fill=with_alpha(WHITE, 70))
    m = size * 0.24
    draw_icon(c, icon_name, (m, m, size - m, size - m), tint=WHITE)
    return c.result()


def close_button(size=52):
    return round_button(size, "red", "cross", ring=(255, 230, 200, 255))


def panel(width, height, fill=PARCHMENT, border=WOOD, title=None, title_size=26):
    """A dialog panel: a wooden border round a parchment field, with an
    optional title ribbon at the top."""
    c = Canvas(width, height, ss=2 if width * height > 120000 else 3)
    b = max(6, min(width, height) * 0.035)
    c.rect((0, 0, width, height), fill=shade(border, 0.7), radius=b * 2.2)
    c.gradient((2, 2, width - 2, height - 2), shade(border, 1.2), shade(border, 0.85), radius=b * 2)
    c.gradient((b, b, width - b, height - b), shade(fill, 1.06), shade(fill, 0.93), radius=b * 1.3)
    c.rect((b, b, width - b, height - b), outline=shade(border, 0.6), width=1.5, radius=b * 1.3)
    for x, y in ((b * 1.8, b * 1.8), (width - b * 1.8, b * 1.8), (b * 1.8, height - b * 1.8),
                 (width - b * 1.8, height - b * 1.8)):
        c.circle(x, y, b * 0.45, fill=paint.rgba(GOLD), outline=shade(border, 0.5), width=1)
    if title:
        tw = min(width * 0.7, max(160, len(title) * title_size * 0.75))
        c.rect(((width - tw) / 2, 0, (width + tw) / 2, title_size * 1.6), fill=paint.rgba(LANTERN_RED),
               outline=(110, 20, 10, 255), width=2, radius=10)
        c.fit_text(((width - tw) / 2 + 8, 2, (width + tw) / 2 - 8, title_size * 1.6 - 2), title, title_size,
                   fill=WHITE, stroke=1.5, stroke_fill=(110, 20, 10, 255))
    return c.result()


def plate(width, height, fill=(60, 40, 25, 200), border=(230, 190, 120, 255), radius=None, label=None,
          label_colour=WHITE):
    """A dark rounded backing for a number or a short text."""
    c = Canvas(width, height)
    r = radius if radius is not None else height / 2
    c.rect((0, 0, width, height), fill=paint.rgba(fill), outline=border, width=1.5, radius=r)
    if label:
        c.fit_text((6, 2, width - 6, height - 2), label, height * 0.6, fill=label_colour, stroke=1)
    return c.result()


def caption(width, height, text, fill=WHITE, stroke_fill=(90, 40, 10, 255), size=None, stroke=2):
    """A caption picture: the text alone on a transparent ground."""
    c = Canvas(width, height)
    c.fit_text((1, 1, width - 1, height - 1), text, size or height * 0.8, fill=fill, stroke=stroke,
               stroke_fill=stroke_fill)
    return c.result()


def tab(width, height, selected, caption_text=None):
    base = (235, 170, 60, 255) if selected else (130, 85, 50, 255)
    c = Canvas(width, height)
    c.rect((0, 0, width, height + 12), fill=shade(base, 0.5), radius=12)
    c.gradient((2, 2, width - 2, height), shade(base, 1.3), base, radius=11)
    if selected:
        c.rect((6, height - 5, width - 6, height - 2), fill=(255, 245, 200, 255))
    if caption_text:
        c.fit_text((6, 3, width - 6, height - 4), caption_text, height * 0.5, fill=WHITE, stroke=1.5)
    return c.result()


def arrow_button(size, active):
    """A page arrow pointing left; grey when there is no page that way."""
    return round_button(size, "gold" if active else "grey", "arrow")


def bar_frame(width, height):
    c = Canvas(width, height)
    c.rect((0, 0, width, height), fill=(50, 30, 20, 230), outline=(230, 190, 120, 255), width=2,
           radius=height / 2)
    return c.result()


def bar_fill(width, height, fill):
    c = Canvas(width, height)
    base = colour(fill)
    c.gradient((0, 0, width, height), shade(base, 1.4), shade(base, 0.8), radius=height / 2)
    c.gradient((height / 3, 1, width - height / 3, height * 0.45), with_alpha(WHITE, 120), with_alpha(WHITE, 20),
               radius=height / 4)
    return c.result()


def field_piece(width, height, part):
    """One piece of a text-field frame: "cap" is the left end (the game flips it
    for the right end), "middle" repeats every 16 units."""
    c = Canvas(width, height)
    top, bottom = 2, height - 2
    fill = (255, 252, 240, 255)
    edge = (120, 80, 40, 255)
    if part == "cap":
        c.rect((2, top, width + 20, bottom), fill=fill, outline=edge, width=2, radius=(bottom - top) / 2.5)
    else:
        c.rect((-4, top, width + 4, bottom), fill=fill)
        c.line([(-4, top + 1), (width + 4, top + 1)], edge, 2, rounded=False)
        c.line([(-4, bottom - 1), (width + 4, bottom - 1)], edge, 2, rounded=False)
    return c.result()


def frame_tile(kind, size=24):
    """The nine tiles of the tutorial's hint frame: corners, edges and fill.
    `kind` names the side(s) the tile lies on: "tl", "t", "tr", "l", "c", "r", "bl", "b", "br"."""
    c = Canvas(size, size)
    fill = (255, 250, 225, 240)
    edge = (150, 90, 40, 255)
    e = 4
    left, right, top, bottom = ("l" in kind), ("r" in kind), ("t" in kind), ("b" in kind)
    x0 = e if left else -2
    x1 = size - e if right else size + 2
    y0 = e if top else -2
    y1 = size - e if bottom else size + 2
    radius = 8 if (left or right) and (top or bottom) else 0
    c.rect((x0 - (0 if left else 20), y0 - (0 if top else 20), x1 + (0 if right else 20), y1 + (0 if bottom else 20)),
           fill=fill, outline=edge, width=2.5, radius=radius)
    return c.result()


def medal(size, tier):
    """Gold (3), silver (2), bronze (1) or an unearned grey medal (0)."""
    colours = {3: (245, 200, 40, 255), 2: (200, 205, 215, 255), 1: (200, 120, 60, 255), 0: (150, 150, 150, 255)}
    base = colours[tier]
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.3, 0), (s * 0.45, s * 0.4), (s * 0.35, s * 0.45), (s * 0.15, 0)],
              fill=(200, 40, 40, 255) if tier else (110, 110, 110, 255))
    c.polygon([(s * 0.7, 0), (s * 0.55, s * 0.4), (s * 0.65, s * 0.45), (s * 0.85, 0)],
              fill=(40, 80, 200, 255) if tier else (110, 110, 110, 255))
    c.circle(s / 2, s * 0.64, s * 0.34, fill=base, outline=shade(base, 0.55), width=2)
    c.circle(s / 2, s * 0.64, s * 0.24, outline=shade(base, 1.3), width=1.5)
    c.text((s / 2, s * 0.65), str(tier) if tier else "?", s * 0.3, fill=shade(base, 0.45))
    return c.result()


def spinner(size):
    c = Canvas(size, size)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        alpha = 60 + int(195 * k / 11)
        x = size / 2 + size * 0.38 * math.cos(a)
        y = size / 2 + size * 0.38 * math.sin(a)
        c.circle(x, y, size * 0.07 + size * 0.03 * k / 11, fill=(255, 220, 120, alpha),
                 outline=(120, 60, 20, alpha), width=1.5)
    c.circle(size / 2, size / 2, size * 0.16, fill=paint.rgba(LANTERN_RED), outline=(255, 220, 120, 255), width=2)
    return c.result()


def badge(size, fill=(255, 255, 255, 255), border=(60, 40, 20, 255)):
    c = Canvas(size, size)
    c.circle(size / 2, size / 2, size / 2 - 1, fill=fill, outline=border, width=2)
    return c.result()


def marker(size, colour_rgba, dashed=False):
    """A square cell marker with rounded corners and a clear middle."""
    c = Canvas(size, size)
    col = paint.rgba(colour_rgba)
    if dashed:
        step = size / 7
        for k in range(7):
            if k % 2 == 0:
                a, b = k * step, (k + 1) * step
                for seg in (((a, 3), (b, 3)), ((a, size - 3), (b, size - 3)), ((3, a), (3, b)),
                            ((size - 3, a), (size - 3, b))):
                    c.line(list(seg), col, 4)
    else:
        c.rect((2, 2, size - 2, size - 2), outline=col, width=4, radius=10)
        c.rect((6, 6, size - 6, size - 6), outline=with_alpha(col, 120), width=2, radius=7)
    return c.result()


def placeholder(width, height, label, fill=(120, 100, 90, 200)):
    """A neutral picture for a layout entry no screen gives a role to yet."""
    c = Canvas(width, height)
    c.rect((0, 0, width, height), fill=paint.rgba(fill), outline=(255, 255, 255, 180), width=1.5, radius=6)
    c.fit_text((3, 2, width - 3, height - 2), label, height * 0.45, fill=WHITE, stroke=1)
    return c.result()


def blank(width, height):
    """A fully transparent picture, for entries read only for their position."""
    return Canvas(width, height, ss=1).result()
