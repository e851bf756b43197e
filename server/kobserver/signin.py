"""Checking an account name and password digest, under the failed sign-in limits.

Accepted digests at sign-in: the account's password; a live reset code from
password recovery (which then becomes the password); and, while the account
has a platform binding, the password that domain_login hands out for it.
Proving the old password of a rename accepts the account's own password
only: the platform password is known to anyone who knows the platform user
id, so it must not be enough to take the account away.  An account that
domain_login made has the platform password as its own until its first
rename replaces it.
"""

import hmac

from . import credentials, limits, sessions
from .status import NO_SUCH_USER, ApiError

SIGN_IN = "sign_in"
OWN_PASSWORD = "own_password"


def check(app, account: str, digest: str, address: str, now: float, accept: str = SIGN_IN) -> int:
    """The player id for a correct account and digest; raises 45 when locked out, 1 when wrong."""
    s = app.settings
    who = account.lower()
    with app.db.transaction() as c:
        # The attempt counts as failed from before the slow hash until it has
        # proved right, in the transaction that checks the limit: guesses sent
        # all at once meet the limit as guesses sent one by one do.
        account_attempt = limits.take(c, "fail_account", who, s.account_fail_limit, now, s.fail_window)
        address_attempt = limits.take(c, "fail_address", address, s.address_fail_limit, now, s.fail_window)
        row = c.execute("SELECT id, password_hash FROM players WHERE account = ?", (account,)).fetchone()
        reset = bound = None
        if row and accept == SIGN_IN:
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
        raise ApiError(NO_SUCH_USER)
    with app.db.transaction() as c:
        limits.withdraw(c, address_attempt)
        limits.forget(c, "fail_account", who, before_row=account_attempt)
        if by_reset:
            # Knowing the mailed code proves the mailbox: the code is the password from now on,
            # and whoever held the old one is signed out.
            c.execute("UPDATE players SET password_hash = ? WHERE id = ?", (reset["code_hash"], row["id"]))
            c.execute("DELETE FROM password_resets WHERE player_id = ?", (row["id"],))
            sessions.end_all(c, row["id"], now)
        elif by_password and accept == SIGN_IN:
            # Signing in with the real password shows the recovery was not needed.
            c.execute("DELETE FROM password_resets WHERE player_id = ?", (row["id"],))
    return row["id"]
