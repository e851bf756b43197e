#!/usr/bin/python3
"""Makes the game's placeholder pictures, sprite sheets and sounds.

    /usr/bin/python3 make_assets.py --out BUILD/Resources --data Resources [--stamp FILE]

Needs Pillow (Debian: python3-pil), sox with Ogg Vorbis (sox, libsox-fmt-all)
and the fonts of fonts-dejavu-core and fonts-wqy-microhei. Writes only into
--out; the same sources give the same bytes."""
import argparse
import importlib
import multiprocessing
import os
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # the build runs this from the source tree, which it must not write to


def missing_requirements():
    problems = []
    try:
        importlib.import_module("PIL")
    except ImportError:
        return ["Pillow is missing for %s (Debian package python3-pil)" % sys.executable]
    from assetlib import fonts, sounds
    problems += ["font %s is missing (Debian package %s)" % item for item in fonts.missing_fonts()]
    sox = sounds.sox_missing()
    if sox:
        problems.append(sox)
    return problems


def save(picture, path):
    """Writes a picture through a temporary name, so an interrupted run never
    leaves a half-written file behind a name the game looks for."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".part")
    if path.suffix == ".jpg":
        picture.convert("RGB").save(temporary, format="JPEG", quality=88)
    else:
        picture.save(temporary, format="PNG", compress_level=6)
    os.replace(temporary, path)


def run_job(job, out, data):
    """Runs one job; returns its manifest lines."""
    from assetlib import catalogue, scenes, sheet, sounds
    kind, _, name = job.partition(":")
    if kind == "sheet":
        frames = catalogue.sheet_frames(name, data)
        sheet.write(out, name, frames, save)
        plist = name + ".plist"
        return ["sheet %s" % plist] + ["frame %s %s" % (frame, plist) for frame in sorted(frames)]
    if kind == "logo":
        lines = []
        for path, picture in zip(catalogue.LOGO_FRAMES, scenes.logo_frames()):
            save(picture, out / path)
            lines.append("file %s" % path)
        return lines
    if kind == "file":
        save(catalogue.picture_files()[name](), out / name)
        return ["file %s" % name]
    if kind == "sound":
        sounds.make(name, out)
        return ["sound %s" % name]
    raise ValueError("unknown job " + job)


def _pool_job(arguments):
    return run_job(*arguments)


def write_text(path, text):
    temporary = path.with_name(path.name + ".part")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, type=Path, help="the build's resource folder")
    parser.add_argument("--data", type=Path, default=HERE.parent.parent / "Resources",
                        help="the source resource folder (store.ini names the store icons)")
    parser.add_argument("--stamp", type=Path, help="file touched when everything was written")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--only", nargs="+", metavar="JOB", help="run only these jobs (e.g. sheet:unit01)")
    args = parser.parse_args(argv)

    problems = missing_requirements()
    if problems:
        for problem in problems:
            print("assets: " + problem, file=sys.stderr)
        print("assets: cannot make the game's pictures and sounds; install the packages above", file=sys.stderr)
        return 1

    from assetlib import catalogue, layout, scenes
    started = time.monotonic()
    args.out.mkdir(parents=True, exist_ok=True)
    jobs = catalogue.jobs()
    if args.only:
        unknown = sorted(set(args.only) - set(jobs))
        if unknown:
            print("assets: no such job: %s" % ", ".join(unknown), file=sys.stderr)
            return 2
        jobs = [job for job in jobs if job in args.only]
    work = [(job, args.out, args.data) for job in jobs]
    try:
        if args.jobs > 1 and len(work) > 1:
            with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
                results = pool.map(_pool_job, work, chunksize=1)
        else:
            results = [_pool_job(item) for item in work]
    except RuntimeError as error:
        print("assets: %s" % error, file=sys.stderr)
        return 1

    if not args.only:
        lines = ["# Everything the asset tool wrote: sheet NAME, frame NAME SHEET, file NAME, sound NAME, atlas"
                 " NAME FIRST CELL_WxH GLYPHS.", "# Layout entries with no frame (a file the game writes itself):"]
        lines += ["#   %s [%s] entry %d reads \"%s\"" % (file, section, entry, value)
                  for (file, section, entry), value in sorted(layout.RUNTIME_ENTRIES.items())]
        for result in results:
            lines += result
        for name, (cell_w, cell_h) in sorted(scenes.ATLASES.items()):
            lines.append("atlas %s %s %dx%d %s" % (name, scenes.ATLAS_GLYPHS[0], cell_w, cell_h,
                                                    scenes.ATLAS_GLYPHS))
        write_text(args.out / "assets_manifest.txt", "\n".join(lines) + "\n")
        atlas_lines = ["# picture first-character cell-width cell-height glyphs (':' draws '=', ';' '/', '<' 'x')"]
        atlas_lines += ["%s %s %d %d %s" % (name, scenes.ATLAS_GLYPHS[0], w, h, scenes.ATLAS_GLYPHS)
                        for name, (w, h) in sorted(scenes.ATLASES.items())]
        write_text(args.out / "atlases.txt", "\n".join(atlas_lines) + "\n")
        if args.stamp:
            args.stamp.parent.mkdir(parents=True, exist_ok=True)
            write_text(args.stamp, "done\n")
    frames = sum(1 for result in results for line in result if line.startswith("frame "))
    print("assets: %d jobs, %d frames into %s in %.1f s" % (len(jobs), frames, args.out,
                                                           time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
