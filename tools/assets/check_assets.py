#!/usr/bin/python3
"""Checks the asset tool's output folder:

  - every sprite sheet's property list parses, its texture exists at the size
    the list gives, and every frame lies inside the texture without touching
    another frame;
  - no frame name is in two sheets the game may load together (the frame cache
    keeps one), and both language sheets hold the same frames at the same sizes;
  - everything the tool's manifest lists exists;
  - every name in required_names.txt is there, in the sheet and at the size it
    asks for, and every sheet in the folder is one the game loads;
  - every picture the layout files (ui_02.ini, ui_wz.ini, map01.ini) name is a
    frame of the sheets.

With --repeat it also makes a sample of the jobs again into a temporary folder
and compares the bytes, since the build relies on the output being repeatable.

    /usr/bin/python3 check_assets.py --resources BUILD/Resources [--repeat]
"""
import argparse
import filecmp
import plistlib
import re
import shutil
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # runs from the source tree, which it must not write to
LANGUAGE_SHEETS = ("Font_Ch.plist", "Font_En.plist")
REPEAT_SAMPLE = ["sheet:unit01", "sheet:Font_Ch", "sheet:block02", "file:levelmap03.jpg", "file:n3.png",
                 "sound:bgm.ogg"]


class Report:
    def __init__(self):
        self.problems = []

    def add(self, text):
        self.problems.append(text)


def numbers_in(text):
    return [int(v) for v in re.findall(r"-?\d+", text)]


def read_sheet(folder, plist_name, report):
    """Frame name -> (x, y, w, h) of one sheet, or None when it cannot be read."""
    from PIL import Image
    path = folder / plist_name
    try:
        with open(path, "rb") as handle:
            data = plistlib.load(handle)
    except Exception as error:  # any parse failure is the finding itself
        report.add("%s: not a property list (%s)" % (plist_name, error))
        return None
    frames = data.get("frames")
    meta = data.get("metadata")
    if not isinstance(frames, dict) or not isinstance(meta, dict):
        report.add("%s: needs the dictionaries \"frames\" and \"metadata\"" % plist_name)
        return None
    if meta.get("format") != 2:
        report.add("%s: metadata format is %r, not 2" % (plist_name, meta.get("format")))
    texture = meta.get("textureFileName", "")
    texture_path = folder / texture
    if not texture or not texture_path.is_file():
        report.add("%s: texture %r is missing" % (plist_name, texture))
        return None
    with Image.open(texture_path) as picture:
        width, height = picture.size
    if numbers_in(meta.get("size", "")) != [width, height]:
        report.add("%s: metadata size %r but %s is %dx%d" % (plist_name, meta.get("size"), texture, width, height))
    rects = {}
    for name, frame in frames.items():
        try:
            x, y, w, h = numbers_in(frame["frame"])
        except (KeyError, TypeError, ValueError):
            report.add("%s: frame %s has no {{x,y},{w,h}} rectangle" % (plist_name, name))
            continue
        if frame.get("rotated") is not False:
            report.add("%s: frame %s is rotated" % (plist_name, name))
        if numbers_in(frame.get("sourceSize", "")) != [w, h] or numbers_in(frame.get("offset", "")) != [0, 0]:
            report.add("%s: frame %s is trimmed or offset" % (plist_name, name))
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > width or y + h > height:
            report.add("%s: frame %s {{%d,%d},{%d,%d}} lies outside the %dx%d texture"
                       % (plist_name, name, x, y, w, h, width, height))
        rects[name] = (x, y, w, h)
    ordered = sorted(rects.items(), key=lambda item: item[1][0])
    for i, (name, (x, y, w, h)) in enumerate(ordered):
        for other, (ox, oy, ow, oh) in ordered[i + 1:]:
            if ox >= x + w:
                break
            if oy < y + h and y < oy + oh:
                report.add("%s: frames %s and %s overlap" % (plist_name, name, other))
    return rects


def expand(name, values):
    if values is None:
        return [name]
    out = []
    for part in values.split(","):
        low, _, high = part.partition("-")
        for value in range(int(low), int(high or low) + 1):
            out.append(name % value)
    return out


