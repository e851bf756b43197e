#!/usr/bin/env python3
"""Operator tasks on the database file, with the server running or not.

  admin.py --db FILE credit PLAYER_ID AMOUNT   add server money (what a payment back end would do)
  admin.py --db FILE outbox                    print the recorded messages, oldest first
  admin.py --db FILE audit                     check the file and that every wallet is its credits
                                               minus its purchases; exits 1 on a mismatch
"""

import argparse
import sys
import time

from kobserver.db import Database
from kobserver.players import MAX_MONEY, add_credit


def credit(db, player_id, amount):
    with db.transaction() as c:
        if not add_credit(c, player_id, amount, "admin", time.time()):
            return False, f"no such player, or the wallet would leave 0..{MAX_MONEY}"
        money = c.execute("SELECT money FROM players WHERE id = ?", (player_id,)).fetchone()["money"]
    return True, f"player {player_id} now has {money}"


def outbox(db):
    with db.transaction() as c:
        rows = c.execute("SELECT id, created_at, to_address, subject, body FROM outbox ORDER BY id").fetchall()
    return True, "\n".join(f"#{r['id']} to {r['to_address']}: {r['subject']}\n{r['body']}" for r in rows)


def audit(db):
    with db.transaction() as c:
        integrity = [row[0] for row in c.execute("PRAGMA integrity_check").fetchall()]
        wrong = c.execute(
            "SELECT p.id, p.money, "
            " COALESCE((SELECT SUM(amount) FROM credits WHERE player_id = p.id), 0) AS credited, "
            " COALESCE((SELECT SUM(price) FROM purchases WHERE player_id = p.id), 0) AS spent "
            "FROM players p WHERE p.money != credited - spent ORDER BY p.id").fetchall()
        players = c.execute("SELECT COUNT(*) FROM players").fetchone()[0]
    lines = [f"integrity: {', '.join(integrity)}"]
    lines += [f"player {r['id']}: wallet {r['money']}, credits {r['credited']}, purchases {r['spent']}"
              for r in wrong]
    lines.append(f"wallets: {players - len(wrong)} of {players} equal their credits minus their purchases")
    return integrity == ["ok"] and not wrong, "\n".join(lines)


def main(argv=None):
    p = argparse.ArgumentParser(description="Operator tasks on the game server's database.")
    p.add_argument("--db", required=True)
    sub = p.add_subparsers(dest="task", required=True)
    c = sub.add_parser("credit")
    c.add_argument("player_id", type=int)
    c.add_argument("amount", type=int)
    sub.add_parser("outbox")
    sub.add_parser("audit")
    args = p.parse_args(argv)
    db = Database(args.db)
    try:
        if args.task == "credit":
            ok, text = credit(db, args.player_id, args.amount)
        else:
            ok, text = outbox(db) if args.task == "outbox" else audit(db)
    finally:
        db.close()
    print(text)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
