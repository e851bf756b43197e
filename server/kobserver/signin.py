"""Checking an account name and password digest, under the failed sign-in limits.

Accepted digests: the account's password; a live reset code from password
recovery (which then becomes the password); and, while the account has a
platform binding, the password that domain_login hands out for it.
"""

import hmac

from . import credentials, limits, sessions
from .status import NO_SUCH_USER, ApiError


def check(app, account: str, digest: str, address: str, now: float) -> int:
    """The player id for a correct account and digest; raises 45 when locked out, 1 when wrong."""
    s = app.settings
    who = account.lower()
    with app.db.transaction() as c:
        # A locked-out account or address is refused before the password is
        # looked at, so guessing stops for the rest of the window.
        limits.refuse_when_reached(c, "fail_account", who, s.account_fail_limit, now, s.fail_window)
        limits.refuse_when_reached(c, "fail_address", address, s.address_fail_limit, now, s.fail_window)
        row = c.execute("SELECT id, password_hash FROM players WHERE account = ?", (account,)).fetchone()
        reset = bound = None
        if row:
            reset = c.execute("SELECT code_hash FROM password_resets WHERE player_id = ? AND expires_at > ?",
                              (row["id"], now)).fetchone()
            bound = c.execute("SELECT 1 FROM bindings WHERE player_id = ? LIMIT 1", (row["id"],)).fetchone()

    by_password = by_reset = by_platform = False
    if row is None:
        credentials.spend_equal_time(digest, s.hash_iterations)
    else:
        by_password = credentials.verify_digest(digest, row["password_hash"])
        if not by_password and bound:
            expected = credentials.md5_hex(credentials.platform_password(app.platform_secret, row["id"]))
            by_platform = hmac.compare_digest(expected, digest)
        if not (by_password or by_platform) and reset:
            by_reset = credentials.verify_digest(digest, reset["code_hash"])

    if not (by_password or by_platform or by_reset):
        with app.db.transaction() as c:
            limits.record(c, "fail_account", who, now, s.fail_window)
            limits.record(c, "fail_address", address, now, s.fail_window)
        raise ApiError(NO_SUCH_USER)
    with app.db.transaction() as c:
        limits.forget(c, "fail_account", who)
        if by_reset:
            # Knowing the mailed code proves the mailbox: the code is the password from now on,
            # and whoever held the old one is signed out.
            c.execute("UPDATE players SET password_hash = ? WHERE id = ?", (reset["code_hash"], row["id"]))
            c.execute("DELETE FROM password_resets WHERE player_id = ?", (row["id"],))
            sessions.end_all(c, row["id"], now)
        elif by_password:
            # Signing in with the real password shows the recovery was not needed.
            c.execute("DELETE FROM password_resets WHERE player_id = ?", (row["id"],))
    return row["id"]
