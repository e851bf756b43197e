#!/usr/bin/env python3
"""Many players at once against one server process, for minutes.

Each player is a thread with an account, a token and a connection of its
own, and a model of what the server holds for it: its wallet, its kept
items, its bindings, its account name and password.  It makes a random mix
of all 22 calls, and each reply must carry the status (and the values) that
the model calls for.  Money comes from the start money and from operator
credits made while the server runs.  At the end the server is stopped and
the database must pass the integrity check and the money audit of admin.py.

Prints calls per second, the median and 99th percentile latency, and the
server's resident memory after the first minute (or at the end of a shorter
run's first fifth) and at the end.  Exits 1 on any unexpected reply.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "tests"))

import admin  # noqa: E402
from kobserver.db import Database  # noqa: E402
from wire import Client, md5  # noqa: E402

KEY = "MergeBoard1"
START_MONEY = 100
PROPS = [(1, 5, 0), (2, 9, 0), (3, 10, 0), (4, 8, 0), (5, 12, 0), (6, 3, 0), (7, 6, 0), (8, 10, 0), (9, 15, 0),
         (10, 2, 0), (11, 30, 1), (12, 30, 1), (13, 30, 1), (14, 30, 1), (15, 30, 1), (16, 30, 1), (17, 50, 1),
         (18, 50, 1)]
PRICE = {pid: (price, bool(kept)) for pid, price, kept in PROPS}
DOMAINS = ("fb", "weibo", "kaixin", "renren", "mixi", "me2day")


class Unexpected(Exception):
    pass


class Stats:
    def __init__(self):
        self.lock = threading.Lock()
        self.latencies = []
        self.by_method = {}
        self.failures = []

    def add(self, method, seconds):
        with self.lock:
            self.latencies.append(seconds)
            self.by_method[method] = self.by_method.get(method, 0) + 1

    def fail(self, text):
        with self.lock:
            self.failures.append(text)


class Board:
    """What the players share: invite codes, and who is who."""

    def __init__(self):
        self.lock = threading.Lock()
        self.invite_codes = {}        # player id -> invite code


class Player(threading.Thread):
    def __init__(self, number, port, deadline, stats, board, credit_db, seed):
        super().__init__(daemon=True)
        self.number = number
        self.client = Client(port, KEY)
        self.deadline = deadline
        self.stats = stats
        self.board = board
        self.credit_db = credit_db
        self.rng = random.Random(seed)
        self.money = 0
        self.owned = set()
        self.photo = 1
        self.invited = False
        self.renamed = False
        self.bound = {}               # domain -> platform user id
        self.room = None
        self.serial = 0

    # --- calls ------------------------------------------------------------------------------

    def call(self, method, expect, token=True, **fields):
        started = time.monotonic()
        reply = self.client.call(method, token=token, **fields)
        self.stats.add(method, time.monotonic() - started)
        status = reply.get("status")
        if status not in (expect if isinstance(expect, tuple) else (expect,)):
            raise Unexpected(f"player {self.number}: {method} gave {status}, expected {expect}")
        return reply

    def check(self, condition, what):
        if not condition:
            raise Unexpected(f"player {self.number}: {what}")

    def fresh(self, kind):
        self.serial += 1
        return f"{kind}{self.number}x{self.serial}"

    # --- the player's day -------------------------------------------------------------------

    def run(self):
        try:
            self.start_up()
            actions = [(self.user_info, 8), (self.money_check, 6), (self.buy, 12), (self.scores, 10),
                       (self.ranks, 8), (self.prices, 4), (self.photo_change, 3), (self.sign_in_again, 4),
                       (self.wrong_password, 1), (self.register, 1), (self.platform, 4), (self.invite, 2),
                       (self.recover, 1), (self.rename, 1), (self.battle, 6), (self.credit, 2)]
            weights = [w for _, w in actions]
            while time.monotonic() < self.deadline:
                self.rng.choices(actions, weights)[0][0]()
        except Unexpected as e:
            self.stats.fail(str(e))
        except Exception as e:        # a transport failure is a failure of the run as well
            self.stats.fail(f"player {self.number}: {type(e).__name__}: {e}")

    def start_up(self):
        reply = self.call("game_init", 0, token=False, language="1", channel="soak", version_code="1")
        self.account, self.password = reply["account"], reply["password"]
        self.sign_in_again()
        self.money = START_MONEY
        self.user_info()

    def sign_in_again(self):
        reply = self.call("login", 0, token=False, account=self.account, password=md5(self.password),
                          channel="soak", version_code="1")
        self.client.player_id, self.client.token = reply["player_id"], reply["token"]

    def wrong_password(self):
        self.call("login", 1, token=False, account=self.account, password=md5("not" + self.password),
                  channel="soak", version_code="1")

    def user_info(self):
        info = self.call("get_user_info", 0, player_id=self.client.player_id)
        self.check(info["money"] == self.money, f"wallet {info['money']}, expected {self.money}")
        self.check({p["props_id"] for p in info["props"]} == self.owned, "kept items differ")
        self.check(info["photo"] == self.photo, "photo differs")
        with self.board.lock:
            self.board.invite_codes[self.client.player_id] = info["invite_code"]
        self.invite_code = info["invite_code"]

    def money_check(self):
        reply = self.call("get_user_money", 0, player_id=self.client.player_id)
        self.check(reply["num"] == self.money, f"get_user_money {reply['num']}, expected {self.money}")

    def buy(self):
        props_id = self.rng.randint(1, 19)
        if props_id not in PRICE:
            self.call("purchase_props", 47, player_id=self.client.player_id, id=str(props_id))
            return
        price, kept = PRICE[props_id]
        if kept and props_id in self.owned:
            expect, cost = 0, 0
        elif self.money >= price:
            expect, cost = 0, price
        else:
            expect, cost = 16, 0
        reply = self.call("purchase_props", expect, player_id=self.client.player_id, id=str(props_id))
        if expect == 0:
            self.money -= cost
            if kept:
                self.owned.add(props_id)
            self.check(reply["money"] == self.money, f"purchase left {reply['money']}, expected {self.money}")

    def credit(self):
        amount = self.rng.randint(1, 60)
        ok, text = admin.credit(self.credit_db, int(self.client.player_id), amount)
        self.check(ok, f"credit refused: {text}")
        self.money += amount

    def scores(self):
        best = str(self.rng.randint(0, 100000))
        self.call("upload_score", 0, player_id=self.client.player_id, day_score=best, week_score=best,
                  month_score=best, score=best)
        self.scored = True

    def ranks(self):
        num = self.rng.randint(1, 25)
        reply = self.call("get_rank", 0, player_id=self.client.player_id, page=str(self.rng.randint(1, 3)),
                          num=str(num), type=str(self.rng.randint(1, 4)))
        self.check(len(reply["ranks"]) <= num, "rank page too long")
        if getattr(self, "scored", False):
            self.check(reply["rank"].isdigit(), "a player with a score has no rank")

    def prices(self):
        packs = self.call("check_item_info_5", 0, platform="0")["info"]
        self.check(len(packs) == 10, "bank packs")
        props = self.call("check_props_info", 0)["info"]
        self.check([(p["id"], int(p["gold"])) for p in props] == [(i, PRICE[i][0]) for i in sorted(PRICE)],
                   "props prices")

    def photo_change(self):
        self.photo = self.rng.randint(1, 6)
        self.call("change_photo", 0, player_id=self.client.player_id, photo=str(self.photo))

    def register(self):
        account = self.fresh("reg") + "@soak.example"
        self.call("register", 0, token=False, account=account, password="secret1", language="1")
        self.call("register", 12, token=False, account=account.upper(), password="secret2", language="1")

    def platform(self):
        domain = self.rng.choice(DOMAINS)
        pid = self.client.player_id
        choice = self.rng.random()
        if domain in self.bound and choice < 0.4:
            # The bound platform user signs in as this player.
            reply = self.call("domain_login", 0, token=False, domain_user_id=self.bound[domain], domain_type=domain,
                              domain_name="P", head_url="", language="1", invite_code="")
            self.check(reply["player_id"] == pid and reply["account"] == self.account, "domain_login player")
            self.client.token = reply["token"]
        elif domain in self.bound and choice < 0.6:
            self.call("cancel_binding", 0, player_id=pid, domain_type=domain)
            del self.bound[domain]
        elif choice < 0.8:
            user = self.fresh(domain)
            self.call("binding_sns", 0, player_id=pid, domain_user_id=user, head_url="", domain_name="P",
                      domain_type=domain)
            self.bound[domain] = user
        else:
            # A platform user seen first is a new player of its own.
            reply = self.call("domain_login", 0, token=False, domain_user_id=self.fresh("new"), domain_type=domain,
                              domain_name="N", head_url="", language="1", invite_code="")
            self.check(reply["player_id"] != pid, "a new platform user got this player")
        listed = self.call("get_user_sns", 0, player_id=pid)["domain"]
        self.check({d["domain_type"]: d["domain_user_id"] for d in listed} == self.bound, "bindings differ")

    def invite(self):
        with self.board.lock:
            others = [code for owner, code in self.board.invite_codes.items() if owner != self.client.player_id]
        choice = self.rng.random()
        if choice < 0.2:
            self.call("submit_invite_code", 48, player_id=self.client.player_id, code=self.invite_code)
        elif choice < 0.3:
            self.call("submit_invite_code", 1, player_id=self.client.player_id, code="NOSUCH99")
        elif others:
            self.call("submit_invite_code", 21 if self.invited else 0, player_id=self.client.player_id,
                      code=self.rng.choice(others))
            self.invited = True

    def recover(self):
        email = self.account if self.renamed and self.rng.random() < 0.5 else self.fresh("lost") + "@soak.example"
        self.call("do_recover_password", 19, email=email, language="1")
        if self.renamed:
            self.sign_in_again()      # signing in with the password cancels a reset

    def rename(self):
        pid = self.client.player_id
        self.call("change_account_name", 1, old_account=self.account, new_account=self.fresh("x") + "@soak.example",
                  old_password="wrong-pw", new_password="secret9", player_id=pid, name=pid)
        if self.renamed:
            return
        account, password = self.fresh("named") + "@soak.example", f"pw{self.number:05d}{self.serial:05d}"
        self.call("change_account_name", 0, old_account=self.account, new_account=account,
                  old_password=self.password, new_password=password, player_id=pid, name=pid)
        self.account, self.password, self.renamed = account, password, True

    def battle(self):
        pid = self.client.player_id
        if self.room is None or self.rng.random() < 0.2:
            self.call("user_battle_ready", 0, player_id=pid, name=f"B{self.number}")
            self.room = None
        reply = self.call("battle_match", (0, 9), player_id=pid)
        self.check(reply["z"] == 0 and reply["room_id"].isdigit(), "battle_match room")
        self.room = reply["room_id"]
        # The opponent may have left for a new battle at any time: 50.
        self.call("battle_update_skill", (0, 50), player_id=pid, room_id=self.room, skill="s1")
        self.call("user_check_battle", (0, 50), player_id=pid, room_id=self.room,
                  grid_num=str(self.rng.randint(0, 36)))


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"^VmRSS:\s+(\d+) kB", f.read(), re.MULTILINE).group(1))


def cpu_seconds(pid):
    """User and system CPU time the process has used."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percentile(sorted_values, fraction):
    if not sorted_values:
        return 0.0
    return sorted_values[min(len(sorted_values) - 1, int(fraction * len(sorted_values)))]


