"""Drawing on a supersampled canvas: shapes are drawn at several times the
final size and scaled down once, which gives smooth edges without an
antialiasing rasteriser. Coordinates are always in final pixels, y downwards."""
import math

from PIL import Image, ImageDraw

from . import fonts

TRANSPARENT = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
INK = (40, 30, 20, 255)


def rgba(color):
    return tuple(color) if len(color) == 4 else (color[0], color[1], color[2], 255)


def shade(color, factor):
    """The colour with its RGB channels scaled (above 1 lightens towards white)."""
    c = rgba(color)
    if factor <= 1:
        return (int(c[0] * factor), int(c[1] * factor), int(c[2] * factor), c[3])
    t = min(1.0, factor - 1)
    return (int(c[0] + (255 - c[0]) * t), int(c[1] + (255 - c[1]) * t), int(c[2] + (255 - c[2]) * t), c[3])


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def with_alpha(color, alpha):
    c = rgba(color)
    return (c[0], c[1], c[2], int(alpha))


def hsv(h, s, v, a=255):
    """A colour from hue in degrees, saturation and value in 0..1."""
    h = (h % 360) / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (int(r * 255), int(g * 255), int(b * 255), a)


class Canvas:
    def __init__(self, width, height, ss=4, background=TRANSPARENT):
        self.width = int(width)
        self.height = int(height)
        self.ss = ss
        self.image = Image.new("RGBA", (self.width * ss, self.height * ss), rgba(background))
        self.draw = ImageDraw.Draw(self.image)

    # -- coordinates -------------------------------------------------------
    def _s(self, value):
        return value * self.ss

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [x0 * self.ss, y0 * self.ss, x1 * self.ss - 1, y1 * self.ss - 1]

    def _pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    def _width(self, width):
        return max(1, int(round(width * self.ss)))

    # -- painting ----------------------------------------------------------
    # ImageDraw writes RGBA values straight into the picture; a translucent
    # colour would punch a hole instead of tinting what is below. Shapes with
    # such a colour are therefore drawn on a small layer and composed.

    def _paint(self, bbox, colours, draw):
        """Runs `draw(drawer, dx, dy)`: directly when every colour is opaque,
        else on a layer covering `bbox` (supersampled pixels) offset by dx, dy."""
        if all(c is None or len(c) == 3 or c[3] == 255 for c in colours):
            draw(self.draw, 0, 0)
            return
        x0, y0 = int(math.floor(bbox[0])) - 2, int(math.floor(bbox[1])) - 2
        x1, y1 = int(math.ceil(bbox[2])) + 2, int(math.ceil(bbox[3])) + 2
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), TRANSPARENT)
        draw(ImageDraw.Draw(layer), -x0, -y0)
        self._compose(layer, x0, y0)

    def _compose(self, layer, x, y):
        """Composes `layer` over the picture at supersampled (x, y), clipped to the picture."""
        left, top = max(0, x), max(0, y)
        right, bottom = min(self.image.width, x + layer.width), min(self.image.height, y + layer.height)
        if right <= left or bottom <= top:
            return
        piece = layer.crop((left - x, top - y, right - x, bottom - y))
        self.image.alpha_composite(piece, dest=(left, top))

    @staticmethod
    def _moved(values, dx, dy):
        return [v + (dx if i % 2 == 0 else dy) for i, v in enumerate(values)]

    @staticmethod
    def _moved_points(points, dx, dy):
        return [(x + dx, y + dy) for x, y in points]

    def _grown(self, box, width):
        g = self._width(width) if width else 0
        return (box[0] - g, box[1] - g, box[2] + g, box[3] + g)

    # -- shapes ------------------------------------------------------------
    def rect(self, box, fill=None, outline=None, width=1, radius=0):
        b = self._box(box)
        w = self._width(width)

        def draw(d, dx, dy):
            bb = self._moved(b, dx, dy)
            if radius > 0:
                d.rounded_rectangle(bb, radius=self._s(radius), fill=fill, outline=outline, width=w)
            else:
                d.rectangle(bb, fill=fill, outline=outline, width=w)
        self._paint(self._grown(b, 1), (fill, outline), draw)

    def ellipse(self, box, fill=None, outline=None, width=1):
        b = self._box(box)
        w = self._width(width)
        self._paint(self._grown(b, 1), (fill, outline),
                    lambda d, dx, dy: d.ellipse(self._moved(b, dx, dy), fill=fill, outline=outline, width=w))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def _points_box(self, pts, width):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return self._grown((min(xs), min(ys), max(xs), max(ys)), width + 1)

    def polygon(self, points, fill=None, outline=None, width=1):
        pts = self._pts(points)
        w = self._width(width)
        self._paint(self._points_box(pts, width), (fill, outline),
                    lambda d, dx, dy: d.polygon(self._moved_points(pts, dx, dy), fill=fill, outline=outline, width=w))

    def line(self, points, fill, width=1, rounded=True):
        pts = self._pts(points)
        w = self._width(width)

        def draw(d, dx, dy):
            moved = self._moved_points(pts, dx, dy)
            d.line(moved, fill=fill, width=w, joint="curve" if rounded else None)
            if rounded and width >= 2:
                r = w / 2
                for x, y in (moved[0], moved[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        self._paint(self._points_box(pts, width), (fill,), draw)

    def arc(self, box, start, end, fill, width=1):
        b = self._box(box)
        w = self._width(width)
        self._paint(self._grown(b, 1), (fill,),
                    lambda d, dx, dy: d.arc(self._moved(b, dx, dy), start, end, fill=fill, width=w))

    def pieslice(self, box, start, end, fill=None, outline=None):
        b = self._box(box)
        self._paint(self._grown(b, 1), (fill, outline),
                    lambda d, dx, dy: d.pieslice(self._moved(b, dx, dy), start, end, fill=fill, outline=outline))

    def star(self, cx, cy, r_out, r_in, points=5, fill=None, outline=None, width=1, turn=-90):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(turn + i * 180.0 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, fill, outline, width)

    def gradient(self, box, top, bottom, radius=0, horizontal=False):
        """Fills the box (rounded when `radius`) with a two-colour gradient."""
        x0, y0, x1, y1 = [int(round(v * self.ss)) for v in box]
        w, h = max(1, x1 - x0), max(1, y1 - y0)
        top, bottom = rgba(top), rgba(bottom)
        steps = w if horizontal else h
        strip = Image.new("RGBA", (steps, 1) if horizontal else (1, steps))
        strip.putdata([mix(top, bottom, i / max(1, steps - 1)) for i in range(steps)])
        fill = strip.resize((w, h), Image.Resampling.NEAREST)
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius * self.ss, fill=255)
        piece = Image.new("RGBA", (w, h), TRANSPARENT)
        piece.paste(fill, (0, 0), mask)
        self._compose(piece, x0, y0)

    # -- text --------------------------------------------------------------
    def text(self, center, text, size, fill=WHITE, stroke=0, stroke_fill=INK, bold=True, anchor="mm",
             align="center"):
        f = fonts.font_for(text, size * self.ss, bold)
        x, y = center[0] * self.ss, center[1] * self.ss
        stroke_width = int(round(stroke * self.ss))
        multiline = "\n" in text
        if multiline:
            bbox = self.draw.multiline_textbbox((x, y), text, font=f, anchor=anchor, align=align,
                                                stroke_width=stroke_width, spacing=int(2 * self.ss))
        else:
            bbox = self.draw.textbbox((x, y), text, font=f, anchor=anchor, stroke_width=stroke_width)

        def draw(d, dx, dy):
            if multiline:
                d.multiline_text((x + dx, y + dy), text, font=f, fill=fill, anchor=anchor, align=align,
                                 stroke_width=stroke_width, stroke_fill=stroke_fill, spacing=int(2 * self.ss))
            else:
                d.text((x + dx, y + dy), text, font=f, fill=fill, anchor=anchor, stroke_width=stroke_width,
                       stroke_fill=stroke_fill)
        self._paint(bbox, (fill, stroke_fill if stroke_width else None), draw)

    def fit_text(self, box, text, max_size, fill=WHITE, stroke=0, stroke_fill=INK, bold=True):
        """Centres `text` in the box at the largest size up to `max_size` that fits."""
        x0, y0, x1, y1 = box
        size = fonts.fitting_size(text, x1 - x0, y1 - y0, max_size, bold, stroke)
        self.text(((x0 + x1) / 2, (y0 + y1) / 2), text, size, fill, stroke, stroke_fill, bold)

    # -- composition -------------------------------------------------------
    def paste(self, picture, xy):
        """Lays a finished picture (final resolution) on the canvas at `xy`."""
        big = picture.convert("RGBA").resize((picture.width * self.ss, picture.height * self.ss),
                                             Image.Resampling.BICUBIC)
        self._compose(big, int(xy[0] * self.ss), int(xy[1] * self.ss))

    def result(self):
        """The picture at its final size (scaled with premultiplied alpha so edges keep their colour)."""
        if self.ss == 1:
            return self.image.copy()
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.Resampling.LANCZOS)
        return small.convert("RGBA")


def mirrored(picture):
    return picture.transpose(Image.Transpose.FLIP_LEFT_RIGHT)


def rotated(picture, degrees):
    return picture.rotate(degrees, resample=Image.Resampling.BICUBIC, expand=False)


def faded(picture, factor):
    r, g, b, a = picture.split()
    a = a.point(lambda v: int(v * factor))
    return Image.merge("RGBA", (r, g, b, a))


def scaled_inside(picture, sx, sy, anchor_y=1.0):
    """The picture scaled in place, kept on its bottom edge when `anchor_y` is 1."""
    w, h = picture.size
    nw, nh = max(1, int(round(w * sx))), max(1, int(round(h * sy)))
    small = picture.resize((nw, nh), Image.Resampling.LANCZOS)
    out = Image.new("RGBA", picture.size, TRANSPARENT)
    out.paste(small, ((w - nw) // 2, int((h - nh) * anchor_y)))
    return out
