"""The fonts every caption is set in: Debian's DejaVu for Latin text and
WenQuanYi Micro Hei for Chinese, found at their packaged paths."""
import functools
import os

from PIL import ImageFont

LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

PACKAGE_OF = {LATIN_BOLD: "fonts-dejavu-core", LATIN: "fonts-dejavu-core", CJK: "fonts-wqy-microhei"}


def missing_fonts():
    """Font files that are not installed, each with the Debian package that brings it."""
    return [(path, PACKAGE_OF[path]) for path in (LATIN_BOLD, LATIN, CJK) if not os.path.exists(path)]


def needs_cjk(text):
    return any(ord(ch) > 0x2E7F for ch in text)


@functools.lru_cache(maxsize=None)
def font(size, cjk=False, bold=True):
    size = max(4, int(round(size)))
    if cjk:
        return ImageFont.truetype(CJK, size, index=0)
    return ImageFont.truetype(LATIN_BOLD if bold else LATIN, size)


def font_for(text, size, bold=True):
    return font(size, needs_cjk(text), bold)


def text_size(text, size, bold=True, stroke=0):
    """Width and height of the ink of `text`, lines included."""
    f = font_for(text, size, bold)
    lines = text.split("\n")
    widths = []
    height = 0
    for line in lines:
        left, top, right, bottom = f.getbbox(line or " ", stroke_width=stroke)
        widths.append(right - left)
        height += f.getmetrics()[0] + f.getmetrics()[1]
    return max(widths), height


def fitting_size(text, max_width, max_height, start, bold=True, stroke=0):
    """The largest font size up to `start` at which `text` fits the box."""
    size = int(start)
    while size > 6:
        width, height = text_size(text, size, bold, stroke)
        if width <= max_width and height <= max_height:
            return size
        size -= 1
    return size
