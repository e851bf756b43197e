"""Which token a request was signed with, and whether it may use it.

The token never travels on its own: it is only mixed into the checksum.  So
the server recomputes the checksum with each token the request could have
been signed with and looks at which one matches.
"""

import hmac
import re

from . import sessions
from .protocol import calc_cs
from .status import BAD_CHECKSUM, BAD_TOKEN, TOKEN_EXPIRED, ApiError

TOKEN_NONE = "none"      # signed with an empty token (calls made before sign-in)
TOKEN_PLAYER = "player"  # signed with a live token of the player named in "player_id"
TOKEN_ANY = "any"        # the client adds its token if it has one; the call needs none

_PLAYER_ID = re.compile(r"[1-9][0-9]{0,17}\Z")


def player_id_of(fields):
    text = fields.get("player_id", b"").decode("ascii", "replace")
    return int(text) if _PLAYER_ID.match(text) else None


def authenticate(app, entry, method, signed, address, now):
    """(player id, token) the request was signed with; (None, "") for calls that name no player.

    Raises ApiError when the checksum or the token is not acceptable.
    """
    fields = signed.fields
    if signed.cs is None:
        # Only a call without fields is sent without a checksum (check_props_info).
        if not entry.fields:
            return None, ""
        raise ApiError(BAD_CHECKSUM, "no checksum")

    def signed_with(tokens):
        for token in tokens:
            if hmac.compare_digest(calc_cs(fields, method, app.settings.game_key, token), signed.cs):
                return token
        return None

    if entry.token == TOKEN_NONE:
        if signed_with([""]) is not None:
            return None, ""
        raise ApiError(BAD_CHECKSUM)

    # The tokens of the address are looked up only when the likelier ones do
    # not match: a shared address may hold hundreds.
    if entry.token == TOKEN_ANY:
        if signed_with([""]) is not None:
            return None, ""
        account = None
        if entry.account_field:
            account = fields.get(entry.account_field, b"").decode("utf-8", "replace")
        with app.db.transaction() as c:
            live, expired = sessions.of_account(c, account, now) if account else ([], [])
            live += [token for token, _ in sessions.live_of_address(c, address, now)]
        if signed_with(live) is not None:
            return None, ""
        with app.db.transaction() as c:
            expired += sessions.expired_of_address(c, address, now)
        # The same answer as every other call gives a device whose token ran out.
        if signed_with(expired) is not None:
            raise ApiError(TOKEN_EXPIRED)
        raise ApiError(BAD_CHECKSUM)

    player_id = player_id_of(fields)
    with app.db.transaction() as c:
        live, expired = sessions.of_player(c, player_id, now) if player_id else ([], [])
    token = signed_with(live)
    if token is not None:
        return player_id, token
    if signed_with(expired) is not None:
        raise ApiError(TOKEN_EXPIRED)
    with app.db.transaction() as c:
        others = [token for token, owner in sessions.live_of_address(c, address, now) if owner != player_id]
    if signed_with([""] + others) is not None:
        raise ApiError(BAD_TOKEN)
    raise ApiError(BAD_CHECKSUM)
