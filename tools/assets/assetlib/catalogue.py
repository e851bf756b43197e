"""Everything the tool makes, as named jobs: each sprite sheet, each group of
pictures and each sound is one job, so the jobs can run side by side."""
import configparser
from pathlib import Path

from . import captions, interface, layout, scenes, sounds, units, widgets

SCENES = range(1, 7)
BLOCK_STYLES = (1, 2, 3, 4)


def store_item_frames(data_folder):
    """The picture names of the 18 store items, as store.ini gives them."""
    path = Path(data_folder) / "store.ini"
    parser = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(";",))
    try:
        with open(path, encoding="utf-8-sig") as handle:
            parser.read_file(handle)
    except (OSError, configparser.Error) as error:
        raise RuntimeError("cannot read the store items' pictures from %s: %s" % (path, error))
    names = []
    for item in range(18):
        name = parser.get(str(item), "ui_id", fallback="").strip()
        if not name:
            raise RuntimeError("%s: item %d has no ui_id" % (path, item))
        names.append(name)
    return names


def sheet_frames(sheet, data_folder):
    if sheet == "UI01":
        frames = interface.named_interface()
        frames.update(layout.ui02_frames("UI01"))
        # one screen loads the title as a picture file, another as a sprite: both work
        frames["title_c.png"] = interface.title_picture("zh")
        frames["title_e.png"] = interface.title_picture("en")
    elif sheet == "UI02":
        frames = layout.ui02_frames("UI02")
        frames.update(interface.store_icons(store_item_frames(data_folder)))
    elif sheet == "unit01":
        frames = units.board_frames(captions.STORAGE[1], captions.STORAGE[0], widgets.icon("coin", 48))
    elif sheet == "effect01":
        frames = scenes.effect_frames()
    elif sheet in ("Font_Ch", "Font_En"):
        language = "zh" if sheet == "Font_Ch" else "en"
        frames = layout.uiwz_frames(language)
        frames.update(interface.text_frames(language))
    elif sheet == "bangzhu01":
        frames = layout.ui02_frames("bangzhu01")
        frames.update(interface.help_frames())
    elif sheet == "map01":
        frames = layout.map01_frames()
    elif sheet == "head01":
        frames = interface.heads()
    elif sheet == "chengjiu":
        frames = layout.ui02_frames("chengjiu")
    elif sheet == "loading":
        frames = layout.ui02_frames("loading")
        frames.update(interface.loading_frames())
    elif sheet.startswith("block"):
        frames = scenes.block_frames(int(sheet[5:]))
    else:
        frames = scenes.animal_sheets()[sheet]
    return frames


SHEETS = (["UI01", "UI02", "unit01", "effect01", "Font_Ch", "Font_En", "bangzhu01", "map01", "head01", "chengjiu",
           "loading"] + ["block%02d" % style for style in BLOCK_STYLES] +
          ["dishu", "qingwa", "tuzi", "maotouying", "chuan", "pangxie"])


def picture_files():
    """File name -> function making the picture, for the pictures that are files of their own."""
    files = {
        "bg02.jpg": lambda: scenes.landscape("title"),
        "bg02_left.jpg": lambda: scenes.side_pillar(True),
        "bg02_right.jpg": lambda: scenes.side_pillar(False),
        "bg_01.jpg": lambda: scenes.landscape("menu"),
        "map01.jpg": scenes.map_background,
        "loading1.jpg": lambda: scenes.landscape("loading"),
        "xs01.jpg": lambda: scenes.comic_page(1),
        "xs02.jpg": lambda: scenes.comic_page(2),
        "title_c.png": lambda: interface.title_picture("zh"),
        "title_e.png": lambda: interface.title_picture("en"),
        "xuehua.png": scenes.snowflake,
    }
    # the profile hands head and honour pictures out as file paths; the sheet head01 has them as frames
    for number in range(1, 7):
        files["t%02d.png" % number] = (lambda n: lambda: interface.head_picture(n))(number)
    for level in range(1, 15):
        files["r%02d.png" % level] = (lambda n: lambda: interface.honour_picture(n))(level)
    for scene in SCENES:
        files["levelmap%02d.jpg" % scene] = (lambda s: lambda: scenes.level_background(s))(scene)
    for name, (cell_w, cell_h) in scenes.ATLASES.items():
        files[name] = (lambda w, h: lambda: scenes.atlas(w, h))(cell_w, cell_h)
    return files


LOGO_FRAMES = ["logo/%02d.jpg" % k for k in range(28)]


def jobs():
    """Every job name, the slowest first so that a pool finishes early."""
    names = ["sheet:" + sheet for sheet in SHEETS]
    names.insert(2, "logo")
    names += ["file:" + name for name in picture_files()]
    names += ["sound:" + name for name in sounds.SOUNDS]
    return names
