#!/usr/bin/env python3
"""The whole game as a new player meets it, through the desktop runner.

A first start against the runner's reference server (a guest account), the
comic and the tutorial, a level played to its end, the share screen, the rank
list and a gem pack bought in the bank, every screen the real one. The
level's taps come from levelcoach, which plays the same seeded game on the
rules, and every board the window settles on is checked against the coach's,
so re-tuned level data changes the taps, not the test.

full_game_test.py LIBRARY JAR LEVELCOACH   (FULL_GAME_SHOTS=DIR keeps the screenshots there)
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402

SEED = 7
FIRST_LEVEL = 3  # the map's first level after the tutorial
# Positions in the 800 x 480 design space (origin bottom left).
TITLE_START = "tap 400 105"
MENU_START = "tap 400 150"
MENU_RANK_LIST = "tap 150 230"
COMIC_NEXT = "tap 750 450"
HUD_MAP = "tap 560 225"
HUD_STORE = "tap 700 225"
PASSED_MAP = "tap 250 75"
PASSED_SHARE = "tap 550 75"
TITLE_SIGN_IN = "tap 610 105"
# Tags the runner's press line finds.
TUTORIAL_STORE_ITEM = 102  # the one gold button the tutorial's store leaves on
STORE_BANK_TAB = 284
BANK_FIRST_PACK = 120
SHARE_BUTTON = 1001
SHARE_SEND = 1003
SHARE_TO_FACEBOOK = 1008
SIGN_IN_WITH_FACEBOOK = 0  # the sign-in screen's platform buttons carry the platform ids
TUTORIAL_BEFORE_STORE = ["3 3", "3 3", "0 5", "0 5", "2 2", "2 2", "3 0", "3 0"]
TUTORIAL_AFTER_STORE = ["2 3", "2 3", "4 0", "4 0", "0 5", "0 5", "3 0", "3 0"]


def english_text(key):
    """A text of the game's English language section."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "language.ini")
    section = None
    for line in open(path, encoding="utf-8-sig"):
        line = line.strip()
        if line.startswith("["):
            section = line
        elif section == "[english]" and line.startswith(key + "="):
            return line[len(key) + 1:]
    return None


def is_event(kind, **fields):
    return lambda e: e.get("event") == kind and all(e.get(k) == v for k, v in fields.items())


def main():
    library, jar, levelcoach = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="full_game_")
    shots = os.path.join(work, "shots")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def runner(folder, save):
        return ["java", "-Dkob.library=" + library, "-cp", jar, "com.brightquill.host.DesktopRunner", "--save",
                os.path.join(folder, save), "--seed", str(SEED), "--speed", "4", "--input", "-", "--events",
                "--screenshots", shots]

    window = game_driver.Window(runner(work, "save"), env=env)
    try:
        play(window, levelcoach)
        status = window.finish()
        if status != 0:
            raise game_driver.DriverError("the runner ended with %d: %s" % (status, "\n".join(window.errors())))
        seen = {e["class"] for e in window.events if e.get("event") == "screen"}
        events = len(window.events)
        window = game_driver.Window(runner(work, "platform"), env=env)
        sign_in_with_a_platform(window)
        status = window.finish()
        if status != 0:
            raise game_driver.DriverError("the runner ended with %d: %s" % (status, "\n".join(window.errors())))
        seen |= {e["class"] for e in window.events if e.get("event") == "screen"}
        stand_ins = sorted(name for name in seen if name.startswith("StandIn"))
        if stand_ins:
            raise game_driver.DriverError("stand-ins met: %s" % stand_ins)
        for shot in ("tutorial", "passed", "ranks", "bank"):
            if not os.path.getsize(os.path.join(shots, shot + ".png")):
                raise game_driver.DriverError("no screenshot " + shot)
        print("the whole game played: %d kinds of screen, %d events" % (len(seen), events + len(window.events)))
    except game_driver.DriverError as error:
        window.finish(5)
        print("FAIL:", error)
        print("\n".join(window.errors()[-20:]))
        log = os.path.join(work, "save", "desktop.log")
        if os.path.exists(log):
            print("".join(open(log, errors="replace").readlines()[-40:]))
        sys.exit(1)
    finally:
        keep = os.environ.get("FULL_GAME_SHOTS")
        if keep and os.path.isdir(shots):
            shutil.copytree(shots, keep, dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)


