"""Counters of recent attempts (failed sign-ins, new accounts, recovery mails) per subject."""

from .status import TOO_MANY_ATTEMPTS, ApiError

HOUR = 3600.0
KEEP = 24 * HOUR      # no window is longer than this


def count(c, kind: str, subject: str, since: float) -> int:
    return c.execute("SELECT COUNT(*) FROM attempts WHERE kind = ? AND subject = ? AND at > ?",
                     (kind, subject, since)).fetchone()[0]


def record(c, kind: str, subject: str, now: float, window: float) -> None:
    # Rows older than every window no longer count; dropping them on each write keeps
    # the table small even when each attempt names a new account.
    c.execute("DELETE FROM attempts WHERE at <= ?", (now - max(window, KEEP),))
    c.execute("INSERT INTO attempts (kind, subject, at) VALUES (?, ?, ?)", (kind, subject, now))


def forget(c, kind: str, subject: str) -> None:
    c.execute("DELETE FROM attempts WHERE kind = ? AND subject = ?", (kind, subject))


def refuse_when_reached(c, kind: str, subject: str, limit: int, now: float, window: float) -> None:
    """Raise "too many attempts" when `limit` attempts fall inside the window (limit 0: no limit)."""
    if limit and count(c, kind, subject, now - window) >= limit:
        raise ApiError(TOO_MANY_ATTEMPTS, kind)


def take(c, kind: str, subject: str, limit: int, now: float, window: float = HOUR) -> None:
    """Check and count one attempt of an action that is limited whether or not it succeeds."""
    refuse_when_reached(c, kind, subject, limit, now, window)
    record(c, kind, subject, now, window)
