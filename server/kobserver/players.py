"""Player rows: creating them, and the rules for account names, nicknames and passwords."""

import re
import secrets
import sqlite3

from . import credentials
from .status import BAD_REQUEST, NICKNAME_TAKEN, ApiError

# A chosen account name is an e-mail address, as the account panel demands.
# Generated names ("guest...", "fb_...") have no "@", so the two never meet.
_EMAIL = re.compile(r"[^@\s]+@[^@\s]+\Z")
_UNUSABLE_HASH = "!"      # a password hash that no digest verifies against
MAX_MONEY = 2**31 - 1     # the client reads the wallet as an int


def is_email(text: str) -> bool:
    return len(text) <= 64 and bool(_EMAIL.match(text))


def display_name(row) -> str:
    return row["nickname"] if row["nickname"] is not None else str(row["id"])


def plain_password_digest(call, name: str, check_length: bool = True) -> str:
    """MD5 of a password sent in plain text; new passwords must be 6 to 16 bytes, as the panel says."""
    raw = call.fields[name]
    if check_length and not 6 <= len(raw) <= 16:
        raise ApiError(BAD_REQUEST, f"{name}: length")
    call.text(name, max_chars=64)            # valid UTF-8, no control characters
    return credentials.md5_hex(raw.decode("utf-8"))


def check_nickname(name: str) -> None:
    # The account panel's own rules: no space or double quote, 12 characters
    # when all are single-byte, else 6.
    if not name or " " in name or '"' in name:
        raise ApiError(BAD_REQUEST, "nickname characters")
    limit = 12 if all(ord(ch) < 0x80 for ch in name) else 6
    if len(name) > limit:
        raise ApiError(BAD_REQUEST, "nickname length")
    if name.isdigit():
        # Digits only would pass for another player's id, which stands in for
        # every nickname not chosen yet.
        raise ApiError(NICKNAME_TAKEN, "digits only")


def create(c, settings, make_account, password_hash: str, kind: str, now: float,
           language: str = "", channel: str = "", version_code: str = ""):
    """Insert a player; returns (id, account).  make_account gives a fresh name per try."""
    for _ in range(20):
        account = make_account()
        try:
            cur = c.execute(
                "INSERT INTO players (account, password_hash, kind, money, invite_code, language, channel, "
                "version_code, created_at) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)",
                (account, password_hash or _UNUSABLE_HASH, kind,
                 credentials.new_invite_code(), language, channel, version_code, now))
            if settings.start_money:
                add_credit(c, cur.lastrowid, settings.start_money, "start", now)
            return cur.lastrowid, account
        except sqlite3.IntegrityError:
            continue      # a random invite code or generated name met an existing one; draw again
    raise RuntimeError("could not draw a free account name or invite code")


def generated_name(prefix: str):
    return lambda: prefix + secrets.token_hex(5)


def add_credit(c, player_id: int, amount: int, source: str, now: float) -> bool:
    """Adds money to a wallet and records it; False (and nothing changed) when there is no
    such player or the wallet would leave 0..MAX_MONEY."""
    if not -MAX_MONEY <= amount <= MAX_MONEY:
        return False
    changed = c.execute("UPDATE players SET money = money + ? WHERE id = ? AND money + ? BETWEEN 0 AND ?",
                        (amount, player_id, amount, MAX_MONEY)).rowcount
    if changed:
        c.execute("INSERT INTO credits (player_id, amount, source, at) VALUES (?, ?, ?, ?)",
                  (player_id, amount, source, now))
    return bool(changed)