def play(window, levelcoach):
    # A first start: the title signs a new guest in on the runner's server.
    window.wait_for_screen("BeginLayer", 60)
    window.send(TITLE_START)
    window.wait_for_screen("MenuLayer", 60)
    toasts = [e for e in window.events if e.get("event") == "toast"]
    if toasts:
        raise game_driver.DriverError("the first start showed a toast: %s" % toasts)

    # The comic's two pages, then the tutorial with its store detour, out by the map.
    window.send(MENU_START)
    window.wait_for_screen("ComicLayer")
    window.send(COMIC_NEXT, COMIC_NEXT)
    window.wait_for_screen("TutorialLayer")
    window.send("tap 300 300", *["cell " + c for c in TUTORIAL_BEFORE_STORE])
    window.send(HUD_STORE)
    window.wait_for_screen("StoreLayer")
    window.send("press %d" % TUTORIAL_STORE_ITEM, *["cell " + c for c in TUTORIAL_AFTER_STORE])
    window.send("shot tutorial", HUD_MAP)
    window.wait_for_screen("MapLayer")

    # The first level, played to its end with the coach's taps.
    moves, end = game_driver.coach(levelcoach, FIRST_LEVEL, SEED)
    if end["result"] != "passed":
        raise game_driver.DriverError("the coach did not pass level %d with seed %d: %s" % (FIRST_LEVEL, SEED, end))
    window.send("press %d" % FIRST_LEVEL)
    window.wait_for(is_event("board"), 30, "the level's first board")
    window.send("close")  # the level's task screen
    game_driver.play_level(window, moves)
    if not any(is_event("screen", **{"class": "PVEPassDialog"})(e) for e in window.events):
        window.wait_for_screen("PVEPassDialog")
    window.send("wait 1", "shot passed")

    # The share screen from the passed dialog, then back to the map and the menu.
    # The platform is not signed in yet: it signs in first, and the post goes again.
    window.send(PASSED_SHARE)
    window.wait_for_screen("ShareLayer")
    window.send("press %d" % SHARE_BUTTON, "press %d" % SHARE_TO_FACEBOOK, "press %d" % SHARE_SEND)
    shared = window.wait_for(is_event("toast"), 30, "the share screen's answer")
    if shared.get("text") != english_text("l_117"):
        raise game_driver.DriverError("sharing ended with %s" % shared)
    window.send("shot shared", "close", PASSED_MAP)
    window.wait_for_screen("MapLayer")
    window.send("key back")
    window.wait_for_screen("MenuLayer")

    # The rank list of a signed-in player: no toast.
    window.send(MENU_RANK_LIST)
    opened = len(window.events)
    window.wait_for_screen("RanklistSliderLayer")
    window.send("wait 1", "shot ranks", "key back", MENU_START)
    window.wait_for_screen("MapLayer")
    toasts = [e for e in window.events[opened:] if e.get("event") == "toast"]
    if toasts:
        raise game_driver.DriverError("the rank list showed a toast: %s" % toasts)

    # A gem pack bought in the bank: the simulated payment credits the wallet on
    # the server, and the store shows the new balance.
    window.send("press %d" % (FIRST_LEVEL + 1))
    window.wait_for(is_event("board"), 30, "the next level's first board")
    window.send("close", HUD_STORE)
    window.wait_for_screen("StoreLayer")
    window.wait_for(is_event("wallet"), 30, "the store's first balance")
    window.send("press %d" % STORE_BANK_TAB)
    window.wait_for_screen("BankLayer")
    window.send("wait 1", "shot bank", "press %d" % BANK_FIRST_PACK)
    paid = window.wait_for(lambda e: e.get("event") == "wallet" and e.get("money", 0) > 0, 60, "the paid balance")
    print("bought a pack: the wallet holds %d" % paid["money"])
    window.send("wait 1", "shot bought")


def sign_in_with_a_platform(window):
    """A new player signs in with a platform account on the sign-in screen."""
    window.wait_for_screen("BeginLayer", 60)
    window.send(TITLE_SIGN_IN)
    window.wait_for_screen("LoginLayer")
    window.send("press %d" % SIGN_IN_WITH_FACEBOOK)
    window.wait_for_screen("MenuLayer", 60)
    toasts = [e for e in window.events if e.get("event") == "toast"]
    if toasts:
        raise game_driver.DriverError("the platform sign-in showed a toast: %s" % toasts)
    window.send("shot platform_signed_in")


if __name__ == "__main__":
    main()
