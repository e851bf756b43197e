#!/usr/bin/python3
"""The checker must find what a broken output folder gets wrong: a small
folder with one fault of each kind, and the finding each must give."""
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

sys.dont_write_bytecode = True  # runs from the source tree, which it must not write to
sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_assets  # noqa: E402
from assetlib import sheet  # noqa: E402


def write_sheet(folder, name, frames, size=(64, 32), texture_size=None):
    """A sheet whose frames are given as name -> (x, y, w, h)."""
    Image.new("RGBA", texture_size or size).save(folder / (name + ".png"))
    (folder / (name + ".plist")).write_text(sheet.plist_text(name + ".png", size, frames), encoding="utf-8")


class CheckerFindsFaults(unittest.TestCase):
    def findings(self, build, required):
        with tempfile.TemporaryDirectory() as scratch:
            folder = Path(scratch)
            build(folder)
            (folder / "required.txt").write_text(required, encoding="utf-8")
            report = check_assets.Report()
            check_assets.check_folder(folder, folder / "required.txt", report)
            return "\n".join(report.problems)

    def test_each_fault_is_named(self):
        def build(folder):
            write_sheet(folder, "board", {"unit1_01.png": (0, 0, 16, 16), "unit1_02.png": (8, 8, 16, 16),
                                          "edge.png": (56, 0, 16, 16)})
            write_sheet(folder, "other", {"unit1_01.png": (0, 0, 16, 16)})
            write_sheet(folder, "Font_Ch", {"wb01.png": (0, 0, 20, 10)})
            write_sheet(folder, "Font_En", {"wb01.png": (0, 0, 24, 10), "wz06.png": (0, 12, 20, 10)})
            write_sheet(folder, "lying", {"a.png": (0, 0, 4, 4)}, size=(64, 32), texture_size=(32, 32))
        required = ("sheet board.plist\nsheet other.plist\nsheet Font_Ch.plist\nsheet Font_En.plist\n"
                    "sheet lying.plist\nframe unit1_%02d.png 1-3 @board.plist size=16x16\n"
                    "file bg02.jpg\nsound click.ogg\n")
        found = self.findings(build, required)
        for expected in ("frame edge.png {{56,0},{16,16}} lies outside the 64x32 texture",
                         "frames unit1_01.png and unit1_02.png overlap",
                         "frame unit1_01.png is in board.plist and other.plist",
                         "frame wz06.png is in only one of the language sheets",
                         "frame wb01.png differs in size between the language sheets",
                         "lying.plist: metadata size '{64,32}' but lying.png is 32x32",
                         "frame unit1_03.png is in no sheet",
                         "file bg02.jpg is missing", "sound click.ogg is missing",
                         "assets_manifest.txt is missing"):
            self.assertIn(expected, found)

    def test_a_sheet_the_game_never_loads_is_reported(self):
        found = self.findings(lambda folder: write_sheet(folder, "stray", {"x.png": (0, 0, 4, 4)}), "")
        self.assertIn("sheet stray.plist is not one the game loads", found)


if __name__ == "__main__":
    unittest.main()