def read_required(path):
    """(line number, kind, names, attributes) for each requirement."""
    requirements = []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        kind, name, rest = words[0], words[1], words[2:]
        values = None
        if rest and re.fullmatch(r"[\d,\-]+", rest[0]):
            values = rest.pop(0)
        attributes = {"sheets": []}
        for word in rest:
            if word.startswith("@"):
                attributes["sheets"].append(word[1:])
            else:
                key, _, value = word.partition("=")
                attributes[key] = value
        requirements.append((number, kind, expand(name, values), attributes))
    return requirements


def picture_size(path):
    from PIL import Image
    with Image.open(path) as picture:
        return picture.size


def size_of(text):
    return [int(v) for v in text.split("x")]


def check_folder(folder, required_path, report):
    sheets = {}
    for plist in sorted(folder.glob("*.plist")):
        rects = read_sheet(folder, plist.name, report)
        if rects is not None:
            sheets[plist.name] = rects

    owners = {}
    for sheet, rects in sheets.items():
        for name in rects:
            owners.setdefault(name, []).append(sheet)
    for name, where in sorted(owners.items()):
        if len(where) > 1 and sorted(where) != sorted(LANGUAGE_SHEETS):
            report.add("frame %s is in %s: the frame cache would keep only one" % (name, " and ".join(where)))
    if all(sheet in sheets for sheet in LANGUAGE_SHEETS):
        chinese, english = (sheets[sheet] for sheet in LANGUAGE_SHEETS)
        for name in sorted(set(chinese) ^ set(english)):
            report.add("frame %s is in only one of the language sheets" % name)
        for name in sorted(set(chinese) & set(english)):
            if chinese[name][2:] != english[name][2:]:
                report.add("frame %s differs in size between the language sheets" % name)

    manifest = folder / "assets_manifest.txt"
    if not manifest.is_file():
        report.add("assets_manifest.txt is missing")
    else:
        for raw in manifest.read_text(encoding="utf-8").splitlines():
            words = raw.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "frame":
                if words[1] not in sheets.get(words[2], {}):
                    report.add("manifest: frame %s is not in %s" % (words[1], words[2]))
            elif not (folder / words[1]).is_file():
                report.add("manifest: %s %s is missing" % (words[0], words[1]))

    atlases = {}
    atlas_file = folder / "atlases.txt"
    if atlas_file.is_file():
        for raw in atlas_file.read_text(encoding="utf-8").splitlines():
            words = raw.split()
            if words and not words[0].startswith("#"):
                atlases[words[0]] = words[1:]

    loaded_sheets = set()
    for number, kind, names, attributes in read_required(required_path):
        where = "required_names.txt:%d" % number
        for name in names:
            if kind == "sheet":
                loaded_sheets.add(name)
                if name not in sheets:
                    report.add("%s: sheet %s is missing" % (where, name))
            elif kind == "frame":
                holders = owners.get(name, [])
                if not holders:
                    report.add("%s: frame %s is in no sheet" % (where, name))
                    continue
                for sheet in attributes["sheets"]:
                    if sheet not in holders:
                        report.add("%s: frame %s is not in %s" % (where, name, sheet))
                if "size" in attributes:
                    for sheet in holders:
                        if list(sheets[sheet][name][2:]) != size_of(attributes["size"]):
                            report.add("%s: frame %s is %dx%d in %s, not %s"
                                       % ((where, name) + sheets[sheet][name][2:] + (sheet, attributes["size"])))
            elif kind in ("file", "sound", "atlas"):
                path = folder / name
                if not path.is_file():
                    report.add("%s: %s %s is missing" % (where, kind, name))
                    continue
                if kind == "sound":
                    with open(path, "rb") as handle:
                        if handle.read(4) != b"OggS":
                            report.add("%s: %s is not an Ogg file" % (where, name))
                if "size" in attributes and list(picture_size(path)) != size_of(attributes["size"]):
                    report.add("%s: %s is %dx%d, not %s" % ((where, name) + picture_size(path) +
                                                            (attributes["size"],)))
                if kind == "atlas":
                    check_atlas(where, name, path, attributes, atlases.get(name), report)
            else:
                report.add("%s: unknown kind %r" % (where, kind))
    for sheet in sorted(set(sheets) - loaded_sheets):
        report.add("sheet %s is not one the game loads" % sheet)
    return sheets


