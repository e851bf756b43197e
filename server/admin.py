#!/usr/bin/env python3
"""Operator tasks on the database file, with the server running or not.

  admin.py --db FILE credit PLAYER_ID AMOUNT   add server money (what a payment back end would do)
  admin.py --db FILE outbox                    print the recorded messages, oldest first
"""

import argparse
import sys

from kobserver.db import Database


def credit(db, player_id, amount):
    with db.transaction() as c:
        changed = c.execute("UPDATE players SET money = money + ? WHERE id = ? AND money + ? >= 0",
                            (amount, player_id, amount)).rowcount
        if not changed:
            return "no such player, or the wallet would go below zero"
        money = c.execute("SELECT money FROM players WHERE id = ?", (player_id,)).fetchone()["money"]
    return f"player {player_id} now has {money}"


def outbox(db):
    with db.transaction() as c:
        rows = c.execute("SELECT id, created_at, to_address, subject, body FROM outbox ORDER BY id").fetchall()
    return "\n".join(f"#{r['id']} to {r['to_address']}: {r['subject']}\n{r['body']}" for r in rows)


def main(argv=None):
    p = argparse.ArgumentParser(description="Operator tasks on the game server's database.")
    p.add_argument("--db", required=True)
    sub = p.add_subparsers(dest="task", required=True)
    c = sub.add_parser("credit")
    c.add_argument("player_id", type=int)
    c.add_argument("amount", type=int)
    sub.add_parser("outbox")
    args = p.parse_args(argv)
    db = Database(args.db)
    try:
        print(credit(db, args.player_id, args.amount) if args.task == "credit" else outbox(db))
    finally:
        db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
