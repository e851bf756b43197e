"""Sprite sheets: frames packed into one picture, listed in an XML property
list in the "format 2" layout that sheet packers write."""
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2  # transparent pixels round every frame, so filtering never bleeds a neighbour in


def pack(frames):
    """Places the frames (name -> picture) on shelves. Returns the sheet size
    and name -> (x, y, w, h). The order is fixed by the frames' sizes and names,
    so the same frames always give the same sheet."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    area = sum((frames[n].width + PADDING) * (frames[n].height + PADDING) for n in order)
    widest = max(frames[n].width for n in order) + 2 * PADDING
    width = 64
    while width < widest or width * width < area * 1.15:
        width *= 2
    placements = {}
    x = y = PADDING
    shelf = 0
    for name in order:
        w, h = frames[name].size
        if x + w + PADDING > width:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        placements[name] = (x, y, w, h)
        x += w + PADDING
        shelf = max(shelf, h)
    height = y + shelf + PADDING
    height += (-height) % 4
    return (width, height), placements


def compose(frames):
    size, placements = pack(frames)
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y, _w, _h) in placements.items():
        picture.paste(frames[name], (x, y))
    return picture, placements


def plist_text(texture_name, size, placements):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "    <dict>",
        "        <key>frames</key>",
        "        <dict>",
    ]
    for name in sorted(placements):
        x, y, w, h = placements[name]
        lines += [
            "            <key>%s</key>" % escape(name),
            "            <dict>",
            "                <key>frame</key>",
            "                <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "                <key>offset</key>",
            "                <string>{0,0}</string>",
            "                <key>rotated</key>",
            "                <false/>",
            "                <key>sourceColorRect</key>",
            "                <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "                <key>sourceSize</key>",
            "                <string>{%d,%d}</string>" % (w, h),
            "            </dict>",
        ]
    lines += [
        "        </dict>",
        "        <key>metadata</key>",
        "        <dict>",
        "            <key>format</key>",
        "            <integer>2</integer>",
        "            <key>size</key>",
        "            <string>{%d,%d}</string>" % size,
        "            <key>textureFileName</key>",
        "            <string>%s</string>" % escape(texture_name),
        "        </dict>",
        "    </dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def write(folder, sheet_name, frames, save_png):
    """Writes <sheet_name>.png and <sheet_name>.plist into `folder`."""
    picture, placements = compose(frames)
    texture = sheet_name + ".png"
    save_png(picture, folder / texture)
    (folder / (sheet_name + ".plist")).write_text(plist_text(texture, picture.size, placements), encoding="utf-8")
    return picture.size
