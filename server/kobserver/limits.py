"""Counters of recent attempts (failed sign-ins, new accounts, recovery mails) per subject."""

from .status import TOO_MANY_ATTEMPTS, ApiError

HOUR = 3600.0
KEEP = 24 * HOUR      # no window is longer than this


def count(c, kind: str, subject: str, since: float) -> int:
    return c.execute("SELECT COUNT(*) FROM attempts WHERE kind = ? AND subject = ? AND at > ?",
                     (kind, subject, since)).fetchone()[0]


def record(c, kind: str, subject: str, now: float, window: float) -> int:
    """Counts one attempt; gives its row id, for withdraw()."""
    # Rows older than every window no longer count; dropping them on each write keeps
    # the table small even when each attempt names a new account.
    c.execute("DELETE FROM attempts WHERE at <= ?", (now - max(window, KEEP),))
    return c.execute("INSERT INTO attempts (kind, subject, at) VALUES (?, ?, ?)", (kind, subject, now)).lastrowid


def withdraw(c, row_id: int) -> None:
    """Takes back one attempt that turned out not to count."""
    c.execute("DELETE FROM attempts WHERE rowid = ?", (row_id,))


def forget(c, kind: str, subject: str, before_row: int) -> None:
    """Clears the attempts counted before one row.  Attempts counted after it are still
    being checked and count on: a burst of guesses with the right one early in it gets
    no more checks than the same guesses one by one."""
    c.execute("DELETE FROM attempts WHERE kind = ? AND subject = ? AND rowid <= ?", (kind, subject, before_row))


def refuse_when_reached(c, kind: str, subject: str, limit: int, now: float, window: float) -> None:
    """Raise "too many attempts" when `limit` attempts fall inside the window (limit 0: no limit)."""
    if limit and count(c, kind, subject, now - window) >= limit:
        raise ApiError(TOO_MANY_ATTEMPTS, kind)


def take(c, kind: str, subject: str, limit: int, now: float, window: float = HOUR) -> int:
    """Check and count one attempt in one transaction, so that attempts made at once are
    limited exactly as attempts made one after another; gives the row id of the attempt."""
    refuse_when_reached(c, kind, subject, limit, now, window)
    return record(c, kind, subject, now, window)