def main(argv=None):
    p = argparse.ArgumentParser(description="A soak test of the reference server.")
    p.add_argument("--seconds", type=float, default=300.0)
    p.add_argument("--players", type=int, default=40)
    p.add_argument("--hash-iterations", type=int, default=1000,
                   help="PBKDF2 rounds (the shipped default is 200000; the soak is about everything else)")
    p.add_argument("--seed", type=int, default=1)
    args = p.parse_args(argv)

    folder = tempfile.TemporaryDirectory(prefix="kobsoak.")
    db_path = os.path.join(folder.name, "soak.db")
    server = subprocess.Popen(
        [sys.executable, os.path.join(here, "run_server.py"), "--port", "0", "--db", db_path, "--game-key", KEY,
         "--quiet", "--hash-iterations", str(args.hash_iterations), "--start-money", str(START_MONEY),
         "--account-fail-limit", "0", "--address-fail-limit", "0", "--new-account-limit", "0",
         "--recover-address-limit", "0", "--recover-account-limit", "0"],
        stdout=subprocess.PIPE, text=True)
    ok = False
    try:
        line = server.stdout.readline()
        match = re.match(r"kobserver listening on .*:(\d+)$", line.strip())
        if not match:
            print(f"the server did not start: {line!r}")
            return 1
        port = int(match.group(1))
        stats, board = Stats(), Board()
        credit_db = Database(db_path)
        started = time.monotonic()
        cpu_at_start = cpu_seconds(server.pid)
        deadline = started + args.seconds
        players = [Player(n, port, deadline, stats, board, credit_db, args.seed * 1000 + n)
                   for n in range(args.players)]
        for player in players:
            player.start()
        early_at = min(60.0, args.seconds / 5)
        time.sleep(early_at)
        rss_early = resident_kib(server.pid)
        # The rate of each further interval, so that a server slowing down as its tables grow shows.
        interval = early_at
        last_count, last_at = len(stats.latencies), time.monotonic()
        while any(player.is_alive() for player in players):
            for player in players:
                player.join(timeout=max(0.0, last_at + interval - time.monotonic()))
            now = time.monotonic()
            if now - last_at >= interval or (now - last_at >= 1 and not any(p.is_alive() for p in players)):
                count = len(stats.latencies)
                print(f"  {now - started:5.0f} s: {(count - last_count) / max(now - last_at, 1e-9):.1f} calls per "
                      f"second, server {resident_kib(server.pid)} KiB", flush=True)
                last_count, last_at = count, now
        elapsed = time.monotonic() - started
        rss_end = resident_kib(server.pid)
        server_cpu = cpu_seconds(server.pid) - cpu_at_start
        credit_db.close()

        server.send_signal(signal.SIGTERM)
        server.wait(timeout=30)
        db = Database(db_path)
        try:
            audited, audit_text = admin.audit(db)
            wallets = {str(row[0]): row[1] for row in db._conn.execute("SELECT id, money FROM players")}
        finally:
            db.close()
        for player in players:
            if wallets.get(player.client.player_id) != player.money:
                stats.fail(f"player {player.number}: the database holds {wallets.get(player.client.player_id)}, "
                           f"the player's model {player.money}")

        latencies = sorted(stats.latencies)
        calls = len(latencies)
        print(f"players: {args.players}, seconds: {elapsed:.1f}, calls: {calls}, methods: {len(stats.by_method)}")
        print(f"calls per second: {calls / elapsed:.1f}")
        print(f"server CPU per call: {server_cpu / max(calls, 1) * 1000:.2f} ms")
        print(f"latency p50: {percentile(latencies, 0.5) * 1000:.1f} ms, p99: {percentile(latencies, 0.99) * 1000:.1f} ms")
        growth = (rss_end - rss_early) / rss_early * 100 if rss_early else 0.0
        print(f"server resident memory: {rss_early} KiB after {early_at:.0f} s, {rss_end} KiB at the end "
              f"({growth:+.1f} %)")
        print(audit_text)
        for failure in stats.failures[:20]:
            print("FAILED:", failure)
        missing = 22 - len(stats.by_method)
        if missing:
            print(f"FAILED: {missing} of the 22 methods were never called")
        ok = audited and not stats.failures and not missing
        print("soak: " + ("ok" if ok else "FAILED"))
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
        folder.cleanup()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