def check_atlas(where, name, path, attributes, recorded, report):
    cell_w, cell_h = size_of(attributes["cell"])
    if recorded is None:
        report.add("%s: atlases.txt does not describe %s" % (where, name))
        return
    first, width, height, glyphs = recorded[0], int(recorded[1]), int(recorded[2]), recorded[3]
    if first != attributes.get("first") or (width, height) != (cell_w, cell_h):
        report.add("%s: atlases.txt gives %s from %r in %dx%d cells" % (where, name, first, width, height))
    if len(glyphs) < int(attributes.get("glyphs", 1)):
        report.add("%s: %s has %d glyphs, fewer than %s" % (where, name, len(glyphs), attributes["glyphs"]))
    if list(picture_size(path)) != [cell_w * len(glyphs), cell_h]:
        report.add("%s: %s is %dx%d, not %d glyphs of %dx%d" % ((where, name) + picture_size(path) +
                                                                 (len(glyphs), cell_w, cell_h)))


LAYOUT_FILES = {"ui_02.ini": ("UI01.plist", "UI02.plist", "chengjiu.plist", "bangzhu01.plist", "loading.plist"),
                "ui_wz.ini": LANGUAGE_SHEETS, "map01.ini": ("map01.plist",)}
# The share screen reads this entry's image as the file name of the screenshot it saves.
SCREENSHOT_ENTRY = ("ui_02.ini", "160", "png_4", "share")


def check_layout_files(data, sheets, report):
    """Every picture a layout file names must be a frame: captions in both
    language sheets, the others in one of the interface sheets."""
    import configparser
    for file, holders in LAYOUT_FILES.items():
        path = data / file
        if not path.is_file():
            continue
        parser = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(";",))
        try:
            with open(path, encoding="utf-8-sig") as handle:
                parser.read_file(handle)
        except (OSError, configparser.Error) as error:
            report.add("%s: cannot be read (%s)" % (file, error))
            continue
        for section in parser.sections():
            for key, value in parser.items(section):
                if not key.startswith("png_") or (file, section, key, value) == SCREENSHOT_ENTRY:
                    continue
                frame = value + ".png"
                found = [sheet for sheet in holders if frame in sheets.get(sheet, {})]
                if file == "ui_wz.ini" and len(found) != len(holders):
                    report.add("%s [%s] %s=%s: frame %s must be in both %s" % (file, section, key, value, frame,
                                                                             " and ".join(holders)))
                elif not found:
                    report.add("%s [%s] %s=%s: frame %s is in none of %s" % (file, section, key, value, frame,
                                                                           ", ".join(holders)))


def check_repeatable(folder, report):
    sys.path.insert(0, str(HERE))
    import make_assets
    scratch = Path(tempfile.mkdtemp(prefix="assets-repeat-"))
    try:
        if make_assets.main(["--out", str(scratch), "--jobs", "1", "--only"] + REPEAT_SAMPLE) != 0:
            report.add("the sample jobs failed to run again")
            return
        for made in sorted(p for p in scratch.rglob("*") if p.is_file()):
            original = folder / made.relative_to(scratch)
            if not original.is_file() or not filecmp.cmp(made, original, shallow=False):
                report.add("%s came out different the second time" % made.relative_to(scratch))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--resources", required=True, type=Path)
    parser.add_argument("--required", type=Path, default=HERE / "required_names.txt")
    parser.add_argument("--data", type=Path, default=HERE.parent.parent / "Resources",
                        help="the source resource folder, whose layout files name frames")
    parser.add_argument("--repeat", action="store_true", help="also make sample jobs again and compare the bytes")
    args = parser.parse_args(argv)
    report = Report()
    if args.repeat:
        check_repeatable(args.resources, report)
    else:
        sheets = check_folder(args.resources, args.required, report)
        check_layout_files(args.data, sheets, report)
    for problem in report.problems:
        print("assets check: " + problem)
    if report.problems:
        print("assets check: %d problems in %s" % (len(report.problems), args.resources))
        return 1
    if args.repeat:
        print("assets check: %d sample jobs made the same bytes again" % len(REPEAT_SAMPLE))
    else:
        print("assets check: %d sheets, %d frames, all required names present"
              % (len(sheets), sum(len(r) for r in sheets.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
