#!/usr/bin/env python3
"""Starts the reference game server: run_server.py --host H --port P --db FILE --game-key KEY."""

import argparse
import logging
import signal
import sys
import threading

from kobserver.players import MAX_MONEY
from kobserver.server import GameServer
from kobserver.settings import DEFAULT_GAME_KEY, DEFAULT_PORT, Settings


def parse_arguments(argv):
    defaults = Settings(db_path="kobserver.db")
    p = argparse.ArgumentParser(description="Reference game server of the merge-puzzle game.")
    p.add_argument("--host", default=defaults.host,
                   help="address to listen on (default %(default)s; 0.0.0.0 to serve other machines)")
    p.add_argument("--port", type=int, default=DEFAULT_PORT, help="default %(default)s; 0 picks a free port")
    p.add_argument("--db", default=defaults.db_path, help="SQLite database file, created when missing")
    p.add_argument("--game-key", default=DEFAULT_GAME_KEY,
                   help="the client's KOB_GAME_KEY build setting (default %(default)s)")
    p.add_argument("--token-ttl", type=float, default=defaults.token_ttl, help="token lifetime in seconds")
    p.add_argument("--hash-iterations", type=int, default=defaults.hash_iterations,
                   help="PBKDF2 rounds for new password hashes")
    p.add_argument("--account-fail-limit", type=int, default=defaults.account_fail_limit,
                   help="failed sign-ins per account in the window (0: no limit)")
    p.add_argument("--address-fail-limit", type=int, default=defaults.address_fail_limit,
                   help="failed sign-ins per address in the window (0: no limit)")
    p.add_argument("--fail-window", type=float, default=defaults.fail_window, help="seconds")
    p.add_argument("--new-account-limit", type=int, default=defaults.new_account_limit,
                   help="accounts created per address per hour (0: no limit)")
    p.add_argument("--recover-address-limit", type=int, default=defaults.recover_address_limit,
                   help="recovery requests per address per hour (0: no limit)")
    p.add_argument("--recover-account-limit", type=int, default=defaults.recover_account_limit,
                   help="recovery requests per e-mail address per hour (0: no limit)")
    p.add_argument("--start-money", type=int, default=defaults.start_money, help="wallet of a new account")
    p.add_argument("--quiet", action="store_true", help="no request log lines")
    p.add_argument("--stop-with-stdin", action="store_true",
                   help="stop when standard input ends: the starting program ended, even by a crash")
    args = p.parse_args(argv)
    if not 0 <= args.start_money <= MAX_MONEY:
        p.error(f"the start money must be from 0 to {MAX_MONEY}")
    if not args.game_key or not args.game_key.isascii():
        p.error("the game key must be non-empty ASCII text")
    return Settings(db_path=args.db, host=args.host, port=args.port, game_key=args.game_key,
                    token_ttl=args.token_ttl, hash_iterations=args.hash_iterations,
                    account_fail_limit=args.account_fail_limit, address_fail_limit=args.address_fail_limit,
                    fail_window=args.fail_window, new_account_limit=args.new_account_limit,
                    recover_address_limit=args.recover_address_limit,
                    recover_account_limit=args.recover_account_limit,
                    start_money=args.start_money, quiet=args.quiet), args.stop_with_stdin


def _stop(signum, frame):
    # SIGTERM ends the loop as Ctrl-C does, so the database is closed cleanly.
    raise KeyboardInterrupt


def _stop_when_input_ends(server):
    # A program that started the server and died without stopping it closes
    # the pipe all the same, so no orphan keeps the port and the database.
    def watch():
        while sys.stdin.buffer.read(4096):
            pass
        server.shutdown()
    threading.Thread(target=watch, name="stdin-watch", daemon=True).start()


def main(argv=None):
    settings, stop_with_stdin = parse_arguments(sys.argv[1:] if argv is None else argv)
    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(message)s")
    try:
        server = GameServer(settings)
    except OSError as e:
        print(f"kobserver cannot listen on {settings.host}:{settings.port}: {e.strerror}", file=sys.stderr)
        return 1
    signal.signal(signal.SIGTERM, _stop)
    # The line a starting script waits for; it names the port actually bound (for --port 0).
    print(f"kobserver listening on {settings.host}:{server.port}", flush=True)
    if stop_with_stdin:
        _stop_when_input_ends(server)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
