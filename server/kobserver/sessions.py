"""Sign-in tokens: issuing them and finding the ones a request may be signed with."""

from . import credentials

# An expired token is remembered this long, so that a device still using it
# hears "token expired" (sign in again) rather than "bad checksum".
_EXPIRED_MEMORY = 7 * 24 * 3600.0
# Bounds the checksum candidates taken from one address.  Players behind one
# shared address hold up to five live tokens each, and a call that names no
# player must find the token of any of them: 500 covers a hundred players
# signing in often, for some milliseconds of hashing when nothing matches.
_ADDRESS_CANDIDATES = 500


def issue(c, settings, player_id: int, address: str, now: float) -> str:
    token = credentials.new_token()
    c.execute("INSERT INTO sessions (token, player_id, address, issued_at, expires_at) "
              "VALUES (?, ?, ?, ?, ?)", (token, player_id, address, now, now + settings.token_ttl))
    # Beyond the newest few, a player's tokens run out now: each device signs in
    # at every start, so old ones are only dead weight and stolen-token risk.
    c.execute("UPDATE sessions SET expires_at = ? WHERE player_id = ? AND expires_at > ? AND token NOT IN "
              "(SELECT token FROM sessions WHERE player_id = ? AND expires_at > ? "
              " ORDER BY issued_at DESC, rowid DESC LIMIT ?)",
              (now, player_id, now, player_id, now, settings.sessions_per_player))
    c.execute("DELETE FROM sessions WHERE expires_at < ?", (now - _EXPIRED_MEMORY,))
    return token


def end_others(c, player_id: int, keep_token: str, now: float) -> None:
    """After a password change only the session that made it stays valid."""
    c.execute("UPDATE sessions SET expires_at = ? WHERE player_id = ? AND token != ? AND expires_at > ?",
              (now, player_id, keep_token, now))


def end_all(c, player_id: int, now: float) -> None:
    c.execute("UPDATE sessions SET expires_at = ? WHERE player_id = ? AND expires_at > ?",
              (now, player_id, now))


def of_player(c, player_id: int, now: float):
    """(live tokens, expired tokens) of one player."""
    rows = c.execute("SELECT token, expires_at FROM sessions WHERE player_id = ?", (player_id,)).fetchall()
    live = [r["token"] for r in rows if r["expires_at"] > now]
    expired = [r["token"] for r in rows if r["expires_at"] <= now]
    return live, expired


def live_of_address(c, address: str, now: float):
    """Live (token, player id) pairs issued to one client address, newest first."""
    # Tokens live equally long, so the newest expire last; in the order of the
    # index, so the look-up reads no more rows than it returns.
    rows = c.execute("SELECT token, player_id FROM sessions WHERE address = ? AND expires_at > ? "
                     "ORDER BY expires_at DESC LIMIT ?", (address, now, _ADDRESS_CANDIDATES)).fetchall()
    return [(r["token"], r["player_id"]) for r in rows]


def expired_of_address(c, address: str, now: float):
    """Remembered expired tokens issued to one client address, the last to expire first."""
    rows = c.execute("SELECT token FROM sessions WHERE address = ? AND expires_at <= ? "
                     "ORDER BY expires_at DESC LIMIT ?", (address, now, _ADDRESS_CANDIDATES)).fetchall()
    return [r["token"] for r in rows]


def of_account(c, account: str, now: float):
    """(live tokens, expired tokens) of the player with that account name."""
    rows = c.execute("SELECT s.token, s.expires_at FROM sessions s JOIN players p ON p.id = s.player_id "
                     "WHERE p.account = ?", (account,)).fetchall()
    return ([r["token"] for r in rows if r["expires_at"] > now],
            [r["token"] for r in rows if r["expires_at"] <= now])
